// Every scale shift from -70 to 70 on values chosen at the edges of each
// regime: exact halves with even and odd quotients and their neighbours at
// every k, the parts' extremes, and the products of four most negative
// parts (the one imaginary part that needs one bit more than the others).
// Each vector holds two register blocks and a remainder, so every value
// meets both paths; the reference is the exact rule of model.h.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model.h"

namespace {

using namespace model;

// Pairs (x, y) of parts whose product x*y is a given multiple of a power of
// two, when one fits: (2q+1) * 2^e * sign.
template <class P> bool product_pair(int e, int64_t odd, P& x, P& y) {
    constexpr int bits = 8 * sizeof(P);
    const i128 lim = i128(1) << (bits - 1);
    if (e <= bits - 2) {
        if (odd >= lim || odd < -lim) return false;
        x = P(odd);
        y = P(int64_t(1) << e);
        return true;
    }
    // y = -2^(bits-1), x = -odd * 2^(e - bits + 1)
    const int s = e - (bits - 1);
    const i128 xv = -i128(odd) * (i128(1) << s);
    if (xv >= lim || xv < -lim) return false;
    x = P(int64_t(xv));
    y = P(-lim);
    return true;
}

// Complex pairs for shift k: ties (odd * 2^(k-1)) in the real part, one
// either side of them (the imaginary product adds or removes 1), the
// extremes, and all parts most negative.
template <class C> void pairs_for(int k, std::vector<C>& a, std::vector<C>& b) {
    using P = decltype(C{}.re);
    constexpr P lo = std::numeric_limits<P>::min(), hi = std::numeric_limits<P>::max();
    auto push = [&](C x, C y) { a.push_back(x); b.push_back(y); };
    push({lo, lo}, {lo, lo});
    push({lo, hi}, {lo, lo});
    push({hi, hi}, {hi, lo});
    push({hi, lo}, {lo, hi});
    push({0, 0}, {lo, hi});
    push({1, -1}, {-1, 1});
    for (int64_t odd : {1, 3, 5, 7, -1, -3, -5, -7}) {
        P x, y;
        if (k < 1 || !product_pair<P>(k - 1, odd, x, y)) continue;
        for (P d : {P(0), P(1), P(-1)}) push({x, d}, {y, 1}); // re = tie - d, im = x + d*y
    }
}

// Sum pairs for shift k: ties (odd * 2^(k-1)) as the sum of two equal
// parts, one either side of them, and the extremes.
template <class C> void sum_pairs_for(int k, std::vector<C>& a, std::vector<C>& b) {
    using P = decltype(C{}.re);
    constexpr int bits = 8 * sizeof(P);
    constexpr P lo = std::numeric_limits<P>::min(), hi = std::numeric_limits<P>::max();
    auto push = [&](C x, C y) { a.push_back(x); b.push_back(y); };
    push({lo, hi}, {lo, hi});
    push({hi, lo}, {lo, hi});
    push({hi, hi}, {hi, 1});
    push({0, -1}, {0, 1});
    for (int64_t odd : {1, 3, 5, -1, -3, -5}) {
        if (k < 2 || k - 2 > bits - 5) continue;
        const P h = P(odd * (int64_t(1) << (k - 2)));
        push({h, h}, {h, P(h + 1)});
        push({P(h - 1), h}, {h, P(h - 1)});
    }
}

template <class C> using CFn = DaxoStatus (*)(const C*, const C*, C*, int, double);
template <class C> using CFnC = DaxoStatus (*)(const C*, C, C*, int, double);

template <class C> bool same(C x, C y) { return x.re == y.re && x.im == y.im; }

// n elements cycling through the pairs (a[i], b[i]); every result against ref.
template <class C, class Ref>
void check(const char* name, int k, const std::vector<C>& a, const std::vector<C>& b, int n, Ref ref, CFn<C> fn) {
    std::vector<C> x(n), y(n), d(n);
    for (int i = 0; i < n; ++i) {
        x[i] = a[i % a.size()];
        y[i] = b[i % b.size()];
    }
    ASSERT_EQ(fn(x.data(), y.data(), d.data(), n, std::ldexp(1.0, k)), 0);
    for (int i = 0; i < n; ++i) {
        const C want = ref(x[i], y[i], k);
        if (!same(d[i], want)) {
            ADD_FAILURE() << name << " k " << k << " len " << n << " element " << i << ": got {" << int64_t(d[i].re)
                          << ", " << int64_t(d[i].im) << "}, want {" << int64_t(want.re) << ", " << int64_t(want.im) << "}";
            return;
        }
    }
}
// The constant form, each second operand of the pairs in turn as the constant.
template <class C, class Ref>
void check_const(const char* name, int k, const std::vector<C>& a, const std::vector<C>& b, int n, Ref ref, CFnC<C> fn) {
    std::vector<C> x(n), d(n);
    for (int i = 0; i < n; ++i) x[i] = a[i % a.size()];
    for (const C c : b) {
        ASSERT_EQ(fn(x.data(), c, d.data(), n, std::ldexp(1.0, k)), 0);
        for (int i = 0; i < n; ++i) {
            if (!same(d[i], ref(x[i], c, k))) {
                ADD_FAILURE() << name << " k " << k << " len " << n << " element " << i << " constant {" << int64_t(c.re)
                              << ", " << int64_t(c.im) << "}";
                return;
            }
        }
    }
}

template <class C> C cprod(C x, C y, int k) {
    using P = decltype(C{}.re);
    const i128 re = i128(x.re) * y.re - i128(x.im) * y.im;
    const i128 im = i128(x.im) * y.re + i128(x.re) * y.im;
    return C{scaled<P>(re, k), scaled<P>(im, k)};
}
template <class C> C csum(C x, C y, int k) {
    using P = decltype(C{}.re);
    return C{scaled<P>(i128(x.re) + y.re, k), scaled<P>(i128(x.im) + y.im, k)};
}
template <class C> C cdiffc(C x, C c, int k) { // SubC: src - val
    using P = decltype(C{}.re);
    return C{scaled<P>(i128(x.re) - c.re, k), scaled<P>(i128(x.im) - c.im, k)};
}
template <class C> C cdiff(C x, C y, int k) { return cdiffc(y, x, k); } // Sub: src2 - src1
template <class C> C crev(C x, C c, int k) { return cdiffc(c, x, k); } // SubCRev: val - src

} // namespace

