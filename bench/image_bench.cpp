// Image copies and depth conversions on a 1920x1080 region, each beside
// memcpy of the bytes the operation writes and a plain scalar loop doing the
// same work, so the figures of one run can be compared directly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "daxo_image.h"

namespace {

// Every benchmark in this file works on this full region of 2073600 pixels, with rows packed and
// no padding, so each step passed below is the width times the bytes per pixel.
constexpr int kW = 1920, kH = 1080;
constexpr DaxoiSize kRoi{kW, kH};

// Allocates a packed buffer of kW*kH*channels elements of T, each set to fill; three 8u channels
// come to 6220800 bytes.
template <class T>
std::vector<T> image(int channels, T fill) {
    return std::vector<T>(std::size_t(kW) * kH * channels, fill);
}

// Reports bytes per iteration as the destination size, kW*kH*channels*sizeof(T): one float channel
// counts 8294400 bytes and three 8u channels count 6220800. These match the memcpy runs of equal
// byte count, so throughputs compare directly.
template <class T>
void set_bytes(benchmark::State& st, int channels) {
    st.SetBytesProcessed(std::int64_t(st.iterations()) * kW * kH * channels * std::int64_t(sizeof(T)));
}

// ---- copies, one per channel layout ----------------------------------------

using Copy8u = DaxoStatus (*)(const std::uint8_t*, int, std::uint8_t*, int, DaxoiSize);

// Runs one copy export over the whole region. srcCh and dstCh set the packed row steps in bytes,
// kW*srcCh and kW*dstCh. dstCh alone sets the reported bytes, so C3AC4R reports 4 bytes per pixel
// and AC4C3R reports 3.
void BM_Copy8u(benchmark::State& st, Copy8u fn, int srcCh, int dstCh) {
    auto src = image<std::uint8_t>(srcCh, 7);
    auto dst = image<std::uint8_t>(dstCh, 0);
    for (auto _ : st) {
        // DoNotOptimize keeps the returned status live, and ClobberMemory is a compiler memory
        // barrier, so the copy cannot be dropped or hoisted out of the loop.
        benchmark::DoNotOptimize(fn(src.data(), kW * srcCh, dst.data(), kW * dstCh, kRoi));
        benchmark::ClobberMemory();
    }
    set_bytes<std::uint8_t>(st, dstCh);
}
// Each capture binds one export to its source and destination channel counts, and the second
// argument becomes the benchmark's name suffix.
BENCHMARK_CAPTURE(BM_Copy8u, C1R, DAXOI_Copy_8u_C1R, 1, 1);
BENCHMARK_CAPTURE(BM_Copy8u, C3R, DAXOI_Copy_8u_C3R, 3, 3);
BENCHMARK_CAPTURE(BM_Copy8u, C4R, DAXOI_Copy_8u_C4R, 4, 4);
BENCHMARK_CAPTURE(BM_Copy8u, AC4R, DAXOI_Copy_8u_AC4R, 4, 4);
BENCHMARK_CAPTURE(BM_Copy8u, C3AC4R, DAXOI_Copy_8u_C3AC4R, 3, 4);
BENCHMARK_CAPTURE(BM_Copy8u, AC4C3R, DAXOI_Copy_8u_AC4C3R, 4, 3);

void BM_Copy32f_C1R(benchmark::State& st) {
    auto src = image<float>(1, 1.5f);
    auto dst = image<float>(1, 0.0f);
    for (auto _ : st) {
        // Steps are in bytes, not elements: kW*4 is one row of single-channel float.
        benchmark::DoNotOptimize(DAXOI_Copy_32f_C1R(src.data(), kW * 4, dst.data(), kW * 4, kRoi));
        benchmark::ClobberMemory();
    }
    set_bytes<float>(st, 1);
}
BENCHMARK(BM_Copy32f_C1R);

void BM_Copy16u_AC4R(benchmark::State& st) {
    auto src = image<std::uint16_t>(4, 7);
    auto dst = image<std::uint16_t>(4, 0);
    for (auto _ : st) {
        // kW*8 is one row of four 16-bit channels, in bytes.
        benchmark::DoNotOptimize(DAXOI_Copy_16u_AC4R(src.data(), kW * 8, dst.data(), kW * 8, kRoi));
        benchmark::ClobberMemory();
    }
    set_bytes<std::uint16_t>(st, 4);
}
BENCHMARK(BM_Copy16u_AC4R);

// memcpy of the destination bytes of a one-, three- and four-channel 8u image.
void BM_Memcpy(benchmark::State& st) {
    // The channel count comes from the Arg values 1, 3 and 4 registered below.
    const int channels = int(st.range(0));
    auto src = image<std::uint8_t>(channels, 7);
    auto dst = image<std::uint8_t>(channels, 0);
    for (auto _ : st) {
        // dst.size() is already the byte count because the element type is one byte wide.
        std::memcpy(dst.data(), src.data(), dst.size());
        benchmark::ClobberMemory();
    }
    set_bytes<std::uint8_t>(st, channels);
}
BENCHMARK(BM_Memcpy)->Arg(1)->Arg(3)->Arg(4);

// Plain scalar loops: the AC4R copy (alpha kept) and the C3AC4R copy.
void BM_ScalarCopy8u_AC4R(benchmark::State& st) {
    auto src = image<std::uint8_t>(4, 7);
    auto dst = image<std::uint8_t>(4, 0);
    for (auto _ : st) {
        for (int y = 0; y < kH; ++y) {
            const std::uint8_t* s = src.data() + std::size_t(y) * kW * 4;
            std::uint8_t* d = dst.data() + std::size_t(y) * kW * 4;
            // Only channels 0..2 are written, so the fourth byte of each destination pixel stays
            // at its initial 0. The reported bytes still count 4 per pixel, matching the AC4R
            // entry of BM_Copy8u.
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c) d[4 * x + c] = s[4 * x + c];
            benchmark::ClobberMemory();  // keep one row at a time, as written
        }
    }
    set_bytes<std::uint8_t>(st, 4);
}
BENCHMARK(BM_ScalarCopy8u_AC4R);

