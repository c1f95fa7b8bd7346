// Phase and the polar conversions: the special values of the quotient
// method, agreement with atan2 elsewhere, the compositions' exact values, the
// scaled forms, and the work-buffer failures (9, nothing written, nothing
// leaked).
#include <limits>

#include "mathtest.h"
#include "zam_vml.h"

using namespace mathtest;

namespace {

// pi rounded to float, the half-turn value the float forms are expected to return.
const float kPiF = 3.14159274f;

TEST(SignalMathPhase, SpecialValues) {
    // These pairs cover the axes and signed zeros. Unlike std::atan2, (-1, -0) expects +pi and (0,
    // 0) expects NaN.
    const float re[8] = {1, 0, -1, 0, -1, -0.0f, 0, -0.0f}, im[8] = {0, 1, 0, -1, -0.0f, 1, 0, -1};
    const float want[8] = {0, kPiF / 2, kPiF, -kPiF / 2, kPiF, kPiF / 2, NAN, -kPiF / 2};
    float d[8];
    ASSERT_EQ(DAXOS_Phase_32f(re, im, d, 8), 0);
    // same compares bits, so a -0 where 0 is wanted, or -pi where pi is wanted, fails.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(same(d[i], want[i])) << i << " " << d[i];
    Daxo32fc z[8];
    for (int i = 0; i < 8; ++i) z[i] = {re[i], im[i]};
    // The interleaved form must give the same bits as the split form on the same pairs.
    ASSERT_EQ(DAXOS_Phase_32fc(z, d, 8), 0);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(same(d[i], want[i])) << i;
    // In double: (-0, 2) must give pi/2, (inf, -3) must give -0, (-inf, 1) must give pi, and a NaN
    // part must give NaN.
    const double dre[4] = {-0.0, INFINITY, -INFINITY, NAN}, dim[4] = {2, -3, 1, 1};
    double dd[4];
    ASSERT_EQ(DAXOS_Phase_64f(dre, dim, dd, 4), 0);
    EXPECT_EQ(dd[0], M_PI / 2);
    EXPECT_TRUE(dd[1] == 0 && std::signbit(dd[1]));
    EXPECT_EQ(dd[2], M_PI);
    EXPECT_TRUE(std::isnan(dd[3]));
    const int16_t zr[2] = {0, -3}, zi[2] = {0, 0};
    int16_t s[2];
    // With scale 1.0 the phase is rounded to an integer. (0, 0) gives 0 rather than NaN, and (-3,
    // 0) gives pi rounded to 3.
    ASSERT_EQ(DAXOS_Phase_16s_S(zr, zi, s, 2, 1.0), 0);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 3);
}

