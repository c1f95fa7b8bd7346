// Arithmetic family of the signal library beside plain scalar loops doing
// the same job, compiled in this file at the build's optimisation level.
// Sizes: 1,024 elements (in cache) and 4,000,000 (memory bound).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "daxo_signal.h"

namespace {

// The generator is seeded from `seed`, so the library form and the plain form of a job get
// identical inputs.
template <class T> std::vector<T> data(std::size_t n, uint64_t seed) {
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    for (auto& x : v) {
        // Floats are uniform in [-100, 100). Integers are the top bits of a signed 64-bit draw,
        // shifted arithmetically, with s = 14, 30 or 48 significant bits for 16-, 32- or 64-bit T.
        // That gives int16 in [-8192, 8191], int32 in [-2^29, 2^29) and int64 in [-2^47, 2^47). A
        // sum of two such values always fits its type.
        if constexpr (std::is_floating_point_v<T>) x = T(std::uniform_real_distribution<double>(-100, 100)(g));
        else x = T(int64_t(g()) >> (64 - (sizeof(T) == 8 ? 48 : 8 * sizeof(T) - 2))); // headroom: mostly unsaturated
    }
    return v;
}

// Items = iterations × n. Bytes add up every array element read and written per item. For example,
// 12 for Add_32f is two 4-byte loads plus one 4-byte store.
void set_bytes(benchmark::State& st, std::size_t bytes_per_element) {
    st.SetItemsProcessed(int64_t(st.iterations()) * st.range(0));
    st.SetBytesProcessed(int64_t(st.iterations()) * st.range(0) * int64_t(bytes_per_element));
}

// ---- Add_32f ------------------------------------------------------------------
void BM_Add_32f(benchmark::State& st) {
    const int n = int(st.range(0));
    // Seeds 1 and 2 are shared with the plain variant, so both loops add the same data.
    auto a = data<float>(n, 1), b = data<float>(n, 2), d = std::vector<float>(n);
    for (auto _ : st) {
        DAXOS_Add_32f(a.data(), b.data(), d.data(), n);
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 12);
}
void BM_Add_32f_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(n, 1), b = data<float>(n, 2), d = std::vector<float>(n);
    for (auto _ : st) {
        for (int i = 0; i < n; ++i) d[i] = a[i] + b[i];
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 12);
}

// ---- Add_16s_S, scale 4 (k = 2) --------------------------------------------------
void BM_Add_16s_S(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<int16_t>(n, 3), b = data<int16_t>(n, 4), d = std::vector<int16_t>(n);
    for (auto _ : st) {
        // The scale 4.0 is passed as a double. The plain loop below turns it into the power-of-two
        // divisor it applies.
        DAXOS_Add_16s_S(a.data(), b.data(), d.data(), n, 4.0);
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 6);
}
void BM_Add_16s_S_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<int16_t>(n, 3), b = data<int16_t>(n, 4), d = std::vector<int16_t>(n);
    // mul = 2^-floor(log2 scale) = 2^-2 = 0.25 for scale 4. A scale of 5 would also give
    // floor(log2 5) = 2, so only the exponent of the scale matters.
    const double mul = std::pow(2.0, -std::floor(std::log2(4.0)));
    for (auto _ : st) {
        for (int i = 0; i < n; ++i) {
            // The sum of two int16 values is exact in double. nearbyint uses the current rounding
            // mode, which by default is nearest-even: a sum of 6 gives 1.5 → 2, and a sum of 10
            // gives 2.5 → 2, before the clamp to int16.
            const double x = std::nearbyint((double(a[i]) + double(b[i])) * mul);
            d[i] = int16_t(x > 32767 ? 32767 : x < -32768 ? -32768 : x);
        }
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 6);
}