// Reads three packed bytes per pixel and writes them to the first three of four, stepping the
// source by 3*x and the destination by 4*x.
void BM_ScalarCopy8u_C3AC4R(benchmark::State& st) {
    auto src = image<std::uint8_t>(3, 7);
    auto dst = image<std::uint8_t>(4, 0);
    for (auto _ : st) {
        for (int y = 0; y < kH; ++y) {
            const std::uint8_t* s = src.data() + std::size_t(y) * kW * 3;
            std::uint8_t* d = dst.data() + std::size_t(y) * kW * 4;
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c) d[4 * x + c] = s[3 * x + c];
            benchmark::ClobberMemory();
        }
    }
    set_bytes<std::uint8_t>(st, 4);
}
BENCHMARK(BM_ScalarCopy8u_C3AC4R);

// ---- conversions -------------------------------------------------------------

void BM_Convert8u32f_C1R(benchmark::State& st) {
    // Every source byte is 200, so every output element should be 200.0f.
    auto src = image<std::uint8_t>(1, 200);
    auto dst = image<float>(1, 0.0f);
    for (auto _ : st) {
        // The source step is kW bytes and the destination step kW*4 bytes, one row at each depth.
        benchmark::DoNotOptimize(DAXOI_Convert_8u32f_C1R(src.data(), kW, dst.data(), kW * 4, kRoi));
        benchmark::ClobberMemory();
    }
    set_bytes<float>(st, 1);
}
BENCHMARK(BM_Convert8u32f_C1R);

