// Mirrors, linear resize, wrapped-border copy and channel swaps at 1920x1080
// on one thread, each beside memcpy of the bytes it writes, a plain scalar
// loop doing the same work, and (when OpenCV is installed) the matching
// OpenCV call in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "daxo_image.h"

#ifdef DAXO_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

// All benchmarks here work on 1920x1080 frames, with resize also using 1280x720, and all rows are
// packed.
constexpr int kW = 1920, kH = 1080;

// Because 131 is odd and i>>9 is constant within each 512-byte block, every aligned run of 256
// bytes holds each byte value exactly once, and the pattern shifts from block to block.
std::vector<std::uint8_t> bytes(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t(i * 131 + (i >> 9));
    return v;
}

// Reports perIteration bytes per iteration; each caller passes the size of the image it writes.
void set_bytes(benchmark::State& st, std::int64_t perIteration) {
    st.SetBytesProcessed(std::int64_t(st.iterations()) * perIteration);
}

#ifdef DAXO_BENCH_OPENCV
// A namespace-scope object whose constructor runs during static initialisation, before
// BENCHMARK_MAIN starts any benchmark, so every OpenCV call in this file runs on one thread.
struct OneThread {
    OneThread() { cv::setNumThreads(1); }
} oneThread;
#endif

// ---- mirrors -----------------------------------------------------------------

using Mirror8u = DaxoStatus (*)(const std::uint8_t*, int, std::uint8_t*, int, DaxoiSize, DaxoiAxis);

// Runs one mirror export over the whole frame, passing axis through as captured and counting one
// full frame of bytes.
void BM_Mirror8u(benchmark::State& st, Mirror8u fn, int ch, int axis) {
    auto src = bytes(std::size_t(kW) * kH * ch), dst = bytes(src.size());
    for (auto _ : st) {
        benchmark::DoNotOptimize(fn(src.data(), kW * ch, dst.data(), kW * ch, {kW, kH}, axis));
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(kW) * kH * ch);
}
// Each channel layout is run with axis 0, 1 and 2.
BENCHMARK_CAPTURE(BM_Mirror8u, C1_axis0, DAXOI_Mirror_8u_C1R, 1, 0);
BENCHMARK_CAPTURE(BM_Mirror8u, C1_axis1, DAXOI_Mirror_8u_C1R, 1, 1);
BENCHMARK_CAPTURE(BM_Mirror8u, C1_axis2, DAXOI_Mirror_8u_C1R, 1, 2);
BENCHMARK_CAPTURE(BM_Mirror8u, C3_axis0, DAXOI_Mirror_8u_C3R, 3, 0);
BENCHMARK_CAPTURE(BM_Mirror8u, C3_axis1, DAXOI_Mirror_8u_C3R, 3, 1);
BENCHMARK_CAPTURE(BM_Mirror8u, C3_axis2, DAXOI_Mirror_8u_C3R, 3, 2);
BENCHMARK_CAPTURE(BM_Mirror8u, C4_axis0, DAXOI_Mirror_8u_C4R, 4, 0);
BENCHMARK_CAPTURE(BM_Mirror8u, C4_axis1, DAXOI_Mirror_8u_C4R, 4, 1);
BENCHMARK_CAPTURE(BM_Mirror8u, C4_axis2, DAXOI_Mirror_8u_C4R, 4, 2);

// Copies a frame of the same size with no reordering, as the baseline for each channel count.
void BM_Memcpy(benchmark::State& st, int ch) {
    auto src = bytes(std::size_t(kW) * kH * ch), dst = bytes(src.size());
    for (auto _ : st) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(kW) * kH * ch);
}
BENCHMARK_CAPTURE(BM_Memcpy, C1, 1);
BENCHMARK_CAPTURE(BM_Memcpy, C3, 3);
BENCHMARK_CAPTURE(BM_Memcpy, C4, 4);

// Plain -O3 loop: each row reversed pixel by pixel.
template <int C>
void BM_ScalarMirrorRows(benchmark::State& st) {
    auto src = bytes(std::size_t(kW) * kH * C), dst = bytes(src.size());
    for (auto _ : st) {
        for (int y = 0; y < kH; ++y) {
            const std::uint8_t* s = src.data() + std::size_t(y) * kW * C;
            std::uint8_t* d = dst.data() + std::size_t(y) * kW * C;
            // Source pixel x lands at kW-1-x with its channels kept in order, so x=0 goes to byte
            // offset 1919*C. Rows stay in place, the same result as cv::flip with code 1.
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < C; ++c) d[(kW - 1 - x) * C + c] = s[x * C + c];
        }
        // Here ClobberMemory runs once per frame rather than once per row.
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(kW) * kH * C);
}
BENCHMARK_TEMPLATE(BM_ScalarMirrorRows, 1);
BENCHMARK_TEMPLATE(BM_ScalarMirrorRows, 3);
BENCHMARK_TEMPLATE(BM_ScalarMirrorRows, 4);

