// Real and imaginary parts, splitting, interleaving and conjugation.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "daxo_signal.h"
#include "guarded.h"

namespace {

// Splitting, joining, parts and conjugation of one complex type, checked
// part by part against the source's bit patterns.
template <class C, class R>
struct Family {
    DaxoStatus (*real)(const C*, R*, int);
    DaxoStatus (*imag)(const C*, R*, int);
    DaxoStatus (*split)(const C*, R*, R*, int);
    DaxoStatus (*join)(const R*, const R*, C*, int);
    DaxoStatus (*conj)(const C*, C*, int);
    DaxoStatus (*conj_i)(C*, int);
    // The element model for conjugation, compared with both Conj and Conj_I in check_conj.
    C (*conj_ref)(C);
};

// Conj and Conj_I of n elements both equal the model, element by element,
// and write nothing outside the destination.
template <class C, class R>
void check_conj(const Family<C, R>& f, const C* src, int n) {
    Guarded<C> cj(n), io(n);
    ASSERT_EQ(f.conj(src, cj.data(), n), 0);
    // Conj_I works on a copy, so src stays intact to serve as the model's input.
    std::memcpy(io.data(), src, n * sizeof(C));
    ASSERT_EQ(f.conj_i(io.data(), n), 0);
    for (int i = 0; i < n; ++i) {
        const C want = f.conj_ref(src[i]);
        // Comparing bit patterns rather than values makes NaN payloads and the sign of zero count.
        ASSERT_TRUE(same_bits(cj[i], want)) << i;
        ASSERT_TRUE(same_bits(io[i], want)) << i;
    }
    // Both outputs must leave their guard areas unchanged, so nothing is written past n elements.
    EXPECT_TRUE(cj.guards_intact() && io.guards_intact());
}

template <class C, class R>
void check_family(const Family<C, R>& f) {
    // Short lengths, then 16, 32 and 256 each plus one, so partial tails after whole blocks are
    // exercised.
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 33, 257}) {
        SCOPED_TRACE(n);
        const auto src = random_elements<C>(n, n);
        Guarded<R> re(n), im(n), re2(n), im2(n);
        ASSERT_EQ(f.real(src.data(), re.data(), n), 0);
        ASSERT_EQ(f.imag(src.data(), im.data(), n), 0);
        // CplxToReal must give the same parts as Real and Imag, checked bit for bit against the
        // source.
        ASSERT_EQ(f.split(src.data(), re2.data(), im2.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(same_bits(re[i], src[i].re));
            ASSERT_TRUE(same_bits(im[i], src[i].im));
            ASSERT_TRUE(same_bits(re2[i], src[i].re));
            ASSERT_TRUE(same_bits(im2[i], src[i].im));
        }
        EXPECT_TRUE(re.guards_intact() && im.guards_intact() && re2.guards_intact() && im2.guards_intact());

        Guarded<C> both(n), only_re(n), only_im(n);
        ASSERT_EQ(f.join(re.data(), im.data(), both.data(), n), 0);
        // Joining the split parts back must reproduce the source byte for byte.
        EXPECT_EQ(std::memcmp(both.data(), src.data(), n * sizeof(C)), 0);  // round trip, bit for bit
        // Either source may be NULL: a NULL real source gives zero real parts, and a NULL
        // imaginary source gives zero imaginary parts.
        ASSERT_EQ(f.join(re.data(), nullptr, only_re.data(), n), 0);
        ASSERT_EQ(f.join(nullptr, im.data(), only_im.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(same_bits(only_re[i].re, src[i].re));
            // The bit comparison means that a NULL part must be +0.0, not -0.0, for the float
            // types.
            ASSERT_TRUE(same_bits(only_re[i].im, R(0)));  // integer 0 or +0.0
            ASSERT_TRUE(same_bits(only_im[i].re, R(0)));
            ASSERT_TRUE(same_bits(only_im[i].im, src[i].im));
        }
        EXPECT_TRUE(both.guards_intact() && only_re.guards_intact() && only_im.guards_intact());

        // A fatal failure inside check_conj is reported here and ends check_family.
        ASSERT_NO_FATAL_FAILURE(check_conj(f, src.data(), n));
    }
}

// Conjugation at every length up to two register blocks and one, with the
// special parts (the most negative integer, NaNs, zeros of both signs,
// infinities, subnormals) cycling through every element position, real and
// imaginary, whole runs included.
template <class C, class R>
void check_conj_specials(const Family<C, R>& f, const std::vector<R>& sp) {
    // n runs 1 to 35, and shift moves every special value through every position.
    for (int n = 1; n <= 35; ++n)
        for (std::size_t shift = 0; shift < sp.size(); ++shift) {
            SCOPED_TRACE(testing::Message() << "n " << n << " shift " << shift);
            auto src = random_elements<C>(n, unsigned(n * 31 + shift));
            for (int i = 0; i < n; ++i) {
                // Every fourth position keeps its random imaginary part: for shift 0, elements 3,
                // 7 and so on. The other positions form runs of three special parts.
                if ((i + shift) % 4 != 3) src[i].im = sp[(i + shift) % sp.size()];
                // Every fifth real part gets a special value, indexed with 2 * shift, so it seldom
                // matches the imaginary special at the same position.
                if ((i + shift) % 5 == 0) src[i].re = sp[(i + 2 * shift) % sp.size()];
            }
            ASSERT_NO_FATAL_FAILURE(check_conj(f, src.data(), n));
        }
}

// Models: integer parts negate with saturation, float parts flip the sign bit.
Daxo16sc conj16(Daxo16sc z) { return {z.re, static_cast<int16_t>(z.im == -32768 ? 32767 : -z.im)}; }
Daxo32fc conj32(Daxo32fc z) {
    // XOR with the sign bit negates zeros, infinities and NaNs without any arithmetic: +0.0
    // becomes the pattern 0x80000000.
    return {z.re, std::bit_cast<float>(std::bit_cast<uint32_t>(z.im) ^ 0x80000000u)};
}
Daxo64fc conj64(Daxo64fc z) {
    return {z.re, std::bit_cast<double>(std::bit_cast<uint64_t>(z.im) ^ 0x8000000000000000ull)};
}

TEST(ComplexParts, AllFamilies) {
    check_family(Family<Daxo16sc, int16_t>{DAXOS_Real_16sc, DAXOS_Imag_16sc, DAXOS_CplxToReal_16sc,
                                           DAXOS_RealToCplx_16s, DAXOS_Conj_16sc, DAXOS_Conj_16sc_I, conj16});
    check_family(Family<Daxo32fc, float>{DAXOS_Real_32fc, DAXOS_Imag_32fc, DAXOS_CplxToReal_32fc,
                                         DAXOS_RealToCplx_32f, DAXOS_Conj_32fc, DAXOS_Conj_32fc_I, conj32});
    check_family(Family<Daxo64fc, double>{DAXOS_Real_64fc, DAXOS_Imag_64fc, DAXOS_CplxToReal_64fc,
                                          DAXOS_RealToCplx_64f, DAXOS_Conj_64fc, DAXOS_Conj_64fc_I, conj64});
}

TEST(ComplexParts, ConjugateEdges) {
    // Only the imaginary part is negated: a real part of -32768 stays, 1 becomes -1, and 32767
    // becomes -32767.
    Daxo16sc z[3] = {{5, -32768}, {-32768, 1}, {0, 32767}}, w[3];
    ASSERT_EQ(DAXOS_Conj_16sc(z, w, 3), 0);
    EXPECT_EQ(w[0].re, 5);
    EXPECT_EQ(w[0].im, 32767);
    EXPECT_EQ(w[1].re, -32768);
    EXPECT_EQ(w[1].im, -1);
    EXPECT_EQ(w[2].im, -32767);
    Daxo32fc f[1] = {{1.0f, 0.0f}}, g[1];
    ASSERT_EQ(DAXOS_Conj_32fc(f, g, 1), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(g[0].im), 0x80000000u);
    Daxo32fc out[2];
    const float im[2] = {1, 2};
    // A NULL real source gives a real part with all bits zero, that is +0.0.
    ASSERT_EQ(DAXOS_RealToCplx_32f(nullptr, im, out, 2), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(out[1].re), 0u);
    EXPECT_EQ(out[1].im, 2.0f);
}

TEST(ComplexParts, ConjSpecialPartsAtEveryPosition) {
    check_conj_specials(Family<Daxo16sc, int16_t>{DAXOS_Real_16sc, DAXOS_Imag_16sc, DAXOS_CplxToReal_16sc,
                                                  DAXOS_RealToCplx_16s, DAXOS_Conj_16sc, DAXOS_Conj_16sc_I, conj16},
                        {-32768, 32767, -32767, 0, 1, -1});
    const float fi = std::numeric_limits<float>::infinity(), fd = std::numeric_limits<float>::denorm_min();
    check_conj_specials(Family<Daxo32fc, float>{DAXOS_Real_32fc, DAXOS_Imag_32fc, DAXOS_CplxToReal_32fc,
                                                DAXOS_RealToCplx_32f, DAXOS_Conj_32fc, DAXOS_Conj_32fc_I, conj32},
                        {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::signaling_NaN(), 0.0f, -0.0f, fi, -fi, fd, -fd});
    const double di = std::numeric_limits<double>::infinity(), dd = std::numeric_limits<double>::denorm_min();
    check_conj_specials(Family<Daxo64fc, double>{DAXOS_Real_64fc, DAXOS_Imag_64fc, DAXOS_CplxToReal_64fc,
                                                 DAXOS_RealToCplx_64f, DAXOS_Conj_64fc, DAXOS_Conj_64fc_I, conj64},
                        {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::signaling_NaN(), 0.0, -0.0, di, -di, dd, -dd});
}

}  // namespace