void BM_Convert16s8u_C3R(benchmark::State& st) {
    auto src = image<std::int16_t>(3, -300);
    // Overwrites the -300 fill with the ramp i%700 - 200, which runs from -200 to 499, so both
    // clamps are hit. Index 0 gives -200, index 300 gives 100 and index 600 gives 400.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::int16_t(int(i % 700) - 200);
    auto dst = image<std::uint8_t>(3, 0);
    for (auto _ : st) {
        benchmark::DoNotOptimize(DAXOI_Convert_16s8u_C3R(src.data(), kW * 6, dst.data(), kW * 3, kRoi));
        benchmark::ClobberMemory();
    }
    set_bytes<std::uint8_t>(st, 3);
}
BENCHMARK(BM_Convert16s8u_C3R);

void BM_Convert32f8u_C1R(benchmark::State& st) {
    // mode is passed through unchanged from the Arg values 0, 1 and 2 registered below.
    const int mode = int(st.range(0));
    auto src = image<float>(1, 0.0f);
    // A ramp from -10.0 to 264.75 in quarter steps, giving values below 0, above 255 and exact
    // halves; index 42 gives 0.5 and index 46 gives 1.5.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = float(int(i % 1100)) * 0.25f - 10.0f;
    auto dst = image<std::uint8_t>(1, 0);
    for (auto _ : st) {
        benchmark::DoNotOptimize(DAXOI_Convert_32f8u_C1R(src.data(), kW * 4, dst.data(), kW, kRoi, mode));
        benchmark::ClobberMemory();
    }
    set_bytes<std::uint8_t>(st, 1);
}
BENCHMARK(BM_Convert32f8u_C1R)->Arg(0)->Arg(1)->Arg(2);

// Scalar loops for the same three conversions.
void BM_ScalarConvert8u32f(benchmark::State& st) {
    auto src = image<std::uint8_t>(1, 200);
    auto dst = image<float>(1, 0.0f);
    for (auto _ : st) {
        for (int y = 0; y < kH; ++y) {
            // No clamp is needed because every byte value is exactly representable as a float.
            for (int x = 0; x < kW; ++x) dst[std::size_t(y) * kW + x] = float(src[std::size_t(y) * kW + x]);
            benchmark::ClobberMemory();
        }
    }
    set_bytes<float>(st, 1);
}
BENCHMARK(BM_ScalarConvert8u32f);

void BM_ScalarConvert16s8u(benchmark::State& st) {
    auto src = image<std::int16_t>(3, -300);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::int16_t(int(i % 700) - 200);
    auto dst = image<std::uint8_t>(3, 0);
    for (auto _ : st) {
        for (int y = 0; y < kH; ++y) {
            // Treats the three interleaved channels of a row as 3*kW independent samples, since
            // each channel gets the same clamp.
            for (int x = 0; x < 3 * kW; ++x) {
                const int v = src[std::size_t(y) * kW * 3 + x];
                dst[std::size_t(y) * kW * 3 + x] = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
            }
            benchmark::ClobberMemory();
        }
    }
    set_bytes<std::uint8_t>(st, 3);
}
BENCHMARK(BM_ScalarConvert16s8u);

void BM_ScalarConvert32f8u_NearEven(benchmark::State& st) {
    auto src = image<float>(1, 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = float(int(i % 1100)) * 0.25f - 10.0f;
    auto dst = image<std::uint8_t>(1, 0);
    for (auto _ : st) {
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const float v = src[std::size_t(y) * kW + x];
                const float r = std::nearbyint(v);  // default mode: ties to even
                // !(r > 0.0f) sends negatives, zero and NaN to 0. On the source ramp, 0.5 rounds
                // to 0, 1.5 to 2, and 264.75 to 265, which then clamps to 255.
                dst[std::size_t(y) * kW + x] = std::uint8_t(!(r > 0.0f) ? 0.0f : r > 255.0f ? 255.0f : r);
            }
            benchmark::ClobberMemory();
        }
    }
    set_bytes<std::uint8_t>(st, 1);
}
BENCHMARK(BM_ScalarConvert32f8u_NearEven);

}  // namespace

BENCHMARK_MAIN();