TEST(SignalMathPhase, AgainstAtan2) {
    for (int n : lengths()) {
        std::vector<double> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
        std::vector<float> fr(static_cast<size_t>(n)), fi(static_cast<size_t>(n));
        std::vector<int16_t> sr(static_cast<size_t>(n)), si(static_cast<size_t>(n));
        std::vector<Daxo64fc> z(static_cast<size_t>(n));
        std::vector<Daxo32fc> fz(static_cast<size_t>(n));
        std::vector<Daxo16sc> sz(static_cast<size_t>(n));
        // The float and complex inputs are the double values rounded, so each form is checked
        // against atan2 on exactly its own inputs. The int16 parts span the whole int16 range.
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            re[j] = uniform<double>(-5, 5);
            im[j] = uniform<double>(-5, 5);
            fr[j] = float(re[j]);
            fi[j] = float(im[j]);
            sr[j] = uniform_int<int16_t>(-32768, 32767);
            si[j] = uniform_int<int16_t>(-32768, 32767);
            z[j] = {re[j], im[j]};
            fz[j] = {fr[j], fi[j]};
            sz[j] = {sr[j], si[j]};
        }
        Guarded<double> a(n), b(n);
        Guarded<float> c(n), d(n), e(n), f(n);
        ASSERT_EQ(DAXOS_Phase_64f(re.data(), im.data(), a.data(), n), 0);
        ASSERT_EQ(DAXOS_Phase_64fc(z.data(), b.data(), n), 0);
        ASSERT_EQ(DAXOS_Phase_32f(fr.data(), fi.data(), c.data(), n), 0);
        ASSERT_EQ(DAXOS_Phase_32fc(fz.data(), d.data(), n), 0);
        ASSERT_EQ(DAXOS_Phase_16s32f(sr.data(), si.data(), e.data(), n), 0);
        ASSERT_EQ(DAXOS_Phase_16sc32f(sz.data(), f.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            // Each split form is held to atan2 within its precision, and its interleaved twin must
            // match it bit for bit.
            ASSERT_NEAR(a[i], std::atan2(im[j], re[j]), 1e-13);
            ASSERT_TRUE(same(a[i], b[i]));
            ASSERT_NEAR(c[i], std::atan2(double(fi[j]), double(fr[j])), 2e-6);
            ASSERT_TRUE(same(c[i], d[i]));
            // The int16 forms return float phases, so they are checked at float accuracy.
            ASSERT_NEAR(e[i], std::atan2(double(si[j]), double(sr[j])), 2e-6);
            ASSERT_TRUE(same(e[i], f[i]));
        }
        ASSERT_TRUE(a.guards_intact() && b.guards_intact() && c.guards_intact() && f.guards_intact());
        // Each scale maps to a power of two through its exponent truncated toward zero: 3.0 gives
        // 2^-1, 1.0 gives 2^0, 0.5 gives 2^1, 2^-13 gives 2^13 and 2^-140 gives 2^140.
        for (double scale : {0x1p-13, 0.5, 1.0, 3.0, 0x1p-140}) {
            // For 2^-140 the multiplier overflows float to infinity. Every nonzero phase then
            // saturates, and a zero phase becomes NaN, which the reference maps to 0.
            const float mulf = float(std::ldexp(1.0, scale == 3.0 ? -1 : (scale == 1.0 ? 0 : (scale == 0.5 ? 1 : (scale == 0x1p-13 ? 13 : 140)))));
            Guarded<int16_t> p(n), q(n);
            ASSERT_EQ(DAXOS_Phase_16s_S(sr.data(), si.data(), p.data(), n, scale), 0);
            ASSERT_EQ(DAXOS_Phase_16sc_S(sz.data(), q.data(), n, scale), 0);
            for (int i = 0; i < n; ++i) {
                // The scaled result is modelled as the float phase from Phase_16s32f times the
                // float multiplier, rounded to nearest and saturated to int16. With scale 2^-13,
                // the range ±pi becomes about ±25736, which fits.
                const float v = e[i] * mulf;
                const double r = std::nearbyint(double(v));
                const int16_t want = int16_t(v != v ? 0 : r >= 32767 ? 32767 : r <= -32768 ? -32768 : r);
                ASSERT_EQ(p[i], want) << scale;
                ASSERT_EQ(q[i], want);
            }
        }
    }
}

TEST(SignalMathPhase, CartToPolar) {
    for (int n : lengths()) {
        std::vector<Daxo32fc> z(static_cast<size_t>(n));
        std::vector<Daxo64fc> zd(static_cast<size_t>(n));
        std::vector<Daxo16sc> zs(static_cast<size_t>(n));
        std::vector<float> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
        std::vector<double> red(static_cast<size_t>(n)), imd(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            z[j] = {uniform<float>(-9, 9), uniform<float>(-9, 9)};
            zd[j] = {uniform<double>(-9, 9), uniform<double>(-9, 9)};
            zs[j] = {uniform_int<int16_t>(-32768, 32767), uniform_int<int16_t>(-32768, 32767)};
            re[j] = z[j].re, im[j] = z[j].im, red[j] = zd[j].re, imd[j] = zd[j].im;
        }
        Guarded<float> m(n), p(n), wm(n), wp(n);
        // The polar forms must equal, bit for bit, the Magnitude result and the vsatan2 phase of
        // the same inputs. A change to either family must keep the two in step.
        ASSERT_EQ(DAXOS_CartToPolar_32fc(z.data(), m.data(), p.data(), n), 0);
        ASSERT_EQ(DAXOS_Magnitude_32fc(z.data(), wm.data(), n), 0);
        vsatan2(n, im.data(), re.data(), wp.data());
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(m[i], wm[i]) && same(p[i], wp[i]));
        // The split float form is compared with the phases in wp, which came from the same values
        // in interleaved form.
        ASSERT_EQ(DAXOS_CartToPolar_32f(re.data(), im.data(), m.data(), p.data(), n), 0);
        ASSERT_EQ(DAXOS_Magnitude_32f(re.data(), im.data(), wm.data(), n), 0);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(m[i], wm[i]) && same(p[i], wp[i]));
        Guarded<double> md(n), pd(n), wmd(n), wpd(n);
        ASSERT_EQ(DAXOS_CartToPolar_64fc(zd.data(), md.data(), pd.data(), n), 0);
        ASSERT_EQ(DAXOS_Magnitude_64fc(zd.data(), wmd.data(), n), 0);
        vdatan2(n, imd.data(), red.data(), wpd.data());
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(md[i], wmd[i]) && same(pd[i], wpd[i]));
        ASSERT_EQ(DAXOS_CartToPolar_64f(red.data(), imd.data(), md.data(), pd.data(), n), 0);
        // pd is compared with wpd, which came from the interleaved double inputs holding the same
        // values.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(same(pd[i], wpd[i]));
        // the scaled form: the magnitude export and the float atan2 times float(2^-k), rounded
        Guarded<int16_t> sm(n), sp(n), wsm(n);
        // The magnitude scale is 2.0 and the phase scale is 2^-13, so the phase is multiplied by
        // 8192: one radian gives 8192.
        ASSERT_EQ(DAXOS_CartToPolar_16sc_S(zs.data(), sm.data(), sp.data(), n, 2.0, 0x1p-13), 0);
        ASSERT_EQ(DAXOS_Magnitude_16sc_S(zs.data(), wsm.data(), n, 2.0), 0);
        std::vector<float> sr(static_cast<size_t>(n)), si(static_cast<size_t>(n)), a2(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) sr[size_t(i)] = zs[size_t(i)].re, si[size_t(i)] = zs[size_t(i)].im;
        vsatan2(n, si.data(), sr.data(), a2.data());
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(sm[i], wsm[i]);
            // The float atan2 of the int16 parts times 8192, rounded to nearest. No clamp is
            // needed because pi·8192 ≈ 25736 fits int16.
            ASSERT_EQ(sp[i], int16_t(std::nearbyint(double(a2[size_t(i)] * 8192.0f))));
        }
        ASSERT_TRUE(sm.guards_intact() && sp.guards_intact());
    }
}

