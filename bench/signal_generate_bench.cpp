// Test-signal generators and window functions of the signal library beside
// plain scalar loops evaluating the ideal formula per element with the C
// library (cos, sin, a Bessel series for Kaiser), compiled in this file at the
// build's optimisation level. Sizes: 1,024 elements and 1,000,000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_pair.h"
#include "daxo_signal.h"

namespace {

// Two pi in double, turning the normalised frequency 0.0123 cycles per sample of the generator
// pairs into radians per sample in their plain formulas.
constexpr double kTwoPi = 6.283185307179586;

// Draws n values uniformly from [-100, 100) with a 64-bit Mersenne Twister; the fixed seed gives
// the library call and the plain loop of a window pair the same input on every run, and all the
// windows use seed 7.
template <class T> std::vector<T> data(std::size_t n, uint64_t seed) {
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    for (auto& x : v) x = T(std::uniform_real_distribution<double>(-100, 100)(g));
    return v;
}

// I0 by its series, to a fixed relative precision.
double bessel_i0(double x) {
    // The series sums (x/2)^(2j) / (j!)^2, each term got from the last by multiplying by q / j^2;
    // for x = 8 the terms run 1, 16, 64, 113.8, 113.8, 72.8, ... and the sum settles near 427.56.
    const double q = x * x / 4;
    double s = 1, t = 1;
    // Stops once the newest term is under 1e-17 of the running sum, finer than a double can hold,
    // or after 499 terms; for x = 0 the first term becomes 0 and the result is exactly 1.
    for (int j = 1; j < 500 && t > 1e-17 * s; ++j) {
        t *= q / (double(j) * j);
        s += t;
    }
    return s;
}

// A triangle of period 2π with its peak 1 at phase 0 and its trough -1 at π + asym: it falls over
// h1 = π + asym radians and climbs back over h2 = π − asym, so with asym = 0.5 it crosses zero at
// t ≈ 1.82 and both branches give -1 at t = h1.
double triangle(double t, double asym) {
    const double h1 = M_PI + asym, h2 = M_PI - asym;
    // fmod keeps the sign of t; the plain loops pass only phases from 0.5 upward (plus 1.9 for the
    // 16sc imaginary part), so t lands in [0, 2π).
    t = std::fmod(t, kTwoPi);
    return t < h1 ? 1 - 2 * t / h1 : 1 + 2 * (t - kTwoPi) / h2;
}

// ---- generators --------------------------------------------------------------
DAXO_BENCH_PAIR(Tone_32f, std::vector<float> d(n); float ph = 0.5f; (void)ph,
                DAXOS_Tone_32f(d.data(), n, 3.0f, 0.0123f, &ph),
                d[i] = float(3.0 * std::cos(0.5 + kTwoPi * double(0.0123f) * i)))
DAXO_BENCH_PAIR(Triangle_32f, std::vector<float> d(n); float ph = 0.5f; (void)ph,
                DAXOS_Triangle_32f(d.data(), n, 3.0f, 0.0123f, 0.5f, &ph),
                d[i] = float(3.0 * triangle(0.5 + kTwoPi * double(0.0123f) * i, 0.5)))
DAXO_BENCH_PAIR(Triangle_16sc, std::vector<Daxo16sc> d(n); float ph = 0.5f; (void)ph,
                DAXOS_Triangle_16sc(d.data(), n, 3000, 0.0123f, 0.5f, &ph),
                { const double t = 0.5 + kTwoPi * double(0.0123f) * i; d[i] = {int16_t(3000.0 * triangle(t, 0.5)), int16_t(3000.0 * triangle(t + 1.9, 0.5))}; })
DAXO_BENCH_PAIR(Jaehne_32f, std::vector<float> d(n),
                DAXOS_VectorJaehne_32f(d.data(), n, 3.0f),
                d[i] = float(3.0 * std::sin(M_PI * double(i) * i / (2.0 * n))))
DAXO_BENCH_PAIR(Slope_16s, std::vector<int16_t> d(n),
                DAXOS_VectorSlope_16s(d.data(), n, -1000.0f, 0.37f),
                { const double v = std::nearbyint(-1000.0 + 0.37 * i); d[i] = int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v); })

// ---- windows -----------------------------------------------------------------
#define WINDOW_PAIR(name, T, call, weight)                                                        \
    DAXO_BENCH_PAIR(name, auto s = data<T>(n, 7); std::vector<T> d(n); const double th = kTwoPi / (n - 1); (void)th, \
                    call, { d[i] = T(s[i] * (weight)); })

WINDOW_PAIR(Hann_32f, float, DAXOS_WinHann_32f(s.data(), d.data(), n), 0.5 - 0.5 * std::cos(th * i))
WINDOW_PAIR(Hann_64f, double, DAXOS_WinHann_64f(s.data(), d.data(), n), 0.5 - 0.5 * std::cos(th * i))
WINDOW_PAIR(Hamming_32f, float, DAXOS_WinHamming_32f(s.data(), d.data(), n), 0.54 - 0.46 * std::cos(th * i))
WINDOW_PAIR(Hamming_64f, double, DAXOS_WinHamming_64f(s.data(), d.data(), n), 0.54 - 0.46 * std::cos(th * i))
WINDOW_PAIR(Blackman_32f, float, DAXOS_WinBlackman_32f(s.data(), d.data(), n, -0.16f),
            0.42 - 0.5 * std::cos(th * i) + 0.08 * std::cos(2 * th * i))
WINDOW_PAIR(Blackman_64f, double, DAXOS_WinBlackman_64f(s.data(), d.data(), n, -0.16),
            0.42 - 0.5 * std::cos(th * i) + 0.08 * std::cos(2 * th * i))
// Kaiser at beta = 8 (alpha = 16 / (N - 1)).
WINDOW_PAIR(Kaiser_32f, float, DAXOS_WinKaiser_32f(s.data(), d.data(), n, float(16.0 / (n - 1))),
            bessel_i0(16.0 / (n - 1) * std::sqrt(double(i) * (n - 1 - i))) / bessel_i0(8.0))
WINDOW_PAIR(Kaiser_64f, double, DAXOS_WinKaiser_64f(s.data(), d.data(), n, 16.0 / (n - 1)),
            bessel_i0(16.0 / (n - 1) * std::sqrt(double(i) * (n - 1 - i))) / bessel_i0(8.0))

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1024)->Arg(1000000); }

// Registers the library benchmark and its plain counterpart for each name with both sizes, so the
// two show up side by side in one run.
#define DAXO_REGISTER(name) BENCHMARK(BM_##name)->Apply(sizes); BENCHMARK(BM_##name##_plain)->Apply(sizes);
DAXO_REGISTER(Tone_32f)
DAXO_REGISTER(Triangle_32f)
DAXO_REGISTER(Triangle_16sc)
DAXO_REGISTER(Jaehne_32f)
DAXO_REGISTER(Slope_16s)
DAXO_REGISTER(Hann_32f)
DAXO_REGISTER(Hann_64f)
DAXO_REGISTER(Hamming_32f)
DAXO_REGISTER(Hamming_64f)
DAXO_REGISTER(Blackman_32f)
DAXO_REGISTER(Blackman_64f)
DAXO_REGISTER(Kaiser_32f)
DAXO_REGISTER(Kaiser_64f)

}  // namespace

// Supplies main, which reads the benchmark library's command-line flags and runs every benchmark
// registered above.
BENCHMARK_MAIN();
