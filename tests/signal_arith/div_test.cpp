// Division against independent models: the scaled integer forms through
// nearbyint of the working-precision value (default rounding) or exact
// 128-bit rationals, the float forms through IEEE operations, the estimate
// of DivCRev_32f from the Arm definition of FRECPE, and long-double
// references for the complex quotients.
#include <cfenv>

#include "harness.h"

using namespace harness;

namespace {

constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- models ------------------------------------------------------------------

// 2^-k in single precision as the Data model gives it (0 from k = 150, +inf
// from k = -128; exact between), and in double.
float mulf_of(int k) {
    // Traces: k = 149 gives 2^-149, the smallest single subnormal. k = 150 would give half of
    // that, which rounds to 0 in single. k = -127 gives 2^127, while 2^128 is beyond the single
    // range, hence +inf.
    if (k >= 150) return 0.0f;
    if (k <= -128) return kInfF;
    return float(std::ldexp(1.0, -k));
}
// The same cuts for double: 2^-1074 is the smallest subnormal and 2^1023 the largest power of two,
// so k = 1075 gives 0 and k = -1024 gives +inf.
double mul_of(int k) {
    if (k > 1074) return 0.0;
    if (k < -1023) return kInf;
    return std::ldexp(1.0, -k);
}

// The rounding of the modes (0 toward zero, 1 half to even, 2 half away) of
// an already formed working-precision value, then saturation; NaN gives 0.
template <class D> D round_to(double p, int mode = 1) {
    // Mode 0 uses trunc and mode 2 uses round, half away from zero; every other mode falls to
    // nearbyint. Traces: 2.5 gives 2, 2 and 3 under modes 0, 1 and 2, and -2.5 gives -2, -2 and
    // -3. A NaN, such as 0 * inf, gives 0.
    if (std::isnan(p)) return 0;
    double r;
    if (mode == 0) r = std::trunc(p);
    else if (mode == 2) r = std::round(p);
    else r = std::nearbyint(p); // default environment: ties to even
    // The bounds are compared in double. For int64, double(max) is 2^63, so r >= 2^63 saturates
    // and D(r) below only sees values inside the range. For an unsigned D the minimum is 0, so any
    // negative r gives 0.
    if (r >= double(std::numeric_limits<D>::max())) return std::numeric_limits<D>::max();
    if (r <= double(std::numeric_limits<D>::min())) return std::numeric_limits<D>::min();
    return D(r);
}

template <class D> D sign_bound(i128 b) {
    // The model of a zero divisor: the bound of the dividend's sign, or 0 for 0/0, whatever the
    // scale.
    return b > 0 ? std::numeric_limits<D>::max() : b < 0 ? std::numeric_limits<D>::min() : D(0);
}

// Scaled b / a with the quotient in W and the multiplier in M.
template <class D, class W, class M> D div_model(i128 a, i128 b, int k, int mode = 1) {
    // a is the divisor and b the dividend. W is the working type of the quotient, and M picks the
    // single-precision multiplier mulf_of over mul_of. The product q * m is rounded to W before
    // round_to; for example, 8u 7/2 at k = 1 is 3.5f * 0.5f = 1.75, which gives 2.
    if (a == 0) return sign_bound<D>(b);
    const W q = W(double(b)) / W(double(a)); // 16- and 32-bit operands: exact in double
    const W m = std::is_same_v<M, float> ? W(mulf_of(k)) : W(mul_of(k));
    return round_to<D>(double(W(q * m)), mode);
}
// Adapts div_model to the (a, b, k) call of the reference, with rounding mode 1.
template <class D, class W, class M> constexpr auto div_ref = [](auto a, auto b, int k) { return div_model<D, W, M>(a, b, k); };

// The 32s dividend of Div_32s16s_S rounded to single precision first.
int16_t div_32s16s_ref(int16_t a, int32_t b, int k) {
    // The 32-bit dividend is rounded to single precision before dividing. Trace: b = 2^25 + 1025
    // and a = 2048 give exactly 16384.5005, which rounds to 16385. Single precision keeps only
    // 2^25 + 1024, so the quotient is the tie 16384.5 and the model gives the even 16384.
    if (a == 0) return sign_bound<int16_t>(b);
    return round_to<int16_t>(double(float(float(b) / float(a)) * mulf_of(k)));
}

Daxo16sc div_16sc_ref(Daxo16sc a, Daxo16sc b, int k) {
    // b / a is taken as b * conj(a) / |a|^2. The numerators and |a|^2 are exact in i128 and
    // divided in double. |a|^2 is 0 only for a = (0, 0), which gives (0, 0). Trace: (-32768,
    // -32768) divided by itself has d = nre = 2^31 and nim = 0, so the result is (1, 0).
    const i128 d = i128(a.re) * a.re + i128(a.im) * a.im;
    if (d == 0) return {0, 0};
    const i128 nre = i128(a.re) * b.re + i128(a.im) * b.im, nim = i128(a.re) * b.im - i128(a.im) * b.re;
    // The multiplier is the single-precision one, widened, although the division is done in
    // double.
    const double m = double(mulf_of(k));
    return {round_to<int16_t>(double(nre) / double(d) * m), round_to<int16_t>(double(nim) / double(d) * m)};
}

// x / (val 2^k) exactly, half to even, saturated (x, val 64-bit).
int64_t divc_64s_ref(int64_t x, int64_t val, int k) {
    // The exact rule DivC_64s_IS is checked against: x / (val * 2^k) over integers, rounded half
    // to even and saturated. A zero dividend gives 0 for any k.
    if (x == 0) return 0;
    i128 num = x, den = val;
    if (k > 0) {
        // For k >= 64 the quotient's magnitude is at most 2^63 / 2^64 = 1/2. Its only tie (x =
        // INT64_MIN, val = +-1, k = 64) rounds to the even 0, so 0 is exact. Up to k = 63, den
        // stays within 2^126 in i128.
        if (k >= 64) return 0;
        den *= pow2(k);
    } else if (k < 0) {
        const int s = -k;
        const i128 ax = x < 0 ? -i128(x) : i128(x);
        // num must stay below 2^126 to fit in i128. Beyond that point the quotient is at least
        // 2^126 / 2^63 = 2^63 in magnitude, so saturating to the bound of the quotient's sign is
        // what the exact rule gives anyway.
        if (s >= 126 || ax >= pow2(126 - s)) return ((x < 0) != (val < 0)) ? INT64_MIN : INT64_MAX;
        num *= pow2(s);
    }
    // A positive divisor keeps the floor correction and the half test below simple. |den| is at
    // most 2^126, so its negation fits.
    if (den < 0) { num = -num; den = -den; }
    i128 q = num / den, r = num % den; // toward zero
    if (r < 0) { q -= 1; r += den; }   // floor
    // Half to even: 2r > den is above the half, and 2r == den is a tie that moves only an odd q.
    // Traces: 5/2 has q = 2 and r = 1, a tie on an even q, so 2. 7/2 has q = 3 and r = 1, so 4.
    // -5/2 truncates to q = -2, r = -1, floors to q = -3, r = 1, and the tie on the odd -3 gives
    // -2.
    if (2 * r > den || (2 * r == den && (q % 2 != 0))) q += 1;
    return model::clamp<int64_t>(q);
}

// ---- the FRECPE estimate, from the Arm definition ---------------------------------
float frecpe(float x) {
    // The top 8 fraction bits select an estimate in [256, 511], and the exponent becomes 253 - e.
    // Trace for x = 1.0: e = 127, scaled = 256, a = 513, b = 524288 / 513 = 1022 and est = 511.
    // The fraction's top bits are then 255 and the exponent field 126, which gives 0.998046875;
    // the two refinement steps in divcrev_32f_ref bring this to 1.
    uint32_t bits;
    std::memcpy(&bits, &x, 4);
    const uint32_t sign = bits & 0x80000000u;
    const int exp = int((bits >> 23) & 0xFF);
    uint64_t frac = uint64_t(bits & 0x7FFFFF) << 29; // 52-bit fraction
    // NaN passes through, infinities give zero and zeros give infinity, each with x's sign. Below
    // 2^-128 the reciprocal exceeds the single range and the result is an infinity of x's sign.
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return std::copysign(0.0f, x);
    if (x == 0.0f) return std::copysign(kInfF, x);
    if (std::fabs(x) < 0x1p-128f) return std::copysign(kInfF, x); // overflow, to nearest
    int e = exp;
    // Subnormal input: the guard above leaves only values of at least 2^-128, whose fraction has
    // one of its top two bits set. A shift by one, or by two with e = -1, moves the leading bit
    // out of the 52-bit fraction.
    if (e == 0) {
        if (((frac >> 51) & 1) == 0) {
            e = -1;
            frac = (frac << 2) & ((uint64_t(1) << 52) - 1);
        } else {
            frac = (frac << 1) & ((uint64_t(1) << 52) - 1);
        }
    }
    // 256 plus the top 8 fraction bits, so always in [256, 511].
    const uint32_t scaled = uint32_t(0x100 | (frac >> 44));
    int result_exp = 253 - e;
    // RecipEstimate: a in [256, 511] -> [256, 511]
    const uint32_t a = scaled * 2 + 1;
    const uint32_t b = (1u << 19) / a;
    const uint32_t est = (b + 1) / 2;
    uint64_t f = uint64_t(est & 0xFF) << 44;
    // result_exp 0 or -1 comes from inputs at 2^126 and above, whose reciprocal is subnormal. The
    // implicit one is shifted into the fraction by one or two places, and the exponent field
    // becomes 0.
    if (result_exp == 0) {
        f = (uint64_t(1) << 51) | (f >> 1);
    } else if (result_exp == -1) {
        f = (uint64_t(1) << 50) | (f >> 2);
        result_exp = 0;
    }
    // Reassembles the sign, the exponent and the top 23 of the 52 fraction bits.
    const uint32_t r = sign | (uint32_t(result_exp & 0xFF) << 23) | uint32_t(f >> 29);
    float out;
    std::memcpy(&out, &r, 4);
    return out;
}
float frecps(float a, float b) {
    // 2 - a*b with one rounding. 0 * inf would give NaN, so this case returns 2 instead, and the
    // infinite estimate of a zero input survives the refinement.
    if ((a == 0.0f && std::isinf(b)) || (std::isinf(a) && b == 0.0f)) return 2.0f;
    return std::fma(-a, b, 2.0f);
}
float divcrev_32f_ref(float x, float val) {
    // Two refinement steps r * (2 - x*r) on the estimate. The quotient is val times this
    // reciprocal, so it can differ in the last bit from val / x.
    float r = frecpe(x);
    r = r * frecps(x, r);
    r = r * frecps(x, r);
    // An infinite reciprocal of a nonzero x comes from a subnormal below 2^-128. The quotient then
    // falls back to IEEE division, which can still be finite, for example 1e-10 / 1e-44.
    if (std::isinf(r)) {
        if (x != 0.0f) return val / x;
        r = std::copysign(kInfF, x);
    }
    return val * r;
}

// ---- a runner that also expects the warning --------------------------------------------

// Like harness::run, with the status 300 expected exactly when zero(a) holds
// for some divisor element.
template <class S1, class S2, class D, bool Sc, class Zero>
void run_div(const Binary<S1, S2, D, Sc>& e, Zero zero, bool zeros_often = true) {
    Rng g(seed_of(e.name));
    for_each_case<Sc>([&](double scale, int len) {
        auto a = random_vector<S1>(g, len);
        const auto b = random_vector<S2>(g, len);
        if (!zeros_often) // mostly no zero divisor, so that status 0 is seen as well
            for (auto& x : a)
                if (zero(x) && g() % 8) {
                    // Only arithmetic divisors are replaced, each zero by a value from 1 to 5 in
                    // seven draws out of eight. Complex divisors keep their zeros.
                    if constexpr (std::is_arithmetic_v<S1>) x = S1(1 + g() % 5);
                }
        bool any = false;
        for (const auto& x : a) any = any || zero(x);
        // 300 exactly when at least one divisor actually passed is zero; the in-place call must
        // return the same status.
        const DaxoStatus want_st = any ? 300 : 0;
        auto expect = [&](int i) { return reference<Sc>(e.ref, scale, a[i], b[i]); };
        Guarded<D> d(len);
        ASSERT_EQ(call<Sc>(e.fn, scale, a.data(), b.data(), d.data(), len), want_st) << e.name << " len " << len;
        compare(e.name, "out of place", d.data(), len, scale, expect);
        EXPECT_TRUE(d.guard_intact()) << e.name;
        // Only forms whose second source and destination share a type have an in-place variant,
        // which divides into a copy of b. Div_32s16s_S (int32 to int16) skips this branch at
        // compile time, so its null fn_i is never called.
        if constexpr (std::is_same_v<S2, D>) {
            Guarded<D> io(len);
            std::copy(b.begin(), b.end(), io.v.begin());
            ASSERT_EQ(call<Sc>(e.fn_i, scale, a.data(), io.data(), len), want_st) << e.name;
            compare(e.name, "in place", io.data(), len, scale, expect);
            EXPECT_TRUE(io.guard_intact()) << e.name;
        }
    });
}

constexpr auto int_zero = [](auto x) { return x == 0; };
// A complex divisor counts as zero only when both parts are zero; (0, 1) does not.
constexpr auto cint_zero = [](auto x) { return x.re == 0 && x.im == 0; };

TEST(SignalDiv, ScaledIntegerQuotients) {
    // The models follow each form's precision: 8u divides and scales in single, 16u divides in
    // double but takes the single multiplier, and 16s and 32s use double throughout.
    run_div(BinaryS<uint8_t, uint8_t, uint8_t>{"Div_8u_S", DAXOS_Div_8u_S, DAXOS_Div_8u_IS, div_ref<uint8_t, float, float>}, int_zero);
    run_div(BinaryS<uint16_t, uint16_t, uint16_t>{"Div_16u_S", DAXOS_Div_16u_S, DAXOS_Div_16u_IS, div_ref<uint16_t, double, float>}, int_zero);
    run_div(BinaryS<int16_t, int16_t, int16_t>{"Div_16s_S", DAXOS_Div_16s_S, DAXOS_Div_16s_IS, div_ref<int16_t, double, double>}, int_zero);
    // Div_16s_S once more, with most zero divisors replaced, so calls returning status 0 are
    // covered too.
    run_div(BinaryS<int16_t, int16_t, int16_t>{"Div_16s_S", DAXOS_Div_16s_S, DAXOS_Div_16s_IS, div_ref<int16_t, double, double>}, int_zero, false);
    run_div(BinaryS<int32_t, int32_t, int32_t>{"Div_32s_S", DAXOS_Div_32s_S, DAXOS_Div_32s_IS, div_ref<int32_t, double, double>}, int_zero);
    // This form has no in-place variant, and run_div compiles its in-place branch out.
    run_div(BinaryS<int16_t, int32_t, int16_t>{"Div_32s16s_S", DAXOS_Div_32s16s_S, nullptr, div_32s16s_ref}, int_zero);
    run_div(BinaryS<Daxo16sc, Daxo16sc, Daxo16sc>{"Div_16sc_S", DAXOS_Div_16sc_S, DAXOS_Div_16sc_IS, div_16sc_ref}, cint_zero);
}

TEST(SignalDiv, RoundingModes) {
    for (int mode = 0; mode <= 2; ++mode) {
        // the rounding modes over the same quotients, the k limit of the 8u
        // and 16u forms checked against the unlimited multiplier
        auto r8 = [mode](uint8_t a, uint8_t b, int k) { return div_model<uint8_t, float, float>(a, b, k, mode); };
        auto r16u = [mode](uint16_t a, uint16_t b, int k) { return div_model<uint16_t, double, double>(a, b, k, mode); };
        auto r16s = [mode](int16_t a, int16_t b, int k) { return div_model<int16_t, double, double>(a, b, k, mode); };
        Rng g(99 + mode);
        for (std::size_t si = 0; si < scales().size(); ++si) {
            const double scale = scales()[si];
            const int k = shift_of(scale);
            for (int len : lengths_for(si)) {
                const auto a8 = random_vector<uint8_t>(g, len), b8 = random_vector<uint8_t>(g, len);
                const auto a16 = random_vector<uint16_t>(g, len), b16 = random_vector<uint16_t>(g, len);
                const auto as = random_vector<int16_t>(g, len), bs = random_vector<int16_t>(g, len);
                Guarded<uint8_t> d8(len);
                Guarded<uint16_t> d16(len);
                Guarded<int16_t> ds(len);
                // 300 whenever a divisor vector holds a zero; each form must return that status.
                auto warn = [](const auto& v) { return std::count(v.begin(), v.end(), 0) ? 300 : 0; };
                ASSERT_EQ(DAXOS_Div_Round_8u_S(a8.data(), b8.data(), d8.data(), len, mode, scale), warn(a8));
                ASSERT_EQ(DAXOS_Div_Round_16u_S(a16.data(), b16.data(), d16.data(), len, mode, scale), warn(a16));
                ASSERT_EQ(DAXOS_Div_Round_16s_S(as.data(), bs.data(), ds.data(), len, mode, scale), warn(as));
                compare("Div_Round_8u_S", "mode", d8.data(), len, scale, [&](int i) { return r8(a8[i], b8[i], k); });
                compare("Div_Round_16u_S", "mode", d16.data(), len, scale, [&](int i) { return r16u(a16[i], b16[i], k); });
                compare("Div_Round_16s_S", "mode", ds.data(), len, scale, [&](int i) { return r16s(as[i], bs[i], k); });
                EXPECT_TRUE(d8.guard_intact() && d16.guard_intact() && ds.guard_intact());
                // in place
                auto io = bs;
                // Each in-place call starts from a copy of the dividend and must reproduce the
                // out-of-place results exactly, element by element.
                ASSERT_EQ(DAXOS_Div_Round_16s_IS(as.data(), io.data(), len, mode, scale), warn(as));
                for (int i = 0; i < len; ++i) ASSERT_EQ(io[i], ds.v[i]);
                auto io8 = b8;
                ASSERT_EQ(DAXOS_Div_Round_8u_IS(a8.data(), io8.data(), len, mode, scale), warn(a8));
                for (int i = 0; i < len; ++i) ASSERT_EQ(io8[i], d8.v[i]);
                auto io16 = b16;
                ASSERT_EQ(DAXOS_Div_Round_16u_IS(a16.data(), io16.data(), len, mode, scale), warn(a16));
                for (int i = 0; i < len; ++i) ASSERT_EQ(io16[i], d16.v[i]);
            }
        }
    }
}

TEST(SignalDiv, RoundingModeWorkedValues) {
    // Divisor 2 with dividends 5, 7 and -5 gives 2.5, 3.5 and -2.5. Mode 0 truncates to 2, 3 and
    // -2; mode 1 ties to the even 2, 4 and -2; mode 2 moves halves away from zero to 3, 4 and -3.
    const int16_t two[3] = {2, 2, 2}, num[3] = {5, 7, -5};
    const int16_t want[3][3] = {{2, 3, -2}, {2, 4, -2}, {3, 4, -3}};
    for (int mode = 0; mode <= 2; ++mode) {
        int16_t d[3];
        ASSERT_EQ(DAXOS_Div_Round_16s_S(two, num, d, 3, mode, 1.0), 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], want[mode][i]) << "mode " << mode;
    }
    // a zero divisor: the maximum, the minimum for a negative dividend, 0 for 0/0
    for (int len : {3, 35}) {
        std::vector<int16_t> a(len, 0), b(len, 9), d(len);
        b[len - 1] = -9;
        b[len - 2] = 0;
        ASSERT_EQ(DAXOS_Div_Round_16s_S(a.data(), b.data(), d.data(), len, 0, 1.0), 300);
        EXPECT_EQ(d[0], 32767);
        EXPECT_EQ(d[len - 2], 0);
        EXPECT_EQ(d[len - 1], -32768);
        // 8u with mode 2: 1 / 0 gives 255 and 0 / 0 gives 0, so the mode does not change
        // zero-divisor results.
        std::vector<uint8_t> a8(len, 0), b8(len, 1), d8(len);
        b8[len - 1] = 0;
        ASSERT_EQ(DAXOS_Div_Round_8u_S(a8.data(), b8.data(), d8.data(), len, 2, 1.0), 300);
        EXPECT_EQ(d8[0], 255);
        EXPECT_EQ(d8[len - 1], 0);
    }
}