TEST(SignalMathPhase, PolarToCart) {
    for (int n : lengths()) {
        std::vector<float> mg(static_cast<size_t>(n)), ph(static_cast<size_t>(n)), s(static_cast<size_t>(n)), c(static_cast<size_t>(n));
        std::vector<double> mgd(static_cast<size_t>(n)), phd(static_cast<size_t>(n)), sd(static_cast<size_t>(n)), cd(static_cast<size_t>(n));
        std::vector<int16_t> m16(static_cast<size_t>(n)), p16(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            // Magnitudes are nonnegative and phases span more than a full turn either way. The
            // int16 phases cover the whole range.
            mg[j] = uniform<float>(0, 10);
            ph[j] = uniform<float>(-7, 7);
            mgd[j] = uniform<double>(0, 10);
            phd[j] = uniform<double>(-7, 7);
            m16[j] = uniform_int<int16_t>(0, 32767);
            p16[j] = uniform_int<int16_t>(-32768, 32767);
        }
        // The reference sines and cosines come from the vector library, so the float and double
        // forms must equal magnitude times cosine and magnitude times sine exactly, with one
        // rounding each.
        vssincos(n, ph.data(), s.data(), c.data());
        vdsincos(n, phd.data(), sd.data(), cd.data());
        Guarded<float> re(n), im(n);
        Guarded<Daxo32fc> z(n);
        ASSERT_EQ(DAXOS_PolarToCart_32f(mg.data(), ph.data(), re.data(), im.data(), n), 0);
        ASSERT_EQ(DAXOS_PolarToCart_32fc(mg.data(), ph.data(), z.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            // The split and interleaved forms must match the products and each other bitwise.
            ASSERT_TRUE(same(re[i], mg[j] * c[j]) && same(im[i], mg[j] * s[j]));
            ASSERT_TRUE(same(z[i], Daxo32fc{re[i], im[i]}));
        }
        Guarded<double> rd(n), id(n);
        Guarded<Daxo64fc> zd(n);
        ASSERT_EQ(DAXOS_PolarToCart_64f(mgd.data(), phd.data(), rd.data(), id.data(), n), 0);
        ASSERT_EQ(DAXOS_PolarToCart_64fc(mgd.data(), phd.data(), zd.data(), n), 0);
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            ASSERT_TRUE(same(rd[i], mgd[j] * cd[j]) && same(id[i], mgd[j] * sd[j]));
            ASSERT_TRUE(same(zd[i], Daxo64fc{rd[i], id[i]}));
        }
        // the scaled form: phase in units of 2^-13 radian, magnitude scaled by 1/2
        Guarded<Daxo16sc> q(n);
        // The phase scale 2^13 divides the phase by 8192 and the magnitude scale 2.0 halves the
        // magnitude. So p16 = 8192 with m16 = 100 means one radian and a length of 50.
        ASSERT_EQ(DAXOS_PolarToCart_16sc_S(m16.data(), p16.data(), q.data(), n, 2.0, 0x1p13), 0);
        for (int i = 0; i < n; ++i) {
            const double th = double(float(p16[size_t(i)]) * 0x1p-13f), m = m16[size_t(i)] * 0.5;
            // The result must lie within 0.51 of the double reference: half a unit for rounding to
            // an integer, plus a little for the float phase.
            ASSERT_LE(std::fabs(q[i].re - m * std::cos(th)), 0.51) << i;
            ASSERT_LE(std::fabs(q[i].im - m * std::sin(th)), 0.51) << i;
        }
        ASSERT_TRUE(q.guards_intact());
        // every position gives the same value (each element takes the vector sine and cosine)
        if (n > 1) {
            std::vector<int16_t> mm(static_cast<size_t>(n), m16[0]), pp(static_cast<size_t>(n), p16[0]);
            Guarded<Daxo16sc> r(n);
            ASSERT_EQ(DAXOS_PolarToCart_16sc_S(mm.data(), pp.data(), r.data(), n, 2.0, 0x1p13), 0);
            for (int i = 0; i < n; ++i) ASSERT_TRUE(same(r[i], q[0]));
        }
    }
    // float(pi/2) lies slightly above pi/2, so its cosine is about -4.37e-8. The real part is
    // twice that rather than zero, while the imaginary part rounds to exactly 2.
    const float m2[1] = {2}, hp[1] = {float(M_PI / 2)};
    Daxo32fc z[1];
    ASSERT_EQ(DAXOS_PolarToCart_32fc(m2, hp, z, 1), 0);
    EXPECT_NEAR(z[0].re, -8.74e-8, 1e-9);
    EXPECT_EQ(z[0].im, 2.0f);
}

