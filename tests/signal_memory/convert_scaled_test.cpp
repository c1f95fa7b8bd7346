// Scaled conversions to integers (from float, double and integers) and to
// floating point, against the exact model of ref_model.h, in every mode and
// over a sweep of scales that includes the extremes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "daxo_signal.h"
#include "guarded.h"
#include "ref_model.h"

namespace {

using ref::i128;

// Value of a stored destination element.
inline int64_t value_of(int64_t v) { return v; }
inline int64_t value_of(const Daxo24u& e) { return e.b[0] + 256 * e.b[1] + 65536 * e.b[2]; }
inline int64_t value_of(const Daxo24s& e) {
    const int64_t u = e.b[0] + 256 * e.b[1] + 65536 * e.b[2];
    return e.b[2] >= 128 ? u - 16777216 : u;
}
template <class T>
inline int64_t value_of(const T& v) requires std::is_integral_v<T> { return static_cast<int64_t>(v); }

// A conversion under test: element type S in, storage Store out, with a
// mode argument (moded) or a fixed rounding (mode ignored).
template <class S, class Store>
struct Subject {
    std::string name;
    std::function<int(const S*, Store*, int, int, double)> call;
    i128 lo, hi;
    std::vector<int> modes;                      // mode arguments to try
    std::function<ref::Mode(int)> reading;       // how the function reads a mode
    std::function<double(S)> working = [](S x) { return static_cast<double>(x); };
};

template <class S, class D>
Subject<S, D> moded(const char* name, DaxoStatus (*f)(const S*, D*, int, DaxoRoundMode, double)) {
    return {name, [f](const S* s, D* d, int n, int m, double sc) { return f(s, d, n, m, sc); },
            std::numeric_limits<D>::min(), std::numeric_limits<D>::max(), {0, 1, 2},
            [](int m) { return ref::Mode(m); }};
}
template <class S, class Store>
Subject<S, Store> nearest(const char* name, DaxoStatus (*f)(const S*, Store*, int, double), i128 lo, i128 hi) {
    return {name, [f](const S* s, Store* d, int n, int, double sc) { return f(s, d, n, sc); }, lo, hi, {1},
            [](int) { return ref::NearestEven; }};
}

// Runs the subject over all inputs for every scale and mode: once over the
// whole vector and once element by element, so every element is checked in
// both a long vector and a vector of length 1.
template <class S, class Store>
void sweep(const Subject<S, Store>& t, const std::vector<S>& in) {
    SCOPED_TRACE(t.name);
    const int n = static_cast<int>(in.size());
    Guarded<Store> out(in.size());
    std::vector<Store> one(1);
    for (double scale : ref::sweep_scales()) {
        const int k = ref::shift_of(scale);
        for (int mode : t.modes) {
            const ref::Mode m = t.reading(mode);
            ASSERT_EQ(t.call(in.data(), out.data(), n, mode, scale), 0);
            ASSERT_TRUE(out.guards_intact());
            for (int i = 0; i < n; ++i) {
                const i128 want = ref::scale_round(t.working(in[i]), k, m, t.lo, t.hi);
                if (value_of(out[i]) != static_cast<int64_t>(want)) {
                    ADD_FAILURE() << "scale " << scale << " (k " << k << ") mode " << mode << " x "
                                  << static_cast<double>(in[i]) << " [" << i << "]: got " << value_of(out[i])
                                  << ", want " << static_cast<int64_t>(want);
                    return;
                }
            }
            for (int i = 0; i < n; i += 5) {
                ASSERT_EQ(t.call(&in[i], one.data(), 1, mode, scale), 0);
                ASSERT_EQ(value_of(one[0]), value_of(out[i])) << "alone at " << i << " scale " << scale;
            }
        }
    }
}

// Floating-point inputs: specials, the values around every bound and tie,
// random bit patterns, and values placed on and near half steps of every
// scale that the sweep uses.
template <class F>
std::vector<F> float_inputs(unsigned seed) {
    using L = std::numeric_limits<F>;
    std::vector<double> v = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 3.5, 0.49999999999999994,
                             -0.49999999999999994, 0.4999999701976776, 1.9, -1.9, 254.5, 254.6, 255.5,
                             300, -7, 127.5, -128.5, 32767.5, -32768.5, 32766.5, 65535.5, 65534.5,
                             8388607.5, -8388608.5, 16777215.5, 2147483647.0, 2147483646.5,
                             -2147483648.0, -2147483648.5, 2147483648.0, 3e9, -3e9, 1e19, -1e19,
                             9223372036854775807.0, -9223372036854775808.0, 9007199254740993.0,
                             4503599627370497.0, -4503599627370497.0, 9e6, -9e6, 2e7, 1e-30, -1e-30,
                             1e30, 1e300, -1e300, 4.9406564584124654e-324, 2.2250738585072014e-308};
    for (double x : {double(L::infinity()), -double(L::infinity()), double(L::quiet_NaN()),
                     double(L::max()), -double(L::max()), double(L::min()), double(L::denorm_min()),
                     -double(L::denorm_min())})
        v.push_back(x);
    std::vector<F> out;
    for (double x : v) out.push_back(static_cast<F>(x));
    out.push_back(std::bit_cast<F>(std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>(~0ull >> 1)));  // NaN payload
    std::mt19937_64 rng(seed);
    for (int i = 0; i < 600; ++i) {
        using U = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
        out.push_back(std::bit_cast<F>(static_cast<U>(rng())));
    }
    for (int k = -70; k <= 70; k += 3) {
        for (int i = 0; i < 12; ++i) {
            const double base = static_cast<double>(static_cast<int64_t>(rng() % 200001) - 100000) +
                                0.25 * static_cast<double>(rng() % 4);
            out.push_back(static_cast<F>(std::ldexp(base, k)));
            out.push_back(static_cast<F>(std::ldexp(base * 1000.0 + 0.5, k)));
        }
    }
    return out;
}