// Two register blocks and a remainder of each form: 16sc products take 16
// elements per block, 32sc products 8, 16sc sums 8 and 32sc sums 4.
TEST(SignalArithRegimes, ComplexProducts) {
    for (int k = -70; k <= 70; ++k) {
        std::vector<Daxo16sc> a16, b16;
        pairs_for<Daxo16sc>(k, a16, b16);
        check("Mul_16sc_S", k, a16, b16, 35, cprod<Daxo16sc>, DAXOS_Mul_16sc_S);
        check_const("MulC_16sc_S", k, a16, b16, 35, cprod<Daxo16sc>, DAXOS_MulC_16sc_S);
        check<Daxo16sc>("Sqr_16sc_S", k, a16, b16, 35, [](Daxo16sc x, Daxo16sc, int s) { return cprod(x, x, s); },
                        [](const Daxo16sc* x, const Daxo16sc*, Daxo16sc* d, int n, double s) { return DAXOS_Sqr_16sc_S(x, d, n, s); });
        std::vector<Daxo32sc> a32, b32;
        pairs_for<Daxo32sc>(k, a32, b32);
        check("Mul_32sc_S", k, a32, b32, 19, cprod<Daxo32sc>, DAXOS_Mul_32sc_S);
        check_const("MulC_32sc_S", k, a32, b32, 19, cprod<Daxo32sc>, DAXOS_MulC_32sc_S);
    }
}

TEST(SignalArithRegimes, ComplexSums) {
    for (int k = -70; k <= 70; ++k) {
        std::vector<Daxo16sc> a16, b16;
        sum_pairs_for<Daxo16sc>(k, a16, b16);
        check("Add_16sc_S", k, a16, b16, 19, csum<Daxo16sc>, DAXOS_Add_16sc_S);
        check("Sub_16sc_S", k, a16, b16, 19, cdiff<Daxo16sc>, DAXOS_Sub_16sc_S);
        check_const("AddC_16sc_S", k, a16, b16, 19, csum<Daxo16sc>, DAXOS_AddC_16sc_S);
        check_const("SubC_16sc_S", k, a16, b16, 19, cdiffc<Daxo16sc>, DAXOS_SubC_16sc_S);
        check_const("SubCRev_16sc_S", k, a16, b16, 19, crev<Daxo16sc>, DAXOS_SubCRev_16sc_S);
        std::vector<Daxo32sc> a32, b32;
        sum_pairs_for<Daxo32sc>(k, a32, b32);
        check("Add_32sc_S", k, a32, b32, 11, csum<Daxo32sc>, DAXOS_Add_32sc_S);
        check("Sub_32sc_S", k, a32, b32, 11, cdiff<Daxo32sc>, DAXOS_Sub_32sc_S);
        check_const("AddC_32sc_S", k, a32, b32, 11, csum<Daxo32sc>, DAXOS_AddC_32sc_S);
        check_const("SubC_32sc_S", k, a32, b32, 11, cdiffc<Daxo32sc>, DAXOS_SubC_32sc_S);
        check_const("SubCRev_32sc_S", k, a32, b32, 11, crev<Daxo32sc>, DAXOS_SubCRev_32sc_S);
    }
}

// ---- 64s times a constant -------------------------------------------------------

