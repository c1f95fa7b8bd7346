// Thresholds, division, normalisation and bit operations of the signal
// library beside plain scalar loops doing the same job, compiled in this
// file at the build's optimisation level. Sizes: 1,024 elements (in cache)
// and 4,000,000 (memory bound). Each pair is registered as <name> and
// <name>_plain.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "daxo_signal.h"

namespace {

// For integers, the 61-bit draw g() >> 3 is converted to T, which keeps its low bits. Narrow types
// therefore get values across their whole range, and zero divisors can occur.
template <class T> std::vector<T> data(std::size_t n, uint64_t seed) {
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    for (auto& x : v) {
        if constexpr (std::is_floating_point_v<T>) x = T(std::uniform_real_distribution<double>(-100, 100)(g));
        else x = T(g() >> 3);
    }
    // The same seed always gives the same vector, which is how the lib and plain buffers match.
    return v;
}
// Draws 2n floats and copies n·sizeof(C) bytes of them into n complex values. This covers the
// whole float buffer only when C is two floats.
template <class C> std::vector<C> cdata(std::size_t n, uint64_t seed) {
    auto p = data<float>(2 * n, seed);
    std::vector<C> v(n);
    std::memcpy(v.data(), p.data(), n * sizeof(C));
    return v;
}

// Items = iterations × n. Bytes count every element read and written per item.
void finish(benchmark::State& st, std::size_t bytes_per_element) {
    st.SetItemsProcessed(int64_t(st.iterations()) * st.range(0));
    st.SetBytesProcessed(int64_t(st.iterations()) * st.range(0) * int64_t(bytes_per_element));
}

// Register lib and plain forms of one job; setup(n) returns the loop body.
void pair(const std::string& name, std::size_t bytes, std::function<std::function<void()>(int)> lib,
          std::function<std::function<void()>(int)> plain) {
    // make(n) runs once per benchmark run, outside the timed loop, so buffer setup is not timed.
    // Only body() runs inside the loop.
    auto run = [bytes](std::function<std::function<void()>(int)> make) {
        return [bytes, make](benchmark::State& st) {
            auto body = make(int(st.range(0)));
            for (auto _ : st) body();
            finish(st, bytes);
        };
    };
    // Both forms are registered with the same two sizes, so each size yields a lib/plain pair.
    benchmark::RegisterBenchmark(name.c_str(), run(lib))->Arg(1024)->Arg(4000000);
    benchmark::RegisterBenchmark((name + "_plain").c_str(), run(plain))->Arg(1024)->Arg(4000000);
}

// Shared buffers per size, so that lib and plain see the same data.
template <class S, class D> struct Buf {
    // a and b are inputs; d is the output and starts zero-filled.
    std::vector<S> a, b;
    std::vector<D> d;
    // Fixed seeds 1 and 2 give every Buf of the same n and element types identical a and b.
    // Complex Daxo32fc inputs come from cdata, and `complex` itself is unused.
    explicit Buf(int n, bool complex = false) {
        if constexpr (std::is_same_v<S, Daxo32fc>) {
            (void)complex;
            a = cdata<S>(n, 1);
            b = cdata<S>(n, 2);
        } else {
            a = data<S>(n, 1);
            b = data<S>(n, 2);
        }
        d.resize(n);
    }
};

// Every job captures its Buf through a shared_ptr, so the buffers live as long as the body closure
// that the benchmark calls.
void register_all() {
    // ---- thresholds --------------------------------------------------------------
    pair("Threshold_LT_32f", 8,
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { DAXOS_Threshold_LT_32f(s->a.data(), s->d.data(), n, 1.5f); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b; const float l = 1.5f; for (int i = 0; i < n; ++i) d[i] = a[i] < l ? l : a[i]; benchmark::DoNotOptimize(s->d.data()); }; });
    // 16 bytes per item: one complex value read and one written.
    pair("Threshold_GT_32fc", 16,
         [](int n) { auto s = std::make_shared<Buf<Daxo32fc, Daxo32fc>>(n); return [s, n] { DAXOS_Threshold_GT_32fc(s->a.data(), s->d.data(), n, 50.0f); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<Daxo32fc, Daxo32fc>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b;
             const float l = 50.0f;
             for (int i = 0; i < n; ++i) {
                 const Daxo32fc z = a[i];
                 const float m = std::sqrt(z.re * z.re + z.im * z.im);
                 // A value whose magnitude exceeds l is scaled down to magnitude l with its phase
                 // kept. For z = (60, 80), m = 100, so the result is (30, 40).
                 d[i] = m > l ? Daxo32fc{z.re * l / m, z.im * l / m} : z;
             }
             benchmark::DoNotOptimize(s->d.data()); }; });
    pair("Threshold_LTInv_32f", 8,
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { DAXOS_Threshold_LTInv_32f(s->a.data(), s->d.data(), n, 2.0f); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b;
             // Values with |x| below l map to ±1/l = ±0.5 by sign, and the rest to 1/x. For
             // example, -1 gives -0.5 and 4 gives 0.25.
             const float l = 2.0f, r = 0.5f;
             for (int i = 0; i < n; ++i) { const float x = a[i]; d[i] = std::fabs(x) < l ? (x < 0 ? -r : r) : 1.0f / x; }
             benchmark::DoNotOptimize(s->d.data()); }; });

    // ---- division ----------------------------------------------------------------------
    pair("Div_32f", 12,
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { DAXOS_Div_32f(s->a.data(), s->b.data(), s->d.data(), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b; for (int i = 0; i < n; ++i) d[i] = b[i] / a[i]; benchmark::DoNotOptimize(s->d.data()); }; });
    // As in Div_32f's plain loop, the first operand is the divisor, so d = b / a.
    pair("Div_32fc", 24,
         [](int n) { auto s = std::make_shared<Buf<Daxo32fc, Daxo32fc>>(n); return [s, n] { DAXOS_Div_32fc(s->a.data(), s->b.data(), s->d.data(), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<Daxo32fc, Daxo32fc>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b;
             for (int i = 0; i < n; ++i) {
                 const Daxo32fc x = a[i], y = b[i];
                 const float q = x.re * x.re + x.im * x.im;
                 // Computes y·conj(x) / |x|². For x = (1, 1) and y = (2, 0), q = 2 and the result
                 // is (1, -1), which is 2 / (1 + i).
                 d[i] = Daxo32fc{(x.re * y.re + x.im * y.im) / q, (x.re * y.im - x.im * y.re) / q};
             }
             benchmark::DoNotOptimize(s->d.data()); }; });
    // d is filled from a at setup and divided in place every pass. Dividing by 1 keeps the values
    // the same from pass to pass. volatile stops 1/v from being folded to a constant, so the loop
    // really multiplies by r.
    pair("DivC_32f_I", 8,
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); s->d = s->a; return [s, n] { DAXOS_DivC_32f_I(1.0f, s->d.data(), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); s->d = s->a; return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b; volatile float v = 1.0f; const float r = 1.0f / v; for (int i = 0; i < n; ++i) d[i] = d[i] * r; benchmark::DoNotOptimize(s->d.data()); }; });
    // Scale 1.0 means plain rounding with no shift.
    pair("Div_16s_S", 6,
         [](int n) { auto s = std::make_shared<Buf<int16_t, int16_t>>(n); return [s, n] { DAXOS_Div_16s_S(s->a.data(), s->b.data(), s->d.data(), n, 1.0); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<int16_t, int16_t>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b;
             for (int i = 0; i < n; ++i) {
                 const int16_t x = a[i], y = b[i];
                 // A zero divisor saturates toward the dividend's sign, and 0 / 0 gives 0.
                 if (x == 0) { d[i] = y > 0 ? 32767 : y < 0 ? -32768 : 0; continue; }
                 // For y = 7 and x = 2, 3.5 rounds to 4; y = 5, x = 2 gives 2.5 → 2, since
                 // nearbyint is nearest-even by default. For -32768 / -1 = 32768 the clamp gives
                 // 32767.
                 const double q = std::nearbyint(double(y) / double(x));
                 d[i] = int16_t(q > 32767 ? 32767 : q < -32768 ? -32768 : q);
             }
             benchmark::DoNotOptimize(s->d.data()); }; });
    // Divides the constant 7 by each element of a.
    pair("DivCRev_32f", 8,
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { DAXOS_DivCRev_32f(s->a.data(), 7.0f, s->d.data(), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b; for (int i = 0; i < n; ++i) d[i] = 7.0f / a[i]; benchmark::DoNotOptimize(s->d.data()); }; });

    // ---- scaled integer and double complex division (the plain loops: the rule written
    // directly, zero divisors by a select) --------------------------------------------------------
    pair("Div_8u_S", 3,
         [](int n) { auto s = std::make_shared<Buf<uint8_t, uint8_t>>(n); return [s, n] { DAXOS_Div_8u_S(s->a.data(), s->b.data(), s->d.data(), n, 1.0); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<uint8_t, uint8_t>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data();
             // The quotient is computed even when a is zero, and the select then discards it. With
             // a ≥ 1, b / a ≤ 255, and 5 / 2 rounds to 2.
             for (int i = 0; i < n; ++i) { const float q = std::nearbyint(float(b[i]) / float(a[i])); d[i] = a[i] == 0 ? (b[i] ? 255 : 0) : uint8_t(q > 255.0f ? 255.0f : q); }
             benchmark::DoNotOptimize(s->d.data()); }; });
    // 12 bytes per item: two 4-byte reads and one 4-byte write.
    pair("Div_32s_S", 12,
         [](int n) { auto s = std::make_shared<Buf<int32_t, int32_t>>(n); return [s, n] { DAXOS_Div_32s_S(s->a.data(), s->b.data(), s->d.data(), n, 1.0); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<int32_t, int32_t>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data();
             // Both int32 operands are exact in double. INT32_MIN / -1 = 2^31 reaches the clamp
             // and becomes INT32_MAX.
             for (int i = 0; i < n; ++i) {
                 const double q = std::nearbyint(double(b[i]) / double(a[i]));
                 d[i] = a[i] == 0 ? (b[i] > 0 ? INT32_MAX : b[i] < 0 ? INT32_MIN : 0) : int32_t(q > 2147483647.0 ? 2147483647.0 : q < -2147483648.0 ? -2147483648.0 : q);
             }
             benchmark::DoNotOptimize(s->d.data()); }; });
    // The Buf holds 2n int16, i.e. n interleaved complex values. 12 bytes per item is three 4-byte
    // complex values.
    pair("Div_16sc_S", 12,
         [](int n) { auto s = std::make_shared<Buf<int16_t, int16_t>>(2 * n); return [s, n] { DAXOS_Div_16sc_S(reinterpret_cast<const Daxo16sc*>(s->a.data()), reinterpret_cast<const Daxo16sc*>(s->b.data()), reinterpret_cast<Daxo16sc*>(s->d.data()), n, 1.0); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<int16_t, int16_t>>(2 * n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data();
             // Rounds first, then clamps to int16, so values like 32767.6 saturate instead of
             // wrapping.
             auto sat = [](double v) { v = std::nearbyint(v); return int16_t(v > 32767.0 ? 32767.0 : v < -32768.0 ? -32768.0 : v); };
             for (int i = 0; i < n; ++i) {
                 // g = |a|², and the result is b·conj(a) / g. A zero divisor sets both parts to 0.
                 const double ar = a[2 * i], ai = a[2 * i + 1], br = b[2 * i], bi = b[2 * i + 1], g = ar * ar + ai * ai;
                 d[2 * i] = g == 0 ? 0 : sat((ar * br + ai * bi) / g);
                 d[2 * i + 1] = g == 0 ? 0 : sat((ar * bi - ai * br) / g);
             }
             benchmark::DoNotOptimize(s->d.data()); }; });
    // 48 bytes per item: three 16-byte double complex values.
    pair("Div_64fc", 48,
         [](int n) { auto s = std::make_shared<Buf<double, double>>(2 * n); return [s, n] { DAXOS_Div_64fc(reinterpret_cast<const Daxo64fc*>(s->a.data()), reinterpret_cast<const Daxo64fc*>(s->b.data()), reinterpret_cast<Daxo64fc*>(s->d.data()), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<double, double>>(2 * n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data();
             for (int i = 0; i < n; ++i) {
                 // Takes the reciprocal of |a|² once and multiplies both parts by it, instead of
                 // dividing twice.
                 const double ar = a[2 * i], ai = a[2 * i + 1], br = b[2 * i], bi = b[2 * i + 1], r = 1.0 / (ar * ar + ai * ai);
                 d[2 * i] = (ar * br + ai * bi) * r;
                 d[2 * i + 1] = (ar * bi - ai * br) * r;
             }
             benchmark::DoNotOptimize(s->d.data()); }; });
    // volatile keeps the compiler from treating the divisor as a compile-time constant in the
    // plain loop.
    pair("DivC_16u_S", 4,
         [](int n) { auto s = std::make_shared<Buf<uint16_t, uint16_t>>(n); return [s, n] { DAXOS_DivC_16u_S(s->a.data(), 7, s->d.data(), n, 1.0); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<uint16_t, uint16_t>>(n); return [s, n] { const auto* a = s->a.data(); auto* d = s->d.data(); volatile double v = 7.0; const double c = v;
             // For example, 10 / 7 ≈ 1.43 → 1. The largest quotient, 65535 / 7 ≈ 9362, fits in
             // uint16 without a clamp.
             for (int i = 0; i < n; ++i) d[i] = uint16_t(std::nearbyint(double(a[i]) / c));
             benchmark::DoNotOptimize(s->d.data()); }; });
    pair("DivCRev_16u", 4,
         [](int n) { auto s = std::make_shared<Buf<uint16_t, uint16_t>>(n); return [s, n] { DAXOS_DivCRev_16u(s->a.data(), 40000, s->d.data(), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<uint16_t, uint16_t>>(n); return [s, n] { const auto* a = s->a.data(); auto* d = s->d.data();
             // A zero element gives 40000 / 0 = inf, which the clamp turns into 65535. a = 3 gives
             // 13333.33 → 13333.
             for (int i = 0; i < n; ++i) { const float q = std::nearbyint(40000.0f / float(a[i])); d[i] = uint16_t(q > 65535.0f ? 65535.0f : q); }
             benchmark::DoNotOptimize(s->d.data()); }; });
    pair("Threshold_LTInv_32fc", 16,
         [](int n) { auto s = std::make_shared<Buf<Daxo32fc, Daxo32fc>>(n); return [s, n] { DAXOS_Threshold_LTInv_32fc(s->a.data(), s->d.data(), n, 1.0f); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<Daxo32fc, Daxo32fc>>(n); return [s, n] { const auto* a = s->a.data(); auto* d = s->d.data();
             for (int i = 0; i < n; ++i) {
                 // Computed in double. Below magnitude 1 the result is conj(z) / |z|, which has
                 // unit magnitude. Otherwise it is 1 / z = conj(z) / |z|². For z = (0.3, 0.4), m =
                 // 0.5, giving (0.6, -0.8). For z = (3, 4), g = 25, giving (0.12, -0.16).
                 const double re = a[i].re, im = a[i].im, g = re * re + im * im, m = std::sqrt(g);
                 if (m < 1.0) d[i] = Daxo32fc{float(re / m), float(-im / m)};
                 else d[i] = Daxo32fc{float(re / g), float(-im / g)};
             }
             benchmark::DoNotOptimize(s->d.data()); }; });
    // Arguments 100 and 3 make each result (a − 100) / 3, rounded and saturated to int16.
    pair("Normalize_16s_S", 4,
         [](int n) { auto s = std::make_shared<Buf<int16_t, int16_t>>(n); return [s, n] { DAXOS_Normalize_16s_S(s->a.data(), s->d.data(), n, 100, 3, 1.0); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<int16_t, int16_t>>(n); return [s, n] { const auto* a = s->a.data(); auto* d = s->d.data(); const float r = 1.0f / 3.0f, c = -(100.0f / 3.0f);
             // fma(a, 1/3, −100/3) computes (a − 100) / 3 with a single rounding of the
             // multiply-add. For a = 400 the result is 100.
             for (int i = 0; i < n; ++i) { const float v = std::nearbyint(std::fma(float(a[i]), r, c)); d[i] = int16_t(v > 32767.0f ? 32767.0f : v < -32768.0f ? -32768.0f : v); }
             benchmark::DoNotOptimize(s->d.data()); }; });

    // ---- normalisation ------------------------------------------------------------------------
    pair("Normalize_32f", 8,
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { DAXOS_Normalize_32f(s->a.data(), s->d.data(), n, 0.5f, 3.0f); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<float, float>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b; const float r = 1.0f / 3.0f; for (int i = 0; i < n; ++i) d[i] = (a[i] - 0.5f) * r; benchmark::DoNotOptimize(s->d.data()); }; });

    // ---- bit operations ---------------------------------------------------------------------------
    pair("And_8u", 3,
         [](int n) { auto s = std::make_shared<Buf<uint8_t, uint8_t>>(n); return [s, n] { DAXOS_And_8u(s->a.data(), s->b.data(), s->d.data(), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<uint8_t, uint8_t>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b; for (int i = 0; i < n; ++i) d[i] = uint8_t(a[i] & b[i]); benchmark::DoNotOptimize(s->d.data()); }; });
    // The shift count is read through volatile so it is not a constant. >> on the promoted int
    // floors negatives, so -9 >> 3 = -2.
    pair("RShiftC_16s", 4,
         [](int n) { auto s = std::make_shared<Buf<int16_t, int16_t>>(n); return [s, n] { DAXOS_RShiftC_16s(s->a.data(), 3, s->d.data(), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<int16_t, int16_t>>(n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b; volatile int c = 3; const int k = c; for (int i = 0; i < n; ++i) d[i] = int16_t(a[i] >> k); benchmark::DoNotOptimize(s->d.data()); }; });
    // The Buf holds 3n bytes, i.e. n 24-bit elements. 6 bytes per item is 3 read plus 3 written.
    pair("SwapBytes_24u", 6,
         [](int n) { auto s = std::make_shared<Buf<uint8_t, uint8_t>>(3 * n); return [s, n] { DAXOS_SwapBytes_24u(reinterpret_cast<const Daxo24u*>(s->a.data()), reinterpret_cast<Daxo24u*>(s->d.data()), n); benchmark::DoNotOptimize(s->d.data()); }; },
         [](int n) { auto s = std::make_shared<Buf<uint8_t, uint8_t>>(3 * n); return [s, n] { const auto* a = s->a.data(); const auto* b = s->b.data(); auto* d = s->d.data(); (void)a; (void)b;
             // Reverses the byte order within each 3-byte element: the outer bytes swap places and
             // the middle byte stays put.
             for (int i = 0; i < n; ++i) { d[3 * i] = a[3 * i + 2]; d[3 * i + 1] = a[3 * i + 1]; d[3 * i + 2] = a[3 * i]; }
             benchmark::DoNotOptimize(s->d.data()); }; });
}

} // namespace

// register_all runs first so the dynamically registered benchmarks exist when the run filters and
// executes them.
int main(int argc, char** argv) {
    register_all();
    benchmark::Initialize(&argc, argv);
    // Flags left after Initialize are reported as unrecognised, and the program exits with 1
    // without running anything.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Shutdown releases the library's state after the benchmarks have run.
    benchmark::Shutdown();
    return 0;
}