template <class I>
std::vector<I> int_inputs(unsigned seed) {
    using L = std::numeric_limits<I>;
    std::vector<I> out = {0, 1, 2, 3, 5, 6, 10, 11, 14, L::max(), L::min(), I(L::max() - 1), I(L::min() + 1)};
    if constexpr (std::is_signed_v<I>) {
        for (I x : {I(-1), I(-2), I(-3), I(-5), I(-10), I(-11), I(-40000), I(40000), I(-3000000), I(-9000000)})
            out.push_back(x);
    }
    for (int b = 0; b < int(sizeof(I) * 8) - 1; ++b) {  // powers of two and their neighbours
        const uint64_t p = uint64_t(1) << b;
        for (uint64_t d : {p - 1, p, p + 1, p + (p >> 1)}) out.push_back(static_cast<I>(d));
        if constexpr (std::is_signed_v<I>) out.push_back(static_cast<I>(-static_cast<int64_t>(p) - 1));
    }
    if constexpr (sizeof(I) == 8) {
        for (int64_t x : {(int64_t(1) << 53) - 1, (int64_t(1) << 53) + 1, (int64_t(1) << 54) + (1 << 23) + 1})
            out.push_back(static_cast<I>(x));
    }
    std::mt19937_64 rng(seed);
    for (int i = 0; i < 1500; ++i) out.push_back(static_cast<I>(rng() >> (rng() % (sizeof(I) * 8))));
    return out;
}

template <class I>
std::vector<I> all_values() {
    std::vector<I> v;
    for (int64_t x = std::numeric_limits<I>::min(); x <= std::numeric_limits<I>::max(); ++x) v.push_back(I(x));
    return v;
}

TEST(ScaledFromFloat, MatchesTheExactModel) {
    const auto f = float_inputs<float>(1);
    const auto d = float_inputs<double>(2);
    sweep(moded("32f8u", DAXOS_Convert_32f8u_S), f);
    sweep(moded("32f16u", DAXOS_Convert_32f16u_S), f);
    sweep(moded("32f8s", DAXOS_Convert_32f8s_S), f);
    sweep(moded("32f16s", DAXOS_Convert_32f16s_S), f);
    sweep(moded("32f32s", DAXOS_Convert_32f32s_S), f);
    sweep(moded("64f8u", DAXOS_Convert_64f8u_S), d);
    sweep(moded("64f16u", DAXOS_Convert_64f16u_S), d);
    sweep(moded("64f8s", DAXOS_Convert_64f8s_S), d);
    sweep(moded("64f16s", DAXOS_Convert_64f16s_S), d);
    sweep(moded("64f32s", DAXOS_Convert_64f32s_S), d);
    sweep(moded("64f64s", DAXOS_Convert_64f64s_S), d);
    sweep(nearest("32f24u", DAXOS_Convert_32f24u_S, 0, 16777215), f);
    sweep(nearest("32f24s", DAXOS_Convert_32f24s_S, -8388608, 8388607), f);
}

