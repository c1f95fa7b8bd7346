// Dot products: each floating-point member bit-exact against the blocked
// model of its row; integer members against exact integer arithmetic.
#include "stats_model.h"

namespace {

using namespace sm;

template <class T> struct CP { T re, im; };
// the element product as the family states it: re fused onto -(ai·bi), im onto ai·br
template <class T> CP<T> cmul(T ar, T ai, T br, T bi) { return {std::fma(ar, br, -(ai * bi)), std::fma(ar, bi, ai * br)}; }

// Cx keeps real and imaginary parts as separate arrays. The models read this split form, and pack
// builds the interleaved library types only for the calls.
template <class T> struct Cx { std::vector<T> re, im; };
// Real and imaginary parts come from two dataset lists seeded apart (seed and seed + 99). The
// imaginary pick is shifted by 3 variants, so the two parts of one complex vector differ in shape
// as well as data. Both picks wrap with the size of their list.
template <class T> Cx<T> cdata(idx n, uint64_t seed, int variant) {
    auto r = datasets<T>(n, seed), i = datasets<T>(n, seed + 99);
    return {r[variant % r.size()], i[(variant + 3) % i.size()]};
}
// Each element is brace-initialised as {re, im}, so C must be an aggregate whose first two members
// are the real and imaginary parts. The length follows re, so im must be at least as long.
template <class C, class T> std::vector<C> pack(const Cx<T>& c) {
    std::vector<C> v(c.re.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = {c.re[i], c.im[i]};
    return v;
}

// For every length and 13 variants, each real member is compared bit for bit with its own blocked
// model. b takes variant (v * 5) % 13 from another seed, so a and b rarely share a shape.
TEST(DotProd, RealMembers) {
    for (idx n : lengths()) {
        for (int v = 0; v < 13; ++v) {
            // Seeds include n, so each length gets fresh data rather than a prefix of a longer
            // vector.
            const auto a = datasets<float>(n, 7 + n)[v], b = datasets<float>(n, 8 + n)[(v * 5) % 13];
            float r; double rd;
            // ASSERT stops the test on a nonzero status, so r is never compared while it is unset.
            ASSERT_EQ(DAXOS_DotProd_32f(a.data(), b.data(), int(n), &r), 0);
            // Both the block step and the tail step fuse the product into the running value with
            // fma. The float model therefore never rounds a·b on its own.
            const float m = blocked<float>(n, 8, 8, [&](float& p, idx i) { p = std::fma(a[i], b[i], p); }, comb8<float>,
                                           [&](float& s, idx i) { s = std::fma(a[i], b[i], s); });
            EXPECT_SAME(r, m) << "n=" << n << " v=" << v;
            ASSERT_EQ(DAXOS_DotProd_32f64f(a.data(), b.data(), int(n), &rd), 0);
            // Both operands are widened before the fma, so the float·float product is exact in
            // double and only the add rounds. This member is held to shape (2, 2) with comb2, not
            // the (8, 8) and comb8 of the float member.
            auto fd = [&](double& p, idx i) { p = std::fma(double(a[i]), double(b[i]), p); };
            EXPECT_SAME(rd, blocked<double>(n, 2, 2, fd, comb2<double>, fd)) << n;
            // The double member gets its own double data, with b at variant (v * 7) % 13.
            const auto x = datasets<double>(n, 9 + n)[v], y = datasets<double>(n, 10 + n)[(v * 7) % 13];
            ASSERT_EQ(DAXOS_DotProd_64f(x.data(), y.data(), int(n), &rd), 0);
            auto f64 = [&](double& p, idx i) { p = std::fma(x[i], y[i], p); };
            EXPECT_SAME(rd, blocked<double>(n, 2, 2, f64, comb2<double>, f64)) << n;
        }
    }
}

// A real vector times a complex one splits into two independent real dot products. Each part of
// the result is checked against a blocked model of a with that part of c. Only even variants are
// run.
TEST(DotProd, RealByComplexMembers) {
    for (idx n : lengths()) {
        for (int v = 0; v < 13; v += 2) {
            const auto a = datasets<float>(n, 17 + n)[v];
            // Variant v + 1 keeps the complex data's shape apart from a's.
            const auto c = cdata<float>(n, 18 + n, v + 1);
            const auto b = pack<Daxo32fc>(c);
            Daxo32fc r; Daxo64fc rd;
            ASSERT_EQ(DAXOS_DotProd_32f32fc(a.data(), b.data(), int(n), &r), 0);
            // part 0 checks the real result and part 1 the imaginary one. bp picks the matching
            // array from the split form.
            for (int part = 0; part < 2; ++part) {
                const auto& bp = part ? c.im : c.re;
                auto f = [&](float& p, idx i) { p = std::fma(a[i], bp[i], p); };
                EXPECT_SAME(part ? r.im : r.re, blocked<float>(n, 8, 8, f, comb8<float>, f)) << n << " v" << v;
                auto fd = [&](double& p, idx i) { p = std::fma(double(a[i]), double(bp[i]), p); };
                // The call sits inside the part loop, so it runs twice on identical inputs and
                // each run is checked on one part. Its model shape (4, 2) with comb2 differs from
                // the float member's (8, 8).
                ASSERT_EQ(DAXOS_DotProd_32f32fc64fc(a.data(), b.data(), int(n), &rd), 0);
                EXPECT_SAME(part ? rd.im : rd.re, blocked<double>(n, 4, 2, fd, comb2<double>, fd)) << n;
            }
            // The double real-by-complex member repeats the scheme on separately seeded double
            // data.
            const auto x = datasets<double>(n, 19 + n)[v];
            const auto cd = cdata<double>(n, 20 + n, v + 2);
            const auto y = pack<Daxo64fc>(cd);
            ASSERT_EQ(DAXOS_DotProd_64f64fc(x.data(), y.data(), int(n), &rd), 0);
            for (int part = 0; part < 2; ++part) {
                const auto& yp = part ? cd.im : cd.re;
                auto f = [&](double& p, idx i) { p = std::fma(x[i], yp[i], p); };
                EXPECT_SAME(part ? rd.im : rd.re, blocked<double>(n, 4, 2, f, comb2<double>, f)) << n;
            }
        }
    }
}

// complex-by-complex models: both parts of the element product enter together
template <class T, class A>
CP<A> cmodel(const Cx<T>& a, const Cx<T>& b, idx n, int B, int P, A (*comb)(const std::vector<A>&)) {
    // Each part keeps P partial sums starting at zero, and element i goes to partial i % P: with P
    // = 8, elements 0, 8, 16… share a partial. The element product is fused as cmul states, but
    // each partial adds it with a plain, rounded addition.
    std::vector<A> pr(P, A(0)), pi(P, A(0));
    // L is the largest multiple of B not above n. For n = 19 and B = 8, L = 16, so elements 16–18
    // are the tail.
    const idx L = n - n % B;
    for (idx i = 0; i < L; ++i) {
        // cmul<A> converts the T inputs to A first, so with T and A both float nothing is widened.
        const auto q = cmul<A>(a.re[i], a.im[i], b.re[i], b.im[i]);
        pr[i % P] = pr[i % P] + q.re;
        pi[i % P] = pi[i % P] + q.im;
    }
    // comb merges the partials only after the block loop. The tail is then added to the merged sum
    // one element at a time, in order. When n < B, L is 0 and every element is tail.
    CP<A> s{comb(pr), comb(pi)};
    for (idx i = L; i < n; ++i) {
        const auto q = cmul<A>(a.re[i], a.im[i], b.re[i], b.im[i]);
        s.re = s.re + q.re;
        s.im = s.im + q.im;
    }
    return s;
}

// 32fc64fc: blocks of 4, P 2, the four exact products as separate terms
CP<double> model_32fc64fc(const Cx<float>& a, const Cx<float>& b, idx n) {
    // r holds two partials for the real part and m two for the imaginary part. Within each block
    // of 4, the four re·re products go in first, then the four negated im·im, then re·im, then
    // im·re, alternating partials by e % 2. Every float·float product is exact in double, so the
    // order of these additions alone fixes the result.
    double r[2] = {0, 0}, m[2] = {0, 0};
    // For n = 10, L = 8 and elements 8–9 form the tail.
    const idx L = n - n % 4;
    for (idx blk = 0; blk < L; blk += 4) {
        for (idx e = 0; e < 4; ++e) r[e % 2] = r[e % 2] + double(a.re[blk + e]) * double(b.re[blk + e]);
        for (idx e = 0; e < 4; ++e) r[e % 2] = r[e % 2] + -(double(a.im[blk + e]) * double(b.im[blk + e]));
        for (idx e = 0; e < 4; ++e) m[e % 2] = m[e % 2] + double(a.re[blk + e]) * double(b.im[blk + e]);
        for (idx e = 0; e < 4; ++e) m[e % 2] = m[e % 2] + double(a.im[blk + e]) * double(b.re[blk + e]);
    }
    // The two partials per part are added once. The tail then uses the fused cmul<double>, so a
    // length that is not a multiple of 4 exercises both styles.
    CP<double> s{r[0] + r[1], m[0] + m[1]};
    for (idx i = L; i < n; ++i) {
        const auto q = cmul<double>(a.re[i], a.im[i], b.re[i], b.im[i]);
        s.re = s.re + q.re;
        s.im = s.im + q.im;
    }
    return s;
}

// Each complex member is checked against the model of its own order. 32fc uses cmodel with blocks
// of 8 and 8 partials, 32fc64fc uses model_32fc64fc, and 64fc uses cmodel with blocks of 4, 4
// partials and comb4x.
TEST(DotProd, ComplexMembers) {
    for (idx n : lengths()) {
        for (int v = 0; v < 13; v += 2) {
            // a and b differ in seed and in variant offset (v and v + 5).
            const auto ca = cdata<float>(n, 30 + n, v), cb = cdata<float>(n, 31 + n, v + 5);
            const auto a = pack<Daxo32fc>(ca), b = pack<Daxo32fc>(cb);
            Daxo32fc r; Daxo64fc rd;
            ASSERT_EQ(DAXOS_DotProd_32fc(a.data(), b.data(), int(n), &r), 0);
            // With <float, float> the model stays in float throughout, matching the member's
            // output type.
            const auto m = cmodel<float, float>(ca, cb, n, 8, 8, comb8<float>);
            EXPECT_SAME(r.re, m.re) << n << " v" << v;
            EXPECT_SAME(r.im, m.im) << n << " v" << v;
            ASSERT_EQ(DAXOS_DotProd_32fc64fc(a.data(), b.data(), int(n), &rd), 0);
            const auto w = model_32fc64fc(ca, cb, n);
            EXPECT_SAME(rd.re, w.re) << n;
            EXPECT_SAME(rd.im, w.im) << n;
            const auto da = cdata<double>(n, 32 + n, v), db = cdata<double>(n, 33 + n, v + 4);
            const auto x = pack<Daxo64fc>(da), y = pack<Daxo64fc>(db);
            ASSERT_EQ(DAXOS_DotProd_64fc(x.data(), y.data(), int(n), &rd), 0);
            const auto md = cmodel<double, double>(da, db, n, 4, 4, comb4x<double>);
            EXPECT_SAME(rd.re, md.re) << n;
            EXPECT_SAME(rd.im, md.im) << n;
        }
    }
}

// All reference sums are built in i128, so no length or data can overflow them. Each member must
// equal the exact value converted to its output type. Lengths sit on both sides of powers of two
// (15, 16, 17, 4099) to reach every tail size.
TEST(DotProd, IntegerMembersAreExact) {
    for (idx n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 70, 1000, 4099}) {
        const auto a = randv<int16_t>(n, 70 + n), b = randv<int16_t>(n, 71 + n);
        const auto w = randv<int32_t>(n, 72 + n), z = randv<int32_t>(n, 73 + n);
        // c and d hold 2n int16 values each, read as n interleaved complex values: real at even
        // index, imaginary at odd.
        const auto c = randv<int16_t>(2 * n, 74 + n), d = randv<int16_t>(2 * n, 75 + n);
        i128 s16 = 0, s1632 = 0, s32 = 0, rc_re = 0, rc_im = 0, cc_re = 0, cc_im = 0;
        for (idx i = 0; i < n; ++i) {
            s16 += i128(a[i]) * b[i];
            s1632 += i128(a[i]) * z[i];
            s32 += i128(w[i]) * z[i];
            rc_re += i128(a[i]) * c[2 * i];
            rc_im += i128(a[i]) * c[2 * i + 1];
            // Per element, re = cr·dr − ci·di and im = cr·di + ci·dr, all exact in i128.
            cc_re += i128(c[2 * i]) * d[2 * i] - i128(c[2 * i + 1]) * d[2 * i + 1];
            cc_im += i128(c[2 * i]) * d[2 * i + 1] + i128(c[2 * i + 1]) * d[2 * i];
        }
        float f; int64_t l; Daxo64sc q;
        ASSERT_EQ(DAXOS_DotProd_16s32f(a.data(), b.data(), int(n), &f), 0);
        // The expected float is the exact sum converted first to double and then to float, the
        // same two-step conversion.
        EXPECT_EQ(f, float(double(s16)));
        ASSERT_EQ(DAXOS_DotProd_16s64s(a.data(), b.data(), int(n), &l), 0);
        EXPECT_EQ(l, int64_t(s16));
        // Each pair of int16 values is treated as one Daxo16sc for the complex members.
        const auto* cs = reinterpret_cast<const Daxo16sc*>(c.data());
        const auto* ds = reinterpret_cast<const Daxo16sc*>(d.data());
        ASSERT_EQ(DAXOS_DotProd_16s16sc64sc(a.data(), cs, int(n), &q), 0);
        EXPECT_EQ(q.re, int64_t(rc_re));
        EXPECT_EQ(q.im, int64_t(rc_im));
        ASSERT_EQ(DAXOS_DotProd_16sc64sc(cs, ds, int(n), &q), 0);
        EXPECT_EQ(q.re, int64_t(cc_re));
        EXPECT_EQ(q.im, int64_t(cc_im));
        // For each scale, the expected int32 comes from scaled_exact applied to the exact sum and
        // shift_of(scale). The members themselves receive the scale.
        for (double scale : scales()) {
            const int k = shift_of(scale);
            int32_t r;
            ASSERT_EQ(DAXOS_DotProd_16s32s_S(a.data(), b.data(), int(n), &r, scale), 0);
            EXPECT_EQ(r, scaled_exact<int32_t>(s16, k)) << n << " " << scale;
            ASSERT_EQ(DAXOS_DotProd_16s32s32s_S(a.data(), z.data(), int(n), &r, scale), 0);
            EXPECT_EQ(r, scaled_exact<int32_t>(s1632, k)) << n << " " << scale;
        }
    }
}

// 32s products exceed 2^53: the stated double steps (products rounded to
// double, pair sums, two partial sums, fused tail) against their model.
TEST(DotProd, ThirtyTwoBitScaledFollowsItsDoubleSteps) {
    // int32·int32 products reach 2^62, past double's 53-bit significand, so the model replays the
    // stated double steps instead of exact arithmetic.
    for (idx n : {1, 3, 4, 5, 8, 11, 64, 67, 1001}) {
        const auto a = randv<int32_t>(n, 90 + n), b = randv<int32_t>(n, 91 + n);
        for (double scale : scales()) {
            const int k = shift_of(scale);
            // mul = 2^-k is applied once to the block sum and folded into each tail product.
            const double mul = std::ldexp(1.0, -k);
            double s0 = 0, s1 = 0;
            const idx L = n - n % 4;
            for (idx i = 0; i < L; i += 4) {
                // Each product is exact in int64 and then rounded to double. The two rounded
                // products of a pair are added before joining the partial: pairs (0, 1) go to s0
                // and (2, 3) to s1.
                s0 = s0 + (double(int64_t(a[i]) * b[i]) + double(int64_t(a[i + 1]) * b[i + 1]));
                s1 = s1 + (double(int64_t(a[i + 2]) * b[i + 2]) + double(int64_t(a[i + 3]) * b[i + 3]));
            }
            // For n = 5, L = 4: one block is summed and scaled, then element 4 is added by the
            // fused tail.
            double v = (s0 + s1) * mul;
            // a[i] is scaled before the fma, so each tail term is rounded only by the fma itself.
            for (idx i = L; i < n; ++i) v = std::fma(double(a[i]) * mul, double(b[i]), v);
            int32_t want;
            // Below k = −960, mul exceeds 2^960 and the double steps can overflow to infinity.
            // Past 2^1023 it is infinite, and a zero sum times it is NaN. The expected value
            // therefore comes from the sign of the exact i128 sum.
            if (k < -960) {
                i128 e = 0;
                for (idx i = 0; i < n; ++i) e += i128(a[i]) * b[i];
                want = e == 0 ? 0 : e > 0 ? INT32_MAX : INT32_MIN;
            } else {
                // Results in range are rounded with nearbyint, ties to even under the default
                // mode. Results at or beyond the int32 limits saturate.
                want = v >= 2147483647.0 ? INT32_MAX : v <= -2147483648.0 ? INT32_MIN : int32_t(std::nearbyint(v));
            }
            int32_t r;
            ASSERT_EQ(DAXOS_DotProd_32s_S(a.data(), b.data(), int(n), &r, scale), 0);
            EXPECT_EQ(r, want) << n << " " << scale;
        }
    }
}

TEST(DotProd, StatedCases) {
    // (1 + 2i)(3 + 4i) = (3 − 8) + (4 + 6)i = −5 + 10i.
    const Daxo32fc a{1, 2}, b{3, 4};
    Daxo32fc r;
    ASSERT_EQ(DAXOS_DotProd_32fc(&a, &b, 1, &r), 0);
    EXPECT_EQ(r.re, -5);
    EXPECT_EQ(r.im, 10);
    // (−32768)² = 2^30, and two of them give 2^31 = 2147483648. That fits int64 but not int32.
    const int16_t m[] = {-32768, -32768};
    int64_t l;
    ASSERT_EQ(DAXOS_DotProd_16s64s(m, m, 2, &l), 0);
    EXPECT_EQ(l, 2147483648LL);
    const int16_t three = 3, five = 5, mthree = -3, one = 1;
    int32_t s;
    // As these expectations show, scale 2 halves the sum. 1.5 → 2, 2.5 → 2 and −1.5 → −2 are all
    // ties going to the even integer.
    ASSERT_EQ(DAXOS_DotProd_16s32s_S(&three, &one, 1, &s, 2), 0); EXPECT_EQ(s, 2);
    ASSERT_EQ(DAXOS_DotProd_16s32s_S(&five, &one, 1, &s, 2), 0); EXPECT_EQ(s, 2);
    ASSERT_EQ(DAXOS_DotProd_16s32s_S(&mthree, &one, 1, &s, 2), 0); EXPECT_EQ(s, -2);
    const int32_t big[] = {2147483647, 2147483647}, two[] = {2, 2};
    // 2·(2^31 − 1)·2 is near 2^33, so scale 1 saturates. At scale 8, 8589934588 / 8 = 1073741823.5
    // ties to the even 1073741824.
    ASSERT_EQ(DAXOS_DotProd_32s_S(big, two, 2, &s, 1), 0); EXPECT_EQ(s, 2147483647);
    ASSERT_EQ(DAXOS_DotProd_32s_S(big, two, 2, &s, 8), 0); EXPECT_EQ(s, 1073741824);
    // (32767 − 32768i)² gives re = 32767² − 32768² = −65535 and im = 2·32767·(−32768) =
    // −2147418112.
    const Daxo16sc c{32767, -32768};
    Daxo64sc q;
    ASSERT_EQ(DAXOS_DotProd_16sc64sc(&c, &c, 1, &q), 0);
    EXPECT_EQ(q.re, -65535);
    EXPECT_EQ(q.im, -2147418112LL);
    // overflowing scales: zero stays 0, anything else saturates by its sign
    const int16_t z[] = {0, 0};
    // 4.9e-324 is the smallest positive subnormal double.
    ASSERT_EQ(DAXOS_DotProd_16s32s_S(z, m, 2, &s, 4.9e-324), 0); EXPECT_EQ(s, 0);
    ASSERT_EQ(DAXOS_DotProd_16s32s_S(&mthree, &one, 1, &s, 1e-300), 0); EXPECT_EQ(s, INT32_MIN);
}

// A null pointer is reported before a zero size, since a null b with n = 0 still gives the null
// error. The output r stays untouched on every error.
TEST(DotProd, Errors) {
    float x = 1, r = 5;
    EXPECT_EQ(DAXOS_DotProd_32f(&x, &x, 0, &r), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_DotProd_32f(&x, nullptr, 0, &r), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_DotProd_32f(nullptr, &x, 1, &r), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_DotProd_32f(&x, &x, 1, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(r, 5);
    const int32_t i = 1;
    int32_t s = 9;
    // Scale 0 and NaN are range errors. With n = 0 the size error wins over the bad scale. s keeps
    // its value.
    EXPECT_EQ(DAXOS_DotProd_32s_S(&i, &i, 1, &s, 0), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(DAXOS_DotProd_32s_S(&i, &i, 0, &s, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_DotProd_32s_S(&i, &i, 1, &s, NAN), DAXO_STS_SCALE_RANGE_ERR);
    EXPECT_EQ(s, 9);
}

}  // namespace
