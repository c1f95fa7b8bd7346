// Sampling up and down against their index formulas, for every element type,
// source lengths 1-40, factors 1-5 and every phase; blocks chained through
// the phase against one call; the argument checks writing nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "daxo_signal.h"
#include "../signal_memory/guarded.h"

namespace {

// Checks the six DAXOS_SampleUp and DAXOS_SampleDown element forms through the Fns traits, which
// the SAMPLE_FNS macro specializes per type so that one typed suite reaches every form with the
// same argument list: source, length, destination, output length, factor and phase. Up-sampling
// must put source element j / f at each index j where j % f equals the phase, and zeros everywhere
// else. Down-sampling must keep source indices phase, phase + f and so on, and hand back the phase
// of the next kept index counted from the next block. Results are compared byte for byte, and
// guarded destinations catch writes past the reported length.
template <class T> struct Fns;
// The macro pastes the suffix s onto each library name, so SAMPLE_FNS(float, 32f) forwards to
// DAXOS_SampleUp_32f and DAXOS_SampleDown_32f.
#define SAMPLE_FNS(T, s)                                                                                     \
    template <> struct Fns<T> {                                                                              \
        static DaxoStatus up(const T* a, int n, T* d, int* dl, int f, int* p) { return DAXOS_SampleUp_##s(a, n, d, dl, f, p); } \
        static DaxoStatus down(const T* a, int n, T* d, int* dl, int f, int* p) { return DAXOS_SampleDown_##s(a, n, d, dl, f, p); } \
    };
SAMPLE_FNS(int16_t, 16s)
SAMPLE_FNS(float, 32f)
SAMPLE_FNS(double, 64f)
SAMPLE_FNS(Daxo16sc, 16sc)
SAMPLE_FNS(Daxo32fc, 32fc)
SAMPLE_FNS(Daxo64fc, 64fc)
#undef SAMPLE_FNS

template <class T> class Sampling : public ::testing::Test {};
using Types = ::testing::Types<int16_t, float, double, Daxo16sc, Daxo32fc, Daxo64fc>;
// Each TYPED_TEST below runs once for every type in Types, so each of those types needs an Fns
// specialization above.
TYPED_TEST_SUITE(Sampling, Types);

// Bytewise comparison, so +0.0 and -0.0 differ and a NaN matches only a NaN with the same bits;
// the up test relies on this to demand exact all-zero fill.
template <class T> bool same(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

TYPED_TEST(Sampling, UpMatchesIndexFormula) {
    using T = TypeParam;
    const T zero{};
    for (int n = 1; n <= 40; ++n) {
        const auto src = random_elements<T>(n, 100 + n);
        for (int f = 1; f <= 5; ++f) {
            for (int ph = 0; ph < f; ++ph) {
                Guarded<T> dst(n * f);
                // dl starts at -1, so a call that never sets the output length fails the length
                // check.
                int dl = -1, p = ph;
                ASSERT_EQ(Fns<T>::up(src.data(), n, dst.data(), &dl, f, &p), 0);
                ASSERT_EQ(dl, n * f);
                // Up-sampling hands the phase back unchanged.
                ASSERT_EQ(p, ph);
                ASSERT_TRUE(dst.guards_intact());
                for (int j = 0; j < n * f; ++j) {
                    // Worked case n 3, f 3, phase 1: indices 1, 4 and 7 take src[0], src[1] and
                    // src[2], and the other six must equal T{}.
                    const T& want = (j % f == ph) ? src[j / f] : zero;
                    ASSERT_TRUE(same(dst[j], want)) << "n " << n << " f " << f << " phase " << ph << " j " << j;
                }
            }
        }
    }
}

TYPED_TEST(Sampling, DownMatchesIndexFormulaAndChains) {
    using T = TypeParam;
    for (int n = 1; n <= 40; ++n) {
        const auto src = random_elements<T>(n, 200 + n);
        for (int f = 1; f <= 5; ++f) {
            for (int ph = 0; ph < f; ++ph) {
                // Only n elements are reserved, the most any factor can keep (f 1), so the guards
                // catch any write beyond that.
                Guarded<T> dst(n);
                int dl = -1, p = ph;
                ASSERT_EQ(Fns<T>::down(src.data(), n, dst.data(), &dl, f, &p), 0);
                std::vector<int> kept;
                // Kept indices start at the phase and step by f; for example n 10, f 3, phase 1
                // keeps 1, 4 and 7, so dl must be 3.
                for (int j = ph; j < n; j += f) kept.push_back(j);
                ASSERT_EQ(dl, int(kept.size()));
                // The next kept index of the stream, measured from the next block.
                int next = ph;
                while (next < n) next += f;
                ASSERT_EQ(p, next - n) << "n " << n << " f " << f << " phase " << ph;
                for (size_t i = 0; i < kept.size(); ++i) ASSERT_TRUE(same(dst[i], src[kept[i]]));
                // Slots past the kept count must still hold the guarded buffer's fill bytes, so
                // down-sampling writes exactly dl elements.
                for (size_t i = kept.size(); i < size_t(n); ++i) {
                    const unsigned char* b = reinterpret_cast<const unsigned char*>(&dst[i]);
                    for (size_t k = 0; k < sizeof(T); ++k) ASSERT_EQ(b[k], Guarded<T>::fill);
                }
                ASSERT_TRUE(dst.guards_intact());
            }
        }
    }
}

// A stream cut into blocks of assorted lengths, the phase carried from block
// to block, equals one call over the whole stream.
TYPED_TEST(Sampling, DownBlocksEqualOneCall) {
    using T = TypeParam;
    const int total = 97;
    const auto src = random_elements<T>(total, 7);
    // Fixed seed, so the block cuts repeat from run to run; each block is 1 to 9 elements long,
    // cut short at the end of the stream.
    std::mt19937 rng(3);
    for (int f = 1; f <= 5; ++f) {
        for (int ph0 = 0; ph0 < f; ++ph0) {
            std::vector<T> whole(total);
            int wl = 0, wp = ph0;
            ASSERT_EQ(Fns<T>::down(src.data(), total, whole.data(), &wl, f, &wp), 0);
            std::vector<T> pieces(total);
            int got = 0, p = ph0;
            // Each block writes at offset got and passes the returned phase p to the next call.
            // Equal counts, equal final phase and equal elements show that the phase alone carries
            // all state between blocks.
            for (int at = 0; at < total;) {
                const int len = std::min<int>(total - at, 1 + int(rng() % 9));
                int dl = -1;
                ASSERT_EQ(Fns<T>::down(src.data() + at, len, pieces.data() + got, &dl, f, &p), 0);
                got += dl;
                at += len;
            }
            ASSERT_EQ(got, wl);
            ASSERT_EQ(p, wp);
            for (int i = 0; i < wl; ++i) ASSERT_TRUE(same(pieces[i], whole[i]));
        }
    }
}

TYPED_TEST(Sampling, FailedChecksWriteNothing) {
    using T = TypeParam;
    const auto src = random_elements<T>(8, 1);
    struct Case { const T* s; int n; bool dst, dl, ph; int f, phase; DaxoStatus up, down; };
    // Null pointers expect status 1, a zero length 2, bad factors 400 and bad phases 401. The f 0,
    // phase 5 case has both wrong and expects the factor's status, which fixes the order of the
    // checks. Only up rejects the last case; its down direction carries 0 and is skipped.
    const Case cases[] = {
        {nullptr, 8, true, true, true, 2, 0, 1, 1},
        {src.data(), 8, false, true, true, 2, 0, 1, 1},
        {src.data(), 8, true, false, true, 2, 0, 1, 1},
        {src.data(), 8, true, true, false, 2, 0, 1, 1},
        {src.data(), 0, true, true, true, 2, 0, 2, 2},
        {src.data(), 8, true, true, true, 0, 5, 400, 400},   // factor before phase
        {src.data(), 8, true, true, true, -1, 0, 400, 400},
        {src.data(), 8, true, true, true, 2, 2, 401, 401},   // phase == factor
        {src.data(), 8, true, true, true, 2, -1, 401, 401},
        {src.data(), 8, true, true, true, 268435455, 0, 400, 0},  // 2^31-1 / 8 = 268435455
    };
    for (const Case& c : cases) {
        for (int dir = 0; dir < 2; ++dir) {
            const DaxoStatus want = dir == 0 ? c.up : c.down;
            if (want == 0) continue;
            // Output length and phase also live in guarded one-element buffers, so a failed call
            // that writes either of them is caught, not only writes to dst.
            Guarded<T> dst(64);
            Guarded<int> dl(1), ph(1);
            // The phase is stored after construction, so its bytes no longer match the fill; that
            // is why it is checked by value and by guards_intact rather than by untouched.
            ph[0] = c.phase;
            const DaxoStatus st = dir == 0 ? Fns<T>::up(c.s, c.n, c.dst ? dst.data() : nullptr, c.dl ? dl.data() : nullptr,
                                                        c.f, c.ph ? ph.data() : nullptr)
                                           : Fns<T>::down(c.s, c.n, c.dst ? dst.data() : nullptr,
                                                          c.dl ? dl.data() : nullptr, c.f, c.ph ? ph.data() : nullptr);
            EXPECT_EQ(st, want) << "dir " << dir << " factor " << c.f << " phase " << c.phase;
            EXPECT_TRUE(dst.untouched());
            EXPECT_TRUE(dl.untouched());
            EXPECT_EQ(ph[0], c.phase);
            EXPECT_TRUE(ph.guards_intact());
        }
    }
    // The largest factor the up-sampled length admits.
    Guarded<T> dst(16);
    int dl = 0, p = 0;
    // dst holds only 16 elements, so any write from a call that passed the checks would also show
    // up in untouched.
    EXPECT_EQ(Fns<T>::up(src.data(), 2, dst.data(), &dl, 1073741823, &p), 400);
    EXPECT_TRUE(dst.untouched());
}

TEST(SamplingExamples, FromTheDescription) {
    const float up_src[] = {1, 2, 3};
    float up_dst[9];
    int dl = 0, ph = 1;
    // Three elements, factor 3, phase 1: each source element lands at index 3k + 1.
    ASSERT_EQ(DAXOS_SampleUp_32f(up_src, 3, up_dst, &dl, 3, &ph), 0);
    const float up_want[] = {0, 1, 0, 0, 2, 0, 0, 3, 0};
    EXPECT_EQ(dl, 9);
    EXPECT_EQ(ph, 1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(up_dst[i], up_want[i]);

    double d[10], out[10];
    for (int i = 0; i < 10; ++i) d[i] = i;
    ph = 1;
    // Indices 1, 4 and 7 are kept, so out[2] is d[7] = 7, and the next kept index, 10, sits at
    // offset 0 of the next block.
    ASSERT_EQ(DAXOS_SampleDown_64f(d, 10, out, &dl, 3, &ph), 0);
    EXPECT_EQ(dl, 3);
    EXPECT_EQ(ph, 0);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 7);
    ph = 2;
    // Phase 2 keeps 2, 5 and 8; the next kept index, 11, lies 1 past this 10-element block.
    ASSERT_EQ(DAXOS_SampleDown_64f(d, 10, out, &dl, 3, &ph), 0);
    EXPECT_EQ(dl, 3);
    EXPECT_EQ(ph, 1);
    EXPECT_EQ(out[2], 8);
    ph = 4;  // srcLen <= phase: nothing kept, the phase drops by srcLen
    ASSERT_EQ(DAXOS_SampleDown_64f(d, 3, out, &dl, 5, &ph), 0);
    EXPECT_EQ(dl, 0);
    EXPECT_EQ(ph, 1);
}

}  // namespace