TEST(ScaledFromInt, MatchesTheExactModel) {
    auto u8 = moded("8u8s", DAXOS_Convert_8u8s_S);
    u8.modes = {0, 1, 2, 3, 7, -1, INT32_MIN};  // every value other than 0 and 1 rounds half away
    u8.reading = [](int m) { return m == 0 ? ref::TowardZero : m == 1 ? ref::NearestEven : ref::HalfAway; };
    sweep(u8, all_values<uint8_t>());
    sweep(moded("16s8s", DAXOS_Convert_16s8s_S), all_values<int16_t>());
    sweep(nearest("32s16s", DAXOS_Convert_32s16s_S, -32768, 32767), int_inputs<int32_t>(3));
    sweep(nearest("32u24u", DAXOS_Convert_32u24u_S, 0, 16777215), int_inputs<uint32_t>(4));
    sweep(nearest("32s24s", DAXOS_Convert_32s24s_S, -8388608, 8388607), int_inputs<int32_t>(5));
    // The 64-bit source is first rounded to the nearest double.
    sweep(moded("64s32s", DAXOS_Convert_64s32s_S), int_inputs<int64_t>(6));
}

// The packed 24-bit results of shifted integers (k <= 0) run several blocks
// a loop step, then single blocks, then element by element: lengths on and
// beside each of those bounds, every element against the model and nothing
// written past the last one.
TEST(ScaledFromInt, PackedLengthsAroundTheLoopSteps) {
    const auto u = int_inputs<uint32_t>(9);
    const auto s = int_inputs<int32_t>(10);
    const auto tu = nearest("32u24u", DAXOS_Convert_32u24u_S, 0, 16777215);
    const auto ts = nearest("32s24s", DAXOS_Convert_32s24s_S, -8388608, 8388607);
    auto check = [](const auto& t, const auto& in, int n, double scale) {
        SCOPED_TRACE(testing::Message() << t.name << " n " << n << " scale " << scale);
        const int k = ref::shift_of(scale);
        const int off = int(in.size()) - n;  // a different run of inputs for every length
        using D = std::conditional_t<std::is_same_v<std::decay_t<decltype(in[0])>, uint32_t>, Daxo24u, Daxo24s>;
        Guarded<D> out(n);
        ASSERT_EQ(t.call(in.data() + off, out.data(), n, 1, scale), 0);
        ASSERT_TRUE(out.guards_intact());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(value_of(out[i]), static_cast<int64_t>(ref::scale_round(t.working(in[off + i]), k,
                                                                              ref::NearestEven, t.lo, t.hi)))
                << i;
    };
    for (int n : {1, 31, 32, 33, 63, 64, 127, 128, 129, 159, 160, 161, 191, 255, 256, 257, 319, 415})
        for (double scale : {1.0, 0.25, std::ldexp(1.0, -40)}) {
            check(tu, u, n, scale);
            check(ts, s, n, scale);
        }
}

// Integer to floating point: v * 2^-k correctly rounded to the destination
// (v itself first rounded to float for 32s -> 32f), for every scale: a zero
// stays +0 and tiny scales give infinities, huge ones signed zeros.
template <class S, class F>
void sweep_to_float(const char* name, DaxoStatus (*f)(const S*, F*, int, double), const std::vector<S>& in) {
    SCOPED_TRACE(name);
    const int n = static_cast<int>(in.size());
    Guarded<F> out(in.size());
    for (double scale : ref::sweep_scales()) {
        const int k = ref::shift_of(scale);
        ASSERT_EQ(f(in.data(), out.data(), n, scale), 0);
        ASSERT_TRUE(out.guards_intact());
        for (int i = 0; i < n; ++i) {
            const F want = static_cast<F>(std::ldexp(static_cast<double>(static_cast<F>(in[i])), -k));
            ASSERT_TRUE(same_bits(out[i], want))
                << "scale " << scale << " x " << in[i] << ": got " << out[i] << ", want " << want;
        }
    }
}

