// The running median against a brute-force model that sorts every window
// (NaN windows give NaN, -0 below +0), for all five element types, masks
// 1-12 and 31, with and without delay lines; chained blocks, in place, the
// NaN rule on both the vector and the selection paths, and the statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "daxo_signal.h"
#include "../signal_memory/guarded.h"

namespace {

// Med<T> ties each element type to its data-type code and to the out-of-place and in-place exports
// for that type, so the typed tests below call one name whatever T is.
template <class T> struct Med;
// s is pasted onto the export names, so the row for 16s calls DAXOS_FilterMedian_16s and
// DAXOS_FilterMedian_16s_I.
#define MEDIAN_FNS(T, s, dt)                                                                                  \
    template <> struct Med<T> {                                                                               \
        static constexpr DaxoDataType type = dt;                                                              \
        static DaxoStatus run(const T* a, T* d, int n, int m, const T* ds, T* dd, uint8_t* b) { return DAXOS_FilterMedian_##s(a, d, n, m, ds, dd, b); } \
        static DaxoStatus inplace(T* a, int n, int m, const T* ds, T* dd, uint8_t* b) { return DAXOS_FilterMedian_##s##_I(a, n, m, ds, dd, b); } \
    };
MEDIAN_FNS(uint8_t, 8u, DAXO_DT_8U)
MEDIAN_FNS(int16_t, 16s, DAXO_DT_16S)
MEDIAN_FNS(int32_t, 32s, DAXO_DT_32S)
MEDIAN_FNS(float, 32f, DAXO_DT_32F)
MEDIAN_FNS(double, 64f, DAXO_DT_64F)
#undef MEDIAN_FNS

// Values with many ties (and signed zeros for floating point).
template <class T> std::vector<T> signal(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<T> v(n);
    for (auto& x : v) {
        // r lies in -11..11, so only 23 levels occur and short windows hold many ties. Floats get
        // r/2 and a -0 for about half the zero draws. Unsigned values land in 0..202 and signed
        // ones in -11000..11002, so they fit uint8_t and int16_t.
        const int r = int(rng() % 23) - 11;
        if constexpr (std::is_floating_point_v<T>) x = (r == 0 && (rng() & 1)) ? T(-0.0) : T(r) * T(0.5);
        else if constexpr (std::is_unsigned_v<T>) x = T(r + 11 + (rng() % 4) * 60);
        else x = T(r * 1000 + int(rng() % 3));
    }
    return v;
}

// Equal floats compare by sign bit, so -0 sorts before +0. Otherwise this is plain <.
template <class T> bool model_less(T a, T b) {
    if constexpr (std::is_floating_point_v<T>)
        if (a == b) return std::signbit(a) && !std::signbit(b);
    return a < b;
}

// The model: x[j] for j < 0 from the delay line (or src[0]); every window
// sorted in full.
template <class T> std::vector<T> model(const std::vector<T>& src, int mask, const T* dly) {
    // An even mask runs as the next lower odd size t (4 gives 3, with h = 1). Mask 1 gives t = 1
    // and h = 0, so each output equals its input.
    const int t = (mask & 1) ? mask : mask - 1, h = (t - 1) / 2, n = int(src.size());
    std::vector<T> out(n);
    for (int i = 0; i < n; ++i) {
        std::vector<T> w;
        bool nan = false;
        for (int j = i - t + 1; j <= i; ++j) {
            // Index j < 0 maps to dly[j + t - 1], so dly[0] is the oldest of the t - 1 samples
            // before src[0]. Without a delay line, src[0] fills those slots.
            const T x = j >= 0 ? src[j] : (dly ? dly[j + t - 1] : src[0]);
            if constexpr (std::is_floating_point_v<T>) nan |= std::isnan(x);
            w.push_back(x);
        }
        std::sort(w.begin(), w.end(), model_less<T>);
        // A NaN makes the whole window NaN, whatever order the sort leaves it in.
        out[i] = nan ? std::numeric_limits<T>::quiet_NaN() : w[h];
    }
    return out;
}

// Equal bit patterns, or both NaN.
template <class T> bool same(T a, T b) {
    // NaN matches any NaN whatever its payload. All other values compare bitwise, so +0 and -0
    // count as different.
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Releases the Init buffer on each exit, including the early return of a failed ASSERT. Release
// takes nullptr and returns 0 (see MedianInit), so a failed Init leaves nothing to undo.
struct Buffer {
    uint8_t* p = nullptr;
    ~Buffer() { DAXOS_FilterMedianRelease(p); }
};

template <class T> class Median : public ::testing::Test {};
using Types = ::testing::Types<uint8_t, int16_t, int32_t, float, double>;
TYPED_TEST_SUITE(Median, Types);

TYPED_TEST(Median, MatchesSortedWindows) {
    using T = TypeParam;
    std::vector<int> masks;
    for (int m = 1; m <= 12; ++m) masks.push_back(m);
    masks.push_back(31);
    for (int mask : masks) {
        const int t = (mask & 1) ? mask : mask - 1;
        Buffer buf;
        // Odd masks give 0 and even masks give 307, both from Init and from each filtering call.
        ASSERT_EQ(DAXOS_FilterMedianInit(mask, Med<T>::type, &buf.p), (mask & 1) ? 0 : 307);
        // Each length is at least mask; a length of mask - 1 is refused with 17 (see
        // FailedChecksWriteNothing).
        for (int n : {mask, mask + 1, 37, 70}) {
            if (n < mask) continue;
            const auto src = signal<T>(n, 11 * mask + n);
            // The delay line has t - 1 samples, but never fewer than one, so mask 1 still passes a
            // real array.
            const auto dly = signal<T>(std::max(t - 1, 1), 5 * mask + n);
            for (bool with_dly : {false, true}) {
                const T* ds = with_dly ? dly.data() : nullptr;
                const auto want = model(src, mask, ds);
                Guarded<T> dst(n), dd(std::max(t - 1, 1));
                ASSERT_EQ(Med<T>::run(src.data(), dst.data(), n, mask, ds, with_dly ? dd.data() : nullptr, buf.p),
                          (mask & 1) ? 0 : 307);
                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE(same(dst[i], want[i])) << "mask " << mask << " n " << n << " i " << i;
                ASSERT_TRUE(dst.guards_intact());
                if (with_dly) {
                    ASSERT_TRUE(dd.guards_intact());
                    // With t = 1 there are no delay samples, so the output delay line must stay
                    // unwritten.
                    if (t == 1) {
                        ASSERT_TRUE(dd.untouched());
                    }
                    // The output delay line holds the last t - 1 inputs, oldest first. For t = 3
                    // and n = 37 it holds src[35] and src[36].
                    for (int k = 0; k < t - 1; ++k) ASSERT_TRUE(same(dd[k], src[n - t + 1 + k]));
                }
            }
        }
    }
}

// Blocks of 12 and 11 samples, the output delay line of the first passed as
// the input delay line of the second, equal one call over 23 samples.
TYPED_TEST(Median, ChainedBlocksEqualOneCall) {
    using T = TypeParam;
    // These masks are odd, so t equals mask and every call returns 0.
    for (int mask : {3, 5, 9, 11}) {
        const int t = mask;
        Buffer buf;
        ASSERT_EQ(DAXOS_FilterMedianInit(mask, Med<T>::type, &buf.p), 0);
        const auto src = signal<T>(23, mask);
        const auto dly0 = signal<T>(t - 1, 99);
        for (bool first_dly : {false, true}) {
            const T* ds = first_dly ? dly0.data() : nullptr;
            std::vector<T> whole(23), parts(23), line(t - 1);
            // One call over all 23 samples, with no output delay line, is the reference.
            ASSERT_EQ(Med<T>::run(src.data(), whole.data(), 23, mask, ds, nullptr, buf.p), 0);
            // The first block fills line with src[12 - t + 1 .. 11], which the second block then
            // reads as its history.
            ASSERT_EQ(Med<T>::run(src.data(), parts.data(), 12, mask, ds, line.data(), buf.p), 0);
            // The same array serves as input and output delay line.
            ASSERT_EQ(Med<T>::run(src.data() + 12, parts.data() + 12, 11, mask, line.data(), line.data(), buf.p), 0);
            for (int i = 0; i < 23; ++i) ASSERT_TRUE(same(whole[i], parts[i])) << "mask " << mask << " i " << i;
            // After the second block, line holds the last t - 1 samples of all 23.
            for (int k = 0; k < t - 1; ++k) ASSERT_TRUE(same(line[k], src[23 - t + 1 + k]));
        }
    }
}

TYPED_TEST(Median, InPlaceEqualsOutOfPlace) {
    using T = TypeParam;
    // Masks 4 and 12 are even, so the assert below accepts the warning 307 as well as 0.
    for (int mask : {1, 3, 4, 7, 9, 12}) {
        const int t = (mask & 1) ? mask : mask - 1;
        Buffer buf;
        ASSERT_LE(DAXOS_FilterMedianInit(mask, Med<T>::type, &buf.p), 307);
        const auto src = signal<T>(41, 3 * mask);
        const auto dly = signal<T>(std::max(t - 1, 1), 8);
        std::vector<T> dst(41), dd1(std::max(t - 1, 1)), dd2(dd1.size());
        const DaxoStatus st = Med<T>::run(src.data(), dst.data(), 41, mask, dly.data(), dd1.data(), buf.p);
        std::vector<T> io = src;
        // The in-place form must return the same status as the out-of-place run, and match its
        // outputs and delay line bit for bit.
        ASSERT_EQ(Med<T>::inplace(io.data(), 41, mask, dly.data(), dd2.data(), buf.p), st);
        ASSERT_EQ(std::memcmp(io.data(), dst.data(), 41 * sizeof(T)), 0);
        ASSERT_EQ(std::memcmp(dd1.data(), dd2.data(), dd1.size() * sizeof(T)), 0);
    }
}

TYPED_TEST(Median, FailedChecksWriteNothing) {
    using T = TypeParam;
    Buffer buf;
    ASSERT_EQ(DAXOS_FilterMedianInit(5, Med<T>::type, &buf.p), 0);
    const auto src = signal<T>(8, 1);
    // s, d and b pass src, dst and the buffer, or nullptr in their place. A null pointer gives 1
    // and a zero length gives 2. A mask of 0 or below, or a length below the mask, gives 17.
    struct Case { bool s, d, b; int n, mask; DaxoStatus want; };
    const Case cases[] = {
        {false, true, true, 8, 5, 1}, {true, false, true, 8, 5, 1}, {true, true, false, 8, 5, 1},
        {true, true, true, 0, 5, 2},  {true, true, true, 8, 0, 17},  {true, true, true, 8, -3, 17},
        {true, true, true, 4, 5, 17},  // len = maskSize - 1
    };
    for (const Case& c : cases) {
        Guarded<T> dst(8), dd(4), io(8);
        std::memcpy(io.data(), src.data(), 8 * sizeof(T));
        EXPECT_EQ(Med<T>::run(c.s ? src.data() : nullptr, c.d ? dst.data() : nullptr, c.n, c.mask, nullptr, dd.data(),
                              c.b ? buf.p : nullptr),
                  c.want);
        // A refused call writes neither the outputs nor the delay line.
        EXPECT_TRUE(dst.untouched());
        EXPECT_TRUE(dd.untouched());
        if (!c.s || !c.d) continue;  // the in-place form has one array
        EXPECT_EQ(Med<T>::inplace(io.data(), c.n, c.mask, nullptr, dd.data(), c.b ? buf.p : nullptr), c.want);
        // The in-place array must come back unchanged.
        EXPECT_EQ(std::memcmp(io.data(), src.data(), 8 * sizeof(T)), 0);
        EXPECT_TRUE(dd.untouched());
    }
    // A null srcDst in the in-place form also gives 1.
    EXPECT_EQ(Med<T>::inplace(nullptr, 8, 5, nullptr, nullptr, buf.p), 1);
}

TEST(MedianExamples, FromTheDescription) {
    Buffer buf;
    ASSERT_EQ(DAXOS_FilterMedianInit(3, DAXO_DT_32S, &buf.p), 0);
    const int32_t src[] = {5, 1, 9, 2};
    int32_t dst[4], dd[2];
    ASSERT_EQ(DAXOS_FilterMedian_32s(src, dst, 4, 3, nullptr, nullptr, buf.p), 0);
    // Without a delay line, src[0] stands in for the history. The windows are {5,5,5}, {5,5,1},
    // {5,1,9} and {1,9,2}, so the medians are 5, 5, 5 and 2.
    EXPECT_EQ(std::vector<int32_t>(dst, dst + 4), (std::vector<int32_t>{5, 5, 5, 2}));
    const int32_t zeros[] = {0, 0};
    ASSERT_EQ(DAXOS_FilterMedian_32s(src, dst, 4, 3, zeros, dd, buf.p), 0);
    // With a history of zeros the windows are {0,0,5}, {0,5,1}, {5,1,9} and {1,9,2}. The output
    // delay line then keeps the last two inputs, 9 and 2.
    EXPECT_EQ(std::vector<int32_t>(dst, dst + 4), (std::vector<int32_t>{0, 1, 5, 2}));
    EXPECT_EQ(std::vector<int32_t>(dd, dd + 2), (std::vector<int32_t>{9, 2}));
    // maskSize 4 behaves as 3 and warns.
    ASSERT_EQ(DAXOS_FilterMedian_32s(src, dst, 4, 4, zeros, dd, buf.p), 307);
    EXPECT_EQ(std::vector<int32_t>(dst, dst + 4), (std::vector<int32_t>{0, 1, 5, 2}));
    // maskSize 2 copies and warns, leaving the delay line alone.
    dd[0] = dd[1] = -7;
    ASSERT_EQ(DAXOS_FilterMedian_32s(src, dst, 4, 2, zeros, dd, buf.p), 307);
    EXPECT_EQ(std::vector<int32_t>(dst, dst + 4), (std::vector<int32_t>{5, 1, 9, 2}));
    EXPECT_EQ(dd[0], -7);
}

TEST(MedianInit, Statuses) {
    // p points at itself, so any write through &p by a refused Init would change it.
    uint8_t* p = reinterpret_cast<uint8_t*>(&p);  // must stay untouched on failure
    uint8_t* const before = p;
    EXPECT_EQ(DAXOS_FilterMedianInit(3, DAXO_DT_8U, nullptr), 1);
    EXPECT_EQ(DAXOS_FilterMedianInit(0, DAXO_DT_8U, &p), 17);
    EXPECT_EQ(DAXOS_FilterMedianInit(-1, 99, &p), 17);  // the mask before the type
    // None of these codes is one of the five types accepted here, so each gives 405.
    for (DaxoDataType bad : {0, 5, 9, 15, 17, 20}) EXPECT_EQ(DAXOS_FilterMedianInit(3, bad, &p), 405);
    // Each of these masks times its element size comes to 2147483632 bytes, and Init refuses every
    // one with 17.
    EXPECT_EQ(DAXOS_FilterMedianInit(536870908, DAXO_DT_32F, &p), 17);
    EXPECT_EQ(DAXOS_FilterMedianInit(268435454, DAXO_DT_64F, &p), 17);
    EXPECT_EQ(DAXOS_FilterMedianInit(1073741816, DAXO_DT_16S, &p), 17);
    EXPECT_EQ(DAXOS_FilterMedianInit(2147483632, DAXO_DT_8U, &p), 17);
    EXPECT_EQ(p, before);
    uint8_t* q = nullptr;
    // An even mask still allocates a buffer but warns with 307.
    EXPECT_EQ(DAXOS_FilterMedianInit(6, DAXO_DT_64F, &q), 307);
    EXPECT_NE(q, nullptr);
    EXPECT_EQ(DAXOS_FilterMedianRelease(q), 0);
    EXPECT_EQ(DAXOS_FilterMedianRelease(nullptr), 0);
}

// A NaN anywhere in a window gives NaN, on the vector path (masks 3-9) and
// on the selection path (other masks, the first outputs and the tail);
// signed zeros order -0 below +0 on both.
template <class T> void nan_and_zero_rule() {
    const T nan = std::numeric_limits<T>::quiet_NaN();
    // Odd masks only, so t equals mask and Init returns 0.
    for (int mask : {3, 5, 7, 9, 11, 13}) {
        Buffer buf;
        ASSERT_EQ(DAXOS_FilterMedianInit(mask, Med<T>::type, &buf.p), 0);
        // The NaN sits in the first sample, among the first outputs, in the middle, and in the
        // last sample.
        for (int at : {0, 2, 17, 40, 62}) {
            auto src = signal<T>(63, mask + at);
            src[at] = nan;
            std::vector<T> dst(63);
            ASSERT_EQ(Med<T>::run(src.data(), dst.data(), 63, mask, nullptr, nullptr, buf.p), 0);
            const auto want = model(src, mask, static_cast<const T*>(nullptr));
            for (int i = 0; i < 63; ++i) {
                ASSERT_TRUE(same(dst[i], want[i])) << "mask " << mask << " NaN at " << at << " i " << i;
                // Output i sees inputs i - mask + 1 through i, so a NaN at index at spoils outputs
                // at through at + mask - 1. For mask 3 and at = 17, that is outputs 17, 18 and 19.
                ASSERT_EQ(std::isnan(dst[i]), i >= at && i < at + mask) << "mask " << mask << " i " << i;
            }
        }
        // Windows of signed zeros only: -0 wins when the negative zeros are
        // the majority, +0 otherwise.
        std::vector<T> z(64);
        // Every third sample is +0, so a window of 3 sorts to {-0,-0,+0} and its median is -0.
        for (int i = 0; i < 64; ++i) z[i] = (i % 3 == 0) ? T(0.0) : T(-0.0);
        std::vector<T> dst(64);
        ASSERT_EQ(Med<T>::run(z.data(), dst.data(), 64, mask, nullptr, nullptr, buf.p), 0);
        const auto want = model(z, mask, static_cast<const T*>(nullptr));
        for (int i = 0; i < 64; ++i) ASSERT_TRUE(same(dst[i], want[i])) << "mask " << mask << " i " << i;
    }
}
// The same rule is checked for float and for double.
TEST(MedianFloat, NaNAndSignedZeros32f) { nan_and_zero_rule<float>(); }
TEST(MedianFloat, NaNAndSignedZeros64f) { nan_and_zero_rule<double>(); }

}  // namespace
