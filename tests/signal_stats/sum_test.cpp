// Sums and means: bit-exact against the blocked model of each member, the
// integer forms against exact integer arithmetic.
#include "stats_model.h"

namespace {

using namespace sm;

// ---- models ----------------------------------------------------------------------
float model_sum32f(const float* x, idx n, int hint, bool mean) {
    // Hint 1 models a float accumulation in which, for a mean, each element is divided by float(n)
    // before it is added. Every other hint takes the double path below, where the mean divides the
    // finished sum once. The two paths can differ in the last bit, so each hint is checked against
    // its own model.
    if (hint == 1) {
        const float d = float(n);
        auto t = [&](idx i) { return mean ? x[i] / d : x[i]; };
        return blocked<float>(n, 4, 4, [&](float& p, idx i) { p = p + t(i); }, comb4<float>,
                              [&](float& s, idx i) { s = s + t(i); });
    }
    const double s = blocked<double>(n, 4, 2, [&](double& p, idx i) { p = p + double(x[i]); }, comb2<double>,
                                     [&](double& s, idx i) { s = s + double(x[i]); });
    // The double sum, or its quotient by n, is narrowed to float once at the end, so this path
    // rounds to float only one time.
    return float(mean ? s / double(n) : s);
}
// Both 64-bit real members are checked against this one blocked order: the sum directly, and the
// mean after one division by n.
double model_sum64f(const double* x, idx n) {
    return blocked<double>(n, 2, 2, [&](double& p, idx i) { p = p + x[i]; }, comb2<double>,
                           [&](double& s, idx i) { s = s + x[i]; });
}
// 64fc part: B 8, P 2, pairs added first (stride 2 over the part array).
double model_sum64fc_part(const double* x, idx n) {
    // x points at the re or im field of the first complex element, so the values of that part sit
    // at x[0], x[2], x[4] and so on. Each full block of 8 adds neighbouring pairs first and feeds
    // them alternately to p0 and p1.
    double p0 = 0, p1 = 0;
    // L is n rounded down to a multiple of 8. For n 11, L is 8: one block runs, then elements 8, 9
    // and 10 are added one by one after p0 + p1. For n below 8 no block runs, and the tail loop
    // adds every element to 0.
    const idx L = n - n % 8;
    for (idx b = 0; b < L; b += 8) {
        p0 = p0 + (x[2 * b] + x[2 * (b + 1)]);
        p1 = p1 + (x[2 * (b + 2)] + x[2 * (b + 3)]);
        p0 = p0 + (x[2 * (b + 4)] + x[2 * (b + 5)]);
        p1 = p1 + (x[2 * (b + 6)] + x[2 * (b + 7)]);
    }
    double s = p0 + p1;
    for (idx i = L; i < n; ++i) s = s + x[2 * i];
    return s;
}

// float part arrays of a complex vector
std::vector<float> part(const std::vector<Daxo32fc>& v, int c) {
    // Copies one part (c 0 for real, anything else for imaginary) into a plain float array, so the
    // real model can be reused for complex results.
    std::vector<float> r(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) r[i] = c ? v[i].im : v[i].re;
    return r;
}

TEST(Sum, FloatMembersFollowTheirBlockedOrder) {
    for (idx n : lengths()) {
        int set = 0;
        for (const auto& x : datasets<float>(n, 11 + n)) {
            ++set;
            // Only hint 1 selects the float model; 0, 2 and 7 all take the double path, so the
            // library must treat every hint other than 1 alike.
            for (int hint : {0, 1, 2, 7}) {
                for (bool mean : {false, true}) {
                    // -1 is a marker: a member that returns 0 without writing r fails the
                    // comparison unless the model also gives -1.
                    float r = -1;
                    // Sum and Mean take the same arguments, so the ternary just picks which one to
                    // call.
                    ASSERT_EQ((mean ? DAXOS_Mean_32f : DAXOS_Sum_32f)(x.data(), int(n), &r, hint), 0);
                    EXPECT_SAME(r, model_sum32f(x.data(), n, hint, mean)) << "n=" << n << " set " << set << " hint " << hint;
                }
            }
        }
        int s2 = 0;
        for (const auto& x : datasets<double>(n, 5 + n)) {
            ++s2;
            // The mean is expected to be exactly the blocked sum divided once by n, not a
            // separately ordered sum of quotients.
            double r = -1, m = -1;
            ASSERT_EQ(DAXOS_Sum_64f(x.data(), int(n), &r), 0);
            ASSERT_EQ(DAXOS_Mean_64f(x.data(), int(n), &m), 0);
            EXPECT_SAME(r, model_sum64f(x.data(), n)) << "n=" << n << " set " << s2;
            EXPECT_SAME(m, model_sum64f(x.data(), n) / double(n));
        }
    }
}

TEST(Sum, ComplexMembersSumEachPart) {
    for (idx n : lengths()) {
        auto re = datasets<float>(n, 3 + n), im = datasets<float>(n, 1000 + n);
        for (std::size_t d = 0; d < re.size(); ++d) {
            std::vector<Daxo32fc> x(n);
            // The imaginary parts take the dataset three places on (wrapping around), so each
            // complex vector pairs two different datasets.
            for (idx i = 0; i < n; ++i) x[i] = {re[d][i], im[(d + 3) % im.size()][i]};
            for (int hint : {0, 1}) {
                for (bool mean : {false, true}) {
                    Daxo32fc r{-1, -1};
                    ASSERT_EQ((mean ? DAXOS_Mean_32fc : DAXOS_Sum_32fc)(x.data(), int(n), &r, hint), 0);
                    // Each part of the complex result must equal the real float model run on that
                    // part alone, with the same hint and the same mean choice.
                    EXPECT_SAME(r.re, model_sum32f(part(x, 0).data(), n, hint, mean)) << n;
                    EXPECT_SAME(r.im, model_sum32f(part(x, 1).data(), n, hint, mean)) << n;
                }
            }
        }
        auto dr = datasets<double>(n, 77 + n), di = datasets<double>(n, 78 + n);
        for (std::size_t d = 0; d < dr.size(); ++d) {
            std::vector<Daxo64fc> x(n);
            for (idx i = 0; i < n; ++i) x[i] = {dr[d][i], di[(d + 5) % di.size()][i]};
            Daxo64fc r{-1, -1}, m{-1, -1};
            ASSERT_EQ(DAXOS_Sum_64fc(x.data(), int(n), &r), 0);
            ASSERT_EQ(DAXOS_Mean_64fc(x.data(), int(n), &m), 0);
            // Reading &x[0].re with stride 2 relies on Daxo64fc holding re and im as adjacent
            // doubles. Each part follows the pair-first order of model_sum64fc_part, and each mean
            // divides that part sum by n once.
            const double mr = model_sum64fc_part(&x[0].re, n), mi = model_sum64fc_part(&x[0].im, n);
            EXPECT_SAME(r.re, mr) << n;
            EXPECT_SAME(r.im, mi) << n;
            EXPECT_SAME(m.re, mr / double(n));
            EXPECT_SAME(m.im, mi / double(n));
        }
    }
}

TEST(Sum, StatedCases) {
    // Floats near 1e8 are 8 apart, so a 1 added to ±1e8 is lost in float. Hint 1 sums in float and
    // gives 0, while hints 0 and 7 take the double path, keep both ones and give 2.
    const float a[] = {1e8f, 1, -1e8f, 1};
    float r;
    ASSERT_EQ(DAXOS_Sum_32f(a, 4, &r, 1), 0);
    EXPECT_EQ(r, 0.0f);
    ASSERT_EQ(DAXOS_Sum_32f(a, 4, &r, 0), 0);
    EXPECT_EQ(r, 2.0f);
    ASSERT_EQ(DAXOS_Sum_32f(a, 4, &r, 7), 0);
    EXPECT_EQ(r, 2.0f);
    // inf + -inf is NaN, and the sum passes it through.
    const float inf2[] = {INFINITY, -INFINITY};
    ASSERT_EQ(DAXOS_Sum_32f(inf2, 2, &r, 0), 0);
    EXPECT_TRUE(std::isnan(r));

    int16_t s16;
    // The integer members divide by the scale and round half to even: {1,2} at scale 2 is 1.5 to
    // 2, {1,4} is 2.5 to 2, and {-5} is -2.5 to -2. {32767,1} saturates to 32767 in 16 bits but
    // gives 32768 in the 32-bit form.
    const int16_t x12[] = {1, 2}, x14[] = {1, 4}, xm5[] = {-5}, xsat[] = {32767, 1}, x3[] = {3};
    ASSERT_EQ(DAXOS_Sum_16s_S(x12, 2, &s16, 2), 0); EXPECT_EQ(s16, 2);
    ASSERT_EQ(DAXOS_Sum_16s_S(x14, 2, &s16, 2), 0); EXPECT_EQ(s16, 2);
    ASSERT_EQ(DAXOS_Sum_16s_S(xm5, 1, &s16, 2), 0); EXPECT_EQ(s16, -2);
    ASSERT_EQ(DAXOS_Sum_16s_S(xsat, 2, &s16, 1), 0); EXPECT_EQ(s16, 32767);
    int32_t s32;
    ASSERT_EQ(DAXOS_Sum_16s32s_S(xsat, 2, &s32, 1), 0); EXPECT_EQ(s32, 32768);
    // Means round the same way: 3/2 = 1.5 goes to 2, and 15/4 = 3.75 goes to 4.
    ASSERT_EQ(DAXOS_Mean_16s_S(x12, 2, &s16, 1), 0); EXPECT_EQ(s16, 2);
    const int16_t x2346[] = {2, 3, 4, 6};
    ASSERT_EQ(DAXOS_Mean_16s_S(x2346, 4, &s16, 1), 0); EXPECT_EQ(s16, 4);
    // The scale acts as a power of two: 0.5 doubles 3 to 6, 0.75 leaves 3 unchanged as 1 would,
    // and 3 divides like 2 (1.5 rounds to 2).
    ASSERT_EQ(DAXOS_Sum_16s_S(x3, 1, &s16, 0.5), 0); EXPECT_EQ(s16, 6);
    ASSERT_EQ(DAXOS_Sum_16s_S(x3, 1, &s16, 0.75), 0); EXPECT_EQ(s16, 3);
    ASSERT_EQ(DAXOS_Sum_16s_S(x3, 1, &s16, 3), 0); EXPECT_EQ(s16, 2);
    const Daxo16sc c[] = {{1, -1}, {2, -2}};
    Daxo16sc cm;
    // Each part rounds half to even on its own: 1.5 to 2 and -1.5 to -2.
    ASSERT_EQ(DAXOS_Mean_16sc_S(c, 2, &cm, 1), 0);
    EXPECT_EQ(cm.re, 2);
    EXPECT_EQ(cm.im, -2);
}

TEST(Sum, Errors) {
    const int32_t x[] = {5};
    int32_t r = 99;
    // Zero, negative, infinite and NaN scales are rejected by both Sum and Mean, and r keeps 99
    // through all of them.
    for (double bad : {0.0, -1.0, double(INFINITY), double(NAN)}) {
        EXPECT_EQ(DAXOS_Sum_32s_S(x, 1, &r, bad), DAXO_STS_SCALE_RANGE_ERR);
        EXPECT_EQ(DAXOS_Mean_32s_S(x, 1, &r, bad), DAXO_STS_SCALE_RANGE_ERR);
    }
    EXPECT_EQ(r, 99);
    // Order of checks: n 0 with an invalid scale reports the size, and a null source with n 0
    // reports the null pointer. So pointers are checked before size, and size before scale.
    EXPECT_EQ(DAXOS_Sum_32s_S(x, 0, &r, 0.0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_Sum_32s_S(nullptr, 0, &r, 0.0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Sum_32s_S(x, 1, nullptr, 1.0), DAXO_STS_NULL_PTR_ERR);
    double d = 7;
    EXPECT_EQ(DAXOS_Mean_64f(nullptr, 0, &d), DAXO_STS_NULL_PTR_ERR);
    // Both pointers are tested before the size. With n 0 the reinterpreted int array is never read
    // as doubles.
    EXPECT_EQ(DAXOS_Mean_64f(reinterpret_cast<const double*>(x), 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    // Size 0 fails once the pointers pass, and d keeps 7.
    EXPECT_EQ(DAXOS_Mean_64f(reinterpret_cast<const double*>(x), 0, &d), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(d, 7);
    float f = 3;
    EXPECT_EQ(DAXOS_Sum_32f(nullptr, 1, &f, 0), DAXO_STS_NULL_PTR_ERR);
    // A negative size fails too. Because f serves as both source and result, its unchanged value
    // shows that nothing was written.
    EXPECT_EQ(DAXOS_Sum_32f(&f, -1, &f, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(f, 3);
    // no scale test in Mean_16sc_S: a rejected scale means multiplier 1
    const Daxo16sc c[] = {{3, -3}, {4, -4}};
    Daxo16sc m{0, 0};
    for (double s : {0.0, -5.0, double(INFINITY), double(NAN)}) {
        ASSERT_EQ(DAXOS_Mean_16sc_S(c, 2, &m, s), 0);
        EXPECT_EQ(m.re, 4);  // 3.5 to even
        EXPECT_EQ(m.im, -4);
    }
}

TEST(Sum, IntegerFormsAreExact) {
    // The lengths sit on both sides of 8 and 16 and include large odd ones, so both full blocks
    // and tails of every size are exercised.
    for (idx n : {1, 2, 7, 8, 9, 15, 16, 17, 33, 64, 70, 1000, 4099}) {
        const auto a = randv<int16_t>(n, 40 + n);
        const auto b = randv<int32_t>(n, 50 + n);
        auto c = randv<int16_t>(2 * n, 60 + n);
        // The references are exact sums in 128-bit integers, so no length or value used here can
        // overflow them.
        i128 sa = 0, sb = 0, cr = 0, ci = 0;
        for (idx i = 0; i < n; ++i) { sa += a[i]; sb += b[i]; cr += c[2 * i]; ci += c[2 * i + 1]; }
        // c holds 2n int16 values read as n complex pairs: even indices are real parts and odd
        // ones imaginary, matching cr and ci.
        const auto* cs = reinterpret_cast<const Daxo16sc*>(c.data());
        for (double scale : scales()) {
            // shift_of turns each scale into the shift that scaled_exact applies to the exact sum;
            // the mean forms also pass n to scaled_exact.
            const int k = shift_of(scale);
            int16_t r16; int32_t r32; Daxo16sc rc; Daxo32sc rc32;
            ASSERT_EQ(DAXOS_Sum_16s_S(a.data(), int(n), &r16, scale), 0);
            EXPECT_EQ(r16, scaled_exact<int16_t>(sa, k)) << n << " " << scale;
            ASSERT_EQ(DAXOS_Sum_16s32s_S(a.data(), int(n), &r32, scale), 0);
            EXPECT_EQ(r32, scaled_exact<int32_t>(sa, k)) << n << " " << scale;
            ASSERT_EQ(DAXOS_Sum_32s_S(b.data(), int(n), &r32, scale), 0);
            EXPECT_EQ(r32, scaled_exact<int32_t>(sb, k)) << n << " " << scale;
            ASSERT_EQ(DAXOS_Sum_16sc_S(cs, int(n), &rc, scale), 0);
            EXPECT_EQ(rc.re, scaled_exact<int16_t>(cr, k));
            EXPECT_EQ(rc.im, scaled_exact<int16_t>(ci, k));
            ASSERT_EQ(DAXOS_Sum_16sc32sc_S(cs, int(n), &rc32, scale), 0);
            EXPECT_EQ(rc32.re, scaled_exact<int32_t>(cr, k));
            EXPECT_EQ(rc32.im, scaled_exact<int32_t>(ci, k));
            ASSERT_EQ(DAXOS_Mean_16s_S(a.data(), int(n), &r16, scale), 0);
            EXPECT_EQ(r16, scaled_exact<int16_t>(sa, k, n)) << n << " " << scale;
            ASSERT_EQ(DAXOS_Mean_32s_S(b.data(), int(n), &r32, scale), 0);
            EXPECT_EQ(r32, scaled_exact<int32_t>(sb, k, n)) << n << " " << scale;
            ASSERT_EQ(DAXOS_Mean_16sc_S(cs, int(n), &rc, scale), 0);
            EXPECT_EQ(rc.re, scaled_exact<int16_t>(cr, k, n));
            EXPECT_EQ(rc.im, scaled_exact<int16_t>(ci, k, n));
        }
    }
}

// Long 16-bit sources cross the 32-bit accumulation chunks of the vector sum.
TEST(Sum, LongSixteenBitSumsStayExact) {
    // Two of every three values are -32768 and one is 32767, so the exact sum is 200000*32767 -
    // 400000*32768 = -6,553,800,000, far outside int32. Scale 1024 (shift 10) brings it to about
    // -6,400,195.3, which fits.
    const idx n = 600000;
    std::vector<int16_t> x(n, -32768);
    for (idx i = 0; i < n; i += 3) x[i] = 32767;
    i128 s = 0;
    for (auto v : x) s += v;
    int32_t r;
    ASSERT_EQ(DAXOS_Sum_16s32s_S(x.data(), int(n), &r, 1024.0), 0);
    EXPECT_EQ(r, scaled_exact<int32_t>(s, 10));
    const auto* c = reinterpret_cast<const Daxo16sc*>(x.data());
    Daxo32sc rc;
    i128 re = 0, im = 0;
    // Read as 300000 complex pairs, each part gets 100000 values of 32767 and 200000 of -32768.
    // That is an exact sum of -3,276,900,000 per part, below the int32 minimum, so the expected
    // value is whatever scaled_exact makes of it at shift 0.
    for (idx i = 0; i < n; i += 2) { re += x[i]; im += x[i + 1]; }
    ASSERT_EQ(DAXOS_Sum_16sc32sc_S(c, int(n / 2), &rc, 1.0), 0);
    EXPECT_EQ(rc.re, scaled_exact<int32_t>(re, 0));
    EXPECT_EQ(rc.im, scaled_exact<int32_t>(im, 0));
}

}  // namespace
