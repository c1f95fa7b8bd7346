// Scaled depth conversions, full-range and linear scaling at 1920x1080 on one
// thread, each beside a plain -O3 scalar loop of the same arithmetic and (when
// OpenCV is installed) cv::Mat::convertTo with the matching alpha and beta.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "daxo_image.h"

#ifdef DAXO_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

namespace {

constexpr int kW = 1920, kH = 1080;

template <class T>
std::vector<T> image(double lo, double hi) {
    std::vector<T> v(std::size_t(kW) * kH);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<T>(lo + (hi - lo) * double((i * 7919) % 1000) / 1000.0);
    return v;
}

// Builds the source once, then times call with both buffers and their byte strides. The returned
// status goes through DoNotOptimize, and items count pixels, not bytes.
template <class S, class D, class Call>
void run(benchmark::State& st, double lo, double hi, Call&& call) {
    auto src = image<S>(lo, hi);
    std::vector<D> dst(src.size());
    for (auto _ : st) {
        benchmark::DoNotOptimize(call(src.data(), int(kW * sizeof(S)), dst.data(), int(kW * sizeof(D))));
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(std::int64_t(st.iterations()) * kW * kH);
}

template <class D>
D sat_round(double v) {
    const double r = std::nearbyint(v);
    const double lo = double(std::numeric_limits<D>::min()), hi = double(std::numeric_limits<D>::max());
    return static_cast<D>(r < lo ? lo : (r > hi ? hi : r));
}

// Scalar loop: every element rounded and saturated from v * a + b in double.
template <class S, class D>
DaxoStatus scalar(const S* s, int ss, D* d, int ds, double a, double b) {
    // Rows are found by byte stride, the same way the library call receives them.
    for (int y = 0; y < kH; ++y) {
        const S* sr = reinterpret_cast<const S*>(reinterpret_cast<const char*>(s) + std::size_t(ss) * y);
        D* dr = reinterpret_cast<D*>(reinterpret_cast<char*>(d) + std::size_t(ds) * y);
        for (int x = 0; x < kW; ++x) {
            // Float destinations take a plain cast with no rounding or saturation, and integer
            // ones go through sat_round. With a = 1/256, source 65535 gives 255.996, which rounds
            // to 256 and saturates to 127 for 8s.
            if constexpr (std::is_floating_point_v<D>) dr[x] = static_cast<D>(double(sr[x]) * a + b);
            else dr[x] = sat_round<D>(double(sr[x]) * a + b);
        }
    }
    return DAXO_STS_NO_ERR;
}

#ifdef DAXO_BENCH_OPENCV
// The object is constructed before main, so every convertTo run in this file uses one thread.
struct OneThread {
    OneThread() { cv::setNumThreads(1); }
} oneThread;

template <class S, class D>
void opencv(benchmark::State& st, double lo, double hi, int srcType, int dstType, double a, double b) {
    // Wraps both raw buffers with their byte strides. out already has the size and type convertTo
    // asks for, so the result lands in d. The 0 returned only gives DoNotOptimize a value.
    run<S, D>(st, lo, hi, [&](const S* s, int ss, D* d, int ds) {
        const cv::Mat in(kH, kW, srcType, const_cast<S*>(s), std::size_t(ss));
        cv::Mat out(kH, kW, dstType, d, std::size_t(ds));
        in.convertTo(out, dstType, a, b);
        return 0;
    });
}
#endif

// name, source, destination, value range, library call, alpha, beta, OpenCV types
#define DAXO_BENCH_CASE(NAME, S, D, LO, HI, CALL, A, B, CVS, CVD)                                              \
    void BM_##NAME##_daxo(benchmark::State& st) {                                                                \
        run<S, D>(st, LO, HI, [](const S* s, int ss, D* d, int ds) { return CALL; });                            \
    }                                                                                                            \
    void BM_##NAME##_scalar(benchmark::State& st) {                                                              \
        run<S, D>(st, LO, HI, [](const S* s, int ss, D* d, int ds) { return scalar(s, ss, d, ds, A, B); });      \
    }                                                                                                            \
    BENCHMARK(BM_##NAME##_daxo);                                                                                 \
    BENCHMARK(BM_##NAME##_scalar);                                                                               \
    DAXO_BENCH_CV(NAME, S, D, LO, HI, A, B, CVS, CVD)

#ifdef DAXO_BENCH_OPENCV
// Adds the OpenCV variant only when OpenCV is built in; the other definition expands to nothing
// and drops its arguments.
#define DAXO_BENCH_CV(NAME, S, D, LO, HI, A, B, CVS, CVD)                                                        \
    void BM_##NAME##_opencv(benchmark::State& st) { opencv<S, D>(st, LO, HI, CVS, CVD, A, B); }                  \
    BENCHMARK(BM_##NAME##_opencv);
#else
#define DAXO_BENCH_CV(NAME, S, D, LO, HI, A, B, CVS, CVD)
#endif

#ifndef DAXO_BENCH_OPENCV
// Without OpenCV these zeros only let the case list expand, and the empty DAXO_BENCH_CV discards
// them.
#define CV_8UC1 0
#define CV_8SC1 0
#define CV_16UC1 0
#define CV_16SC1 0
#define CV_32SC1 0
#define CV_32FC1 0
#define CV_64FC1 0
#endif

// Each case defines and registers NAME_daxo and NAME_scalar, plus NAME_opencv when enabled. The
// library call takes its own scale argument, while the scalar and OpenCV runs take alpha and beta,
// such as 256.0 beside 1.0 / 256 here.
DAXO_BENCH_CASE(Convert_16u8s_S, std::uint16_t, std::int8_t, 0, 65535,
                DAXOI_Convert_16u8s_C1R_S(s, ss, d, ds, {kW, kH}, 1, 256.0), 1.0 / 256, 0, CV_16UC1, CV_8SC1)
DAXO_BENCH_CASE(Convert_32s16s_S, std::int32_t, std::int16_t, -3e6, 3e6,
                DAXOI_Convert_32s16s_C1R_S(s, ss, d, ds, {kW, kH}, 1, 64.0), 1.0 / 64, 0, CV_32SC1, CV_16SC1)
DAXO_BENCH_CASE(Convert_32f8u_S, float, std::uint8_t, -100, 700,
                DAXOI_Convert_32f8u_C1R_S(s, ss, d, ds, {kW, kH}, 1, 2.0), 0.5, 0, CV_32FC1, CV_8UC1)
DAXO_BENCH_CASE(Convert_64f16s_S, double, std::int16_t, -1e5, 1e5,
                DAXOI_Convert_64f16s_C1R_S(s, ss, d, ds, {kW, kH}, 1, 4.0), 0.25, 0, CV_64FC1, CV_16SC1)
DAXO_BENCH_CASE(Scale_16u8u, std::uint16_t, std::uint8_t, 0, 65535,
                DAXOI_Scale_16u8u_C1R(s, ss, d, ds, {kW, kH}, 0), 1.0 / 257, 0, CV_16UC1, CV_8UC1)
DAXO_BENCH_CASE(ScaleC_8u32f, std::uint8_t, float, 0, 255,
                DAXOI_ScaleC_8u32f_C1R(s, ss, d, ds, {kW, kH}, 0, 1.0 / 255, -0.5), 1.0 / 255, -0.5, CV_8UC1, CV_32FC1)
DAXO_BENCH_CASE(ScaleC_32f8u, float, std::uint8_t, -1, 2,
                DAXOI_ScaleC_32f8u_C1R(s, ss, d, ds, {kW, kH}, 0, 255.0, 0.0), 255.0, 0, CV_32FC1, CV_8UC1)
DAXO_BENCH_CASE(ScaleC_16s, std::int16_t, std::int16_t, -32768, 32767,
                DAXOI_ScaleC_16s_C1R(s, ss, d, ds, {kW, kH}, 0, 0.75, 100.0), 0.75, 100, CV_16SC1, CV_16SC1)

// Full-range scaling of four-channel images with the destination alpha kept
// (AC4R), beside a scalar loop over channels 0..2 of every pixel.
template <class S, class D, class Call, class Rule>
void run_ac4(benchmark::State& st, double lo, double hi, bool ours, Call&& call, Rule&& rule) {
    // Four interleaved channels per pixel, filled with the same pattern as image().
    std::vector<S> src(std::size_t(kW) * kH * 4);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<S>(lo + (hi - lo) * double((i * 7919) % 1000) / 1000.0);
    std::vector<D> dst(src.size());
    // Byte strides for four channels: 7680 for 8u and 15360 for 16u.
    const int ss = int(4 * kW * sizeof(S)), ds = int(4 * kW * sizeof(D));
    for (auto _ : st) {
        // ours selects the library call. Otherwise rule maps channels 0 to 2 of each pixel and
        // leaves channel 3 of dst untouched.
        if (ours) {
            benchmark::DoNotOptimize(call(src.data(), ss, dst.data(), ds));
        } else {
            for (std::size_t p = 0; p < src.size(); p += 4)
                for (int k = 0; k < 3; ++k) dst[p + k] = rule(src[p + k]);
        }
        benchmark::ClobberMemory();
    }
    // Items count pixels, not channels.
    st.SetItemsProcessed(std::int64_t(st.iterations()) * kW * kH);
}
// Widens by multiplying by 257: 1 becomes 257 and 255 becomes 65535.
std::uint16_t widen_8u16u(std::uint8_t x) { return std::uint16_t(x * 257u); }
// Narrows with rounding: 65535 gives (65280 + 128) >> 8 = 255, 257 gives (256 + 128) >> 8 = 1, and
// 128 gives 256 >> 8 = 1.
std::uint8_t narrow_16u8u(std::uint16_t x) { return std::uint8_t((std::uint32_t(x - (x >> 8)) + 128u) >> 8); }
auto scale_8u16u_ac4 = [](const std::uint8_t* s, int ss, std::uint16_t* d, int ds) {
    return DAXOI_Scale_8u16u_AC4R(s, ss, d, ds, {kW, kH});
};
auto scale_16u8u_ac4 = [](const std::uint16_t* s, int ss, std::uint8_t* d, int ds) {
    return DAXOI_Scale_16u8u_AC4R(s, ss, d, ds, {kW, kH}, 0);
};
void BM_Scale_8u16u_AC4R_daxo(benchmark::State& st) { run_ac4<std::uint8_t, std::uint16_t>(st, 0, 255, true, scale_8u16u_ac4, widen_8u16u); }
void BM_Scale_8u16u_AC4R_scalar(benchmark::State& st) { run_ac4<std::uint8_t, std::uint16_t>(st, 0, 255, false, scale_8u16u_ac4, widen_8u16u); }
void BM_Scale_16u8u_AC4R_daxo(benchmark::State& st) { run_ac4<std::uint16_t, std::uint8_t>(st, 0, 65535, true, scale_16u8u_ac4, narrow_16u8u); }
void BM_Scale_16u8u_AC4R_scalar(benchmark::State& st) { run_ac4<std::uint16_t, std::uint8_t>(st, 0, 65535, false, scale_16u8u_ac4, narrow_16u8u); }
BENCHMARK(BM_Scale_8u16u_AC4R_daxo);
BENCHMARK(BM_Scale_8u16u_AC4R_scalar);
BENCHMARK(BM_Scale_16u8u_AC4R_daxo);
BENCHMARK(BM_Scale_16u8u_AC4R_scalar);
// The same map over all four channels (C4R), the image held without row gaps.
void BM_Scale_16u8u_C4R_daxo(benchmark::State& st) {
    // Same buffers and strides as the AC4R runs; only the library call differs.
    run_ac4<std::uint16_t, std::uint8_t>(st, 0, 65535, true, [](const std::uint16_t* s, int ss, std::uint8_t* d, int ds) {
        return DAXOI_Scale_16u8u_C4R(s, ss, d, ds, {kW, kH}, 0);
    }, narrow_16u8u);
}
BENCHMARK(BM_Scale_16u8u_C4R_daxo);

#undef DAXO_BENCH_CASE
#undef DAXO_BENCH_CV

}  // namespace

BENCHMARK_MAIN();