namespace {

constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min(), kMax64 = std::numeric_limits<int64_t>::max();

bool fits64(i128 v) { return v >= i128(kMin64) && v <= i128(kMax64); }

// Elements x for the constant c at the shift t of the product x*c: the
// extremes, the edges of saturation at t <= 0, and at t >= 1 the elements
// nearest to each tie odd * 2^(t-1) / c and one either side (an exact tie
// wherever c divides it, and products a few units of c beside it), and
// those nearest to +-2^62 / c.
std::vector<int64_t> elements64(int64_t c, int t) {
    std::vector<int64_t> v = {0, 1, -1, 2, -2, 3, kMax64, kMin64, kMax64 - 1, kMin64 + 1, int64_t(1) << 62, -(int64_t(1) << 62),
                              int64_t(0x5DEECE66DLL), -int64_t(0x123456789ABCDEFLL)};
    auto near = [&](i128 target) {
        if (c == 0) return;
        const i128 x0 = target / c;
        for (int dx = -1; dx <= 1; ++dx)
            if (fits64(x0 + dx)) v.push_back(int64_t(x0 + dx));
    };
    if (t <= 0) {
        const int s = -t > 70 ? 70 : -t;
        near(i128(kMax64) >> s); // the last product that shifts without saturating, and its neighbours
        near(i128(kMin64) >> s);
    } else if (t <= 127) {
        for (int odd : {1, 3, 5, -1, -3, -5}) near(i128(odd) * (i128(1) << (t - 1)));
        near(i128(1) << 62); // the largest elements whose products fit 63 bits
        near(-(i128(1) << 62));
    }
    return v;
}

// Each element in both positions of a two-element step and in the remainder:
// the elements as given (odd or even count) and behind one leading zero.
template <class V, class Call, class Ref>
void check64(const char* name, V c, int k, const std::vector<int64_t>& xs, Call call, Ref ref) {
    for (int lead = 0; lead <= 1; ++lead) {
        std::vector<int64_t> x(std::size_t(lead), 0);
        x.insert(x.end(), xs.begin(), xs.end());
        std::vector<int64_t> d = x;
        ASSERT_EQ(call(c, d.data(), int(d.size()), std::ldexp(1.0, k)), 0);
        for (std::size_t i = 0; i < x.size(); ++i) {
            const int64_t want = ref(x[i], c, k);
            if (d[i] != want) {
                ADD_FAILURE() << name << " constant " << c << " k " << k << " len " << x.size() << " element " << i << " x "
                              << x[i] << ": got " << d[i] << ", want " << want;
                return;
            }
        }
    }
}

int64_t prod64(int64_t x, int64_t c, int k) { return scaled<int64_t>(i128(x) * c, k); }

} // namespace

// Every shift from -70 to 130 (each regime of the 128-bit product and its
// ends: 0, -63/-64, 63/64, 126/127). The integer constants are also given to
// MulC_64f64s_IS as doubles where exact, whose product is then the same
// number with the shift moved by the constant's exponent; the fractional
// constants place its regimes elsewhere again.
TEST(SignalArithRegimes, Products64) {
    const int64_t consts[] = {1, -1, 3, -3, 2, kMin64, kMax64, kMin64 + 1, (int64_t(1) << 32) + 1, -(int64_t(1) << 31) + 1,
                              int64_t(0x5DEECE66DLL), int64_t(1) << 52, 0};
    const double fconsts[] = {0.75, -0.3, 1e-6, 0x1p-60, 0x1.fffffffffffffp+62, 4.9406564584124654e-324, -0.0, 1.7976931348623157e308};
    for (int k = -70; k <= 130; ++k) {
        for (const int64_t c : consts) {
            const auto xs = elements64(c, k);
            check64("MulC_64s_IS", c, k, xs, DAXOS_MulC_64s_IS, prod64);
            const auto cd = double(c);
            if (cd == std::ldexp(1.0, 63) || int64_t(cd) != c) continue;
            check64("MulC_64f64s_IS", cd, k, xs, DAXOS_MulC_64f64s_IS, [](int64_t x, double v, int s) { return prod64(x, int64_t(v), s); });
        }
        // the constants at the ends of [-2^(k-1), 2^(k-1)), whose product
        // by 2^(64-k) just fits 64 bits
        if (k >= 1 && k <= 64) {
            const i128 e = i128(1) << (k - 1);
            for (const i128 c : {e - 1, e, -e, -e - 1})
                if (fits64(c)) check64("MulC_64s_IS", int64_t(c), k, elements64(int64_t(c), k), DAXOS_MulC_64s_IS, prod64);
        }
        // 2^(2a) - 1 = (2^a - 1)(2^a + 1): one unit below the tie 2^(t-1) for odd t
        if (k >= 3 && k % 2 == 1 && k <= 125) {
            const int a = (k - 1) / 2;
            const int64_t c = (int64_t(1) << a) + 1, x = (int64_t(1) << a) - 1;
            check64("MulC_64s_IS", c, k, {x, -x, x + 2, -x - 2}, DAXOS_MulC_64s_IS, prod64);
        }
        for (const double v : fconsts) {
            check64("MulC_64f64s_IS", v, k, elements64(1, k), DAXOS_MulC_64f64s_IS, mul64f_exact);
            check64("MulC_64f64s_IS", v, k, elements64(kMin64, k), DAXOS_MulC_64f64s_IS, mul64f_exact);
        }
    }
}