TEST(SignalDiv, RoundingModeIsCheckedBeforeTheScale) {
    // The null pointer (1) and the zero length (2) are reported before a bad mode (402). A bad
    // mode is reported before an invalid scale of 0.0 or -1.0, which gives 20 only with a valid
    // mode, as the last call shows.
    uint8_t a[2] = {1, 2}, b[2] = {3, 4};
    uint8_t d[2] = {7, 7};
    uint16_t a16[2] = {1, 2}, d16[2] = {7, 7};
    int16_t s[2] = {1, 2}, ds[2] = {7, 7};
    for (int mode : {-1, 3, 100}) {
        EXPECT_EQ(DAXOS_Div_Round_8u_S(a, b, d, 2, mode, 1.0), 402);
        EXPECT_EQ(DAXOS_Div_Round_8u_S(a, b, d, 2, mode, 0.0), 402);
        EXPECT_EQ(DAXOS_Div_Round_16u_S(a16, a16, d16, 2, mode, -1.0), 402);
        EXPECT_EQ(DAXOS_Div_Round_16s_IS(s, ds, 2, mode, 1.0), 402);
        EXPECT_EQ(DAXOS_Div_Round_8u_S(a, b, d, 0, mode, 1.0), 2);
        EXPECT_EQ(DAXOS_Div_Round_8u_S(nullptr, b, d, 2, mode, 1.0), 1);
    }
    EXPECT_EQ(DAXOS_Div_Round_16s_S(s, s, ds, 2, 1, 0.0), 20);
    // The failed calls wrote nothing: the destinations still hold 7.
    EXPECT_EQ(d[0], 7);
    EXPECT_EQ(d16[0], 7);
    EXPECT_EQ(ds[0], 7);
}

// Zero divisors at every position and every scale regime: the bound of the
// dividend's sign, 0 for 0/0, whatever the block.
TEST(SignalDiv, ZeroDivisorsEverywhere) {
    // The scales span the regimes, including 2^150, 2^-200 and the largest double, and the
    // zero-divisor results must not depend on any of them.
    for (double scale : {1.0, 4.0, 0x1p150, 0x1p-200, 0x1p-130, 1.7976931348623157e308}) {
        // Lengths around 48 and 96 bracket the 48-element block that block_edges uses for
        // Div_8u_S.
        for (int len : {1, 5, 24, 47, 48, 49, 97}) {
            std::vector<uint8_t> a8(len, 0), b8(len), d8(len);
            std::vector<uint16_t> a16(len, 0), b16(len), d16(len), r16(len);
            std::vector<int16_t> as(len, 0), bs(len), ds(len);
            std::vector<int32_t> b32(len);
            std::vector<int16_t> d32(len);
            // Divisors stay zero. Dividends cycle 0, 1, 2 (unsigned) or -1, 0, 1 (signed), so each
            // call meets both outcomes: a bound of the dividend's sign and 0 for 0/0.
            for (int i = 0; i < len; ++i) {
                b8[i] = uint8_t(i % 3);
                b16[i] = uint16_t(i % 3);
                bs[i] = int16_t(i % 3 - 1);
                b32[i] = i % 3 - 1;
            }
            ASSERT_EQ(DAXOS_Div_8u_S(a8.data(), b8.data(), d8.data(), len, scale), 300);
            ASSERT_EQ(DAXOS_Div_16u_S(a16.data(), b16.data(), d16.data(), len, scale), 300);
            ASSERT_EQ(DAXOS_Div_16s_S(as.data(), bs.data(), ds.data(), len, scale), 300);
            // Div_32s16s_S gets the same zero divisors and 32-bit copies of the signed dividends,
            // so its results must equal those of Div_16s_S.
            ASSERT_EQ(DAXOS_Div_32s16s_S(as.data(), b32.data(), d32.data(), len, scale), 300);
            // Constant 0 over zero sources makes every element 0 / 0, hence 0, and the status is
            // still 300.
            ASSERT_EQ(DAXOS_DivCRev_16u(a16.data(), 0, r16.data(), len), 300);
            for (int i = 0; i < len; ++i) {
                EXPECT_EQ(d8[i], b8[i] ? 255 : 0) << "Div_8u_S len " << len << " i " << i;
                EXPECT_EQ(d16[i], b16[i] ? 65535 : 0) << "Div_16u_S len " << len << " i " << i;
                EXPECT_EQ(ds[i], bs[i] > 0 ? 32767 : bs[i] < 0 ? -32768 : 0) << "Div_16s_S " << i;
                EXPECT_EQ(d32[i], ds[i]) << "Div_32s16s_S " << i;
                EXPECT_EQ(r16[i], 0) << "DivCRev_16u 0/0 " << i;
            }
        }
    }
}