TEST(SignalMathPhase, ChecksAndBuffers) {
    const float f[2] = {1, 2};
    const int16_t s[2] = {1, 2};
    const Daxo16sc sc[2] = {{1, 2}, {3, 4}};
    Guarded<float> gf(2);
    Guarded<int16_t> gs(2), gs2(2);
    // The null error is returned even though the length is also zero, so the pointer check comes
    // before the size check.
    EXPECT_EQ(DAXOS_Phase_32f(f, nullptr, gf.data(), 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Phase_32f(f, f, gf.data(), 0), DAXO_STS_SIZE_ERR);
    // A zero scale is refused, and so are NaN and negative scales in the calls below.
    EXPECT_EQ(DAXOS_Phase_16s_S(s, s, gs.data(), 2, 0.0), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(DAXOS_CartToPolar_16sc_S(sc, gs.data(), gs2.data(), 2, 1.0, NAN), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(DAXOS_CartToPolar_16sc_S(sc, gs.data(), gs2.data(), 2, -1.0, NAN), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(DAXOS_PolarToCart_16sc_S(s, s, nullptr, 2, 1.0, 1.0), DAXO_STS_NULL_PTR_ERR);
    // An infinite phase scale is refused once the destination is non-null.
    EXPECT_EQ(DAXOS_PolarToCart_16sc_S(s, s, reinterpret_cast<Daxo16sc*>(gs.data()), 2, 1.0, INFINITY), DAXO_STS_SCALE_RANGE_ERR);
    // lengths whose work buffers the typed allocators refuse (2^31 bytes):
    // 9 and nothing written; the buffers that were obtained are released
    Guarded<double> gd(2);
    // 2^28 doubles need 2^31 bytes, which the allocators refuse. The destinations hold only two
    // elements, so untouched() below shows that no element was written before the failure.
    EXPECT_EQ(DAXOS_Phase_64fc(reinterpret_cast<const Daxo64fc*>(f), gd.data(), 1 << 28), DAXO_STS_MEM_ALLOC_ERR);
    EXPECT_EQ(DAXOS_Phase_64f(gd.data(), gd.data(), gd.data(), 1 << 28), DAXO_STS_MEM_ALLOC_ERR);
    // 2^29 int16 elements take 2^30 bytes, while a 4-byte buffer of that length reaches the
    // refused 2^31.
    EXPECT_EQ(DAXOS_Phase_16sc_S(sc, gs.data(), 1 << 29, 1.0), DAXO_STS_MEM_ALLOC_ERR);   // the 16s buffers succeed
    EXPECT_EQ(DAXOS_Phase_16sc32f(sc, gf.data(), 1 << 29), DAXO_STS_MEM_ALLOC_ERR);
    EXPECT_EQ(DAXOS_Phase_16s_S(s, s, gs.data(), 1 << 29, 1.0), DAXO_STS_MEM_ALLOC_ERR);
    EXPECT_EQ(DAXOS_CartToPolar_16sc_S(sc, gs.data(), gs2.data(), 1 << 29, 1.0, 1.0), DAXO_STS_MEM_ALLOC_ERR);
    EXPECT_EQ(DAXOS_PolarToCart_32fc(f, f, reinterpret_cast<Daxo32fc*>(gd.data()), 1 << 29), DAXO_STS_MEM_ALLOC_ERR);
    EXPECT_EQ(DAXOS_PolarToCart_64fc(gd.data(), gd.data(), reinterpret_cast<Daxo64fc*>(gd.data()), 1 << 28), DAXO_STS_MEM_ALLOC_ERR);
    EXPECT_TRUE(gf.untouched() && gs.untouched() && gs2.untouched() && gd.untouched());
}

}  // namespace