// ---- Mul_32fc -------------------------------------------------------------------
void BM_Mul_32fc(benchmark::State& st) {
    const int n = int(st.range(0));
    // 2n floats are viewed as n Daxo32fc values. The plain loop reads the same buffer as
    // consecutive (re, im) float pairs.
    auto a = data<float>(2 * n, 5), b = data<float>(2 * n, 6), d = std::vector<float>(2 * n);
    auto* pa = reinterpret_cast<const Daxo32fc*>(a.data());
    auto* pb = reinterpret_cast<const Daxo32fc*>(b.data());
    auto* pd = reinterpret_cast<Daxo32fc*>(d.data());
    for (auto _ : st) {
        DAXOS_Mul_32fc(pa, pb, pd, n);
        benchmark::DoNotOptimize(d.data());
    }
    // 24 bytes per item: two complex inputs and one complex output of 8 bytes each.
    set_bytes(st, 24);
}
void BM_Mul_32fc_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(2 * n, 5), b = data<float>(2 * n, 6), d = std::vector<float>(2 * n);
    for (auto _ : st) {
        for (int i = 0; i < n; ++i) {
            const float ar = a[2 * i], ai = a[2 * i + 1], br = b[2 * i], bi = b[2 * i + 1];
            d[2 * i] = ar * br - ai * bi;
            d[2 * i + 1] = ar * bi + ai * br;
        }
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 24);
}

// ---- MulC_64s_IS, scale 2 (k = 1) -------------------------------------------------
void BM_MulC_64s_IS(benchmark::State& st) {
    const int n = int(st.range(0));
    auto src = data<int64_t>(n, 7), d = src;
    for (auto _ : st) {
        // This copy runs inside the timed loop in all three MulC_64s_IS variants, so its cost is
        // part of each measurement alike.
        std::copy(src.begin(), src.end(), d.begin()); // keep the values from growing
        // Multiplies in place by 3 with scale 2, so each value becomes 3·d / 2 with rounding and
        // saturation.
        DAXOS_MulC_64s_IS(3, d.data(), n, 2.0);
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 16);
}
void BM_MulC_64s_IS_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    auto src = data<int64_t>(n, 7), d = src;
    for (auto _ : st) {
        std::copy(src.begin(), src.end(), d.begin());
        for (int i = 0; i < n; ++i) {
            // With |d| < 2^47 the product 3·d is below 2^49, so it is exact in double. This gives
            // the same rounding as the 128-bit rule for these inputs.
            const double x = std::nearbyint(double(d[i]) * 3.0 * 0.5);
            d[i] = x >= 0x1p63 ? INT64_MAX : x <= -0x1p63 ? INT64_MIN : int64_t(x);
        }
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 16);
}

// The same rule exactly: the 128-bit product rounded half to even.
void BM_MulC_64s_IS_plain128(benchmark::State& st) {
    const int n = int(st.range(0));
    auto src = data<int64_t>(n, 7), d = src;
    for (auto _ : st) {
        std::copy(src.begin(), src.end(), d.begin());
        for (int i = 0; i < n; ++i) {
            // v is the exact product. q = v >> 1 is floor(v / 2), and r is its low bit, i.e.
            // whether a half remains.
            const __int128 v = __int128(d[i]) * 3, q = v >> 1, r = v & 1;
            // This rounds half to even: 1 is added only when exactly a half remains and q is odd.
            // For d = 1, v = 3, q = 1, r = 1, so the result is 2. For d = -1, v = -3, q = -2
            // (floor), r = 1, and q is even, so the result stays -2.
            const __int128 w = q + (r == 1 && (q & 1));
            // Clamps the rounded value to the int64 range before narrowing.
            d[i] = w > INT64_MAX ? INT64_MAX : w < INT64_MIN ? INT64_MIN : int64_t(w);
        }
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 16);
}