#ifdef DAXO_BENCH_OPENCV
void BM_CvFlip(benchmark::State& st, int ch, int axis) {
    auto src = bytes(std::size_t(kW) * kH * ch), dst = bytes(src.size());
    // Mat headers built over the existing vectors share their memory, so flip writes into dst
    // without allocating.
    cv::Mat s(kH, kW, CV_8UC(ch), src.data()), d(kH, kW, CV_8UC(ch), dst.data());
    // Maps the captured axis 0, 1, 2 to the cv::flip codes 0 (around the x-axis), 1 (around the
    // y-axis) and -1 (both).
    const int code = axis == 0 ? 0 : axis == 1 ? 1 : -1;
    for (auto _ : st) {
        cv::flip(s, d, code);
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(kW) * kH * ch);
}
BENCHMARK_CAPTURE(BM_CvFlip, C1_axis0, 1, 0);
BENCHMARK_CAPTURE(BM_CvFlip, C1_axis1, 1, 1);
BENCHMARK_CAPTURE(BM_CvFlip, C1_axis2, 1, 2);
BENCHMARK_CAPTURE(BM_CvFlip, C3_axis0, 3, 0);
BENCHMARK_CAPTURE(BM_CvFlip, C3_axis1, 3, 1);
BENCHMARK_CAPTURE(BM_CvFlip, C3_axis2, 3, 2);
BENCHMARK_CAPTURE(BM_CvFlip, C4_axis0, 4, 0);
BENCHMARK_CAPTURE(BM_CvFlip, C4_axis1, 4, 1);
BENCHMARK_CAPTURE(BM_CvFlip, C4_axis2, 4, 2);
#endif

// ---- linear resize -------------------------------------------------------------

void BM_Resize8u(benchmark::State& st, int ch, int sw, int sh, int dw, int dh) {
    auto src = bytes(std::size_t(sw) * sh * ch), dst = bytes(std::size_t(dw) * dh * ch);
    DaxoiResizeLinearSpec* spec = nullptr;
    // The spec is built once for this source and destination size outside the timing loop, and it
    // must stay alive until the release after the loop.
    DAXOI_ResizeLinearInit_8u({sw, sh}, {dw, dh}, &spec);
    const std::uint8_t bv = 0;
    // Any channel count other than 3 selects the four-channel export.
    auto fn = ch == 3 ? DAXOI_ResizeLinear_8u_C3R : DAXOI_ResizeLinear_8u_C4R;
    for (auto _ : st) {
        benchmark::DoNotOptimize(fn(src.data(), sw * ch, dst.data(), dw * ch, {0, 0}, {dw, dh}, 0x01, &bv, spec));
        benchmark::ClobberMemory();
    }
    DAXOI_ResizeLinearRelease_8u(spec);
    // Bytes are counted for the destination, so a C3 downscale reports 1280*720*3 = 2764800 per
    // iteration and a C3 upscale reports 6220800.
    set_bytes(st, std::int64_t(dw) * dh * ch);
}
BENCHMARK_CAPTURE(BM_Resize8u, C3_down, 3, 1920, 1080, 1280, 720);
BENCHMARK_CAPTURE(BM_Resize8u, C4_down, 4, 1920, 1080, 1280, 720);
BENCHMARK_CAPTURE(BM_Resize8u, C3_up, 3, 1280, 720, 1920, 1080);
BENCHMARK_CAPTURE(BM_Resize8u, C4_up, 4, 1280, 720, 1920, 1080);

#ifdef DAXO_BENCH_OPENCV
void BM_CvResize(benchmark::State& st, int ch, int sw, int sh, int dw, int dh) {
    auto src = bytes(std::size_t(sw) * sh * ch), dst = bytes(std::size_t(dw) * dh * ch);
    // d is preallocated at the target size and type, so cv::resize writes into dst rather than
    // reallocating.
    cv::Mat s(sh, sw, CV_8UC(ch), src.data()), d(dh, dw, CV_8UC(ch), dst.data());
    for (auto _ : st) {
        cv::resize(s, d, cv::Size(dw, dh), 0, 0, cv::INTER_LINEAR);
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(dw) * dh * ch);
}
BENCHMARK_CAPTURE(BM_CvResize, C3_down, 3, 1920, 1080, 1280, 720);
BENCHMARK_CAPTURE(BM_CvResize, C4_down, 4, 1920, 1080, 1280, 720);
BENCHMARK_CAPTURE(BM_CvResize, C3_up, 3, 1280, 720, 1920, 1080);
BENCHMARK_CAPTURE(BM_CvResize, C4_up, 4, 1280, 720, 1920, 1080);
#endif

// ---- wrapped border --------------------------------------------------------------

