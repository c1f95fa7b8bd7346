// Data movement and conversions of the signal library beside memcpy and a
// plain scalar loop. Throughput counts the bytes read plus the bytes written.
#include "daxo_signal.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// The plain loops are kept scalar: they are what a straightforward
// implementation compiles to without vector code.
#define PLAIN_LOOP __attribute__((noinline, optimize("no-tree-vectorize")))

// Owns n source and n destination elements for a one-input, one-output benchmark. The source gets
// a fixed pattern, so every run and both functions of a pair see identical data; dst starts
// value-initialized.
template <class S, class D>
struct Arrays {
    explicit Arrays(int n) : src(n), dst(n), n(n) {
        for (int i = 0; i < n; ++i) {
            // The pattern walks -1000..1000 in steps of 37 modulo 2001: i = 0 gives -1000, i = 1
            // gives -963, and i = 100 gives 3700 % 2001 - 1000 = 699. At n = 4,000,000 the product
            // i * 37 stays well inside int.
            const int v = (i * 37) % 2001 - 1000;
            // Arithmetic types take v by static_cast, so unsigned types wrap (-1000 becomes 24 as
            // uint8_t and 4294966296 as uint32_t). Packed 24-bit types get the three low bytes of
            // v, least significant first, so -1000 is stored as 24, 252, 255, its 24-bit two's
            // complement.
            if constexpr (std::is_arithmetic_v<S>) src[i] = static_cast<S>(v);
            else src[i] = S{{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)}};  // packed 24-bit
        }
    }
    std::vector<S> src;
    std::vector<D> dst;
    // Kept as int because the library calls and the plain loops take an int length.
    int n;
};

// Reports throughput as bytes read plus bytes written per element. For Copy_32f at n = 1024 that
// is 1024 * (4 + 4) = 8192 bytes per iteration. Starting from int64_t(iterations) keeps the
// product from overflowing int at the large size.
template <class S, class D>
void finish(benchmark::State& state, const Arrays<S, D>& a) {
    state.SetBytesProcessed(int64_t(state.iterations()) * a.n * int64_t(sizeof(S) + sizeof(D)));
}

// Each benchmark runs at 1,024 elements and at 4,000,000 elements; at the large size each float
// array is 16,000,000 bytes.
#define SIZES ->Arg(1024)->Arg(4000000)