// The register forms work in blocks (up to 64 elements) with a scalar tail:
// every length up to two blocks and one, operands drawn mostly from the
// extremes of each type (saturation in both directions, 1 and -1), and a
// single zero divisor at every position of such a vector, against the
// scalar models at a few scale regimes and every rounding mode.
template <class T> T extreme(Rng& g) {
    // Half the draws take one of eight values at and beside the ends, -1, 1, 2 or 3; the other
    // half are uniform. For an unsigned T, T(-1) is the maximum and min + 1 is 1. A complex T
    // takes two independent int16 draws as parts.
    if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        const T pick[] = {L::min(), T(L::min() + 1), T(-1), T(1), T(2), T(3), T(L::max() - 1), L::max()};
        return g() % 2 ? pick[g() % 8] : random<T>(g);
    } else {
        return T{extreme<int16_t>(g), extreme<int16_t>(g)};
    }
}
template <class T> std::vector<T> extremes(Rng& g, int n) {
    std::vector<T> v(static_cast<std::size_t>(n));
    for (auto& x : v) x = extreme<T>(g);
    return v;
}
// Replaces a zero, so the only zero divisor in a vector is the one block_edges plants.
template <class T> T nonzero(T x) {
    if constexpr (std::is_integral_v<T>) return x == 0 ? T(1) : x;
    else return x.re == 0 && x.im == 0 ? T{1, 0} : x;
}

// fn(a, b, d, len, scale, mode) and the model ref(a, b, k, mode).
template <class S1, class S2, class D, class Fn, class Ref>
void block_edges(const char* name, int block, Fn fn, Ref ref, std::initializer_list<int> modes = {1}) {
    Rng g(seed_of(name));
    for (double scale : {1.0, 0x1p-9, 0x1p7, 0x1p-200, 0x1p150})
        for (int mode : modes) {
            const int k = shift_of(scale);
            const S1 one1{};
            const S2 one2{};
            D out{};
            // Length 0 with valid one-element operands must give 2.
            EXPECT_EQ(fn(&one1, &one2, &out, 0, scale, mode), 2) << name; // length 0
            // Every length up to two blocks and one, so the lengths cover full blocks, a remainder
            // alone, and both together.
            for (int len = 1; len <= 2 * block + 1; ++len) {
                auto a = extremes<S1>(g, len);
                const auto b = extremes<S2>(g, len);
                for (auto& x : a) x = nonzero(x);
                // no zero, then one zero divisor at each position in turn
                for (int z = -1; z < len; ++z) {
                    if (z >= 0) a[std::size_t(z)] = S1{};
                    Guarded<D> d(len);
                    const DaxoStatus want = z >= 0 ? 300 : 0;
                    ASSERT_EQ(fn(a.data(), b.data(), d.data(), len, scale, mode), want) << name << " len " << len << " zero at " << z;
                    compare(name, "block edges", d.data(), len, scale, [&](int i) { return ref(a[i], b[i], k, mode); });
                    EXPECT_TRUE(d.guard_intact()) << name << " len " << len;
                    if (z >= 0) a[std::size_t(z)] = nonzero(extreme<S1>(g));
                    // HasFailure covers the whole test, so the first failure, here or in an
                    // earlier form, ends the sweep instead of flooding the log.
                    if (::testing::Test::HasFailure()) return;
                }
            }
        }
}
template <class S, class V, class D, class Fn, class Ref> void const_edges(const char* name, int block, Fn fn, Ref ref) {
    Rng g(seed_of(name));
    for (double scale : {1.0, 0x1p-9, 0x1p7, 0x1p-200, 0x1p150})
        for (int len = 1; len <= 2 * block + 1; ++len) {
            const auto a = extremes<S>(g, len);
            // A fresh nonzero constant for each length, so every call must return 0.
            const V val = nonzero(extreme<V>(g));
            Guarded<D> d(len);
            ASSERT_EQ(fn(a.data(), val, d.data(), len, scale), 0) << name;
            compare(name, "block edges", d.data(), len, scale, [&](int i) { return ref(a[i], val, shift_of(scale)); });
            EXPECT_TRUE(d.guard_intact()) << name << " len " << len;
        }
}

TEST(SignalDiv, RegisterBlockEdges) {
    // Each export is adapted to fn(a, b, d, len, scale, mode). Forms without a mode ignore the
    // last argument, and the block value sets the longest length to 2 * block + 1.
    block_edges<uint8_t, uint8_t, uint8_t>("Div_8u_S", 48,
        [](const uint8_t* x, const uint8_t* y, uint8_t* d, int n, double s, int) { return DAXOS_Div_8u_S(x, y, d, n, s); },
        [](uint8_t a, uint8_t b, int k, int m) { return div_model<uint8_t, float, float>(a, b, k, m); });
    // The Round 8u and 16u models clamp k to [-32, 18] before forming the multiplier; the Round
    // 16s model takes k unclamped.
    block_edges<uint8_t, uint8_t, uint8_t>("Div_Round_8u_S", 32,
        [](const uint8_t* x, const uint8_t* y, uint8_t* d, int n, double s, int m) { return DAXOS_Div_Round_8u_S(x, y, d, n, m, s); },
        [](uint8_t a, uint8_t b, int k, int m) { return div_model<uint8_t, float, float>(a, b, std::clamp(k, -32, 18), m); }, {0, 1, 2});
    block_edges<uint16_t, uint16_t, uint16_t>("Div_Round_16u_S", 8,
        [](const uint16_t* x, const uint16_t* y, uint16_t* d, int n, double s, int m) { return DAXOS_Div_Round_16u_S(x, y, d, n, m, s); },
        [](uint16_t a, uint16_t b, int k, int m) { return div_model<uint16_t, double, double>(a, b, std::clamp(k, -32, 18), m); }, {0, 1, 2});
    block_edges<int16_t, int16_t, int16_t>("Div_Round_16s_S", 8,
        [](const int16_t* x, const int16_t* y, int16_t* d, int n, double s, int m) { return DAXOS_Div_Round_16s_S(x, y, d, n, m, s); },
        [](int16_t a, int16_t b, int k, int m) { return div_model<int16_t, double, double>(a, b, k, m); }, {0, 1, 2});
    block_edges<int32_t, int32_t, int32_t>("Div_32s_S", 4,
        [](const int32_t* x, const int32_t* y, int32_t* d, int n, double s, int) { return DAXOS_Div_32s_S(x, y, d, n, s); },
        [](int32_t a, int32_t b, int k, int m) { return div_model<int32_t, double, double>(a, b, k, m); });
    block_edges<int16_t, int32_t, int16_t>("Div_32s16s_S", 8,
        [](const int16_t* x, const int32_t* y, int16_t* d, int n, double s, int) { return DAXOS_Div_32s16s_S(x, y, d, n, s); },
        [](int16_t a, int32_t b, int k, int) { return div_32s16s_ref(a, b, k); });
    block_edges<Daxo16sc, Daxo16sc, Daxo16sc>("Div_16sc_S", 8,
        [](const Daxo16sc* x, const Daxo16sc* y, Daxo16sc* d, int n, double s, int) { return DAXOS_Div_16sc_S(x, y, d, n, s); },
        [](Daxo16sc a, Daxo16sc b, int k, int) { return div_16sc_ref(a, b, k); });
    // a constant dividend: zero divisors give 65535 (0 for 0 / 0) at any position
    for (uint16_t val : {uint16_t(0), uint16_t(1), uint16_t(40000), uint16_t(65535)})
        block_edges<uint16_t, uint16_t, uint16_t>("DivCRev_16u", 48,
            [val](const uint16_t* x, const uint16_t*, uint16_t* d, int n, double, int) { return DAXOS_DivCRev_16u(x, val, d, n); },
            [val](uint16_t a, uint16_t, int, int) {
                // A zero source divides val by 0, which gives 65535 unless val is also 0.
                // Otherwise the quotient is formed in single precision and rounded half to even;
                // for example, 7 / 2 = 3.5 gives 4.
                if (a == 0) return val ? uint16_t(65535) : uint16_t(0);
                return round_to<uint16_t>(double(float(val) / float(a)));
            });
    // DivC_8u_S divides in single precision and multiplies by the single multiplier, with k
    // clamped to [-32, 18].
    const_edges<uint8_t, uint8_t, uint8_t>("DivC_8u_S", 64, DAXOS_DivC_8u_S, [](uint8_t x, uint8_t v, int k) {
        return round_to<uint8_t>(double(float(float(x) / float(v)) * mulf_of(std::clamp(k, -32, 18))));
    });
    // DivC_16u_S uses a double quotient and the double multiplier, with k clamped the same way.
    const_edges<uint16_t, uint16_t, uint16_t>("DivC_16u_S", 32, DAXOS_DivC_16u_S, [](uint16_t x, uint16_t v, int k) {
        return round_to<uint16_t>(double(x) / double(v) * mul_of(std::clamp(k, -32, 18)));
    });
    // DivC_16s_S multiplies by the single-precision reciprocal of the constant instead of
    // dividing, so the rounding of 1/v can move a result away from x / v.
    const_edges<int16_t, int16_t, int16_t>("DivC_16s_S", 8, DAXOS_DivC_16s_S, [](int16_t x, int16_t v, int k) {
        return round_to<int16_t>(double(float(float(x) * (1.0f / float(v))) * mulf_of(k)));
    });
    // s / v is taken as s * conj(v) times 1/|v|^2. The reciprocal and the multiplier are folded
    // into one double w before it meets each numerator.
    const_edges<Daxo16sc, Daxo16sc, Daxo16sc>("DivC_16sc_S", 16, DAXOS_DivC_16sc_S, [](Daxo16sc s, Daxo16sc v, int k) {
        const i128 d = i128(v.re) * v.re + i128(v.im) * v.im;
        const double w = (1.0 / double(d)) * mul_of(k);
        const i128 nre = i128(s.re) * v.re + i128(s.im) * v.im, nim = i128(s.im) * v.re - i128(s.re) * v.im;
        return Daxo16sc{round_to<int16_t>(double(nre) * w), round_to<int16_t>(double(nim) * w)};
    });
}