// ---- MulC_64f64s_IS, val -0.3 = m 2^-54 (m of 53 bits), scale 1 ------------------------
void BM_MulC_64f64s_IS(benchmark::State& st) {
    const int n = int(st.range(0));
    auto src = data<int64_t>(n, 17), d = src;
    for (auto _ : st) {
        std::copy(src.begin(), src.end(), d.begin());
        // Multiplies in place by -0.3 at scale 1. Inputs come from seed 17, which the plain form
        // shares.
        DAXOS_MulC_64f64s_IS(-0.3, d.data(), n, 1.0);
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 16);
}
void BM_MulC_64f64s_IS_plain(benchmark::State& st) { // x m 2^-54 in 128 bits, rounded half to even
    const int n = int(st.range(0));
    auto src = data<int64_t>(n, 17), d = src;
    // ldexp scales by 2^54 exactly. Per the heading, -0.3 as a double is m·2^-54 with a 53-bit m,
    // so converting to int64 keeps every bit of m.
    const int64_t m = int64_t(std::ldexp(-0.3, 54));
    for (auto _ : st) {
        std::copy(src.begin(), src.end(), d.begin());
        for (int i = 0; i < n; ++i) {
            // v = d·m is exact in 128 bits, since |d| < 2^47 and |m| < 2^53. q = floor(v / 2^54),
            // r = v mod 2^54 lies in [0, 2^54), and h = 2^53 is exactly one half step.
            const __int128 v = __int128(d[i]) * m, q = v >> 54, r = v & ((__int128(1) << 54) - 1), h = __int128(1) << 53;
            // q is rounded up when the remainder exceeds half, or equals half while q is odd,
            // which is round-half-to-even on the exact product.
            const __int128 w = q + (r > h || (r == h && (q & 1)));
            d[i] = w > INT64_MAX ? INT64_MAX : w < INT64_MIN ? INT64_MIN : int64_t(w);
        }
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 16);
}

// ---- AddProduct_32f ----------------------------------------------------------------
void BM_AddProduct_32f(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(n, 8), b = data<float>(n, 9), d = std::vector<float>(n);
    for (auto _ : st) {
        DAXOS_AddProduct_32f(a.data(), b.data(), d.data(), n);
        benchmark::DoNotOptimize(d.data());
    }
    // 16 bytes per item: a, b and d are read, and d is written.
    set_bytes(st, 16);
}
void BM_AddProduct_32f_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(n, 8), b = data<float>(n, 9), d = std::vector<float>(n);
    for (auto _ : st) {
        for (int i = 0; i < n; ++i) d[i] += a[i] * b[i];
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 16);
}

// ---- scaled integer products and sums with double-width exact values, scale 8 (k = 3) --
// Ours beside a plain loop of the same rule (the exact value through double,
// or single for the 16-bit parts, which is exact for these data).
template <class T> T sat(double x) {
    // These limits are exact in double for the int16 and int32 types used here. Values at or
    // beyond a limit return that limit, and anything else is converted to T.
    constexpr double lo = double(std::numeric_limits<T>::min()), hi = double(std::numeric_limits<T>::max());
    return T(x >= hi ? hi : x <= lo ? lo : x);
}
// parts is 1 for real data and 2 for interleaved complex data. Seeds 11 and 12 give lib and plain
// identical inputs. d starts zeroed and is not reset between passes, so the AddProduct variants
// feed each pass's output into the next.
template <class T, class F> void run_binary(benchmark::State& st, std::size_t parts, std::size_t bytes, F f) {
    const int n = int(st.range(0));
    auto a = data<T>(parts * n, 11), b = data<T>(parts * n, 12), d = std::vector<T>(parts * n);
    for (auto _ : st) {
        f(a.data(), b.data(), d.data(), n);
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, bytes);
}
// 0.125 = 2^-3, which is the divisor that the scale 8.0 (k = 3) passed to the library stands for.
constexpr double kMul = 0.125;

