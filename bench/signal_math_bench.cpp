// Element-wise math of the signal library (roots, exponentials, logarithms,
// trigonometry, powers, polar form, power spectra) beside plain scalar loops
// doing the same job with the C library, compiled in this file at the
// build's optimisation level. Sizes: 1,024 elements and 4,000,000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_pair.h"
#include "daxo_signal.h"

namespace {

// Fills n values from a 64-bit Mersenne Twister with a fixed seed. The default range [0.01, 10)
// keeps inputs positive for the logarithms, roots and fractional powers; pairs that need signed
// inputs pass their own bounds. Complex types draw both parts from [lo, hi); integer types draw
// from the closed range [lo, hi] after lo and hi are cut to int64, so the 1 to 2000000000 of
// Ln_32s_S never yields 0.
template <class T> std::vector<T> data(std::size_t n, uint64_t seed, double lo = 0.01, double hi = 10) {
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    for (auto& x : v) {
        // The complex structs are tested first, since is_floating_point_v is false for them; any T
        // left after the floating check is taken as an integer scalar.
        if constexpr (std::is_same_v<T, Daxo32fc> || std::is_same_v<T, Daxo64fc>) {
            using P = decltype(x.re);
            // A braced list evaluates its elements left to right, so the real part always takes
            // the first draw and the data match from compiler to compiler.
            x = {P(std::uniform_real_distribution<double>(lo, hi)(g)), P(std::uniform_real_distribution<double>(lo, hi)(g))};
        } else if constexpr (std::is_same_v<T, Daxo16sc> || std::is_same_v<T, Daxo32sc>) {
            using P = decltype(x.re);
            // The bounds each pair passes fit the component type, -32768 to 32767 for 16-bit parts
            // and ±2e9 for 32-bit parts (under 2147483647), so the conversion to P never wraps.
            x = {P(std::uniform_int_distribution<int64_t>(int64_t(lo), int64_t(hi))(g)), P(std::uniform_int_distribution<int64_t>(int64_t(lo), int64_t(hi))(g))};
        } else if constexpr (std::is_floating_point_v<T>) {
            x = T(std::uniform_real_distribution<double>(lo, hi)(g));
        } else {
            x = T(std::uniform_int_distribution<int64_t>(int64_t(lo), int64_t(hi))(g));
        }
    }
    // The same seed and bounds always yield the same vector, so the library and plain runs of a
    // pair work on identical data.
    return v;
}

// Each pair gives the benchmark name, setup of inputs and outputs from n, the library call, then
// the plain body for element i. Where the library takes a scale, the plain body applies it itself:
// Ln_32s_S passes 0x1p-16 and multiplies ln by 65536, so ln(2e9) ≈ 21.416 gives about 1,403,500;
// PowerSpectr_16s_S shifts right by 17, so the largest sum, 2 · 32768² = 2^31, becomes 16384 and
// fits int16.
DAXO_BENCH_PAIR(Sqrt_32fc, auto a = data<Daxo32fc>(n, 1, -10, 10); std::vector<Daxo32fc> d(n),
                DAXOS_Sqrt_32fc(a.data(), d.data(), n),
                { const auto r = std::sqrt(std::complex<float>(a[i].re, a[i].im)); d[i] = {r.real(), r.imag()}; })
DAXO_BENCH_PAIR(Sqrt_64fc, auto a = data<Daxo64fc>(n, 18, -10, 10); std::vector<Daxo64fc> d(n),
                DAXOS_Sqrt_64fc(a.data(), d.data(), n),
                { const auto r = std::sqrt(std::complex<double>(a[i].re, a[i].im)); d[i] = {r.real(), r.imag()}; })
DAXO_BENCH_PAIR(Cubrt_32f, auto a = data<float>(n, 2, -1e6, 1e6); std::vector<float> d(n),
                DAXOS_Cubrt_32f(a.data(), d.data(), n), d[i] = std::cbrt(a[i]))
DAXO_BENCH_PAIR(Exp_16s_S, auto a = data<int16_t>(n, 3, -8, 8); std::vector<int16_t> d(n),
                DAXOS_Exp_16s_S(a.data(), d.data(), n, 1.0),
                { const float v = std::exp(float(a[i])); d[i] = int16_t(v >= 32767.f ? 32767 : std::nearbyint(v)); })
DAXO_BENCH_PAIR(Ln_32s_S, auto a = data<int32_t>(n, 4, 1, 2000000000); std::vector<int32_t> d(n),
                DAXOS_Ln_32s_S(a.data(), d.data(), n, 0x1p-16),
                d[i] = int32_t(std::nearbyint(std::log(double(a[i])) * 65536.0)))
DAXO_BENCH_PAIR(Log10_32f, auto a = data<float>(n, 5); std::vector<float> d(n),
                DAXOS_Log10_32f(a.data(), d.data(), n), d[i] = std::log10(a[i]))
DAXO_BENCH_PAIR(Log10_32fc, auto a = data<Daxo32fc>(n, 17, -10, 10); std::vector<Daxo32fc> d(n),
                DAXOS_Log10_32fc(a.data(), d.data(), n),
                { const auto r = std::log10(std::complex<float>(a[i].re, a[i].im)); d[i] = {r.real(), r.imag()}; })
DAXO_BENCH_PAIR(Sin_32fc, auto a = data<Daxo32fc>(n, 6, -3, 3); std::vector<Daxo32fc> d(n),
                DAXOS_Sin_32fc(a.data(), d.data(), n),
                { const auto r = std::sin(std::complex<double>(a[i].re, a[i].im)); d[i] = {float(r.real()), float(r.imag())}; })
DAXO_BENCH_PAIR(Sin_64f, auto a = data<double>(n, 7, -10, 10); std::vector<double> d(n),
                DAXOS_Sin_64f(a.data(), d.data(), n), d[i] = std::sin(a[i]))
DAXO_BENCH_PAIR(Powx_32f_A24_integral, auto a = data<float>(n, 8); std::vector<float> d(n),
                DAXOS_Powx_32f_A24(a.data(), d.data(), n, 3.0f), d[i] = float(std::pow(double(a[i]), 3.0)))
DAXO_BENCH_PAIR(Powx_32f_A24_fractional, auto a = data<float>(n, 9); std::vector<float> d(n),
                DAXOS_Powx_32f_A24(a.data(), d.data(), n, 1.7f), d[i] = std::pow(a[i], 1.7f))
DAXO_BENCH_PAIR(Magnitude_32fc, auto a = data<Daxo32fc>(n, 10, -10, 10); std::vector<float> d(n),
                DAXOS_Magnitude_32fc(a.data(), d.data(), n), d[i] = std::hypot(a[i].re, a[i].im))
DAXO_BENCH_PAIR(Phase_32fc, auto a = data<Daxo32fc>(n, 11, -10, 10); std::vector<float> d(n),
                DAXOS_Phase_32fc(a.data(), d.data(), n), d[i] = std::atan2(a[i].im, a[i].re))
DAXO_BENCH_PAIR(PolarToCart_32fc, auto m = data<float>(n, 12); auto p = data<float>(n, 13, -3, 3); std::vector<Daxo32fc> d(n),
                DAXOS_PolarToCart_32fc(m.data(), p.data(), d.data(), n),
                d[i] = Daxo32fc{m[i] * std::cos(p[i]), m[i] * std::sin(p[i])})
DAXO_BENCH_PAIR(PowerSpectr_32fc, auto a = data<Daxo32fc>(n, 14, -10, 10); std::vector<float> d(n),
                DAXOS_PowerSpectr_32fc(a.data(), d.data(), n), d[i] = a[i].re * a[i].re + a[i].im * a[i].im)
DAXO_BENCH_PAIR(PowerSpectr_16s_S, auto re = data<int16_t>(n, 15, -32768, 32767); auto im = data<int16_t>(n, 16, -32768, 32767); std::vector<int16_t> d(n),
                DAXOS_PowerSpectr_16s_S(re.data(), im.data(), d.data(), n, 0x1p17),
                d[i] = int16_t((int64_t(re[i]) * re[i] + int64_t(im[i]) * im[i]) >> 17))

DAXO_BENCH_PAIR(Magnitude_32f, auto re = data<float>(n, 20, -10, 10); auto im = data<float>(n, 21, -10, 10); std::vector<float> d(n),
                DAXOS_Magnitude_32f(re.data(), im.data(), d.data(), n), d[i] = std::sqrt(std::fma(re[i], re[i], im[i] * im[i])))
DAXO_BENCH_PAIR(Magnitude_64fc, auto a = data<Daxo64fc>(n, 22, -10, 10); std::vector<double> d(n),
                DAXOS_Magnitude_64fc(a.data(), d.data(), n), d[i] = std::hypot(a[i].re, a[i].im))
DAXO_BENCH_PAIR(Magnitude_16s_S, auto re = data<int16_t>(n, 23, -32768, 32767); auto im = data<int16_t>(n, 24, -32768, 32767); std::vector<int16_t> d(n),
                DAXOS_Magnitude_16s_S(re.data(), im.data(), d.data(), n, 2.0),
                { const float v = std::sqrt(float(int64_t(re[i]) * re[i] + int64_t(im[i]) * im[i])) * 0.5f; d[i] = int16_t(v >= 32767.f ? 32767 : std::nearbyint(v)); })
DAXO_BENCH_PAIR(Magnitude_16sc_S, auto a = data<Daxo16sc>(n, 25, -32768, 32767); std::vector<int16_t> d(n),
                DAXOS_Magnitude_16sc_S(a.data(), d.data(), n, 2.0),
                { const double v = std::sqrt(double(int64_t(a[i].re) * a[i].re + int64_t(a[i].im) * a[i].im)) * 0.5; d[i] = int16_t(v >= 32767 ? 32767 : std::nearbyint(v)); })
DAXO_BENCH_PAIR(Magnitude_32sc_S, auto a = data<Daxo32sc>(n, 26, -2e9, 2e9); std::vector<int32_t> d(n),
                DAXOS_Magnitude_32sc_S(a.data(), d.data(), n, 2.0),
                { const double re = a[i].re, im = a[i].im, v = std::sqrt(std::fma(im, im, re * re)) * 0.5; d[i] = int32_t(v >= 2147483647.0 ? 2147483647.0 : std::nearbyint(v)); })
DAXO_BENCH_PAIR(PowerSpectr_16s32f, auto re = data<int16_t>(n, 27, -32768, 32767); auto im = data<int16_t>(n, 28, -32768, 32767); std::vector<float> d(n),
                DAXOS_PowerSpectr_16s32f(re.data(), im.data(), d.data(), n), d[i] = float(int64_t(re[i]) * re[i] + int64_t(im[i]) * im[i]))
DAXO_BENCH_PAIR(PowerSpectr_16sc32f, auto a = data<Daxo16sc>(n, 29, -32768, 32767); std::vector<float> d(n),
                DAXOS_PowerSpectr_16sc32f(a.data(), d.data(), n), d[i] = float(int64_t(a[i].re) * a[i].re + int64_t(a[i].im) * a[i].im))
DAXO_BENCH_PAIR(PowerSpectr_64fc, auto a = data<Daxo64fc>(n, 30, -10, 10); std::vector<double> d(n),
                DAXOS_PowerSpectr_64fc(a.data(), d.data(), n), d[i] = a[i].re * a[i].re + a[i].im * a[i].im)

#undef DAXO_BENCH_PAIR

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1024)->Arg(4000000); }

