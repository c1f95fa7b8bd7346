// YCbCr, I420 and YUV to RGB on a 1920x1080 region, one thread: each export
// beside a plain scalar loop of its formula (compiled at -O3 in this file)
// and, when OpenCV is installed, beside cv::cvtColor of the same
// conversion, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "daxo_image.h"

#ifdef DAXO_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr DaxoiSize kRoi{kW, kH};
constexpr std::size_t kPixels = std::size_t(kW) * kH;

// Deterministic bytes from a twister seeded with 1, keeping the low byte of each draw.
// Destinations are filled too, so their pages are touched before timing.
std::vector<std::uint8_t> noise(std::size_t n) {
    std::mt19937 rng(1);
    std::vector<std::uint8_t> v(n);
    for (auto& x : v) x = std::uint8_t(rng());
    return v;
}
// Times f and reports items as pixels of the 1920x1080 frame, whatever the source rows or output
// channels.
template <class F> void loop(benchmark::State& st, F&& f) {
    for (auto _ : st) {
        f();
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(std::int64_t(st.iterations()) * std::int64_t(kPixels));
}
// Clamps to 0..255: -5 gives 0 and 300 gives 255.
inline std::uint8_t c8(int v) { return std::uint8_t(std::clamp(v, 0, 255)); }

// ---- I420 frames and YUV 4:2:0 planes -----------------------------------------------------------
void BM_YCbCrI420ToRGB24(benchmark::State& st) {
    // An I420 frame is the Y plane of kPixels bytes followed by U and V planes of kPixels / 4
    // each, 3,110,400 bytes in all.
    auto s = noise(kPixels * 3 / 2), d = noise(3 * kPixels);
    loop(st, [&] { DAXOI_YCbCrI420ToRGB24_8u(s.data(), d.data(), kW, kH); });
}
void BM_YCbCrI420ToBGR24(benchmark::State& st) {
    auto s = noise(kPixels * 3 / 2), d = noise(3 * kPixels);
    loop(st, [&] { DAXOI_YCbCrI420ToBGR24_8u(s.data(), d.data(), kW, kH); });
}
void BM_Scalar_I420ToRGB24(benchmark::State& st) {
    auto s = noise(kPixels * 3 / 2), d = noise(3 * kPixels);
    loop(st, [&] {
        const std::uint8_t *yp = s.data(), *up = yp + kPixels, *vp = up + kPixels / 4;
        for (int r = 0; r < kH; ++r)
            for (int x = 0; x < kW; ++x) {
                // Chroma index shared by each 2x2 block: r = 3, x = 5 gives 1 * 960 + 2 = 962.
                const int c = (r / 2) * (kW / 2) + x / 2;
                // Luma is offset by 16 and chroma centred on 128 before the fixed-point products.
                // Each channel is then shifted right by 8 and clamped.
                const int l = 298 * (yp[r * kW + x] - 16) + 128, u = up[c] - 128, v = vp[c] - 128;
                std::uint8_t* o = d.data() + 3 * (std::size_t(r) * kW + x);
                o[0] = c8((l + 408 * v) >> 8), o[1] = c8((l - 100 * u - 208 * v) >> 8), o[2] = c8((l + 516 * u) >> 8);
            }
    });
}
// Plane pointers as in I420, with row steps of kW for Y and kW / 2 for U and V. The destination
// has `bytes` channels per pixel, 3 or 4.
template <int bytes, class F> void yuv420(benchmark::State& st, F&& fn) {
    auto s = noise(kPixels * 3 / 2), d = noise(bytes * kPixels);
    const std::uint8_t* p[3] = {s.data(), s.data() + kPixels, s.data() + kPixels + kPixels / 4};
    const int steps[3] = {kW, kW / 2, kW / 2};
    loop(st, [&] { fn(p, steps, d.data(), bytes * kW, kRoi); });
}
void BM_YUV420ToRGB_P3C3R(benchmark::State& st) { yuv420<3>(st, DAXOI_YUV420ToRGB_8u_P3C3R); }
void BM_YUV420ToBGR_P3C3R(benchmark::State& st) { yuv420<3>(st, DAXOI_YUV420ToBGR_8u_P3C3R); }
void BM_YUV420ToRGB_P3AC4R(benchmark::State& st) { yuv420<4>(st, DAXOI_YUV420ToRGB_8u_P3AC4R); }

// ---- packed 4:2:2 --------------------------------------------------------------------------------
template <class F> void packed422(benchmark::State& st, F&& fn) {
    // Packed 4:2:2 source of two bytes per pixel and a 3-channel destination, both with byte
    // strides.
    auto s = noise(2 * kPixels), d = noise(3 * kPixels);
    loop(st, [&] { fn(s.data(), 2 * kW, d.data(), 3 * kW, kRoi); });
}
void BM_YCbCr422ToRGB_C2C3R(benchmark::State& st) { packed422(st, DAXOI_YCbCr422ToRGB_8u_C2C3R); }
void BM_YCrCb422ToRGB_C2C3R(benchmark::State& st) { packed422(st, DAXOI_YCrCb422ToRGB_8u_C2C3R); }
void BM_CbYCr422ToRGB_C2C3R(benchmark::State& st) { packed422(st, DAXOI_CbYCr422ToRGB_8u_C2C3R); }
void BM_YUV422ToRGB_C2C3R(benchmark::State& st) { packed422(st, DAXOI_YUV422ToRGB_8u_C2C3R); }
void BM_Scalar_YCbCr422ToRGB(benchmark::State& st) {
    auto s = noise(2 * kPixels), d = noise(3 * kPixels);
    loop(st, [&] {
        // Each four-byte group holds two luma samples at q[0] and q[2] and the shared chroma at
        // q[1] and q[3]. The chroma terms are computed once per pair.
        for (std::size_t k = 0; k < kPixels / 2; ++k) {
            const std::uint8_t* q = s.data() + 4 * k;
            const int u = q[1] - 128, v = q[3] - 128;
            const int cr = (v * 6537) >> 9, cg = ((v * 3330) >> 9) + ((u * 1605) >> 9), cb = (u * 8263) >> 9;
            for (int i = 0; i < 2; ++i) {
                const int t = (((q[2 * i] - 16) * 4769) >> 9) + 4;
                std::uint8_t* o = d.data() + 6 * k + 3 * i;
                o[0] = c8((t + cr) >> 3), o[1] = c8((t - cg) >> 3), o[2] = c8((t + cb) >> 3);
            }
        }
    });
}

// ---- 4:4:4 ---------------------------------------------------------------------------------------
void BM_YCbCrToRGB_C3R(benchmark::State& st) {
    // 4:4:4 interleaved data, three bytes per pixel in and out.
    auto s = noise(3 * kPixels), d = noise(3 * kPixels);
    loop(st, [&] { DAXOI_YCbCrToRGB_8u_C3R(s.data(), 3 * kW, d.data(), 3 * kW, kRoi); });
}
void BM_YUVToRGB_C3R(benchmark::State& st) {
    auto s = noise(3 * kPixels), d = noise(3 * kPixels);
    loop(st, [&] { DAXOI_YUVToRGB_8u_C3R(s.data(), 3 * kW, d.data(), 3 * kW, kRoi); });
}
void BM_Scalar_YUVToRGB(benchmark::State& st) {
    auto s = noise(3 * kPixels), d = noise(3 * kPixels);
    loop(st, [&] {
        for (std::size_t i = 0; i < kPixels; ++i) {
            // y is used as is, with no offset of 16; u and v are centred on 128.
            const int y = s[3 * i], u = s[3 * i + 1] - 128, v = s[3 * i + 2] - 128;
            d[3 * i] = c8(y + ((8 * v * 9339) >> 16));
            d[3 * i + 1] = c8(y + ((8 * u * -3228) >> 16) + ((8 * v * -4760) >> 16));
            d[3 * i + 2] = c8(y + ((8 * u * 16646) >> 16));
        }
    });
}

BENCHMARK(BM_YCbCrI420ToRGB24);
BENCHMARK(BM_YCbCrI420ToBGR24);
BENCHMARK(BM_Scalar_I420ToRGB24);
BENCHMARK(BM_YUV420ToRGB_P3C3R);
BENCHMARK(BM_YUV420ToBGR_P3C3R);
BENCHMARK(BM_YUV420ToRGB_P3AC4R);
BENCHMARK(BM_YCbCr422ToRGB_C2C3R);
BENCHMARK(BM_YCrCb422ToRGB_C2C3R);
BENCHMARK(BM_CbYCr422ToRGB_C2C3R);
BENCHMARK(BM_YUV422ToRGB_C2C3R);
BENCHMARK(BM_Scalar_YCbCr422ToRGB);
BENCHMARK(BM_YCbCrToRGB_C3R);
BENCHMARK(BM_YUVToRGB_C3R);
BENCHMARK(BM_Scalar_YUVToRGB);

#ifdef DAXO_BENCH_OPENCV
// rows: the source's rows (3/2 of the height for I420 frames).
void BM_OpenCV(benchmark::State& st, int srcType, int rows, int code) {
    // Sets one thread here, then fills the source with random 8-bit data.
    cv::setNumThreads(1);
    cv::Mat src(rows, kW, srcType), dst;
    cv::randu(src, 0, 256);
    // An untimed first conversion allocates dst, so the timed passes reuse it.
    cv::cvtColor(src, dst, code);
    loop(st, [&] { cv::cvtColor(src, dst, code); });
}
// I420 sources are one-channel Mats 3/2 of the height; packed 4:2:2 uses two channels and 4:4:4
// uses three.
BENCHMARK_CAPTURE(BM_OpenCV, YUV2RGB_I420, CV_8UC1, kH * 3 / 2, cv::COLOR_YUV2RGB_I420);
BENCHMARK_CAPTURE(BM_OpenCV, YUV2BGR_I420, CV_8UC1, kH * 3 / 2, cv::COLOR_YUV2BGR_I420);
BENCHMARK_CAPTURE(BM_OpenCV, YUV2RGBA_I420, CV_8UC1, kH * 3 / 2, cv::COLOR_YUV2RGBA_I420);
BENCHMARK_CAPTURE(BM_OpenCV, YUV2RGB_YUY2, CV_8UC2, kH, cv::COLOR_YUV2RGB_YUY2);
BENCHMARK_CAPTURE(BM_OpenCV, YUV2RGB_UYVY, CV_8UC2, kH, cv::COLOR_YUV2RGB_UYVY);
BENCHMARK_CAPTURE(BM_OpenCV, YUV2RGB_YVYU, CV_8UC2, kH, cv::COLOR_YUV2RGB_YVYU);
BENCHMARK_CAPTURE(BM_OpenCV, YCrCb2RGB, CV_8UC3, kH, cv::COLOR_YCrCb2RGB);
BENCHMARK_CAPTURE(BM_OpenCV, YUV2RGB, CV_8UC3, kH, cv::COLOR_YUV2RGB);
#endif

}  // namespace
BENCHMARK_MAIN();