void BM_Mul_32s_S(benchmark::State& st) {
    run_binary<int32_t>(st, 1, 12, [](const int32_t* a, const int32_t* b, int32_t* d, int n) { DAXOS_Mul_32s_S(a, b, d, n, 8.0); });
}
void BM_Mul_32s_S_plain(benchmark::State& st) {
    run_binary<int32_t>(st, 1, 12, [](const int32_t* a, const int32_t* b, int32_t* d, int n) {
        // The product is widened to int64 before multiplying, so it cannot overflow int32 before
        // the scaling, rounding and saturation.
        for (int i = 0; i < n; ++i) d[i] = sat<int32_t>(std::nearbyint(double(int64_t(a[i]) * b[i]) * kMul));
    });
}
void BM_AddProduct_32s_S(benchmark::State& st) {
    run_binary<int32_t>(st, 1, 16, [](const int32_t* a, const int32_t* b, int32_t* d, int n) { DAXOS_AddProduct_32s_S(a, b, d, n, 8.0); });
}
void BM_AddProduct_32s_S_plain(benchmark::State& st) {
    run_binary<int32_t>(st, 1, 16, [](const int32_t* a, const int32_t* b, int32_t* d, int n) {
        // The current d[i] is added to the widened product before scaling, so the result depends
        // on the previous pass.
        for (int i = 0; i < n; ++i) d[i] = sat<int32_t>(std::nearbyint(double(int64_t(a[i]) * b[i] + d[i]) * kMul));
    });
}
void BM_Mul_32sc_S(benchmark::State& st) {
    run_binary<int32_t>(st, 2, 24, [](const int32_t* a, const int32_t* b, int32_t* d, int n) {
        DAXOS_Mul_32sc_S(reinterpret_cast<const Daxo32sc*>(a), reinterpret_cast<const Daxo32sc*>(b), reinterpret_cast<Daxo32sc*>(d), n, 8.0);
    });
}
void BM_Mul_32sc_S_plain(benchmark::State& st) {
    run_binary<int32_t>(st, 2, 24, [](const int32_t* a, const int32_t* b, int32_t* d, int n) {
        for (int i = 0; i < n; ++i) {
            // Complex product (a_re·b_re − a_im·b_im, a_im·b_re + a_re·b_im), formed in int64 from
            // the interleaved pairs.
            const int64_t re = int64_t(a[2 * i]) * b[2 * i] - int64_t(a[2 * i + 1]) * b[2 * i + 1];
            const int64_t im = int64_t(a[2 * i + 1]) * b[2 * i] + int64_t(a[2 * i]) * b[2 * i + 1];
            d[2 * i] = sat<int32_t>(std::nearbyint(double(re) * kMul));
            d[2 * i + 1] = sat<int32_t>(std::nearbyint(double(im) * kMul));
        }
    });
}
void BM_Mul_16sc_S(benchmark::State& st) {
    run_binary<int16_t>(st, 2, 12, [](const int16_t* a, const int16_t* b, int16_t* d, int n) {
        DAXOS_Mul_16sc_S(reinterpret_cast<const Daxo16sc*>(a), reinterpret_cast<const Daxo16sc*>(b), reinterpret_cast<Daxo16sc*>(d), n, 8.0);
    });
}
void BM_Mul_16sc_S_plain(benchmark::State& st) {
    run_binary<int16_t>(st, 2, 12, [](const int16_t* a, const int16_t* b, int16_t* d, int n) {
        for (int i = 0; i < n; ++i) {
            // Inputs are below 2^13 in magnitude, so each product is below 2^26 and each sum below
            // 2^27, which fits in int. After × 1/8 these can still exceed the int16 range, so sat
            // clamps them.
            const int re = a[2 * i] * b[2 * i] - a[2 * i + 1] * b[2 * i + 1], im = a[2 * i + 1] * b[2 * i] + a[2 * i] * b[2 * i + 1];
            d[2 * i] = sat<int16_t>(std::nearbyint(double(re) * kMul));
            d[2 * i + 1] = sat<int16_t>(std::nearbyint(double(im) * kMul));
        }
    });
}
void BM_Add_32sc_S(benchmark::State& st) {
    run_binary<int32_t>(st, 2, 24, [](const int32_t* a, const int32_t* b, int32_t* d, int n) {
        DAXOS_Add_32sc_S(reinterpret_cast<const Daxo32sc*>(a), reinterpret_cast<const Daxo32sc*>(b), reinterpret_cast<Daxo32sc*>(d), n, 8.0);
    });
}
void BM_Add_32sc_S_plain(benchmark::State& st) {
    run_binary<int32_t>(st, 2, 24, [](const int32_t* a, const int32_t* b, int32_t* d, int n) {
        // Complex addition works component by component, so one loop over all 2n ints handles re
        // and im alike.
        for (int i = 0; i < 2 * n; ++i) d[i] = sat<int32_t>(std::nearbyint((double(a[i]) + double(b[i])) * kMul));
    });
}
// scale 1/8 (k = -3): saturating shifts up
void BM_Add_32sc_S_up(benchmark::State& st) {
    run_binary<int32_t>(st, 2, 24, [](const int32_t* a, const int32_t* b, int32_t* d, int n) {
        DAXOS_Add_32sc_S(reinterpret_cast<const Daxo32sc*>(a), reinterpret_cast<const Daxo32sc*>(b), reinterpret_cast<Daxo32sc*>(d), n, 0.125);
    });
}
// An integer sum times 8 needs no rounding. With |a|, |b| < 2^29 the sum can reach 2^30, and × 8
// gives 2^33, so sat clamps results beyond int32.
void BM_Add_32sc_S_up_plain(benchmark::State& st) {
    run_binary<int32_t>(st, 2, 24, [](const int32_t* a, const int32_t* b, int32_t* d, int n) {
        for (int i = 0; i < 2 * n; ++i) d[i] = sat<int32_t>((double(a[i]) + double(b[i])) * 8.0);
    });
}
void BM_Add_64s_S_up(benchmark::State& st) {
    // Scale 0.125 means a shift up by 3 bits, with saturation.
    run_binary<int64_t>(st, 1, 24, [](const int64_t* a, const int64_t* b, int64_t* d, int n) { DAXOS_Add_64s_S(a, b, d, n, 0.125); });
}
void BM_Add_16sc_S(benchmark::State& st) {
    run_binary<int16_t>(st, 2, 12, [](const int16_t* a, const int16_t* b, int16_t* d, int n) {
        DAXOS_Add_16sc_S(reinterpret_cast<const Daxo16sc*>(a), reinterpret_cast<const Daxo16sc*>(b), reinterpret_cast<Daxo16sc*>(d), n, 8.0);
    });
}
void BM_Add_16sc_S_plain(benchmark::State& st) {
    run_binary<int16_t>(st, 2, 12, [](const int16_t* a, const int16_t* b, int16_t* d, int n) {
        for (int i = 0; i < 2 * n; ++i) d[i] = sat<int16_t>(std::nearbyint((double(a[i]) + double(b[i])) * kMul));
    });
}
void BM_Add_64s_S(benchmark::State& st) {
    run_binary<int64_t>(st, 1, 24, [](const int64_t* a, const int64_t* b, int64_t* d, int n) { DAXOS_Add_64s_S(a, b, d, n, 8.0); });
}
void BM_Add_64s_S_plain(benchmark::State& st) { // the 65-bit sum in 128 bits, rounded half to even
    run_binary<int64_t>(st, 1, 24, [](const int64_t* a, const int64_t* b, int64_t* d, int n) {
        for (int i = 0; i < n; ++i) {
            // q = floor(v / 8) and r = v mod 8. For v = 12, q = 1 and r = 4 with q odd, so the
            // result is 2. For v = 20, q = 2 and r = 4, so the result stays 2. |v| < 2^64, so q
            // fits in int64 without a clamp.
            const __int128 v = __int128(a[i]) + b[i], q = v >> 3, r = v & 7;
            d[i] = int64_t(q + (r > 4 || (r == 4 && (q & 1))));
        }
    });
}
void BM_Add_64s_S_up_plain(benchmark::State& st) { // the sum times 8 in 128 bits, saturated
    run_binary<int64_t>(st, 1, 24, [](const int64_t* a, const int64_t* b, int64_t* d, int n) {
        for (int i = 0; i < n; ++i) {
            // The 65-bit sum is multiplied by 8 in 128 bits, so nothing overflows before the clamp
            // to the int64 range.
            const __int128 v = (__int128(a[i]) + b[i]) * 8;
            d[i] = v > INT64_MAX ? INT64_MAX : v < INT64_MIN ? INT64_MIN : int64_t(v);
        }
    });
}
void BM_MulC_32f16s_S(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(n, 13);
    std::vector<int16_t> d(n);
    for (auto _ : st) {
        // Each float is multiplied by 300, scaled by 1/8, rounded and saturated to int16.
        DAXOS_MulC_32f16s_S(a.data(), 300.0f, d.data(), n, 8.0);
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 6);
}
void BM_MulC_32f16s_S_plain(benchmark::State& st) {
    const int n = int(st.range(0));
    auto a = data<float>(n, 13);
    std::vector<int16_t> d(n);
    for (auto _ : st) {
        // The product is formed in float and then widened. With a in [-100, 100) it lies within
        // ±30000, and × 1/8 gives about ±3750, inside int16.
        for (int i = 0; i < n; ++i) d[i] = sat<int16_t>(std::nearbyint(double(300.0f * a[i]) * kMul));
        benchmark::DoNotOptimize(d.data());
    }
    set_bytes(st, 6);
}

