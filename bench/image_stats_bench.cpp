// Image thresholds and statistics on a 1920x1080 region, one thread: each
// operation beside a plain scalar loop doing the same work and, when OpenCV
// is found at configure time, the OpenCV call that gives the same result.
// Ratios are read within one run (time of the other over ours).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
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

// Pixel values off the type extremes (so the early stop of Min/Max stays idle).
template <class T>
std::vector<T> image(int channels) {
    std::vector<T> v(std::size_t(kW) * kH * channels);
    std::mt19937 rng(1);
    // 10 + rng() % 230 gives values from 10 to 239.
    for (auto& x : v) x = static_cast<T>(10 + rng() % 230);
    return v;
}

template <class T>
void set_bytes(benchmark::State& st, int channels) {
    // Bytes read per pass: one 8u C1 pass counts 2,073,600 and one float pass counts 8,294,400.
    st.SetBytesProcessed(std::int64_t(st.iterations()) * kW * kH * channels * std::int64_t(sizeof(T)));
}

#ifdef DAXO_BENCH_OPENCV
struct OneThread {
    // Runs before main, so every OpenCV benchmark in this file uses one thread.
    OneThread() { cv::setNumThreads(1); }
} oneThread;

template <class T>
cv::Mat wrap(std::vector<T>& v, int channels) {
    const int depth = std::is_same_v<T, float> ? CV_32F : CV_8U;
    return cv::Mat(kH, kW, CV_MAKETYPE(depth, channels), v.data());
}
#endif

// ---- Threshold_GT C1 ----------------------------------------------------------

template <class T>
void BM_ThresholdGT(benchmark::State& st) {
    auto src = image<T>(1);
    std::vector<T> dst(src.size());
    for (auto _ : st) {
        // Byte strides are kW * 4 for float and kW for 8u, and both run with threshold 128.
        if constexpr (std::is_same_v<T, float>) DAXOI_Threshold_GT_32f_C1R(src.data(), kW * 4, dst.data(), kW * 4, kRoi, 128.f);
        else DAXOI_Threshold_GT_8u_C1R(src.data(), kW, dst.data(), kW, kRoi, 128);
        benchmark::ClobberMemory();
    }
    set_bytes<T>(st, 1);
}
template <class T>
void BM_ThresholdGT_Scalar(benchmark::State& st) {
    auto src = image<T>(1);
    std::vector<T> dst(src.size());
    const T t = 128;
    for (auto _ : st) {
        for (int r = 0; r < kH; ++r) {
            const T* s = src.data() + std::size_t(r) * kW;
            T* d = dst.data() + std::size_t(r) * kW;
            // Values above t become t: 200 gives 128, while 100 and 128 stay as they are.
            for (int x = 0; x < kW; ++x) d[x] = s[x] <= t ? s[x] : t;
        }
        benchmark::ClobberMemory();
    }
    set_bytes<T>(st, 1);
}
BENCHMARK(BM_ThresholdGT<std::uint8_t>);
BENCHMARK(BM_ThresholdGT_Scalar<std::uint8_t>);
BENCHMARK(BM_ThresholdGT<float>);
BENCHMARK(BM_ThresholdGT_Scalar<float>);

// ---- Min plus Max C1 ------------------------------------------------------------

