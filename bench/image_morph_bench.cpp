// Morphology and Laplacian filters on a 1920x1080 region, one thread,
// replicate border: each operation beside a plain scalar loop doing the same
// work (the window minimum or maximum pixel by pixel, the mask sum) and, when
// OpenCV is found at configure time, the OpenCV call with the same result.
// Ratios are read within one run (time of the other over ours).
//
// Arguments: mask kind (0 rectangle, 1 ellipse) and mask size (3, 5, 15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

// Fills `channels` values per pixel for the whole 1920x1080 frame from a Mersenne twister seeded
// with 1, so every benchmark sees the same data on every call. Each value is rng() % 256, so float
// images hold whole numbers from 0 to 255.
template <class T>
std::vector<T> image(int channels) {
    std::vector<T> v(std::size_t(kW) * kH * channels);
    std::mt19937 rng(1);
    for (auto& x : v) x = static_cast<T>(rng() % 256);
    return v;
}

// A rectangle or the ellipse inscribed in the n x n square.
std::vector<std::uint8_t> mask(int kind, int n) {
    // The grid starts as all ones, which is the rectangle. Any kind other than 1 keeps it.
    std::vector<std::uint8_t> m(std::size_t(n) * n, 1);
    if (kind == 1) {
        // For n = 5, c = 2 and r = 2.5. Corner (0,0) gives 0.64 + 0.64 = 1.28 and is dropped,
        // while (1,0) gives 0.16 + 0.64 = 0.8 and stays, which leaves 21 of 25 members. For n = 3
        // the corners give about 0.89, so that ellipse equals the rectangle.
        const double c = (n - 1) / 2.0, r = n / 2.0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double dx = (x - c) / r, dy = (y - c) / r;
                m[y * n + x] = dx * dx + dy * dy <= 1.0 ? 1 : 0;
            }
    }
    return m;
}

// Reports bytes read per pass as iterations times width, height, channels and element size. One 8u
// C3 pass counts 6,220,800 bytes and one 32f C1 pass counts 8,294,400.
template <class T>
void set_bytes(benchmark::State& st, int channels) {
    st.SetBytesProcessed(std::int64_t(st.iterations()) * kW * kH * channels * std::int64_t(sizeof(T)));
}

#ifdef DAXO_BENCH_OPENCV
// The object is built during static initialisation, before main runs any benchmark, so every
// OpenCV call in this file runs on one thread.
struct OneThread {
    OneThread() { cv::setNumThreads(1); }
} oneThread;

// Views the vector's buffer as a continuous kH x kW cv::Mat without copying. The vector must
// therefore outlive the Mat and must not be resized. Any T other than float is taken as 8-bit.
template <class T>
cv::Mat wrap(std::vector<T>& v, int channels) {
    const int depth = std::is_same_v<T, float> ? CV_32F : CV_8U;
    return cv::Mat(kH, kW, CV_MAKETYPE(depth, channels), v.data());
}
#endif

// ---- dilation and erosion -------------------------------------------------------------

template <class T, int C, bool dilate>
void BM_Morph(benchmark::State& st) {
    // range(0) is the mask kind and range(1) the side, as supplied by MaskArgs.
    const int kind = int(st.range(0)), n = int(st.range(1));
    auto src = image<T>(C);
    std::vector<T> dst(src.size());
    const auto m = mask(kind, n);
    // The spec made here is shared by every timed call and freed after the loop, so its setup
    // stays out of the timing.
    DaxoiMorphBorderSpec* spec = nullptr;
    DAXOI_MorphInit(kRoi, m.data(), {n, n}, std::is_same_v<T, float> ? 13 : 1, C, &spec);
    // Row stride in bytes, used by both source and destination: 1920 for 8u C1, 5760 for 8u C3 and
    // 7680 for 32f C1.
    const int step = kW * C * int(sizeof(T));
    // A zero per-channel array for the C3 calls, which take an array where the C1 calls take a
    // single 0.
    const T value[4] = {};
    for (auto _ : st) {
        // The branch is chosen at compile time. The registered instantiations pair float only with
        // one channel, so the last branch is reached by 8u C3 alone.
        if constexpr (std::is_same_v<T, float> && C == 1) {
            if (dilate) DAXOI_DilateBorder_32f_C1R(src.data(), step, dst.data(), step, kRoi, 1, 0.f, spec);
            else DAXOI_ErodeBorder_32f_C1R(src.data(), step, dst.data(), step, kRoi, 1, 0.f, spec);
        } else if constexpr (C == 1) {
            if (dilate) DAXOI_DilateBorder_8u_C1R(src.data(), step, dst.data(), step, kRoi, 1, 0, spec);
            else DAXOI_ErodeBorder_8u_C1R(src.data(), step, dst.data(), step, kRoi, 1, 0, spec);
        } else {
            if (dilate) DAXOI_DilateBorder_8u_C3R(src.data(), step, dst.data(), step, kRoi, 1, value, spec);
            else DAXOI_ErodeBorder_8u_C3R(src.data(), step, dst.data(), step, kRoi, 1, value, spec);
        }
        // Makes the destination writes count as observed, so the loop's work is not treated as
        // dead.
        benchmark::ClobberMemory();
    }
    DAXOI_MorphRelease(spec);
    set_bytes<T>(st, C);
}