// 1024 elements fit in cache; 4,000,000 elements make each pass memory bound.
void sizes(benchmark::internal::Benchmark* b) { b->Arg(1024)->Arg(4000000); }

BENCHMARK(BM_Add_32f)->Apply(sizes);
BENCHMARK(BM_Add_32f_plain)->Apply(sizes);
BENCHMARK(BM_Add_16s_S)->Apply(sizes);
BENCHMARK(BM_Add_16s_S_plain)->Apply(sizes);
BENCHMARK(BM_Mul_32fc)->Apply(sizes);
BENCHMARK(BM_Mul_32fc_plain)->Apply(sizes);
BENCHMARK(BM_MulC_64s_IS)->Apply(sizes);
BENCHMARK(BM_MulC_64s_IS_plain)->Apply(sizes);
BENCHMARK(BM_MulC_64s_IS_plain128)->Apply(sizes);
BENCHMARK(BM_MulC_64f64s_IS)->Apply(sizes);
BENCHMARK(BM_MulC_64f64s_IS_plain)->Apply(sizes);
BENCHMARK(BM_AddProduct_32f)->Apply(sizes);
BENCHMARK(BM_AddProduct_32f_plain)->Apply(sizes);

BENCHMARK(BM_Mul_32s_S)->Apply(sizes);
BENCHMARK(BM_Mul_32s_S_plain)->Apply(sizes);
BENCHMARK(BM_AddProduct_32s_S)->Apply(sizes);
BENCHMARK(BM_AddProduct_32s_S_plain)->Apply(sizes);
BENCHMARK(BM_Mul_32sc_S)->Apply(sizes);
BENCHMARK(BM_Mul_32sc_S_plain)->Apply(sizes);
BENCHMARK(BM_Mul_16sc_S)->Apply(sizes);
BENCHMARK(BM_Mul_16sc_S_plain)->Apply(sizes);
BENCHMARK(BM_Add_32sc_S)->Apply(sizes);
BENCHMARK(BM_Add_32sc_S_plain)->Apply(sizes);
BENCHMARK(BM_Add_32sc_S_up)->Apply(sizes);
BENCHMARK(BM_Add_32sc_S_up_plain)->Apply(sizes);
BENCHMARK(BM_Add_16sc_S)->Apply(sizes);
BENCHMARK(BM_Add_16sc_S_plain)->Apply(sizes);
BENCHMARK(BM_Add_64s_S)->Apply(sizes);
BENCHMARK(BM_Add_64s_S_plain)->Apply(sizes);
BENCHMARK(BM_Add_64s_S_up)->Apply(sizes);
BENCHMARK(BM_Add_64s_S_up_plain)->Apply(sizes);
BENCHMARK(BM_MulC_32f16s_S)->Apply(sizes);
BENCHMARK(BM_MulC_32f16s_S_plain)->Apply(sizes);

} // namespace

// Supplies main, which runs every benchmark registered above at both sizes.
BENCHMARK_MAIN();