TEST(SignalDiv, WorkedValues) {
    {
        // Div_32f divides the second source by the first: 1/2 = 0.5, 1/0 = +inf, 1/-0 = -inf and
        // 0/0 = NaN, with status 300 for the zeros.
        const float a[4] = {2, 0, -0.0f, 0}, b[4] = {1, 1, 1, 0};
        float d[4];
        ASSERT_EQ(DAXOS_Div_32f(a, b, d, 4), 300);
        EXPECT_EQ(d[0], 0.5f);
        EXPECT_EQ(d[1], kInfF);
        EXPECT_EQ(d[2], -kInfF);
        EXPECT_TRUE(std::isnan(d[3]));
        // A NaN divisor is not zero: the quotient is NaN and the status is 0.
        const float n[1] = {std::numeric_limits<float>::quiet_NaN()};
        ASSERT_EQ(DAXOS_Div_32f(n, b, d, 1), 0);
        EXPECT_TRUE(std::isnan(d[0]));
    }
    {
        // 5/0 and -5/0 give the bounds of the dividend's sign, 0/0 gives 0, and 5/2 = 2.5 rounds
        // to the even 2.
        const int16_t a[4] = {0, 0, 0, 2}, b[4] = {5, -5, 0, 5};
        int16_t d[4];
        ASSERT_EQ(DAXOS_Div_16s_S(a, b, d, 4, 1.0), 300);
        EXPECT_EQ(d[0], 32767);
        EXPECT_EQ(d[1], -32768);
        EXPECT_EQ(d[2], 0);
        EXPECT_EQ(d[3], 2);
        // Scale 0.5 doubles the quotient: 5/2 * 2 = 5.
        ASSERT_EQ(DAXOS_Div_16s_S(a + 3, b + 3, d, 1, 0.5), 0);
        EXPECT_EQ(d[0], 5);
    }
    for (int len : {1, 7, 8, 9, 17}) {
        std::vector<Daxo16sc> a(len, Daxo16sc{-32768, -32768}), d(len);
        ASSERT_EQ(DAXOS_Div_16sc_S(a.data(), a.data(), d.data(), len, 1.0), 0);
        for (auto& x : d) EXPECT_TRUE(x.re == 1 && x.im == 0);
        // 16777217 = 2^24 + 1 has no single-precision value; dividing by 1 in single would give
        // 16777216.
        std::vector<int32_t> one(len, 1), big(len, 16777217), r(len);
        ASSERT_EQ(DAXOS_Div_32s_S(one.data(), big.data(), r.data(), len, 1.0), 0);
        for (auto x : r) EXPECT_EQ(x, 16777217);
    }
    {
        uint16_t s[2] = {2, 0}, d[2];
        // 7/2 = 3.5 rounds to the even 4, and 7/0 gives 65535.
        ASSERT_EQ(DAXOS_DivCRev_16u(s, 7, d, 2), 300);
        EXPECT_EQ(d[0], 4);
        EXPECT_EQ(d[1], 65535);
    }
    {
        float v[3] = {3, 6, 9};
        ASSERT_EQ(DAXOS_DivC_32f_I(3, v, 3), 0);
        EXPECT_EQ(v[0], 1);
        EXPECT_EQ(v[1], 2);
        EXPECT_EQ(v[2], 3);
        // A constant of -0 counts as zero: status 3, and v is unchanged.
        EXPECT_EQ(DAXOS_DivC_32f_I(-0.0f, v, 3), 3);
        EXPECT_EQ(v[2], 3);
    }
    {
        int16_t s = 1, d = 7;
        uint8_t s8 = 1, d8 = 7;
        // With a zero constant and scale 0, DivC_16s_S and DivC_64s_IS report the constant (3),
        // while DivC_8u_S and DivC_16sc_S report the scale (20), as does DivC_16u_S for scale -1.
        // DivC_16sc_S with scale 1 reports 3, so the order of these two checks differs between
        // forms.
        EXPECT_EQ(DAXOS_DivC_16s_S(&s, 0, &d, 1, 0.0), 3);
        EXPECT_EQ(DAXOS_DivC_8u_S(&s8, 0, &d8, 1, 0.0), 20);
        Daxo16sc c{1, 1}, dc{7, 7};
        EXPECT_EQ(DAXOS_DivC_16sc_S(&c, Daxo16sc{0, 0}, &dc, 1, 0.0), 20);
        EXPECT_EQ(DAXOS_DivC_16sc_S(&c, Daxo16sc{0, 0}, &dc, 1, 1.0), 3);
        uint16_t u = 1, du = 7;
        EXPECT_EQ(DAXOS_DivC_16u_S(&u, 0, &du, 1, -1.0), 20);
        int64_t x = 5;
        EXPECT_EQ(DAXOS_DivC_64s_IS(0, &x, 1, 0.0), 3);
        // Every failed call left its destination at its starting value, 7 or 5.
        EXPECT_EQ(d, 7);
        EXPECT_EQ(d8, 7);
        EXPECT_EQ(dc.re, 7);
        EXPECT_EQ(du, 7);
        EXPECT_EQ(x, 5);
    }
    // 49 / 98 is below one half in every position; (0, 7) / (0, 14) likewise.
    for (int len : {1, 2, 3, 17}) {
        std::vector<int64_t> v(len, 49), w(len, -49);
        ASSERT_EQ(DAXOS_DivC_64s_IS(98, v.data(), len, 1.0), 0);
        ASSERT_EQ(DAXOS_DivC_64s_IS(98, w.data(), len, 1.0), 0);
        for (int i = 0; i < len; ++i) EXPECT_TRUE(v[i] == 0 && w[i] == 0);
        std::vector<Daxo16sc> c(len, Daxo16sc{0, 7}), dc(len);
        ASSERT_EQ(DAXOS_DivC_16sc_S(c.data(), Daxo16sc{0, 14}, dc.data(), len, 1.0), 0);
        for (auto& e : dc) EXPECT_TRUE(e.re == 0 && e.im == 0);
    }
    {
        // dividing by 1 changes nothing, above 2^53 too
        int64_t v[3] = {INT64_MAX, INT64_MIN, (int64_t(1) << 53) + 1};
        // Dividing by 1 must stay exact beyond 2^53, where a quotient formed in double would turn
        // 2^53 + 1 into 2^53.
        ASSERT_EQ(DAXOS_DivC_64s_IS(1, v, 3, 1.0), 0);
        EXPECT_EQ(v[0], INT64_MAX);
        EXPECT_EQ(v[1], INT64_MIN);
        EXPECT_EQ(v[2], (int64_t(1) << 53) + 1);
        int64_t m[1] = {INT64_MIN};
        // INT64_MIN / -1 = 2^63 does not fit and saturates to INT64_MAX.
        ASSERT_EQ(DAXOS_DivC_64s_IS(-1, m, 1, 1.0), 0);
        EXPECT_EQ(m[0], INT64_MAX);
    }
}

// ---- the constant forms ---------------------------------------------------------------------

template <class S, class V, class D, class Ref>
void run_const(const char* name, DaxoStatus (*fn)(const S*, V, D*, int, double), DaxoStatus (*fn_i)(V, D*, int, double),
               Ref ref, bool zero_is_error) {
    Rng g(seed_of(name));
    for (std::size_t si = 0; si < scales().size(); ++si) {
        const double scale = scales()[si];
        for (int len : lengths_for(si)) {
            const auto a = random_vector<S>(g, len);
            V val = random<V>(g);
            if constexpr (std::is_integral_v<V>) {
                // A zero constant would change the status, so it is replaced by 3.
                if (val == 0) val = 3;
            } else {
                if (val.re == 0 && val.im == 0) val.re = 3;
            }
            auto expect = [&](int i) { return ref(a[i], val, shift_of(scale)); };
            // DivC_64s_IS has only the in-place form and passes a null fn.
            if (fn) {
                Guarded<D> d(len);
                ASSERT_EQ(fn(a.data(), val, d.data(), len, scale), 0) << name;
                compare(name, "out of place", d.data(), len, scale, expect);
                EXPECT_TRUE(d.guard_intact()) << name;
            }
            Guarded<D> io(len);
            // The in-place call starts from a copy of the source and must match the same model.
            std::copy(a.begin(), a.end(), io.v.begin());
            ASSERT_EQ(fn_i(val, io.data(), len, scale), 0) << name;
            compare(name, "in place", io.data(), len, scale, expect);
            EXPECT_TRUE(io.guard_intact()) << name;
        }
    }
    (void)zero_is_error;
}

// DivC_64s_IS against the 128-bit rule over every regime of k (a 64-bit
// quotient for k >= 0, a 128-bit dividend through the divisor's reciprocal
// for k < 0, saturation, k >= 64): divisors of every size and sign among
// them 1, powers of two, 2^63 and odd ones just below them, dividends at the
// ends of the range, exact halves (ties) and their neighbours, random ones of
// every bit length; even divisors whose odd part is 1 or 3 modulo 4 and the
// ties of quotients of both parities.
TEST(SignalDiv, Constant64BitMatchesExactDivision) {
    Rng g(6401);
    // Keeps the top n bits of a draw, giving a value below 2^n.
    auto bits = [&](int n) { return n == 0 ? int64_t(0) : int64_t(g() >> (64 - n)); };
    std::vector<int64_t> vals = {1, -1, 2, 3, -3, 6, -12, 7, 98, 1000003, (int64_t(1) << 31) - 1, int64_t(1) << 32, -(int64_t(1) << 32) - 1,
                                 (int64_t(1) << 52) + 1, int64_t(3) << 40, -(int64_t(5) << 20), int64_t(1) << 62, INT64_MAX, INT64_MIN, INT64_MIN + 1};
    // 24 more odd divisors, each of random bit length and sign.
    for (int i = 0; i < 24; ++i) vals.push_back((g() & 1 ? 1 : -1) * (bits(1 + int(g() % 63)) | 1));
    // Exponents at the edges of each regime: around the 2^126 guard of the reference, around k =
    // 64, and at the ends of double's exponents, where ldexp(1, k) is still exact.
    const int ks[] = {-1074, -128, -127, -126, -125, -100, -65, -64, -63, -62, -33, -32, -31, -2, -1, 0, 1, 2, 3, 31, 32, 33, 61, 62, 63, 64, 65, 1023};
    for (int64_t val : vals) {
        for (int k : ks) {
            // Multiples of val are formed in uint64 and converted, so they wrap modulo 2^64
            // instead of overflowing int64.
            auto wrap = [](uint64_t u) { return int64_t(u); };  // products modulo 2^64
            const uint64_t uv = uint64_t(val);
            std::vector<int64_t> x = {0, 1, -1, 2, INT64_MAX, INT64_MIN, INT64_MIN + 1, val, wrap(0 - uv), wrap(2 * uv), wrap(3 * uv)};
            // Halving before negating keeps val = INT64_MIN from overflowing: -(INT64_MIN / 2) is
            // 2^62.
            const int64_t m = val < 0 ? -(val / 2) : val / 2;  // |val| / 2: a tie for odd multiples when val is even
            for (int64_t t : {m, m + 1, m - 1})
                x.push_back(t), x.push_back(-t), x.push_back(wrap(uint64_t(t) + 2 * uint64_t(m))), x.push_back(wrap(3 * uint64_t(t)));
            // exact halves of the scaled quotient and their neighbours
            const uint64_t d = val < 0 ? 0 - uv : uv;
            // For k >= 1, t = d * 2^(k-1) is half of the divisor |val| * 2^k. Dividends t, 3t, 5t
            // and 7t give 1/2, 3/2, 5/2 and 7/2, ties that round to 0, 2, 2 and 4, and t +- 1 are
            // their neighbours. Once the shift passes 2^64 these wrap into ordinary dividends.
            if (k >= 1 && k <= 64)
                for (uint64_t t : {d << (k - 1), 3 * (d << (k - 1)), 5 * (d << (k - 1)), 7 * (d << (k - 1)), (d << (k - 1)) + 1, (d << (k - 1)) - 1})
                    x.push_back(wrap(t)), x.push_back(wrap(0 - t));
            // At k = 0 an even divisor d gives the ties 2.5, 3.5 and 4.5 from 5, 7 and 9 times d /
            // 2.
            if (k == 0 && d % 2 == 0)
                for (uint64_t t : {5 * (d / 2), 7 * (d / 2), 9 * (d / 2)}) x.push_back(wrap(t)), x.push_back(wrap(0 - t));
            // For k < 0 the divisor is d * 2^k. When d is a multiple of 2^(1-k), d >> (1-k) is
            // exactly half of it, which gives the ties 1/2 and 3/2 and a neighbour.
            if (k < 0 && -k < 63 && ((d >> (1 - k)) << (1 - k)) == d)
                for (uint64_t t : {d >> (1 - k), 3 * (d >> (1 - k)), (d >> (1 - k)) + 1}) x.push_back(wrap(t)), x.push_back(wrap(0 - t));
            for (int i = 0; i < 40; ++i) x.push_back((g() & 1 ? 1 : -1) * bits(int(g() % 64)));
            std::vector<int64_t> v = x;
            // The export gets 2^k as its scale, and the reference gets k itself.
            const double scale = std::ldexp(1.0, k);
            // One call covers every dividend of this (val, k); the status is 0 because val is
            // never zero.
            ASSERT_EQ(DAXOS_DivC_64s_IS(val, v.data(), int(v.size()), scale), 0);
            for (std::size_t i = 0; i < x.size(); ++i)
                ASSERT_EQ(v[i], divc_64s_ref(x[i], val, k)) << x[i] << " / (" << val << " * 2^" << k << ")";
        }
    }
}

TEST(SignalDiv, ScaledConstants) {
    // The same models as the constant forms of RegisterBlockEdges, but with k unclamped, over the
    // shared scales and lengths, out of place and in place.
    run_const<uint8_t, uint8_t, uint8_t>("DivC_8u_S", DAXOS_DivC_8u_S, DAXOS_DivC_8u_IS, [](uint8_t x, uint8_t v, int k) {
        return round_to<uint8_t>(double(float(float(x) / float(v)) * mulf_of(k)));
    }, true);
    run_const<uint16_t, uint16_t, uint16_t>("DivC_16u_S", DAXOS_DivC_16u_S, DAXOS_DivC_16u_IS, [](uint16_t x, uint16_t v, int k) {
        return round_to<uint16_t>(double(x) / double(v) * mul_of(k));
    }, true);
    run_const<int16_t, int16_t, int16_t>("DivC_16s_S", DAXOS_DivC_16s_S, DAXOS_DivC_16s_IS, [](int16_t x, int16_t v, int k) {
        return round_to<int16_t>(double(float(float(x) * (1.0f / float(v))) * mulf_of(k)));
    }, true);
    run_const<Daxo16sc, Daxo16sc, Daxo16sc>("DivC_16sc_S", DAXOS_DivC_16sc_S, DAXOS_DivC_16sc_IS, [](Daxo16sc s, Daxo16sc v, int k) {
        const i128 d = i128(v.re) * v.re + i128(v.im) * v.im;
        const double w = (1.0 / double(d)) * mul_of(k);
        const i128 nre = i128(s.re) * v.re + i128(s.im) * v.im, nim = i128(s.im) * v.re - i128(s.re) * v.im;
        return Daxo16sc{round_to<int16_t>(double(nre) * w), round_to<int16_t>(double(nim) * w)};
    }, true);
    // Only the in-place 64s form, checked against the exact 128-bit rule.
    run_const<int64_t, int64_t, int64_t>("DivC_64s_IS", nullptr, DAXOS_DivC_64s_IS, divc_64s_ref, true);
}