// The window extreme pixel by pixel over the mask's members, replicated edges.
template <class T, int C, bool dilate>
void BM_Morph_Scalar(benchmark::State& st) {
    // a is the offset of the mask centre: 1 for n = 3 and 2 for n = 5.
    const int kind = int(st.range(0)), n = int(st.range(1)), a = n / 2;
    auto src = image<T>(C);
    std::vector<T> dst(src.size());
    const auto m = mask(kind, n);
    // Offsets of mask members only, built once outside the timing. There are 9 for the 3x3
    // rectangle and 21 for the 5x5 ellipse, so ellipse passes do fewer reads.
    std::vector<int> dy, dx;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m[y * n + x]) dy.push_back(y - a), dx.push_back(x - a);
    for (auto _ : st) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < C; ++c) {
                    // Starting from the pixel itself does not change the result, because the
                    // centre of an odd-sided mask is a member for both kinds.
                    T v = src[(std::size_t(y) * kW + x) * C + c];
                    for (std::size_t k = 0; k < dy.size(); ++k) {
                        // Clamping the coordinates repeats the edge pixels, which gives the
                        // replicate border. At x = 0 an offset of -2 reads column 0 again.
                        const int yy = std::clamp(y + dy[k], 0, kH - 1), xx = std::clamp(x + dx[k], 0, kW - 1);
                        const T s = src[(std::size_t(yy) * kW + xx) * C + c];
                        v = dilate ? std::max(v, s) : std::min(v, s);
                    }
                    dst[(std::size_t(y) * kW + x) * C + c] = v;
                }
        benchmark::ClobberMemory();
    }
    set_bytes<T>(st, C);
}