// Registers the library and plain benchmark of each pair with 1,024 and 4,000,000 elements; the
// macro is undefined after the list, as DAXO_BENCH_PAIR is after the pairs.
#define DAXO_REGISTER(name) BENCHMARK(BM_##name)->Apply(sizes); BENCHMARK(BM_##name##_plain)->Apply(sizes);
DAXO_REGISTER(Sqrt_32fc)
DAXO_REGISTER(Sqrt_64fc)
DAXO_REGISTER(Cubrt_32f)
DAXO_REGISTER(Exp_16s_S)
DAXO_REGISTER(Ln_32s_S)
DAXO_REGISTER(Log10_32f)
DAXO_REGISTER(Log10_32fc)
DAXO_REGISTER(Sin_32fc)
DAXO_REGISTER(Sin_64f)
DAXO_REGISTER(Powx_32f_A24_integral)
DAXO_REGISTER(Powx_32f_A24_fractional)
DAXO_REGISTER(Magnitude_32fc)
DAXO_REGISTER(Phase_32fc)
DAXO_REGISTER(PolarToCart_32fc)
DAXO_REGISTER(PowerSpectr_32fc)
DAXO_REGISTER(PowerSpectr_16s_S)
DAXO_REGISTER(Magnitude_32f)
DAXO_REGISTER(Magnitude_64fc)
DAXO_REGISTER(Magnitude_16s_S)
DAXO_REGISTER(Magnitude_16sc_S)
DAXO_REGISTER(Magnitude_32sc_S)
DAXO_REGISTER(PowerSpectr_16s32f)
DAXO_REGISTER(PowerSpectr_16sc32f)
DAXO_REGISTER(PowerSpectr_64fc)
#undef DAXO_REGISTER

}  // namespace

// Supplies main, which parses the benchmark library's flags and runs every registered benchmark,
// library and plain alike.
BENCHMARK_MAIN();