TEST(SignalDiv, ConstantStatuses) {
    // the checks before anything is written, in each form's order
    auto seven = [](auto& v) { return std::all_of(std::begin(v), std::end(v), [](auto x) { return x == 7; }); };
    // A null source gives 1 even at length 0. A zero length gives 2 before the constant or the
    // scale is checked. With both a zero constant and a zero scale, DivC_8u_S reports 20. The
    // seven lambda then confirms that nothing was written.
    uint8_t s8[2] = {1, 2}, d8[2] = {7, 7};
    EXPECT_EQ(DAXOS_DivC_8u_S(nullptr, 0, d8, 0, 0.0), 1);
    EXPECT_EQ(DAXOS_DivC_8u_S(s8, 0, d8, 0, 0.0), 2);
    EXPECT_EQ(DAXOS_DivC_8u_S(s8, 0, d8, 2, 0.0), 20);
    EXPECT_EQ(DAXOS_DivC_8u_S(s8, 0, d8, 2, 1.0), 3);
    EXPECT_EQ(DAXOS_DivC_8u_IS(0, d8, 2, 1.0), 3);
    EXPECT_TRUE(seven(d8));
    int16_t s16[2] = {1, 2}, d16[2] = {7, 7};
    // DivC_16s_S checks the constant first: a zero constant with a NaN scale gives 3, while a
    // nonzero one gives 20.
    EXPECT_EQ(DAXOS_DivC_16s_S(s16, 0, d16, 2, std::numeric_limits<double>::quiet_NaN()), 3);
    EXPECT_EQ(DAXOS_DivC_16s_S(s16, 1, d16, 2, std::numeric_limits<double>::quiet_NaN()), 20);
    EXPECT_EQ(DAXOS_DivC_16s_IS(0, d16, 0, 1.0), 2);
    EXPECT_TRUE(seven(d16));
    int64_t x64[2] = {7, 7};
    // DivC_64s_IS: a null pointer gives 1, then the zero constant (3) is reported before the
    // negative scale (20).
    EXPECT_EQ(DAXOS_DivC_64s_IS(0, nullptr, 2, 1.0), 1);
    EXPECT_EQ(DAXOS_DivC_64s_IS(0, x64, 2, -1.0), 3);
    EXPECT_EQ(DAXOS_DivC_64s_IS(2, x64, 2, -1.0), 20);
    EXPECT_TRUE(seven(x64));
    float f[2] = {7, 7};
    double g[2] = {7, 7};
    // Float constants: a null destination gives 1, a zero length 2, and a zero constant of either
    // sign 3.
    EXPECT_EQ(DAXOS_DivC_32f(f, 0.0f, nullptr, 2), 1);
    EXPECT_EQ(DAXOS_DivC_32f(f, 0.0f, f, 0), 2);
    EXPECT_EQ(DAXOS_DivC_32f(f, -0.0f, f, 2), 3);
    EXPECT_EQ(DAXOS_DivC_64f_I(0.0, g, 2), 3);
    EXPECT_TRUE(seven(f) && seven(g));
    // NaN and infinite constants are accepted
    EXPECT_EQ(DAXOS_DivC_32f_I(std::numeric_limits<float>::quiet_NaN(), f, 2), 0);
    EXPECT_TRUE(std::isnan(f[0]));
    EXPECT_EQ(DAXOS_DivC_64f_I(kInf, g, 2), 0);
    EXPECT_EQ(g[1], 0.0);
}

TEST(SignalDiv, FloatConstantIsAProductWithTheReciprocal) {
    Rng g(5);
    for (int len = 1; len <= 70; ++len) {
        const auto a = random_vector<float>(g, len);
        const auto b = random_vector<double>(g, len);
        const float v = random<float>(g);
        const double w = random<double>(g);
        // Zero constants are skipped because their status differs.
        if (v == 0 || w == 0) continue;
        Guarded<float> d(len);
        Guarded<double> e(len);
        ASSERT_EQ(DAXOS_DivC_32f(a.data(), v, d.data(), len), 0);
        ASSERT_EQ(DAXOS_DivC_64f(b.data(), w, e.data(), len), 0);
        // The model multiplies by the rounded reciprocal, which can differ from a[i] / v in the
        // last bit; the exports are compared with that product.
        const float r = 1.0f / v;
        const double s = 1.0 / w;
        compare("DivC_32f", "", d.data(), len, 1.0, [&](int i) { return a[i] * r; });
        compare("DivC_64f", "", e.data(), len, 1.0, [&](int i) { return b[i] * s; });
        EXPECT_TRUE(d.guard_intact() && e.guard_intact());
    }
    // The vector float quotients follow IEEE b / a. With zero divisors mostly replaced, both
    // statuses 0 and 300 occur.
    run_div(Binary<float, float, float>{"Div_32f", DAXOS_Div_32f, DAXOS_Div_32f_I, [](float a, float b) { return b / a; }},
            [](float x) { return x == 0.0f; }, false);
    run_div(Binary<double, double, double>{"Div_64f", DAXOS_Div_64f, DAXOS_Div_64f_I, [](double a, double b) { return b / a; }},
            [](double x) { return x == 0.0; }, false);
}

TEST(SignalDiv, ReversedQuotientEstimate) {
    Rng g(11);
    for (int len = 1; len <= 70; ++len) {
        auto a = random_vector<float>(g, len);
        // tiny subnormals whose estimate overflows, and neighbours of the range ends
        for (auto& x : a) {
            // One element in 16 becomes a subnormal near 2^-140, whose reciprocal overflows, so
            // the reference falls back to val / x. Another one in 16 lies in [2^126, 2^127), where
            // the estimate is a subnormal reciprocal.
            const auto r = g() % 16;
            if (r == 0) x = std::ldexp(1.0f + float(g() % 100) / 128.0f, -140) * (g() & 1 ? 1.0f : -1.0f);
            else if (r == 1) x = std::ldexp(1.0f + float(g() % 100) / 128.0f, 126);
        }
        // A small numerator, one time in five, keeps val / x finite for those subnormals.
        const float val = g() % 5 == 0 ? 1e-10f : random<float>(g);
        // Only a zero element decides status 300; -0.0f == 0.0f, so negative zeros count too.
        const bool any = std::count(a.begin(), a.end(), 0.0f) > 0;
        Guarded<float> d(len);
        ASSERT_EQ(DAXOS_DivCRev_32f(a.data(), val, d.data(), len), any ? 300 : 0);
        compare("DivCRev_32f", "", d.data(), len, 1.0, [&](int i) { return divcrev_32f_ref(a[i], val); });
        std::vector<float> io = a;
        ASSERT_EQ(DAXOS_DivCRev_32f_I(val, io.data(), len), any ? 300 : 0);
        // The in-place form must give each out-of-place result, compared with same.
        for (int i = 0; i < len; ++i) ASSERT_TRUE(same(io[i], d.v[i]));
        EXPECT_TRUE(d.guard_intact());
    }
    // 1 / +-0 gives an infinity with the zero's sign, and 1 / 4 = 0.25 exactly.
    const float z[5] = {0.0f, -0.0f, 4.0f, 0.0f, -0.0f};
    float d[5];
    ASSERT_EQ(DAXOS_DivCRev_32f(z, 1.0f, d, 5), 300);
    EXPECT_EQ(d[0], kInfF);
    EXPECT_EQ(d[1], -kInfF);
    EXPECT_EQ(d[2], 0.25f);
    EXPECT_EQ(d[3], kInfF);
    EXPECT_EQ(d[4], -kInfF);
    // a reciprocal beyond the single range, while val / x is finite
    const float tiny[5] = {1e-44f, -1e-44f, 1e-44f, 1e-44f, 1e-44f};
    ASSERT_EQ(DAXOS_DivCRev_32f(tiny, 1e-10f, d, 5), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d[i], (i == 1 ? -1e-10f : 1e-10f) / 1e-44f) << i;
}

TEST(SignalDiv, ReversedIntegerQuotient) {
    Rng g(16);
    for (int len = 1; len <= 70; ++len) {
        const auto a = random_vector<uint16_t>(g, len);
        const uint16_t val = random<uint16_t>(g);
        const bool any = std::count(a.begin(), a.end(), uint16_t(0)) > 0;
        Guarded<uint16_t> d(len);
        ASSERT_EQ(DAXOS_DivCRev_16u(a.data(), val, d.data(), len), any ? 300 : 0);
        // Zero divisors give 65535 unless val is 0. Otherwise the quotient is formed in single
        // precision and rounded half to even.
        compare("DivCRev_16u", "", d.data(), len, 1.0, [&](int i) {
            if (a[i] == 0) return val ? uint16_t(65535) : uint16_t(0);
            return round_to<uint16_t>(double(float(val) / float(a[i])));
        });
        std::vector<uint16_t> io = a;
        ASSERT_EQ(DAXOS_DivCRev_16u_I(val, io.data(), len), any ? 300 : 0);
        for (int i = 0; i < len; ++i) ASSERT_EQ(io[i], d.v[i]);
        EXPECT_TRUE(d.guard_intact());
    }
}

// ---- complex quotients against long double ------------------------------------------------------

using LD = long double;

template <class F> F rand_part(Rng& g, int emin, int emax) {
    // The mantissa is uniform in [-2, 2) and the exponent uniform in [emin, emax]. Converting to F
    // may round a small double into a subnormal or to 0.
    std::uniform_real_distribution<double> m(-2.0, 2.0);
    return F(std::ldexp(m(g), emin + int(g() % unsigned(emax - emin + 1))));
}

// |got - want| within `ulps` units of the float / double nearest to want
// (a unit of the smallest subnormal below the normal range).
template <class F> bool near_ulps(F got, LD want, double ulps) {
    // NaN matches only NaN. A want beyond the largest F by more than 2^-20 of it must come out as
    // an infinity of its sign.
    if (std::isnan(got) || std::isnan(double(want))) return std::isnan(got) && std::isnan(double(want));
    if (std::fabs(want) > LD(std::numeric_limits<F>::max()) * (1 + LD(1) / (1 << 20))) return std::isinf(got) && (got > 0) == (want > 0);
    // One unit is F's spacing at want's magnitude, never less than the smallest subnormal. Trace
    // for float and want = 1.5: frexp gives e = 1 and digits is 24, so the unit is 2^-23, the
    // spacing in [1, 2).
    int e;
    std::frexp(double(std::fabs(want)), &e);
    const LD ulp = std::max(LD(std::ldexp(1.0, e - std::numeric_limits<F>::digits)), LD(std::numeric_limits<F>::denorm_min()));
    return std::fabs(LD(got) - want) <= LD(ulps) * ulp;
}

TEST(SignalDiv, SingleComplexWithinOneUlp) {
    Rng g(32);
    for (int len : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 70, 4099}) {
        for (int range = 0; range < 3; ++range) {
            // parts near 1, spread over the whole single range, and near its ends
            const int emin = range == 0 ? -3 : range == 1 ? -140 : 100;
            const int emax = range == 0 ? 3 : range == 1 ? 126 : 126;
            std::vector<Daxo32fc> a(len), b(len);
            for (int i = 0; i < len; ++i) {
                a[i] = {rand_part<float>(g, emin, emax), rand_part<float>(g, emin, emax)};
                b[i] = range == 2 ? Daxo32fc{rand_part<float>(g, -130, -100), rand_part<float>(g, -130, -100)}
                                  : Daxo32fc{rand_part<float>(g, emin, emax), rand_part<float>(g, emin, emax)};
                if (range == 2 && (i & 1)) std::swap(a[i], b[i]);
            }
            Guarded<Daxo32fc> d(len);
            // b / a out of place and in place; the in-place result must match through same.
            ASSERT_EQ(DAXOS_Div_32fc(a.data(), b.data(), d.data(), len), 0);
            std::vector<Daxo32fc> io = b;
            ASSERT_EQ(DAXOS_Div_32fc_I(a.data(), io.data(), len), 0);
            for (int i = 0; i < len; ++i) {
                const LD ar = a[i].re, ai = a[i].im, br = b[i].re, bi = b[i].im, dd = ar * ar + ai * ai;
                const LD re = (ar * br + ai * bi) / dd, im = (ar * bi - ai * br) / dd;
                ASSERT_TRUE(near_ulps(d.v[i].re, re, 1.0) && near_ulps(d.v[i].im, im, 1.0))
                    << "len " << len << " i " << i << ": " << str(b[i]) << " / " << str(a[i]) << " = " << str(d.v[i])
                    << ", want " << double(re) << ", " << double(im);
                ASSERT_TRUE(same(io[i], d.v[i]));
            }
            EXPECT_TRUE(d.guard_intact());
        }
    }
    // (1, 0) / (0, 1) = (0, -1); a zero divisor gives (NaN, NaN) and 300 in every position
    for (int len : {1, 4, 5, 16, 17}) {
        // (1, 0) / (0, 1) = (0, -1) exactly.
        std::vector<Daxo32fc> a(len, Daxo32fc{0, 1}), b(len, Daxo32fc{1, 0}), d(len);
        ASSERT_EQ(DAXOS_Div_32fc(a.data(), b.data(), d.data(), len), 0);
        for (auto& x : d) EXPECT_TRUE(x.re == 0 && x.im == -1);
        // Zero divisors at the first and last positions give NaN in both parts and status 300.
        a[len - 1] = {0, 0};
        a[0] = {0, 0};
        ASSERT_EQ(DAXOS_Div_32fc(a.data(), b.data(), d.data(), len), 300);
        EXPECT_TRUE(std::isnan(d[0].re) && std::isnan(d[0].im) && std::isnan(d[len - 1].re) && std::isnan(d[len - 1].im));
        // a tiny divisor is not zero
        a.assign(len, Daxo32fc{1e-30f, 0});
        ASSERT_EQ(DAXOS_Div_32fc(a.data(), b.data(), d.data(), len), 0);
        for (auto& x : d) EXPECT_TRUE(near_ulps(x.re, LD(1) / LD(1e-30f), 1.0));
    }
}