#ifdef DAXO_BENCH_OPENCV
template <class T, int C, bool dilate>
void BM_Morph_OpenCV(benchmark::State& st) {
    const int kind = int(st.range(0)), n = int(st.range(1));
    auto src = image<T>(C);
    std::vector<T> dst(src.size());
    const cv::Mat s = wrap(src, C);
    cv::Mat d = wrap(dst, C);
    // Anchor (-1, -1) places the element's centre on each pixel, and one iteration is run with the
    // replicate border.
    const cv::Mat k = cv::getStructuringElement(kind == 0 ? cv::MORPH_RECT : cv::MORPH_ELLIPSE, cv::Size(n, n));
    for (auto _ : st) {
        if (dilate) cv::dilate(s, d, k, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        else cv::erode(s, d, k, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    set_bytes<T>(st, C);
}
#endif

// Six argument pairs: both kinds, each with sides 3, 5 and 15.
void MaskArgs(benchmark::internal::Benchmark* b) {
    for (int kind : {0, 1})
        for (int n : {3, 5, 15}) b->Args({kind, n});
}
// Scalar runs leave out side 15, whose rectangle would cost 225 reads per sample against 25 for
// side 5.
void SmallMaskArgs(benchmark::internal::Benchmark* b) {
    for (int kind : {0, 1})
        for (int n : {3, 5}) b->Args({kind, n});
}

// Registers the library version and the scalar version for one type, channel count and direction.
// The six uses below cover 8u C1, 8u C3 and 32f C1, each both dilating and eroding.
#define MORPH_BENCH(T, C, dil)                                                 \
    BENCHMARK(BM_Morph<T, C, dil>)->Apply(MaskArgs)->Unit(benchmark::kMillisecond); \
    BENCHMARK(BM_Morph_Scalar<T, C, dil>)->Apply(SmallMaskArgs)->Unit(benchmark::kMillisecond);
MORPH_BENCH(std::uint8_t, 1, true)
MORPH_BENCH(std::uint8_t, 1, false)
MORPH_BENCH(std::uint8_t, 3, true)
MORPH_BENCH(std::uint8_t, 3, false)
MORPH_BENCH(float, 1, true)
MORPH_BENCH(float, 1, false)
#undef MORPH_BENCH
#ifdef DAXO_BENCH_OPENCV
BENCHMARK(BM_Morph_OpenCV<std::uint8_t, 1, true>)->Apply(MaskArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Morph_OpenCV<std::uint8_t, 1, false>)->Apply(MaskArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Morph_OpenCV<std::uint8_t, 3, true>)->Apply(MaskArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Morph_OpenCV<std::uint8_t, 3, false>)->Apply(MaskArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Morph_OpenCV<float, 1, true>)->Apply(MaskArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Morph_OpenCV<float, 1, false>)->Apply(MaskArgs)->Unit(benchmark::kMillisecond);
#endif

// ---- compound operations, 8u C1, 5x5 rectangle -------------------------------------------

enum Compound { kOpen, kGradient, kTophat };

// The op is a template argument, so in each instantiation only one of the three ifs below can be
// true. Strides are kW because each 8u C1 pixel is one byte.
template <Compound op>
void BM_Compound(benchmark::State& st) {
    auto src = image<std::uint8_t>(1);
    std::vector<std::uint8_t> dst(src.size());
    const auto m = mask(0, 5);
    DaxoiMorphAdvSpec* spec = nullptr;
    // The spec is sized for the full frame and the 5x5 rectangle, shared by every call and
    // released after the loop.
    DAXOI_MorphAdvInit_8u_C1R(kRoi, m.data(), {5, 5}, &spec);
    for (auto _ : st) {
        if (op == kOpen) DAXOI_MorphOpenBorder_8u_C1R(src.data(), kW, dst.data(), kW, kRoi, 1, 0, spec);
        if (op == kGradient) DAXOI_MorphGradientBorder_8u_C1R(src.data(), kW, dst.data(), kW, kRoi, 1, 0, spec);
        if (op == kTophat) DAXOI_MorphTophatBorder_8u_C1R(src.data(), kW, dst.data(), kW, kRoi, 1, 0, spec);
        benchmark::ClobberMemory();
    }
    DAXOI_MorphAdvRelease_8u_C1R(spec);
    set_bytes<std::uint8_t>(st, 1);
}
BENCHMARK(BM_Compound<kOpen>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compound<kGradient>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compound<kTophat>)->Unit(benchmark::kMillisecond);

#ifdef DAXO_BENCH_OPENCV
template <Compound op>
void BM_Compound_OpenCV(benchmark::State& st) {
    auto src = image<std::uint8_t>(1);
    std::vector<std::uint8_t> dst(src.size());
    const cv::Mat s = wrap(src, 1);
    cv::Mat d = wrap(dst, 1);
    const cv::Mat k = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5));
    const int cvop = op == kOpen ? cv::MORPH_OPEN : op == kGradient ? cv::MORPH_GRADIENT : cv::MORPH_TOPHAT;
    for (auto _ : st) {
        cv::morphologyEx(s, d, cvop, k, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    set_bytes<std::uint8_t>(st, 1);
}
BENCHMARK(BM_Compound_OpenCV<kOpen>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compound_OpenCV<kGradient>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compound_OpenCV<kTophat>)->Unit(benchmark::kMillisecond);
#endif

// ---- Laplacian ---------------------------------------------------------------------

template <class S, class D>
void BM_Laplacian(benchmark::State& st) {
    // range(0) is 0 or 1 and is passed straight to the library. The OpenCV version reads 0 as
    // aperture 3 and 1 as aperture 5.
    const int maskSize = int(st.range(0));
    auto src = image<S>(1);
    std::vector<D> dst(src.size());
    std::uint8_t* buf = nullptr;
    // The buffer sized here for the frame and mask is reused by every call and freed after the
    // loop.
    if constexpr (sizeof(S) == 1) DAXOI_FilterLaplacianInit_8u16s_C1R(kRoi, maskSize, &buf);
    else DAXOI_FilterLaplacianInit_32f_C1R(kRoi, maskSize, &buf);
    for (auto _ : st) {
        // Byte strides: the 8u-to-16s path reads kW bytes per row and writes kW * 2, and the float
        // path uses kW * 4 for both.
        if constexpr (sizeof(S) == 1)
            DAXOI_FilterLaplacianBorder_8u16s_C1R(src.data(), kW, dst.data(), kW * 2, kRoi, maskSize, 1, 0, buf);
        else
            DAXOI_FilterLaplacianBorder_32f_C1R(src.data(), kW * 4, dst.data(), kW * 4, kRoi, maskSize, 1, 0.f, buf);
        benchmark::ClobberMemory();
    }
    DAXOI_FilterLaplacianRelease(buf);
    // Only source bytes are counted, so 8u to 16s reports 2,073,600 bytes per pass even though it
    // writes twice that.
    set_bytes<S>(st, 1);
}
// The 3x3 mask sum pixel by pixel with replicated edges.
template <class S, class D>
void BM_Laplacian_Scalar(benchmark::State& st) {
    auto src = image<S>(1);
    std::vector<D> dst(src.size());
    // Clamps both coordinates, so a read one step outside the frame gets the nearest edge pixel,
    // as the replicate border does.
    auto at = [&](int y, int x) { return src[std::size_t(std::clamp(y, 0, kH - 1)) * kW + std::clamp(x, 0, kW - 1)]; };
    for (auto _ : st) {
        // The mask weighs the four diagonal corners by 2 and the centre by -8. For 8u input the
        // result lies in -2040..2040 (corners 255 and centre 0 give 2040), which fits in int16.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                dst[std::size_t(y) * kW + x] =
                    D(2 * ((at(y - 1, x - 1) + at(y - 1, x + 1)) + (at(y + 1, x - 1) + at(y + 1, x + 1))) - 8 * at(y, x));
        benchmark::ClobberMemory();
    }
    set_bytes<S>(st, 1);
}
// Scalar versions run without arguments and compute only the 3x3 mask.
BENCHMARK(BM_Laplacian<std::uint8_t, std::int16_t>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laplacian_Scalar<std::uint8_t, std::int16_t>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laplacian<float, float>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laplacian_Scalar<float, float>)->Unit(benchmark::kMillisecond);

#ifdef DAXO_BENCH_OPENCV
template <class S, class D>
void BM_Laplacian_OpenCV(benchmark::State& st) {
    const int ksize = st.range(0) == 0 ? 3 : 5;
    auto src = image<S>(1);
    std::vector<D> dst(src.size());
    const cv::Mat s = wrap(src, 1);
    // The destination is wrapped by hand because wrap() knows only 8u and float, and the 8u source
    // writes 16s.
    cv::Mat d(kH, kW, sizeof(S) == 1 ? CV_16S : CV_32F, dst.data());
    for (auto _ : st) {
        cv::Laplacian(s, d, sizeof(S) == 1 ? CV_16S : CV_32F, ksize, 1, 0, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    set_bytes<S>(st, 1);
}
BENCHMARK(BM_Laplacian_OpenCV<std::uint8_t, std::int16_t>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laplacian_OpenCV<float, float>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

// ---- reconstruction by dilation, 8u, square neighbourhood -----------------------------
//
// Arguments: shape (0 a one-pixel serpentine corridor with the seed at one
// end, 1 an open image filled from one corner) and side. The serpentine
// makes propagation run the whole corridor length (about side^2 / 2 steps);
// the open image is reached by the forward scans alone. The marker is reset
// inside the timed loop (one copy of side^2 bytes).

void BM_Reconstruct(benchmark::State& st) {
    // shape comes from range(0) and side n from range(1). The mask starts all 255 (open) and the
    // seed all 0.
    const int shape = int(st.range(0)), n = int(st.range(1));
    std::vector<std::uint8_t> maskImage(std::size_t(n) * n, 255), seed(maskImage.size(), 0), marker(seed.size());
    // Corridor trace: row 1 (y / 2 = 0) is open only at x = n - 1, row 3 (y / 2 = 1) only at x =
    // 0, and row 5 again at n - 1. Even rows stay fully open, so the path from (0,0) zigzags
    // through every row.
    if (shape == 0)
        for (int y = 1; y < n; y += 2)
            for (int x = 0; x < n; ++x)  // odd rows closed but for one gap, at alternate ends
                maskImage[std::size_t(y) * n + x] = x == ((y / 2) % 2 == 0 ? n - 1 : 0) ? 255 : 0;
    // A single seed of 200 at the top-left corner, where the corridor starts.
    seed[0] = 200;
    DaxoiMorphReconstructBuffer* buf = nullptr;
    DAXOI_MorphReconstructInit_8u({n, n}, 1, 1, &buf);
    for (auto _ : st) {
        // The reconstruction works in place on marker, so it is restored from seed every pass.
        // Without this step, later passes would start from the finished result.
        marker = seed;
        DAXOI_MorphReconstructDilate_8u_C1IR(maskImage.data(), n, marker.data(), n, {n, n}, buf, 0);
        benchmark::ClobberMemory();
    }
    DAXOI_MorphReconstructRelease_8u(buf);
    // Counts one byte per mask pixel, for example 65,536 for side 256.
    st.SetBytesProcessed(std::int64_t(st.iterations()) * n * n);
}
BENCHMARK(BM_Reconstruct)->Args({0, 256})->Args({0, 512})->Args({1, 1024})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