void BM_CopyWrapBorder32f(benchmark::State& st) {
    // A 16-element border on every side makes the destination 1952x1112.
    constexpr int b = 16, dw = kW + 2 * b, dh = kH + 2 * b;
    std::vector<float> src(std::size_t(kW) * kH, 1.5f), dst(std::size_t(dw) * dh);
    for (auto _ : st) {
        // Steps are in bytes, four per float.
        benchmark::DoNotOptimize(DAXOI_CopyWrapBorder_32f_C1R(src.data(), kW * 4, {kW, kH}, dst.data(), dw * 4,
                                                              {dw, dh}, b, b));
        benchmark::ClobberMemory();
    }
    // Counts the whole destination including its border: 1952*1112*4 = 8682496 bytes.
    set_bytes(st, std::int64_t(dw) * dh * 4);
}
BENCHMARK(BM_CopyWrapBorder32f);

#ifdef DAXO_BENCH_OPENCV
void BM_CvCopyMakeBorderWrap(benchmark::State& st) {
    constexpr int b = 16, dw = kW + 2 * b, dh = kH + 2 * b;
    std::vector<float> src(std::size_t(kW) * kH, 1.5f), dst(std::size_t(dw) * dh);
    cv::Mat s(kH, kW, CV_32FC1, src.data()), d(dh, dw, CV_32FC1, dst.data());
    for (auto _ : st) {
        // Uses the same 16 on the top, bottom, left and right, with wrap-around fill.
        cv::copyMakeBorder(s, d, b, b, b, b, cv::BORDER_WRAP);
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(dw) * dh * 4);
}
BENCHMARK(BM_CvCopyMakeBorderWrap);
#endif

// ---- channel swaps -----------------------------------------------------------------

void BM_SwapChannels8u_C3R(benchmark::State& st) {
    auto src = bytes(std::size_t(kW) * kH * 3), dst = bytes(src.size());
    // The same order array as the scalar loop, paired with the same reversal in the OpenCV pairs.
    const std::int32_t order[3] = {2, 1, 0};
    for (auto _ : st) {
        benchmark::DoNotOptimize(DAXOI_SwapChannels_8u_C3R(src.data(), kW * 3, dst.data(), kW * 3, {kW, kH}, order));
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(kW) * kH * 3);
}
BENCHMARK(BM_SwapChannels8u_C3R);

void BM_SwapChannels8u_C4C3R(benchmark::State& st) {
    // A four-channel source goes into a three-channel destination, and order names only three
    // source channels.
    auto src = bytes(std::size_t(kW) * kH * 4), dst = bytes(std::size_t(kW) * kH * 3);
    const std::int32_t order[3] = {2, 1, 0};
    for (auto _ : st) {
        benchmark::DoNotOptimize(DAXOI_SwapChannels_8u_C4C3R(src.data(), kW * 4, dst.data(), kW * 3, {kW, kH}, order));
        benchmark::ClobberMemory();
    }
    // Counts only the three-channel output.
    set_bytes(st, std::int64_t(kW) * kH * 3);
}
BENCHMARK(BM_SwapChannels8u_C4C3R);

// Plain -O3 loop of the C3R swap with the order {2, 1, 0}.
void BM_ScalarSwapC3(benchmark::State& st) {
    auto src = bytes(std::size_t(kW) * kH * 3), dst = bytes(src.size());
    // In this loop output channel c takes input channel order[c], so {2, 1, 0} turns the pixel
    // (10, 20, 30) into (30, 20, 10).
    const std::int32_t order[3] = {2, 1, 0};
    for (auto _ : st) {
        const std::uint8_t* s = src.data();
        std::uint8_t* d = dst.data();
        for (std::size_t p = 0; p < std::size_t(kW) * kH; ++p)
            for (int c = 0; c < 3; ++c) d[3 * p + c] = s[3 * p + order[c]];
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(kW) * kH * 3);
}
BENCHMARK(BM_ScalarSwapC3);

#ifdef DAXO_BENCH_OPENCV
void BM_CvMixChannels(benchmark::State& st, int srcCh) {
    auto src = bytes(std::size_t(kW) * kH * srcCh), dst = bytes(std::size_t(kW) * kH * 3);
    cv::Mat s(kH, kW, CV_8UC(srcCh), src.data()), d(kH, kW, CV_8UC3, dst.data());
    // Pairs of source and destination channels, 2 to 0, 1 to 1 and 0 to 2, giving the same
    // reversal; with a four-channel source, channel 3 is never read.
    const int pairs[6] = {2, 0, 1, 1, 0, 2};
    for (auto _ : st) {
        // Applies the three pairs from one source Mat to one destination Mat.
        cv::mixChannels(&s, 1, &d, 1, pairs, 3);
        benchmark::ClobberMemory();
    }
    set_bytes(st, std::int64_t(kW) * kH * 3);
}
BENCHMARK_CAPTURE(BM_CvMixChannels, C3, 3);
BENCHMARK_CAPTURE(BM_CvMixChannels, C4C3, 4);
#endif

}  // namespace

BENCHMARK_MAIN();