// Double complex quotients: each part within 6 units of 2^-53 |q| (plus the
// smallest subnormal) of the exact quotient q, also with parts near 1e+-300.
TEST(SignalDiv, DoubleComplexStaysFinite) {
    Rng g(64);
    for (int len : {1, 2, 3, 8, 33, 1001}) {
        for (int range = 0; range < 3; ++range) {
            // In range 1 the parts span almost every double exponent, and in range 2 they sit near
            // the top, so the squares can leave the double range. The reference below rescales
            // each operand by its larger part's exponent.
            const int emin = range == 0 ? -3 : range == 1 ? -1070 : 990;
            const int emax = range == 0 ? 3 : range == 1 ? 1020 : 1022;
            std::vector<Daxo64fc> a(len), b(len);
            for (int i = 0; i < len; ++i) {
                a[i] = {rand_part<double>(g, emin, emax), rand_part<double>(g, emin, emax)};
                b[i] = {rand_part<double>(g, emin, emax), rand_part<double>(g, emin, emax)};
                // Odd elements of range 2 get a dividend with one huge and one tiny part.
                if (range == 2 && (i & 1)) b[i] = {rand_part<double>(g, 990, 1022), rand_part<double>(g, -1070, -990)};
                // About one divisor in nine is made purely real.
                if (g() % 9 == 0) a[i].im = 0;
            }
            Guarded<Daxo64fc> d(len);
            ASSERT_EQ(DAXOS_Div_64fc(a.data(), b.data(), d.data(), len), 0);
            std::vector<Daxo64fc> io = b;
            ASSERT_EQ(DAXOS_Div_64fc_I(a.data(), io.data(), len), 0);
            for (int i = 0; i < len; ++i) {
                // the quotient from the parts scaled into long double's range
                const int ea = std::ilogb(std::fmax(std::fabs(a[i].re), std::fabs(a[i].im)));
                const int eb = std::ilogb(std::fmax(std::fabs(b[i].re), std::fabs(b[i].im)));
                const LD ar = std::ldexp(LD(a[i].re), -ea), ai = std::ldexp(LD(a[i].im), -ea);
                const LD br = std::ldexp(LD(b[i].re), -eb), bi = std::ldexp(LD(b[i].im), -eb);
                const LD dd = ar * ar + ai * ai;
                const LD re = std::ldexp(LD((ar * br + ai * bi) / dd), eb - ea), im = std::ldexp(LD((ar * bi - ai * br) / dd), eb - ea);
                const LD mag = std::ldexp(LD(std::sqrt((br * br + bi * bi) / dd)), eb - ea);
                const LD tol = 6 * std::ldexp(LD(mag), -53) + LD(std::numeric_limits<double>::denorm_min());
                if (mag > LD(1e307)) continue; // near the top of the range a part may round to infinity
                ASSERT_TRUE(std::fabs(LD(d.v[i].re) - re) <= tol && std::fabs(LD(d.v[i].im) - im) <= tol)
                    << "range " << range << " i " << i << ": " << str(b[i]) << " / " << str(a[i]) << " = " << str(d.v[i])
                    << ", want " << double(re) << ", " << double(im);
                ASSERT_TRUE(same(io[i], d.v[i]));
            }
            EXPECT_TRUE(d.guard_intact());
        }
    }
    // (1, 1) / (0, 0) is (NaN, NaN) with status 300. The second record, (2, 3) / (1, 0), gives (2,
    // 3) unaffected.
    Daxo64fc z[2] = {{0, 0}, {1, 0}}, b[2] = {{1, 1}, {2, 3}}, d[2];
    ASSERT_EQ(DAXOS_Div_64fc(z, b, d, 2), 300);
    EXPECT_TRUE(std::isnan(d[0].re) && std::isnan(d[0].im));
    EXPECT_TRUE(d[1].re == 2 && d[1].im == 3);
    // A null divisor gives 1 and a zero length gives 2.
    EXPECT_EQ(DAXOS_Div_64fc_I(nullptr, b, 2), 1);
    EXPECT_EQ(DAXOS_Div_64fc_I(z, b, 0), 2);
}

// Double complex quotients whose parts lie far apart or near the ends of the
// range: each part against the long-double quotient within a few units of
// its own last place (not of |q|), so a tiny part of either operand survives
// the scaling that keeps the intermediates finite. Dividing by (+-1, 0)
// gives the dividend exactly and by (0, +-1) its parts swapped, one negated.
// Ordinary operands keep the plain formula's bits: d = re^2 + im^2,
// r = 1/d, ((a.re b.re + a.im b.im) r, (a.re b.im - a.im b.re) r).
// Div_64fc takes the plain formula on blocks of four records where every
// part lies in [2^-191, 2^193) and the exact rule elsewhere: every element of
// a long call, whatever its neighbours, has the bits of a call on that
// element alone (which never takes the register form). Parts at and beyond
// the range's ends, zeros, subnormals, infinities and NaN, mixed in the blocks.
TEST(SignalDiv, DoubleComplexBlocksMatchSingleElements) {
    Rng g(6464);
    const double edge[] = {0x1p-191, 0x1p193, std::nextafter(0x1p-191, 0.0), std::nextafter(0x1p193, 0.0), 0.0, -0.0,
                           4.9406564584124654e-324, 0x1p-1022, 1.7976931348623157e308, kInf, -kInf,
                           std::numeric_limits<double>::quiet_NaN(), 1.0, -3.0, 0x1p-200, 0x1p200};
    bool wide = false;
    // When not wide, every part is drawn from the register-range branch. When wide, one part in
    // four comes from the edge values, one in four gets any exponent, and the other half use the
    // register-range branch.
    auto part = [&] {
        const double sign = g() % 2 ? 1.0 : -1.0, m = double(int64_t(g() >> 11)) * 0x1p-53 + 0.5;
        switch (wide ? g() % 4 : 3) {
        case 0: return edge[g() % std::size(edge)] * sign;
        case 1: return std::ldexp(m, int(g() % 2100) - 1070) * sign; // any exponent
        default: return std::ldexp(m, int(g() % 384) - 191) * sign;  // the register range
        }
    };
    for (int len : {1, 2, 3, 4, 5, 16, 33, 257, 1024}) {
        std::vector<Daxo64fc> a(static_cast<std::size_t>(len)), b(a.size());
        // Odd lengths and 1024 mix in wide parts; the even short lengths use only register-range
        // parts.
        wide = len % 2 == 1 || len == 1024;
        for (auto& z : a) z = {part(), part()};
        for (auto& z : b) z = {part(), part()};
        // For 1024, every even record gets the same in-range parts in both operands, so in-range
        // and wide records alternate.
        if (len == 1024) // one part in two outside the range, the rest in it
            for (int i = 0; i < len; i += 2) a[std::size_t(i)] = b[std::size_t(i)] = {std::ldexp(1.5, int(g() % 384) - 191), std::ldexp(-1.25, int(g() % 384) - 191)};
        Guarded<Daxo64fc> d(len);
        // Statuses are not checked, because zeros and NaN may appear among the parts.
        DAXOS_Div_64fc(a.data(), b.data(), d.data(), len);
        std::vector<Daxo64fc> io = b;
        DAXOS_Div_64fc_I(a.data(), io.data(), len);
        for (int i = 0; i < len; ++i) {
            Daxo64fc one;
            // The reference is the same export on one record. Each element of the long call and of
            // the in-place call must have its bits.
            DAXOS_Div_64fc(&a[i], &b[i], &one, 1);
            ASSERT_TRUE(same(d.v[i], one) && same(io[i], one))
                << "len " << len << " element " << i << ": " << str(a[i]) << " / " << str(b[i]) << " -> " << str(d.v[i]) << ", alone " << str(one);
        }
        EXPECT_TRUE(d.guard_intact());
    }
}

// The ends of the register range for every part of every record of a call
// of two runs of sixteen, a block of four and a remainder, the rest
// ordinary: a part just inside [2^-191, 2^193) keeps the plain formula's
// bits (so do parts at and beside the ends of the tested range [2^-127,
// 2^129) inside it); one just outside, a zero, a subnormal, an infinity or
// NaN gives its record the exact rule; every record has the bits of a call
// on it alone, in the first or second run, in any group of a run.
TEST(SignalDiv, DoubleComplexRangeEndsInEveryPosition) {
    // below lies just outside the bottom of the register range and top just inside its upper end.
    const double below = std::nextafter(0x1p-191, 0.0), top = std::nextafter(0x1p193, 0.0);
    const double inside[] = {0x1p-191, -0x1p-191, top, -top, 0x1p-127, -std::nextafter(0x1p-127, 0.0), 0x1p129, -std::nextafter(0x1p129, 0.0)};
    // (a divisor's part of 2^600 makes the plain |a|^2 overflow: its quotient would be 0)
    const double outside[] = {below, -below, 0x1p193, -0x1p193, 0.0, -0.0, 0x1p-1074, 0x1p600, -0x1p700, kInf, std::numeric_limits<double>::quiet_NaN()};
    Rng g(6465);
    const int len = 39;
    std::vector<Daxo64fc> a(len), b(len);
    for (int i = 0; i < len; ++i) {
        a[std::size_t(i)] = {rand_part<double>(g, -3, 3), rand_part<double>(g, -3, 3)};
        b[std::size_t(i)] = {rand_part<double>(g, -3, 3), rand_part<double>(g, -3, 3)};
    }
    std::vector<Daxo64fc> alone(len);
    // The baseline is each unchanged record divided alone; every record a run leaves untouched is
    // compared with it.
    for (int i = 0; i < len; ++i) DAXOS_Div_64fc(&a[std::size_t(i)], &b[std::size_t(i)], &alone[std::size_t(i)], 1);
    // Sets one part of one record to x and runs the long call out of place and in place. The
    // changed record must match its own single-record call, and every other record must match its
    // baseline.
    auto run = [&](int pos, int part, double x, bool in) {
        std::vector<Daxo64fc> aa = a, bb = b;
        double* parts[4] = {&aa[std::size_t(pos)].re, &aa[std::size_t(pos)].im, &bb[std::size_t(pos)].re, &bb[std::size_t(pos)].im};
        *parts[part] = x;
        // Keeps the changed divisor from becoming (0, 0).
        if (aa[std::size_t(pos)].re == 0 && aa[std::size_t(pos)].im == 0) aa[std::size_t(pos)].im = 1.0;
        Guarded<Daxo64fc> d(len);
        DAXOS_Div_64fc(aa.data(), bb.data(), d.data(), len);
        std::vector<Daxo64fc> io = bb;
        DAXOS_Div_64fc_I(aa.data(), io.data(), len);
        Daxo64fc one;
        DAXOS_Div_64fc(&aa[std::size_t(pos)], &bb[std::size_t(pos)], &one, 1);
        for (int i = 0; i < len; ++i) {
            const Daxo64fc& want = i == pos ? one : alone[std::size_t(i)];
            ASSERT_TRUE(same(d.v[i], want) && same(io[std::size_t(i)], want))
                << "part " << part << " = " << str(x) << " in record " << pos << ": record " << i << " " << str(d.v[i]) << ", alone " << str(want);
        }
        // An inside value must also leave the changed record with the plain formula's bits.
        if (in) {
            const Daxo64fc& p = aa[std::size_t(pos)];
            const Daxo64fc& q = bb[std::size_t(pos)];
            const double r = 1.0 / (p.re * p.re + p.im * p.im);
            const Daxo64fc plain{(p.re * q.re + p.im * q.im) * r, (p.re * q.im - p.im * q.re) * r};
            ASSERT_TRUE(same(d.v[pos], plain)) << "part " << part << " = " << str(x) << " in record " << pos;
        }
        EXPECT_TRUE(d.guard_intact());
    };
    // 39 positions, 4 parts and 19 values: 2964 runs.
    for (int pos = 0; pos < len; ++pos)
        for (int part = 0; part < 4; ++part) {
            for (double x : inside) run(pos, part, x, true);
            for (double x : outside) run(pos, part, x, false);
        }
}