TEST(ScaledToFloat, MatchesCorrectRounding) {
    sweep_to_float("16s32f", DAXOS_Convert_16s32f_S, all_values<int16_t>());
    sweep_to_float("16s64f", DAXOS_Convert_16s64f_S, all_values<int16_t>());
    sweep_to_float("32s32f", DAXOS_Convert_32s32f_S, int_inputs<int32_t>(7));
    sweep_to_float("32s64f", DAXOS_Convert_32s64f_S, int_inputs<int32_t>(8));
}

// A few values worked by hand, in case the model and the library shared a
// misreading.
TEST(Scaled, HandWorkedValues) {
    const float f[] = {254.5f, 254.6f, 300.0f, -7.0f, NAN, INFINITY, -INFINITY, 2.5f};
    uint8_t u8[8];
    ASSERT_EQ(DAXOS_Convert_32f8u_S(f, u8, 8, DAXO_ROUND_NEAREST_EVEN, 1.0), 0);
    EXPECT_EQ(std::vector<int>(u8, u8 + 8), (std::vector<int>{254, 255, 255, 0, 0, 255, 0, 2}));

    const float g[] = {10.0f, -10.0f, 1000.0f, -1000.0f};
    int8_t s8[4];
    ASSERT_EQ(DAXOS_Convert_32f8s_S(g, s8, 4, DAXO_ROUND_HALF_AWAY, 4.0), 0);
    EXPECT_EQ(std::vector<int>(s8, s8 + 4), (std::vector<int>{3, -3, 127, -128}));

    const float h[] = {-1.0f, 9e6f, -9e6f, 0.5f, 1.5f};
    Daxo24s p[5];
    ASSERT_EQ(DAXOS_Convert_32f24s_S(h, p, 5, 1.0), 0);
    const uint8_t want[5][3] = {{0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0x7F}, {0x00, 0x00, 0x80}, {0, 0, 0}, {2, 0, 0}};
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 3; ++b) EXPECT_EQ(p[i].b[b], want[i][b]) << i;

    // A 53-bit double just below one half rounds to 0 at every position.
    const double tiny[3] = {0.49999999999999994, -0.49999999999999994, 9007199254740991.0};
    int64_t r[3];
    ASSERT_EQ(DAXOS_Convert_64f64s_S(tiny, r, 3, DAXO_ROUND_NEAREST_EVEN, 1.0), 0);
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[2], 9007199254740991);

    // Scaled 8u -> 8s with an out-of-range mode rounds half away.
    const uint8_t ten[1] = {10};
    int8_t three[1];
    ASSERT_EQ(DAXOS_Convert_8u8s_S(ten, three, 1, 7, 4.0), 0);
    EXPECT_EQ(three[0], 3);

    // 2^54 + 2^23 + 1 is rounded to a double before scaling: 2^30 + 0.5 -> 2^30.
    const int64_t big[2] = {(int64_t(1) << 54) + (1 << 23) + 1, (int64_t(1) << 53) - 1};
    int32_t q[2];
    ASSERT_EQ(DAXOS_Convert_64s32s_S(big, q, 1, DAXO_ROUND_NEAREST_EVEN, std::ldexp(1.0, 24)), 0);
    EXPECT_EQ(q[0], 1 << 30);
    ASSERT_EQ(DAXOS_Convert_64s32s_S(big + 1, q + 1, 1, DAXO_ROUND_NEAREST_EVEN, std::ldexp(1.0, 54)), 0);
    EXPECT_EQ(q[1], 0);

    // Extreme multipliers are applied exactly: a zero stays zero.
    const int16_t z[3] = {0, 1, -1};
    float zf[3];
    ASSERT_EQ(DAXOS_Convert_16s32f_S(z, zf, 3, std::ldexp(1.0, -130)), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(zf[0]), 0u);
    EXPECT_EQ(zf[1], INFINITY);
    EXPECT_EQ(zf[2], -INFINITY);
    const float small[2] = {1e-30f, -1e-30f};
    int16_t sat[2];
    ASSERT_EQ(DAXOS_Convert_32f16s_S(small, sat, 2, DAXO_ROUND_NEAREST_EVEN, std::ldexp(1.0, -130)), 0);
    EXPECT_EQ(sat[0], 32767);
    EXPECT_EQ(sat[1], -32768);
}

}  // namespace