template <class T>
void BM_MinMax(benchmark::State& st) {
    auto src = image<T>(1);
    // lo and hi live outside the loop, and each pass reads the image twice, once per call.
    T lo, hi;
    for (auto _ : st) {
        if constexpr (std::is_same_v<T, float>) {
            DAXOI_Min_32f_C1R(src.data(), kW * 4, kRoi, &lo);
            DAXOI_Max_32f_C1R(src.data(), kW * 4, kRoi, &hi);
        } else {
            DAXOI_Min_8u_C1R(src.data(), kW, kRoi, &lo);
            DAXOI_Max_8u_C1R(src.data(), kW, kRoi, &hi);
        }
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    set_bytes<T>(st, 1);
}
template <class T>
void BM_MinMax_Scalar(benchmark::State& st) {
    auto src = image<T>(1);
    for (auto _ : st) {
        // A single pass finds both extremes, starting from the first element.
        T lo = src[0], hi = src[0];
        for (std::size_t i = 0; i < src.size(); ++i) {
            lo = src[i] < lo ? src[i] : lo;
            hi = src[i] > hi ? src[i] : hi;
        }
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    set_bytes<T>(st, 1);
}
BENCHMARK(BM_MinMax<std::uint8_t>);
BENCHMARK(BM_MinMax_Scalar<std::uint8_t>);
BENCHMARK(BM_MinMax<float>);
BENCHMARK(BM_MinMax_Scalar<float>);

// ---- Mean ---------------------------------------------------------------------

template <class T, int C>
void BM_Mean(benchmark::State& st) {
    auto src = image<T>(C);
    // Receives one mean per channel; four slots cover up to four channels.
    double m[4];
    const int step = kW * C * int(sizeof(T));
    for (auto _ : st) {
        if constexpr (std::is_same_v<T, float>) DAXOI_Mean_32f_C1R(src.data(), step, kRoi, m, DAXO_HINT_NONE);
        else if constexpr (C == 1) DAXOI_Mean_8u_C1R(src.data(), step, kRoi, m);
        else DAXOI_Mean_8u_C3R(src.data(), step, kRoi, m);
        benchmark::DoNotOptimize(m[0]);
    }
    set_bytes<T>(st, C);
}
template <class T, int C>
void BM_Mean_Scalar(benchmark::State& st) {
    auto src = image<T>(C);
    for (auto _ : st) {
        // Channel totals restart on every pass.
        double total[C] = {};
        for (int r = 0; r < kH; ++r) {
            using Acc = std::conditional_t<std::is_same_v<T, float>, float, std::uint64_t>;
            Acc row[C] = {};
            const T* s = src.data() + std::size_t(r) * kW * C;
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < C; ++c) row[c] += s[x * C + c];
            for (int c = 0; c < C; ++c) total[c] += double(row[c]);
        }
        benchmark::DoNotOptimize(total[0]);
    }
    set_bytes<T>(st, C);
}
BENCHMARK(BM_Mean<std::uint8_t, 1>);
BENCHMARK(BM_Mean_Scalar<std::uint8_t, 1>);
BENCHMARK(BM_Mean<std::uint8_t, 3>);
BENCHMARK(BM_Mean_Scalar<std::uint8_t, 3>);
BENCHMARK(BM_Mean<float, 1>);
BENCHMARK(BM_Mean_Scalar<float, 1>);

// ---- Histogram 8u C1, 256 uniform bins ----------------------------------------

void BM_Histogram8u(benchmark::State& st) {
    auto src = image<std::uint8_t>(1);
    const float lo = 0, hi = 256;
    // n = 257 over the range 0 to 256 is paired with a 256-entry histogram, one bin for each 8u
    // value.
    const int n = 257;
    DaxoiHistogramSpec* spec = nullptr;
    DAXOI_HistogramUniformInit(DAXO_DT_8U, &lo, &hi, &n, 1, &spec);
    std::vector<std::int32_t> hist(256);
    for (auto _ : st) {
        DAXOI_Histogram_8u_C1R(src.data(), kW, kRoi, hist.data(), spec);
        benchmark::ClobberMemory();
    }
    DAXOI_HistogramRelease(spec);
    set_bytes<std::uint8_t>(st, 1);
}
void BM_Histogram8u_Scalar(benchmark::State& st) {
    auto src = image<std::uint8_t>(1);
    std::vector<std::int32_t> hist(256);
    for (auto _ : st) {
        // Cleared on every pass because the loop below only increments.
        std::fill(hist.begin(), hist.end(), 0);
        for (std::size_t i = 0; i < src.size(); ++i) ++hist[src[i]];
        benchmark::ClobberMemory();
    }
    set_bytes<std::uint8_t>(st, 1);
}
BENCHMARK(BM_Histogram8u);
BENCHMARK(BM_Histogram8u_Scalar);

// ---- CountInRange C1 ----------------------------------------------------------

template <class T>
void BM_CountInRange(benchmark::State& st) {
    auto src = image<T>(1);
    for (auto _ : st) {
        int count = 0;
        // Both bounds count: with 50 and 150, a 150 is counted and a 151 is not.
        if constexpr (std::is_same_v<T, float>) DAXOI_CountInRange_32f_C1R(src.data(), kW * 4, kRoi, &count, 50.f, 150.f);
        else DAXOI_CountInRange_8u_C1R(src.data(), kW, kRoi, &count, 50, 150);
        benchmark::DoNotOptimize(count);
    }
    set_bytes<T>(st, 1);
}
template <class T>
void BM_CountInRange_Scalar(benchmark::State& st) {
    auto src = image<T>(1);
    const T lo = 50, hi = 150;
    for (auto _ : st) {
        std::int64_t count = 0;
        // The comparison result adds 0 or 1 to the count.
        for (std::size_t i = 0; i < src.size(); ++i) count += src[i] >= lo && src[i] <= hi;
        benchmark::DoNotOptimize(count);
    }
    set_bytes<T>(st, 1);
}
BENCHMARK(BM_CountInRange<std::uint8_t>);
BENCHMARK(BM_CountInRange_Scalar<std::uint8_t>);
BENCHMARK(BM_CountInRange<float>);
BENCHMARK(BM_CountInRange_Scalar<float>);

#ifdef DAXO_BENCH_OPENCV
// ---- OpenCV, the same operations ------------------------------------------------

template <class T>
void BM_ThresholdGT_OpenCV(benchmark::State& st) {
    auto src = image<T>(1);
    std::vector<T> dst(src.size());
    cv::Mat s = wrap(src, 1), d = wrap(dst, 1);
    for (auto _ : st) {
        // THRESH_TRUNC caps values above 128 at 128, and this mode does not use the maxval
        // argument 0.
        cv::threshold(s, d, 128, 0, cv::THRESH_TRUNC);
        benchmark::ClobberMemory();
    }
    set_bytes<T>(st, 1);
}
BENCHMARK(BM_ThresholdGT_OpenCV<std::uint8_t>);
BENCHMARK(BM_ThresholdGT_OpenCV<float>);

template <class T>
void BM_MinMax_OpenCV(benchmark::State& st) {
    auto src = image<T>(1);
    cv::Mat s = wrap(src, 1);
    for (auto _ : st) {
        double lo, hi;
        // One call yields both extremes as doubles; their locations are not requested.
        cv::minMaxLoc(s, &lo, &hi);
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    set_bytes<T>(st, 1);
}
BENCHMARK(BM_MinMax_OpenCV<std::uint8_t>);
BENCHMARK(BM_MinMax_OpenCV<float>);

template <class T, int C>
void BM_Mean_OpenCV(benchmark::State& st) {
    auto src = image<T>(C);
    cv::Mat s = wrap(src, C);
    for (auto _ : st) {
        // cv::mean returns per-channel means in a Scalar, and only the first is kept alive.
        const cv::Scalar m = cv::mean(s);
        benchmark::DoNotOptimize(m[0]);
    }
    set_bytes<T>(st, C);
}
BENCHMARK(BM_Mean_OpenCV<std::uint8_t, 1>);
BENCHMARK(BM_Mean_OpenCV<std::uint8_t, 3>);
BENCHMARK(BM_Mean_OpenCV<float, 1>);

void BM_Histogram8u_OpenCV(benchmark::State& st) {
    auto src = image<std::uint8_t>(1);
    cv::Mat s = wrap(src, 1), hist;
    // One channel and 256 bins over [0, 256), so each 8u value has its own bin.
    const int channels[] = {0}, size[] = {256};
    const float range[] = {0, 256};
    const float* ranges[] = {range};
    for (auto _ : st) {
        // uniform is true and accumulate is false, so hist is recomputed on each call rather than
        // added to.
        cv::calcHist(&s, 1, channels, cv::Mat(), hist, 1, size, ranges, true, false);
        benchmark::ClobberMemory();
    }
    set_bytes<std::uint8_t>(st, 1);
}
BENCHMARK(BM_Histogram8u_OpenCV);

template <class T>
void BM_CountInRange_OpenCV(benchmark::State& st) {
    auto src = image<T>(1);
    cv::Mat s = wrap(src, 1), mask;
    for (auto _ : st) {
        // inRange includes both bounds and writes 255 into mask wherever a pixel lies in 50..150.
        // countNonZero then counts them, so this variant makes two passes where the others make
        // one.
        cv::inRange(s, cv::Scalar(50), cv::Scalar(150), mask);
        benchmark::DoNotOptimize(cv::countNonZero(mask));
    }
    set_bytes<T>(st, 1);
}
BENCHMARK(BM_CountInRange_OpenCV<std::uint8_t>);
BENCHMARK(BM_CountInRange_OpenCV<float>);
#endif

}  // namespace

BENCHMARK_MAIN();