TEST(SignalDiv, DoubleComplexKeepsSmallParts) {
    const double mx = std::numeric_limits<double>::max(), mn = std::numeric_limits<double>::denorm_min();
    const double nm = std::numeric_limits<double>::min();
    auto p2 = [](double m, int e) { return std::ldexp(m, e); };
    // The in-place form on the same operands must give the bits that the out-of-place call gave.
    auto check = [](const Daxo64fc& a, const Daxo64fc& b, const Daxo64fc& got, const char* what) {
        Daxo64fc io = b;
        ASSERT_EQ(DAXOS_Div_64fc_I(&a, &io, 1), 0);
        ASSERT_TRUE(same(io, got)) << what << ": " << str(b) << " / " << str(a);
    };
    const Daxo64fc xs[] = {{1e-300, 1e300}, {1e300, 1e-300},     {mn, mx},         {-mx, mn},      {3.0, -7 * mn},
                           {nm, -nm / 3},   {0.0, -1e300},       {1.5, 0.0},       {p2(1, -1060), p2(-3, 1000)},
                           {-mx, -mx},      {p2(5, -1070), 1.0}, {0.1, 0.2}};
    // Division by +-1 and +-i must be exact even for parts at the ends of the range: x / i =
    // (x.im, -x.re) and x / -i = (-x.im, x.re).
    for (const Daxo64fc& x : xs) {
        const Daxo64fc units[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const Daxo64fc want[4] = {x, {-x.re, -x.im}, {x.im, -x.re}, {-x.im, x.re}};
        for (int u = 0; u < 4; ++u) {
            Daxo64fc d{7, 7};
            // Div_64fc divides its second argument by its first, so this is x / units[u].
            ASSERT_EQ(DAXOS_Div_64fc(&units[u], &x, &d, 1), 0);
            EXPECT_TRUE(d.re == want[u].re && d.im == want[u].im)
                << str(x) << " / " << str(units[u]) << " = " << str(d) << ", want " << str(want[u]);
            check(units[u], x, d, "unit");
        }
    }
    struct Case { Daxo64fc a, b; };  // b / a
    const Case cases[] = {
        {{1e300, 1e300}, {1e300, -1e300}},                              // |a|^2 overflows: (0, -1)
        {{1e-300, 1e-300}, {1e-300, 2e-300}},                           // |a|^2 underflows: (1.5, 0.5)
        {{mx, mx / 2}, {mx / 4, mx}},
        {{-mx, mn}, {mx, 1.0}},
        {{p2(1, 600), p2(1, -500)}, {0.0, p2(1, 1000)}},                // the divisor's tiny part gives re = 2^-700
        {{2.0, 1e-300}, {1e-300, 1e300}},
        {{1e-310, 1e300}, {1e300, 1e-310}},
        {{1.0, mn}, {mn, 1.0}},                                         // (2^-1073, 1)
        {{p2(3, -520), p2(4, -520)}, {p2(1, 500), p2(2, 500)}},         // |q| near 2^1020
        {{p2(3, -540), p2(4, -540)}, {p2(1, 500), p2(2, 500)}},         // q overflows: (inf, inf)
        {{p2(3, 1000), p2(4, 1000)}, {p2(1, -1000), p2(2, -1000)}},     // q underflows to (0, 0)
        {{p2(1, 500), 0.0}, {p2(1, -560), p2(3, -560)}},                // subnormal parts, exact
        {{p2(3, 500), p2(-4, 500)}, {p2(5, -540), p2(7, -560)}},        // subnormal parts, rounded
        {{1e300, 0.0}, {1e-300, 1e-300}},                               // (1e-600, 1e-600): zeros
        {{mn, 0.0}, {1.0, 0.0}},                                        // 2^1074: (inf, 0)
        {{nm, nm}, {mx, -mx}},                                          // (0, -inf)
        {{p2(1, -1000), p2(1, 1000)}, {p2(1, 1000), p2(1, -1000)}},     // (2^-1000 - ..., -1)
        {{0.0, p2(1, -1074)}, {p2(1, -1074), 0.0}},                     // (0, -1)
    };
    for (const Case& c : cases) {
        Daxo64fc d{7, 7};
        // Each hard case must be nonzero-divisor status 0 and within three units of each part's
        // own spacing; the in-place form must then agree.
        ASSERT_EQ(DAXOS_Div_64fc(&c.a, &c.b, &d, 1), 0);
        const LD ar = c.a.re, ai = c.a.im, br = c.b.re, bi = c.b.im, dd = ar * ar + ai * ai;
        const LD re = (ar * br + ai * bi) / dd, im = (ar * bi - ai * br) / dd;
        EXPECT_TRUE(near_ulps(d.re, re, 3.0) && near_ulps(d.im, im, 3.0))
            << str(c.b) << " / " << str(c.a) << " = " << str(d) << ", want " << double(re) << ", " << double(im);
        check(c.a, c.b, d, "case");
    }
    // Parts anywhere in the range, zeros and subnormals among them: each part
    // within 4 units of 2^-53 of its two products' magnitudes over |a|^2 (the
    // bound of the formula in exact range) plus two of the smallest subnormal.
    Rng g(106);
    {
        // 4001 records. One part in ten is zero and one in ten lies in [2^-1074, 2^-1020]. The
        // rest span the whole range on two records of three and stay within about 2^+-600 on the
        // third.
        const int len = 4001;
        std::vector<Daxo64fc> a(len), b(len);
        auto part = [&](int i) {
            const unsigned k = unsigned(g() % 10);
            if (k == 0) return 0.0;
            if (k == 1) return rand_part<double>(g, -1074, -1020);
            return i % 3 ? rand_part<double>(g, -1074, 1022) : rand_part<double>(g, -600, 600);
        };
        for (int i = 0; i < len; ++i) {
            a[i] = {part(i), part(i)};
            b[i] = {part(i), part(i)};
            // Keeps the divisor nonzero, so the status must be 0.
            if (a[i].re == 0 && a[i].im == 0) a[i].re = 1;
        }
        Guarded<Daxo64fc> d(len);
        ASSERT_EQ(DAXOS_Div_64fc(a.data(), b.data(), d.data(), len), 0);
        const LD u = std::ldexp(LD(1), -53), sub = LD(mn);
        auto within = [&](double got, LD want, LD tol) {
            // Beyond the largest double a part must be an infinity of its sign; above 1e307 any
            // value passes, since it may round to infinity.
            if (std::fabs(want) > LD(mx)) return std::isinf(got) && (got > 0) == (want > 0);
            if (std::fabs(want) > LD(1e307)) return true; // may round to infinity
            return std::fabs(LD(got) - want) <= tol;
        };
        for (int i = 0; i < len; ++i) {
            const LD ar = a[i].re, ai = a[i].im, br = b[i].re, bi = b[i].im, dd = ar * ar + ai * ai;
            const LD re = (ar * br + ai * bi) / dd, im = (ar * bi - ai * br) / dd;
            // The tolerance follows each part's two products rather than |q|, so a part much
            // smaller than the other is still checked closely.
            const LD tre = 4 * u * (std::fabs(ar * br) + std::fabs(ai * bi)) / dd + 2 * sub;
            const LD tim = 4 * u * (std::fabs(ar * bi) + std::fabs(ai * br)) / dd + 2 * sub;
            ASSERT_TRUE(within(d.v[i].re, re, tre) && within(d.v[i].im, im, tim))
                << i << ": " << str(b[i]) << " / " << str(a[i]) << " = " << str(d.v[i]) << ", want " << double(re) << ", " << double(im);
        }
        EXPECT_TRUE(d.guard_intact());
    }
    // Ordinary operands, zeros and signs among them: the plain formula's bits.
    const int len = 2003;
    std::vector<Daxo64fc> a(len), b(len);
    // Parts within about 2^+-250 keep |a|^2 and the products far from overflow and underflow.
    // Every 7th divisor gets a signed-zero imaginary part, every 11th dividend a signed-zero real
    // part, and every 13th divisor parts near 1.
    for (int i = 0; i < len; ++i) {
        a[i] = {rand_part<double>(g, -250, 250), rand_part<double>(g, -250, 250)};
        b[i] = {rand_part<double>(g, -250, 250), rand_part<double>(g, -250, 250)};
        if (i % 7 == 0) a[i].im = i % 2 ? 0.0 : -0.0;
        if (i % 11 == 0) b[i].re = i % 2 ? 0.0 : -0.0;
        if (i % 13 == 0) a[i] = {rand_part<double>(g, -3, 3), rand_part<double>(g, -3, 3)};
    }
    Guarded<Daxo64fc> d(len);
    ASSERT_EQ(DAXOS_Div_64fc(a.data(), b.data(), d.data(), len), 0);
    for (int i = 0; i < len; ++i) {
        // The plain formula's bits: one reciprocal of |a|^2, then each numerator multiplied by it.
        const double r = 1.0 / (a[i].re * a[i].re + a[i].im * a[i].im);
        const Daxo64fc want{(a[i].re * b[i].re + a[i].im * b[i].im) * r, (a[i].re * b[i].im - a[i].im * b[i].re) * r};
        ASSERT_TRUE(same(d.v[i], want)) << i << ": " << str(b[i]) << " / " << str(a[i]) << " = " << str(d.v[i]) << ", want " << str(want);
    }
    EXPECT_TRUE(d.guard_intact());
}

TEST(SignalDiv, ComplexConstants) {
    Rng g(77);
    for (int len : {1, 3, 4, 5, 8, 9, 33}) {
        for (int range = 0; range < 2; ++range) {
            std::vector<Daxo32fc> a(len);
            std::vector<Daxo64fc> b(len);
            for (int i = 0; i < len; ++i) {
                a[i] = {rand_part<float>(g, -3, 3), rand_part<float>(g, -3, 3)};
                b[i] = {rand_part<double>(g, -3, 3), rand_part<double>(g, -3, 3)};
            }
            // ordinary constants and tiny ones whose |val|^2 leaves the range
            const Daxo32fc v = range ? Daxo32fc{rand_part<float>(g, -100, -99), rand_part<float>(g, -100, -99)}
                                     : Daxo32fc{rand_part<float>(g, -3, 3), rand_part<float>(g, -3, 3)};
            const Daxo64fc w = range ? Daxo64fc{rand_part<double>(g, -1000, -999), rand_part<double>(g, -1000, -999)}
                                     : Daxo64fc{rand_part<double>(g, -3, 3), rand_part<double>(g, -3, 3)};
            std::vector<Daxo32fc> d(len), io = a;
            std::vector<Daxo64fc> e(len), io64 = b;
            ASSERT_EQ(DAXOS_DivC_32fc(a.data(), v, d.data(), len), 0);
            ASSERT_EQ(DAXOS_DivC_32fc_I(v, io.data(), len), 0);
            ASSERT_EQ(DAXOS_DivC_64fc(b.data(), w, e.data(), len), 0);
            ASSERT_EQ(DAXOS_DivC_64fc_I(w, io64.data(), len), 0);
            for (int i = 0; i < len; ++i) {
                // The single-precision form is checked unscaled against long double, within 4
                // units of 2^-24 |q|.
                const LD vr = v.re, vi = v.im, vd = vr * vr + vi * vi;
                const LD re = (LD(a[i].re) * vr + LD(a[i].im) * vi) / vd, im = (LD(a[i].im) * vr - LD(a[i].re) * vi) / vd;
                const LD mag = std::sqrt((LD(a[i].re) * a[i].re + LD(a[i].im) * a[i].im) / vd);
                EXPECT_LE(std::fabs(d[i].re - re), 4 * mag * 0x1p-24L) << i;
                EXPECT_LE(std::fabs(d[i].im - im), 4 * mag * 0x1p-24L) << i;
                EXPECT_TRUE(same(io[i], d[i]));
                // The double constant is rescaled by its larger part's exponent ew. Since w = w' *
                // 2^ew, the quotient is b * conj(w') / |w'|^2 times 2^-ew.
                const int ew = std::ilogb(std::fmax(std::fabs(w.re), std::fabs(w.im)));
                const LD wr = std::ldexp(LD(w.re), -ew), wi = std::ldexp(LD(w.im), -ew), wd = wr * wr + wi * wi;
                const LD re2 = std::ldexp(LD((b[i].re * wr + b[i].im * wi) / wd), -ew);
                const LD im2 = std::ldexp(LD((b[i].im * wr - b[i].re * wi) / wd), -ew);
                const LD mag2 = std::ldexp(LD(std::sqrt((LD(b[i].re) * b[i].re + LD(b[i].im) * b[i].im) / wd)), -ew);
                EXPECT_LE(std::fabs(e[i].re - re2), 6 * mag2 * 0x1p-53L) << i;
                EXPECT_LE(std::fabs(e[i].im - im2), 6 * mag2 * 0x1p-53L) << i;
                EXPECT_TRUE(same(io64[i], e[i]));
            }
        }
    }
    Daxo32fc s{1, 2}, d{7, 7};
    // A tiny nonzero constant: (1, 2) / 1e-30 is about (1e30, 2e30), with the real part within two
    // units.
    EXPECT_EQ(DAXOS_DivC_32fc(&s, Daxo32fc{1e-30f, 0}, &d, 1), 0); // a tiny constant is not zero
    EXPECT_TRUE(near_ulps(d.re, LD(1) / LD(1e-30f), 2.0));
    d = {7, 7};
    // Zero constants of either sign give 3. A null in-place pointer with a zero constant gives 1,
    // and a zero length gives 2, so pointers and length are checked before the constant; d keeps 7
    // throughout.
    EXPECT_EQ(DAXOS_DivC_32fc(&s, Daxo32fc{0, -0.0f}, &d, 1), 3);
    EXPECT_EQ(DAXOS_DivC_32fc_I(Daxo32fc{-0.0f, 0}, &d, 1), 3);
    EXPECT_EQ(DAXOS_DivC_32fc_I(Daxo32fc{0, 0}, nullptr, 1), 1);
    EXPECT_EQ(DAXOS_DivC_32fc(&s, Daxo32fc{0, 0}, &d, 0), 2);
    EXPECT_TRUE(d.re == 7 && d.im == 7);
    Daxo64fc t{1, 2}, e{7, 7};
    EXPECT_EQ(DAXOS_DivC_64fc(&t, Daxo64fc{0, 0}, &e, 1), 3);
    EXPECT_EQ(DAXOS_DivC_64fc_I(Daxo64fc{-0.0, 0}, &e, 1), 3);
    // 1 / 1e-300 = 1e300 must stay finite.
    EXPECT_EQ(DAXOS_DivC_64fc(&t, Daxo64fc{1e-300, 0}, &e, 1), 0);
    EXPECT_LT(std::fabs(e.re / 1e300 - 1.0), 1e-15);
}

// Constants whose |val|^2 is not a normal number of the parts' format, tiny
// and huge: each element is the quotient of Div for the same operands (the
// exact rule), finite wherever the quotient is finite (infinite where it
// overflows), within `units` units of 2^-p of |x / val| (p the format's
// digits) against long double, the bound of the complex constants.
template <class C, class DivC, class DivCI, class Div>
void check_extreme_constants(const std::vector<C>& vals, const std::vector<C>& x, DivC divc, DivCI divc_i, Div div, int units) {
    using F = decltype(C{}.re);
    const int len = int(x.size());
    // u is 2^-digits of F: 2^-53 for double and 2^-24 for float.
    const LD mx = LD(std::numeric_limits<F>::max()), u = std::ldexp(LD(1), -std::numeric_limits<F>::digits);
    const LD sub = LD(std::numeric_limits<F>::denorm_min());
    for (const C& v : vals) {
        SCOPED_TRACE(str(v));
        Guarded<C> d(len), e(len);
        std::vector<C> io = x, vv(size_t(len), v);
        ASSERT_EQ(divc(x.data(), v, d.data(), len), 0);
        ASSERT_EQ(divc_i(v, io.data(), len), 0);
        // Div with the constant repeated as the divisor divides x by it. DivC and Div must agree
        // element by element, and the in-place DivC must agree with both.
        ASSERT_EQ(div(vv.data(), x.data(), e.data(), len), 0);
        const LD vr = v.re, vi = v.im, vd = vr * vr + vi * vi;
        for (int i = 0; i < len; ++i) {
            const LD xr = x[size_t(i)].re, xi = x[size_t(i)].im;
            const LD re = (xr * vr + xi * vi) / vd, im = (xi * vr - xr * vi) / vd;
            const LD tol = units * u * std::sqrt((xr * xr + xi * xi) / vd) + 2 * sub;
            auto ok = [&](F got, LD want) {
                // Beyond twice the largest value the part must be an infinity of its sign. Between
                // half and twice that value only a NaN fails, since rounding may or may not
                // overflow.
                if (std::fabs(want) > 2 * mx) return std::isinf(got) && (got > 0) == (want > 0);
                if (std::fabs(want) > mx / 2) return !std::isnan(got);  // may round to infinity
                return std::isfinite(got) && std::fabs(LD(got) - want) <= tol;
            };
            ASSERT_TRUE(ok(d.v[size_t(i)].re, re) && ok(d.v[size_t(i)].im, im))
                << i << ": " << str(x[size_t(i)]) << " / " << str(v) << " = " << str(d.v[size_t(i)]) << ", want "
                << double(re) << ", " << double(im);
            ASSERT_TRUE(same(d.v[size_t(i)], e.v[size_t(i)])) << i << ": Div gives " << str(e.v[size_t(i)]);
            ASSERT_TRUE(same(io[size_t(i)], d.v[size_t(i)])) << i;
        }
        EXPECT_TRUE(d.guard_intact());
    }
}

TEST(SignalDiv, TinyAndHugeComplexConstants) {
    // the quotients of Div_64fc / Div_32fc, not (inf, -inf), (inf, NaN), (NaN, -inf)
    const Daxo64fc x64[2] = {{1e-300, -1e-300}, {1e-310, 0}};
    Daxo64fc q64[2], io64[2] = {x64[0], x64[1]};
    // Dividing by 2^-1074, the smallest subnormal, multiplies by 2^1074, while |val|^2 is 0 in
    // double.
    ASSERT_EQ(DAXOS_DivC_64fc(x64, Daxo64fc{0x1p-1074, 0}, q64, 2), 0);
    ASSERT_EQ(DAXOS_DivC_64fc_I(Daxo64fc{0x1p-1074, 0}, io64, 2), 0);
    EXPECT_TRUE(near_ulps(q64[0].re, LD(1e-300) * 0x1p1074L, 1.0) && q64[0].im == -q64[0].re) << str(q64[0]);  // 2.02e23
    // 1e-310 is a subnormal, an integer multiple of 2^-1074, so the quotient is that integer
    // exactly and zero units are allowed.
    EXPECT_TRUE(near_ulps(q64[1].re, LD(1e-310) * 0x1p1074L, 0.0) && q64[1].im == 0) << str(q64[1]);           // 2.02e13
    EXPECT_TRUE(same(io64[0], q64[0]) && same(io64[1], q64[1]));
    ASSERT_EQ(DAXOS_DivC_64fc(x64, Daxo64fc{1e-310, 3e-310}, q64, 1), 0);
    const LD vr = 1e-310, vi = 3e-310, vd = vr * vr + vi * vi;  // (1 - i) / (1 + 3i) 1e10 = (-2e9, -4e9)
    EXPECT_TRUE(near_ulps(q64[0].re, (LD(1e-300) * vr - LD(1e-300) * vi) / vd, 2.0) &&
                near_ulps(q64[0].im, (LD(-1e-300) * vr - LD(1e-300) * vi) / vd, 2.0)) << str(q64[0]);
    const Daxo32fc x32{1e-38f, 0};
    Daxo32fc q32{7, 7}, io32 = x32;
    // 1e-40f is subnormal in single precision, and its square underflows to 0 there.
    ASSERT_EQ(DAXOS_DivC_32fc(&x32, Daxo32fc{1e-40f, 0}, &q32, 1), 0);
    ASSERT_EQ(DAXOS_DivC_32fc_I(Daxo32fc{1e-40f, 0}, &io32, 1), 0);
    EXPECT_TRUE(near_ulps(q32.re, LD(1e-38f) / LD(1e-40f), 1.0) && q32.im == 0) << str(q32);
    EXPECT_TRUE(same(io32, q32));

    // parts over the whole range, zeros among them; blocks and a tail
    Rng g(52);
    const int len = 67;
    std::vector<Daxo64fc> x(static_cast<size_t>(len));
    std::vector<Daxo32fc> y(static_cast<size_t>(len));
    for (int i = 0; i < len; ++i) {
        x[size_t(i)] = {rand_part<double>(g, -1074, 1022), rand_part<double>(g, -1074, 1022)};
        y[size_t(i)] = {rand_part<float>(g, -149, 126), rand_part<float>(g, -149, 126)};
        // Every 5th x is real-only with a signed zero, every 7th y is imaginary-only, and every
        // 11th x pairs a part in [2^-1074, 2^-1000] with one near 2^1000.
        if (i % 5 == 0) x[size_t(i)] = {rand_part<double>(g, -3, 3), i % 2 ? 0.0 : -0.0};
        if (i % 7 == 0) y[size_t(i)] = {i % 2 ? 0.0f : -0.0f, rand_part<float>(g, -3, 3)};
        if (i % 11 == 0) x[size_t(i)] = {rand_part<double>(g, -1074, -1000), rand_part<double>(g, 1000, 1022)};
    }
    const double mx = std::numeric_limits<double>::max();
    const float mxf = std::numeric_limits<float>::max();
    // Double constants get six units and single ones four. Each list mixes constants whose |val|^2
    // is tiny with ones whose |val|^2 is huge.
    check_extreme_constants<Daxo64fc>({{0x1p-1074, 0}, {1e-310, 3e-310}, {-0x1p-600, 0x1p-590}, {0, -1e-200}, {0x1p-520, -0x1p-530},
                                       {1e300, 1e300}, {-1e308, 1.5e308}, {mx, -mx}, {0x1p600, 0}, {0x1p-300, 0x1p520}},
                                      x, DAXOS_DivC_64fc, DAXOS_DivC_64fc_I, DAXOS_Div_64fc, 6);
    check_extreme_constants<Daxo32fc>({{1e-40f, 0}, {1e-45f, -1e-45f}, {0, 3e-39f}, {1e-20f, 2e-20f}, {-0x1p-64f, 0},
                                       {3e38f, 1e38f}, {mxf, mxf}, {-2e19f, 0}, {0x1p-100f, 0x1p70f}},
                                      y, DAXOS_DivC_32fc, DAXOS_DivC_32fc_I, DAXOS_Div_32fc, 4);
}

// Statuses 1 and 2 (and 20) of the vector forms, nothing written on failure.
TEST(SignalDiv, Statuses) {
    // Every ref is null because this test checks only statuses and outputs, not model values.
    check_all_errors(std::make_tuple(
        Binary<float, float, float>{"Div_32f", DAXOS_Div_32f, DAXOS_Div_32f_I, nullptr},
        Binary<double, double, double>{"Div_64f", DAXOS_Div_64f, DAXOS_Div_64f_I, nullptr},
        Binary<Daxo32fc, Daxo32fc, Daxo32fc>{"Div_32fc", DAXOS_Div_32fc, DAXOS_Div_32fc_I, nullptr},
        Binary<Daxo64fc, Daxo64fc, Daxo64fc>{"Div_64fc", DAXOS_Div_64fc, DAXOS_Div_64fc_I, nullptr},
        BinaryS<uint8_t, uint8_t, uint8_t>{"Div_8u_S", DAXOS_Div_8u_S, DAXOS_Div_8u_IS, nullptr},
        BinaryS<uint16_t, uint16_t, uint16_t>{"Div_16u_S", DAXOS_Div_16u_S, DAXOS_Div_16u_IS, nullptr},
        BinaryS<int16_t, int16_t, int16_t>{"Div_16s_S", DAXOS_Div_16s_S, DAXOS_Div_16s_IS, nullptr},
        BinaryS<int32_t, int32_t, int32_t>{"Div_32s_S", DAXOS_Div_32s_S, DAXOS_Div_32s_IS, nullptr},
        BinaryS<int16_t, int32_t, int16_t>{"Div_32s16s_S", DAXOS_Div_32s16s_S, nullptr, nullptr},
        BinaryS<Daxo16sc, Daxo16sc, Daxo16sc>{"Div_16sc_S", DAXOS_Div_16sc_S, DAXOS_Div_16sc_IS, nullptr},
        Constant<float, float, float>{"DivC_32f", DAXOS_DivC_32f, DAXOS_DivC_32f_I, nullptr},
        Constant<double, double, double>{"DivC_64f", DAXOS_DivC_64f, DAXOS_DivC_64f_I, nullptr},
        Constant<uint16_t, uint16_t, uint16_t>{"DivCRev_16u", DAXOS_DivCRev_16u, DAXOS_DivCRev_16u_I, nullptr},
        Constant<float, float, float>{"DivCRev_32f", DAXOS_DivCRev_32f, DAXOS_DivCRev_32f_I, nullptr}));
}

} // namespace