// ---- copy ------------------------------------------------------------------
void BM_Copy_32f(benchmark::State& state) {
    Arrays<float, float> a(int(state.range(0)));
    for (auto _ : state) {
        // DoNotOptimize keeps the returned value alive, so the call cannot be dropped.
        // ClobberMemory makes the compiler treat memory as read after each iteration, so the
        // stores to dst are neither elided nor hoisted out of the loop.
        benchmark::DoNotOptimize(DAXOS_Copy_32f(a.src.data(), a.dst.data(), a.n));
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Copy_32f) SIZES;

void BM_Copy_32f_memcpy(benchmark::State& state) {
    Arrays<float, float> a(int(state.range(0)));
    for (auto _ : state) {
        // Copies n * sizeof(float) bytes, the same amount DAXOS_Copy_32f moves, so the two rows
        // compare directly. memcpy returns nothing worth keeping, so only ClobberMemory keeps the
        // stores visible.
        std::memcpy(a.dst.data(), a.src.data(), a.n * sizeof(float));
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Copy_32f_memcpy) SIZES;

// PLAIN_LOOP forbids inlining and the tree vectorizer, so this loop moves one float per iteration
// behind a real call, like the library call it is paired with.
PLAIN_LOOP void plain_copy(const float* s, float* d, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[i];
}
void BM_Copy_32f_plain(benchmark::State& state) {
    Arrays<float, float> a(int(state.range(0)));
    for (auto _ : state) {
        plain_copy(a.src.data(), a.dst.data(), a.n);
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Copy_32f_plain) SIZES;

void BM_Copy_8u(benchmark::State& state) {
    Arrays<uint8_t, uint8_t> a(int(state.range(0)));
    for (auto _ : state) {
        // The uint8_t source holds the pattern wrapped modulo 256, which does not matter for a
        // copy; throughput is 2 bytes per element.
        benchmark::DoNotOptimize(DAXOS_Copy_8u(a.src.data(), a.dst.data(), a.n));
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Copy_8u) SIZES;

// ---- set -------------------------------------------------------------------
void BM_Set_32f(benchmark::State& state) {
    Arrays<float, float> a(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DAXOS_Set_32f(1.5f, a.dst.data(), a.n));
        benchmark::ClobberMemory();
    }
    // Set reads no source, so throughput counts only the written floats, 4 bytes per element.
    // Using finish here would double the figure.
    state.SetBytesProcessed(int64_t(state.iterations()) * a.n * int64_t(sizeof(float)));
}
BENCHMARK(BM_Set_32f) SIZES;

PLAIN_LOOP void plain_set(float v, float* d, int n) {
    for (int i = 0; i < n; ++i) d[i] = v;
}
void BM_Set_32f_plain(benchmark::State& state) {
    Arrays<float, float> a(int(state.range(0)));
    for (auto _ : state) {
        plain_set(1.5f, a.dst.data(), a.n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * a.n * int64_t(sizeof(float)));
}
BENCHMARK(BM_Set_32f_plain) SIZES;

// ---- flip ------------------------------------------------------------------
void BM_Flip_32f(benchmark::State& state) {
    Arrays<float, float> a(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DAXOS_Flip_32f(a.src.data(), a.dst.data(), a.n));
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Flip_32f) SIZES;

PLAIN_LOOP void plain_flip(const float* s, float* d, int n) {
    // Writes from the back while reading from the front, so the source and destination must be
    // separate arrays. If they were the same array, the second half of the loop would read
    // elements it has already overwritten.
    for (int i = 0; i < n; ++i) d[n - 1 - i] = s[i];
}
void BM_Flip_32f_plain(benchmark::State& state) {
    Arrays<float, float> a(int(state.range(0)));
    for (auto _ : state) {
        plain_flip(a.src.data(), a.dst.data(), a.n);
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Flip_32f_plain) SIZES;

// ---- flip of 16-byte elements ---------------------------------------------------
// (the source as pairs of doubles of the usual pattern)
struct Arrays64fc {
    // Element i takes pattern positions 2i and 2i + 1 as its two doubles, so element 0 is {-1000,
    // -963} and element 1 is {-926, -889}. At n = 4,000,000 the largest product, (2n + 1) * 37, is
    // about 296,000,000 and still fits int.
    explicit Arrays64fc(int n) : src(n), dst(n), n(n) {
        for (int i = 0; i < n; ++i) src[i] = {double((2 * i * 37) % 2001 - 1000), double(((2 * i + 1) * 37) % 2001 - 1000)};
    }
    std::vector<Daxo64fc> src, dst;
    int n;
};
void BM_Flip_64fc(benchmark::State& state) {
    Arrays64fc a(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DAXOS_Flip_64fc(a.src.data(), a.dst.data(), a.n));
        benchmark::ClobberMemory();
    }
    // Counts 32 bytes per element: one 16-byte element read and one written. finish cannot be used
    // because Arrays64fc is not an Arrays instance.
    state.SetBytesProcessed(int64_t(state.iterations()) * a.n * 32);
}
BENCHMARK(BM_Flip_64fc) SIZES;

PLAIN_LOOP void plain_flip_64fc(const Daxo64fc* s, Daxo64fc* d, int n) {
    // Same back-to-front order as plain_flip; each 16-byte element is moved whole by assignment.
    for (int i = 0; i < n; ++i) d[n - 1 - i] = s[i];
}
void BM_Flip_64fc_plain(benchmark::State& state) {
    Arrays64fc a(int(state.range(0)));
    for (auto _ : state) {
        plain_flip_64fc(a.src.data(), a.dst.data(), a.n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * a.n * 32);
}
BENCHMARK(BM_Flip_64fc_plain) SIZES;

// ---- 32f -> 16s, scaled, nearest even ---------------------------------------
void BM_Convert_32f16s_S(benchmark::State& state) {
    Arrays<float, int16_t> a(int(state.range(0)));
    for (auto _ : state) {
        // The library takes scale 4.0 with nearest-even rounding. The plain loop below gets the
        // matching multiplier 0.25, following the scale note further down.
        benchmark::DoNotOptimize(DAXOS_Convert_32f16s_S(a.src.data(), a.dst.data(), a.n, DAXO_ROUND_NEAREST_EVEN, 4.0));
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Convert_32f16s_S) SIZES;

PLAIN_LOOP void plain_32f16s(const float* s, int16_t* d, int n, float mul) {
    for (int i = 0; i < n; ++i) {
        const float p = s[i] * mul;
        // NaN products become 0 and products outside the int16_t range saturate; all others round
        // with nearbyint, which ties to even in the default rounding mode. With this data the
        // products span -250..250, so saturation never fires. Source -963 gives -240.75 → -241,
        // and source -926 gives -231.5 → -232.
        d[i] = p != p ? 0 : p >= 32767.0f ? 32767 : p <= -32768.0f ? -32768 : int16_t(std::nearbyint(p));
    }
}
void BM_Convert_32f16s_S_plain(benchmark::State& state) {
    Arrays<float, int16_t> a(int(state.range(0)));
    for (auto _ : state) {
        plain_32f16s(a.src.data(), a.dst.data(), a.n, 0.25f);
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Convert_32f16s_S_plain) SIZES;

// ---- scaled conversions from double and integers, 24-bit unpacking ----------
// Scale 4 (a product with 2^-2), nearest even, except where the name says.
#define BENCH_CONVERT(NAME, S, D, CALL)                   \
    void BM_Convert_##NAME(benchmark::State& state) {     \
        Arrays<S, D> a(int(state.range(0)));              \
        for (auto _ : state) {                            \
            benchmark::DoNotOptimize(CALL);               \
            benchmark::ClobberMemory();                   \
        }                                                 \
        finish(state, a);                                 \
    }                                                     \
    BENCHMARK(BM_Convert_##NAME) SIZES;
// Shorthand for the leading source, destination and length arguments shared by every conversion
// call in the table below.
#define SRC_DST_N a.src.data(), a.dst.data(), a.n
// Each line declares and registers one benchmark through the macro above. The rounding argument
// varies: half-away for 64f32s, toward zero for 64f64s, and none for 32s16s or the 24-bit packs.
// The _scale1 lines pass 1.0, the _scale_quarter line passes 0.25, and the 24-bit unpacks take no
// scale. Unsigned sources hold the wrapped pattern, so the uint32_t inputs include values near
// 2^32.
BENCH_CONVERT(64f8u_S, double, uint8_t, DAXOS_Convert_64f8u_S(SRC_DST_N, DAXO_ROUND_NEAREST_EVEN, 4.0))
BENCH_CONVERT(64f16s_S, double, int16_t, DAXOS_Convert_64f16s_S(SRC_DST_N, DAXO_ROUND_NEAREST_EVEN, 4.0))
BENCH_CONVERT(64f32s_S, double, int32_t, DAXOS_Convert_64f32s_S(SRC_DST_N, DAXO_ROUND_HALF_AWAY, 4.0))
BENCH_CONVERT(64f64s_S, double, int64_t, DAXOS_Convert_64f64s_S(SRC_DST_N, DAXO_ROUND_ZERO, 4.0))
BENCH_CONVERT(32s16s_S, int32_t, int16_t, DAXOS_Convert_32s16s_S(SRC_DST_N, 4.0))
BENCH_CONVERT(64s32s_S, int64_t, int32_t, DAXOS_Convert_64s32s_S(SRC_DST_N, DAXO_ROUND_NEAREST_EVEN, 4.0))
BENCH_CONVERT(32u24u_S, uint32_t, Daxo24u, DAXOS_Convert_32u24u_S(SRC_DST_N, 4.0))
BENCH_CONVERT(32u24u_S_scale1, uint32_t, Daxo24u, DAXOS_Convert_32u24u_S(SRC_DST_N, 1.0))
BENCH_CONVERT(32s24s_S, int32_t, Daxo24s, DAXOS_Convert_32s24s_S(SRC_DST_N, 4.0))
BENCH_CONVERT(32s24s_S_scale1, int32_t, Daxo24s, DAXOS_Convert_32s24s_S(SRC_DST_N, 1.0))
BENCH_CONVERT(16s8s_S, int16_t, int8_t, DAXOS_Convert_16s8s_S(SRC_DST_N, DAXO_ROUND_NEAREST_EVEN, 4.0))
BENCH_CONVERT(8u8s_S, uint8_t, int8_t, DAXOS_Convert_8u8s_S(SRC_DST_N, DAXO_ROUND_NEAREST_EVEN, 4.0))
BENCH_CONVERT(8u8s_S_scale_quarter, uint8_t, int8_t, DAXOS_Convert_8u8s_S(SRC_DST_N, DAXO_ROUND_NEAREST_EVEN, 0.25))
BENCH_CONVERT(24u32u, Daxo24u, uint32_t, DAXOS_Convert_24u32u(SRC_DST_N))
BENCH_CONVERT(24s32f, Daxo24s, float, DAXOS_Convert_24s32f(SRC_DST_N))

PLAIN_LOOP void plain_64f16s(const double* s, int16_t* d, int n, double mul) {
    for (int i = 0; i < n; ++i) {
        const double p = s[i] * mul;
        // Same rules as plain_32f16s, computed in double and paired with the library's 64f16s at
        // the same 0.25 multiplier.
        d[i] = p != p ? 0 : p >= 32767.0 ? 32767 : p <= -32768.0 ? -32768 : int16_t(std::nearbyint(p));
    }
}
void BM_Convert_64f16s_S_plain(benchmark::State& state) {
    Arrays<double, int16_t> a(int(state.range(0)));
    for (auto _ : state) {
        plain_64f16s(a.src.data(), a.dst.data(), a.n, 0.25);
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Convert_64f16s_S_plain) SIZES;

PLAIN_LOOP void plain_24u32u(const Daxo24u* s, uint32_t* d, int n) {
    // Treats b[0] as the low byte and zero-extends the result. The bytes 24, 252, 255 of pattern
    // value -1000 give 0xFFFC18 = 16776216, not a negative number.
    for (int i = 0; i < n; ++i) d[i] = s[i].b[0] | uint32_t(s[i].b[1]) << 8 | uint32_t(s[i].b[2]) << 16;
}
void BM_Convert_24u32u_plain(benchmark::State& state) {
    Arrays<Daxo24u, uint32_t> a(int(state.range(0)));
    for (auto _ : state) {
        plain_24u32u(a.src.data(), a.dst.data(), a.n);
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Convert_24u32u_plain) SIZES;

// ---- half precision -----------------------------------------------------------
void BM_Convert_32f16f(benchmark::State& state) {
    Arrays<float, Daxo16f> a(int(state.range(0)));
    for (auto _ : state) {
        // Every pattern value is an integer of magnitude at most 1000, and half precision holds
        // such integers exactly. This data therefore never exercises the nearest-even rounding.
        benchmark::DoNotOptimize(DAXOS_Convert_32f16f(a.src.data(), a.dst.data(), a.n, DAXO_ROUND_NEAREST_EVEN));
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Convert_32f16f) SIZES;

void BM_Convert_16f32f(benchmark::State& state) {
    Arrays<float, Daxo16f> h(int(state.range(0)));
    // Fills h.dst with halves once, outside the timing loop, so only the half-to-float conversion
    // into out is timed. finish(state, h) counts one float and one half per element, the same
    // total as reading halves and writing floats.
    DAXOS_Convert_32f16f(h.src.data(), h.dst.data(), h.n, DAXO_ROUND_NEAREST_EVEN);
    std::vector<float> out(h.n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DAXOS_Convert_16f32f(h.dst.data(), out.data(), h.n));
        benchmark::ClobberMemory();
    }
    finish(state, h);
}
BENCHMARK(BM_Convert_16f32f) SIZES;

// A plain software conversion to nearest even: the usual bit manipulation.
PLAIN_LOOP void plain_32f16f(const float* s, Daxo16f* d, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t b;
        std::memcpy(&b, &s[i], 4);
        // sign moves the float's bit 31 to the half's bit 15. a holds the magnitude bits; for
        // non-negative IEEE floats these order the same way as the values, so the branches below
        // test ranges with integer comparisons.
        const uint32_t sign = (b >> 16) & 0x8000u, a = b & 0x7FFFFFFFu;
        // In the normal branch, adding 0xFFF plus the lowest kept bit rounds away the 13 dropped
        // mantissa bits with ties to even. Subtracting 112 << 10 rebiases the exponent from 127 to
        // 15, and a rounding carry simply bumps the exponent. Example: 1.0f, bits 0x3F800000,
        // gives (0x3F800000 + 0xFFF) >> 13 = 0x1FC00, minus 0x1C000 = 0x3C00.
        uint32_t h;
        // Infinity and NaN keep an all-ones exponent, and any NaN becomes a single quiet NaN
        // (0x200 set, payload dropped). The next branch sends finite magnitudes too large for a
        // finite half to infinity.
        if (a >= 0x7F800000u) h = 0x7C00u | (a > 0x7F800000u ? 0x200u : 0u);
        else if (a >= 0x477FF000u) h = 0x7C00u;
        else if (a >= 0x38800000u) h = ((a + 0xFFFu + ((a >> 13) & 1u)) >> 13) - (112u << 10);
        else {
            // Below the normal range the half is subnormal with a step of 2^-24, so scaling the
            // magnitude by 2^24 and rounding gives the mantissa directly. A value that rounds up
            // to 1024 yields 0x400, the smallest normal encoding, so that case needs no special
            // handling.
            const float t = std::fabs(s[i]) * 16777216.0f;  // subnormal halves
            h = uint32_t(std::nearbyint(t));
        }
        // The sign is OR'ed in last, so negative zero and negative subnormals keep their sign.
        d[i].bits = uint16_t(sign | h);
    }
}
void BM_Convert_32f16f_plain(benchmark::State& state) {
    Arrays<float, Daxo16f> a(int(state.range(0)));
    for (auto _ : state) {
        plain_32f16f(a.src.data(), a.dst.data(), a.n);
        benchmark::ClobberMemory();
    }
    finish(state, a);
}
BENCHMARK(BM_Convert_32f16f_plain) SIZES;

PLAIN_LOOP void plain_16f32f(const Daxo16f* s, float* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t h = s[i].bits, e = (h >> 10) & 31u, m = h & 1023u;
        // Subnormals are m * 2^-24, and e = 31 means infinity or NaN. Normal values are (1024 + m)
        // * 2^(e - 25), which folds the implicit bit and the bias of 15 into one ldexp: 0x3C00 has
        // e = 15 and m = 0, giving 1024 * 2^-10 = 1.0.
        float v = e == 0 ? std::ldexp(float(m), -24) : e == 31 ? (m ? NAN : INFINITY) : std::ldexp(float(1024u + m), int(e) - 25);
        // Applying the sign by negation turns 0x8000 into -0.0f.
        d[i] = (h & 0x8000u) ? -v : v;
    }
}
void BM_Convert_16f32f_plain(benchmark::State& state) {
    Arrays<float, Daxo16f> h(int(state.range(0)));
    // Same setup as BM_Convert_16f32f, so both rows convert identical halves.
    DAXOS_Convert_32f16f(h.src.data(), h.dst.data(), h.n, DAXO_ROUND_NEAREST_EVEN);
    std::vector<float> out(h.n);
    for (auto _ : state) {
        plain_16f32f(h.dst.data(), out.data(), h.n);
        benchmark::ClobberMemory();
    }
    finish(state, h);
}
BENCHMARK(BM_Convert_16f32f_plain) SIZES;

// ---- complex parts ---------------------------------------------------------
// Conjugation, the real part, the split into parts and the interleaving of
// parts, beside plain loops over the parts.
template <class P>
struct Parts {
    // cplx and out hold n complex values as 2n interleaved scalars, with the real part at even
    // indices and the imaginary part at odd ones. re and im hold the n parts separately.
    explicit Parts(int n) : cplx(2 * std::size_t(n)), out(2 * std::size_t(n)), re(n), im(n), n(n) {
        // Uses the same 37-step pattern as Arrays, here over the 2n scalar positions. i is size_t,
        // so i * 37 cannot overflow for 8,000,000 positions.
        for (std::size_t i = 0; i < cplx.size(); ++i) cplx[i] = static_cast<P>(int(i * 37 % 2001) - 1000);
        // re and im are copies of cplx's parts, so joining them reproduces cplx and splitting cplx
        // reproduces them.
        for (int i = 0; i < n; ++i) re[i] = cplx[2 * i], im[i] = cplx[2 * i + 1];
    }
    std::vector<P> cplx, out, re, im;
    int n;
};
// The caller passes bytesPerElem because each operation moves a different amount. Conj_32fc reads
// and writes 8 bytes (16 in all), Real_64fc reads 16 and writes 8 (24), CplxToReal_64fc reads 16
// and writes two 8-byte parts (32), and RealToCplx_32f reads two floats and writes 8 bytes (16).
template <class P, class F>
void run_parts(benchmark::State& state, F&& f, int bytesPerElem) {
    Parts<P> a(int(state.range(0)));
    for (auto _ : state) {
        f(a);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * a.n * bytesPerElem);
}
template <class P>
PLAIN_LOOP void plain_conj(const P* s, P* d, int n) {
    // Copies the real slot and negates the imaginary slot of each pair.
    for (int i = 0; i < n; ++i) d[2 * i] = s[2 * i], d[2 * i + 1] = -s[2 * i + 1];
}
PLAIN_LOOP void plain_split(const double* s, double* re, double* im, int n) {
    for (int i = 0; i < n; ++i) re[i] = s[2 * i], im[i] = s[2 * i + 1];
}
template <class P>
PLAIN_LOOP void plain_join(const P* re, const P* im, P* d, int n) {
    for (int i = 0; i < n; ++i) d[2 * i] = re[i], d[2 * i + 1] = im[i];
}
void BM_Conj_32fc(benchmark::State& state) {
    run_parts<float>(state, [](Parts<float>& a) {
        // The reinterpret_cast views each adjacent pair of scalars in cplx and out as one complex
        // element, so the 2n-float vectors pass as n Daxo32fc values.
        benchmark::DoNotOptimize(DAXOS_Conj_32fc(reinterpret_cast<const Daxo32fc*>(a.cplx.data()),
                                                 reinterpret_cast<Daxo32fc*>(a.out.data()), a.n));
    }, 16);
}
BENCHMARK(BM_Conj_32fc) SIZES;
void BM_Conj_32fc_plain(benchmark::State& state) {
    run_parts<float>(state, [](Parts<float>& a) { plain_conj(a.cplx.data(), a.out.data(), a.n); }, 16);
}
BENCHMARK(BM_Conj_32fc_plain) SIZES;
void BM_Conj_64fc(benchmark::State& state) {
    run_parts<double>(state, [](Parts<double>& a) {
        benchmark::DoNotOptimize(DAXOS_Conj_64fc(reinterpret_cast<const Daxo64fc*>(a.cplx.data()),
                                                 reinterpret_cast<Daxo64fc*>(a.out.data()), a.n));
    }, 32);
}
BENCHMARK(BM_Conj_64fc) SIZES;
void BM_Conj_64fc_plain(benchmark::State& state) {
    run_parts<double>(state, [](Parts<double>& a) { plain_conj(a.cplx.data(), a.out.data(), a.n); }, 32);
}
BENCHMARK(BM_Conj_64fc_plain) SIZES;
void BM_Real_64fc(benchmark::State& state) {
    run_parts<double>(state, [](Parts<double>& a) {
        benchmark::DoNotOptimize(DAXOS_Real_64fc(reinterpret_cast<const Daxo64fc*>(a.cplx.data()), a.re.data(), a.n));
    }, 24);
}
BENCHMARK(BM_Real_64fc) SIZES;
void BM_CplxToReal_64fc(benchmark::State& state) {
    run_parts<double>(state, [](Parts<double>& a) {
        benchmark::DoNotOptimize(DAXOS_CplxToReal_64fc(reinterpret_cast<const Daxo64fc*>(a.cplx.data()), a.re.data(),
                                                       a.im.data(), a.n));
    }, 32);
}
BENCHMARK(BM_CplxToReal_64fc) SIZES;
void BM_CplxToReal_64fc_plain(benchmark::State& state) {
    run_parts<double>(state, [](Parts<double>& a) { plain_split(a.cplx.data(), a.re.data(), a.im.data(), a.n); }, 32);
}
BENCHMARK(BM_CplxToReal_64fc_plain) SIZES;
void BM_RealToCplx_32f(benchmark::State& state) {
    run_parts<float>(state, [](Parts<float>& a) {
        benchmark::DoNotOptimize(
            DAXOS_RealToCplx_32f(a.re.data(), a.im.data(), reinterpret_cast<Daxo32fc*>(a.out.data()), a.n));
    }, 16);
}
BENCHMARK(BM_RealToCplx_32f) SIZES;
void BM_RealToCplx_64f(benchmark::State& state) {
    run_parts<double>(state, [](Parts<double>& a) {
        benchmark::DoNotOptimize(
            DAXOS_RealToCplx_64f(a.re.data(), a.im.data(), reinterpret_cast<Daxo64fc*>(a.out.data()), a.n));
    }, 32);
}
BENCHMARK(BM_RealToCplx_64f) SIZES;
void BM_RealToCplx_64f_plain(benchmark::State& state) {
    run_parts<double>(state, [](Parts<double>& a) { plain_join(a.re.data(), a.im.data(), a.out.data(), a.n); }, 32);
}
BENCHMARK(BM_RealToCplx_64f_plain) SIZES;

}  // namespace

BENCHMARK_MAIN();
