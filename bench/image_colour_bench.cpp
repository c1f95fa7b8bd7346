// Colour-model conversions on a 1920x1080 region, one thread: each export
// beside a plain scalar loop of its formula (compiled at -O3 in this file)
// and, when OpenCV is installed, beside cv::cvtColor of the nearest
// conversion, in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "daxo_image.h"

#ifdef DAXO_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

// Every benchmark here runs over the full frame with packed rows, so each step is the width times
// the bytes per pixel.
constexpr int kW = 1920, kH = 1080;
constexpr DaxoiSize kRoi{kW, kH};
// This is 2073600 pixels; it sizes every buffer and is the item count reported per iteration.
constexpr std::size_t kPixels = std::size_t(kW) * kH;

// Fills n elements from a Mersenne Twister seeded with 1, so every benchmark and every run sees
// the same data. Values are whole numbers 0..255 for each element type, float included, so float
// inputs stay in the byte range.
template <class T> std::vector<T> noise(std::size_t n) {
    std::mt19937 rng(1);
    std::vector<T> v(n);
    for (auto& x : v) x = T(rng() % 256);
    return v;
}
// Reports pixels rather than bytes, so items per second compare across formats whose input and
// output sizes differ.
void pixels(benchmark::State& st) { st.SetItemsProcessed(std::int64_t(st.iterations()) * std::int64_t(kPixels)); }
// Wraps a body in the timing loop. ClobberMemory after each call stops the compiler treating the
// destination writes as dead, and the pixel count is set once after the loop.
template <class F> void loop(benchmark::State& st, F&& f) {
    for (auto _ : st) {
        f();
        benchmark::ClobberMemory();
    }
    pixels(st);
}

// ---- 4:4:4 ------------------------------------------------------------------------------
void BM_RGBToYCbCr_C3R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(3 * kPixels);
    loop(st, [&] { DAXOI_RGBToYCbCr_8u_C3R(s.data(), 3 * kW, d.data(), 3 * kW, kRoi); });
}
// Y is (16843r + 33030g + 6423b + 1081344) >> 16, and Cb and Cr are weighted sums rounded by
// +32768 and offset by 128. Black gives Y 16 and white gives Y 235. The Cb and Cr weights each sum
// to 0, so any grey gives 128 for both.
void BM_Scalar_RGBToYCbCr(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(3 * kPixels);
    loop(st, [&] {
        for (std::size_t i = 0; i < kPixels; ++i) {
            const int r = s[3 * i], g = s[3 * i + 1], b = s[3 * i + 2];
            d[3 * i] = std::uint8_t((16843 * r + 33030 * g + 6423 * b + 1081344) >> 16);
            d[3 * i + 1] = std::uint8_t(((-9699 * r - 19071 * g + 28770 * b + 32768) >> 16) + 128);
            d[3 * i + 2] = std::uint8_t(((28770 * r - 24117 * g - 4653 * b + 32768) >> 16) + 128);
        }
    });
}
void BM_RGBToYUV_C3R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(3 * kPixels);
    loop(st, [&] { DAXOI_RGBToYUV_8u_C3R(s.data(), 3 * kW, d.data(), 3 * kW, kRoi); });
}
void BM_Scalar_RGBToYUV(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(3 * kPixels);
    loop(st, [&] {
        for (std::size_t i = 0; i < kPixels; ++i) {
            const int r = s[3 * i], g = s[3 * i + 1], b = s[3 * i + 2];
            // The Y weights sum to 65536, so y >> 16 is a weighted mean in 0..255, and white gives
            // 255.
            const int y = r * 19595 + g * 38470 + b * 7471;
            // V is r - Y, rounded by +32767 before the shift, then scaled and offset by 128, and
            // it can leave the byte range. For r=255, g=b=0 the steps give 179, then 156, then
            // 284, which is stored as 255.
            const int v = ((((r << 16) - y + 32767) >> 16) * 57475 >> 16) + 128;
            d[3 * i] = std::uint8_t(y >> 16);
            // U needs no clamp: its extremes are 16 (b=0, r=g=255) and 239 (b=255, r=g=0).
            d[3 * i + 1] = std::uint8_t(((((b << 16) - y + 32767) >> 16) * 32244 >> 16) + 128);
            d[3 * i + 2] = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    });
}

// ---- 4:2:0 ------------------------------------------------------------------------------
void planes420(std::vector<std::uint8_t>& buf, std::uint8_t* p[3]) {
    // Lays out three planes in one buffer of 1.5*kPixels bytes: Y takes kPixels, then come two
    // 960x540 chroma planes of kPixels/4 each. The pointers in p point into buf, so buf must
    // outlive them and must not be reassigned while they are in use.
    buf.assign(kPixels * 3 / 2, 0);
    p[0] = buf.data(), p[1] = p[0] + kPixels, p[2] = p[1] + kPixels / 4;
}
void BM_BGRToYCbCr420_C3P3R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels);
    std::vector<std::uint8_t> buf;
    std::uint8_t* p[3];
    planes420(buf, p);
    // Row steps in bytes for the Y plane and the two half-width chroma planes.
    const int steps[3] = {kW, kW / 2, kW / 2};
    loop(st, [&] { DAXOI_BGRToYCbCr420_8u_C3P3R(s.data(), 3 * kW, p, steps, kRoi); });
}
void BM_RGBToYUV420_C3P3R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels);
    std::vector<std::uint8_t> buf;
    std::uint8_t* p[3];
    planes420(buf, p);
    const int steps[3] = {kW, kW / 2, kW / 2};
    loop(st, [&] { DAXOI_RGBToYUV420_8u_C3P3R(s.data(), 3 * kW, p, steps, kRoi); });
}
void BM_Scalar_RGBToYUV420(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels);
    std::vector<std::uint8_t> buf;
    std::uint8_t* p[3];
    planes420(buf, p);
    loop(st, [&] {
        // Walks 2x2 blocks. Through n%2 and n/2, n=0..3 visits (x,y), (x+1,y), (x,y+1) and
        // (x+1,y+1), writing one Y for each and summing red, blue and the unshifted Y of all four.
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) {
                int sb = 0, sr = 0, ss = 0;
                for (int n = 0; n < 4; ++n) {
                    const std::uint8_t* q = s.data() + 3 * (std::size_t(y + n / 2) * kW + x + n % 2);
                    const int v = q[0] * 19595 + q[1] * 38470 + q[2] * 7471;
                    p[0][std::size_t(y + n / 2) * kW + x + n % 2] = std::uint8_t(v >> 16);
                    sr += q[0], sb += q[2], ss += v;
                }
                // The inputs are sums over four pixels, so shifting by 18 instead of 16 also
                // divides by 4, giving one U and one V per block from the block average. Only V is
                // clamped, as in the 4:4:4 loop.
                const int u = ((((sb << 16) - ss + 131071) >> 16) * 32244 >> 18) + 128;
                const int v = ((((sr << 16) - ss + 131071) >> 16) * 57475 >> 18) + 128;
                // The chroma index uses the halved row and column within the 960-wide plane.
                p[1][std::size_t(y / 2) * (kW / 2) + x / 2] = std::uint8_t(u);
                p[2][std::size_t(y / 2) * (kW / 2) + x / 2] = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
            }
    });
}

// ---- packed 4:2:2 ----------------------------------------------------------------------------
void BM_RGBToYCbCr422_C3C2R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(2 * kPixels);
    loop(st, [&] { DAXOI_RGBToYCbCr422_8u_C3C2R(s.data(), 3 * kW, d.data(), 2 * kW, kRoi); });
}
void BM_Scalar_RGBToYCbCr422(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(2 * kPixels);
    loop(st, [&] {
        // Processes pixels in pairs, each pair giving four bytes Y0, Cb, Y1, Cr, so the output
        // offset is two bytes per pixel.
        for (std::size_t i = 0; i < kPixels; i += 2) {
            const std::uint8_t* q = s.data() + 3 * i;
            // Each product is shifted by 8 and the total by 7. Black gives 2112 >> 7 = 16, and
            // white gives (2112 + 8389 + 16450 + 3199) >> 7 = 235.
            auto y = [](const std::uint8_t* c) { return (2112 + ((8422 * c[0]) >> 8) + ((16515 * c[1]) >> 8) + ((3212 * c[2]) >> 8)) >> 7; };
            // Chroma comes from the sum of the pair's two pixels, and the >> 10 on each product
            // also halves that sum. All-zero input gives 16448 >> 7 = 128 for both chroma bytes.
            const int rs = q[0] + q[3], gs = q[1] + q[4], bs = q[2] + q[5];
            d[2 * i] = std::uint8_t(y(q));
            d[2 * i + 1] = std::uint8_t((16448 + ((-9699 * rs) >> 10) + ((-19071 * gs) >> 10) + ((28770 * bs) >> 10)) >> 7);
            d[2 * i + 2] = std::uint8_t(y(q + 3));
            d[2 * i + 3] = std::uint8_t((16448 + ((28770 * rs) >> 10) + ((-24117 * gs) >> 10) + ((-4653 * bs) >> 10)) >> 7);
        }
    });
}
void BM_RGBToYUV422_C3C2R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(2 * kPixels);
    loop(st, [&] { DAXOI_RGBToYUV422_8u_C3C2R(s.data(), 3 * kW, d.data(), 2 * kW, kRoi); });
}
void BM_Scalar_RGBToYUV422(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(2 * kPixels);
    loop(st, [&] {
        for (std::size_t i = 0; i < kPixels; i += 2) {
            const std::uint8_t* q = s.data() + 3 * i;
            // Returns luma at twice the byte scale: white gives 451 + 58 = 509, and (509 + 1) >> 1
            // brings it back to 255.
            auto yq = [](const std::uint8_t* c) { return ((c[0] * 9798 + c[1] * 19235) >> 14) + ((c[2] * 3736) >> 14); };
            // yp is the pair's luma sum at byte scale, rounded; it is subtracted from the pair's
            // summed blue and summed red to form the shared U and V.
            const int q0 = yq(q), q1 = yq(q + 3), yp = (q0 + q1 + 2) >> 1;
            // A saturating byte store, used for all four outputs.
            auto s8 = [](int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            d[2 * i] = s8((q0 + 1) >> 1);
            d[2 * i + 1] = s8((((q[2] + q[5] - yp) * 16121) >> 16) + 128);
            d[2 * i + 2] = s8((q1 + 1) >> 1);
            d[2 * i + 3] = s8((((q[0] + q[3] - yp) * 28737) >> 16) + 128);
        }
    });
}
void BM_RGBToCbYCr422_C3C2R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(2 * kPixels);
    loop(st, [&] { DAXOI_RGBToCbYCr422_8u_C3C2R(s.data(), 3 * kW, d.data(), 2 * kW, kRoi); });
}
void BM_RGBToCbYCr422Gamma_C3C2R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(2 * kPixels);
    loop(st, [&] { DAXOI_RGBToCbYCr422Gamma_8u_C3C2R(s.data(), 3 * kW, d.data(), 2 * kW, kRoi); });
}
// The co-sited filter with the odd term carried from pair to pair.
void BM_Scalar_RGBToCbYCr422(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(2 * kPixels);
    loop(st, [&] {
        // Each row is filtered on its own: the carried terms are reset to 0 at the start of every
        // row, so the first pair of a row gets no left-hand term.
        for (int y = 0; y < kH; ++y) {
            const std::uint8_t* row = s.data() + std::size_t(y) * 3 * kW;
            std::uint8_t* out = d.data() + std::size_t(y) * 2 * kW;
            int qcb = 0, qcr = 0;
            for (int k = 0; k < kW / 2; ++k) {
                const std::uint8_t *e = row + 6 * k, *o = e + 3;
                // Unshifted chroma sums for the even and the odd pixel of the pair.
                const int cbe = -9699 * e[0] - 19071 * e[1] + 28770 * e[2], cre = 28770 * e[0] - 24117 * e[1] - 4653 * e[2];
                const int cbo = -9699 * o[0] - 19071 * o[1] + 28770 * o[2], cro = 28770 * o[0] - 24117 * o[1] - 4653 * o[2];
                // Cb for the pair mixes the previous odd pixel's quarter (qcb), half of the even
                // pixel and a quarter of the current odd pixel, so each odd pixel feeds two
                // adjacent outputs. The output order per pair is Cb, even Y, Cr, odd Y.
                out[4 * k] = std::uint8_t((qcb + (cbe >> 1) + (cbo >> 2) - 8355841) >> 16);
                out[4 * k + 1] = std::uint8_t((16843 * e[0] + 33030 * e[1] + 6423 * e[2] + 1081344) >> 16);
                out[4 * k + 2] = std::uint8_t((qcr + (cre >> 1) + (cro >> 2) - 8355841) >> 16);
                out[4 * k + 3] = std::uint8_t((16843 * o[0] + 33030 * o[1] + 6423 * o[2] + 1081344) >> 16);
                // Carries the odd pixel's quarter into the next pair. It must come after both
                // outputs have used the old value; that order is what lets the filter span three
                // pixels.
                qcb = cbo >> 2, qcr = cro >> 2;
            }
        }
    });
}

// ---- grey ---------------------------------------------------------------------------------------
void BM_RGBToGray_8u(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(kPixels);
    loop(st, [&] { DAXOI_RGBToGray_8u_C3C1R(s.data(), 3 * kW, d.data(), kW, kRoi); });
}
void BM_Scalar_RGBToGray_8u(benchmark::State& st) {
    auto s = noise<std::uint8_t>(3 * kPixels), d = noise<std::uint8_t>(kPixels);
    loop(st, [&] {
        // The weights sum to 32769, with a rounding term of 16384 and a shift of 15. White gives
        // 8372479 >> 15 = 255, so no clamp is needed.
        for (std::size_t i = 0; i < kPixels; ++i) d[i] = std::uint8_t((s[3 * i] * 9798 + s[3 * i + 1] * 19235 + s[3 * i + 2] * 3736 + 16384) >> 15);
    });
}
void BM_RGBToGray_16u(benchmark::State& st) {
    auto s = noise<std::uint16_t>(3 * kPixels), d = noise<std::uint16_t>(kPixels);
    // Steps in bytes: 6*kW for three 16-bit channels and 2*kW for one.
    loop(st, [&] { DAXOI_RGBToGray_16u_C3C1R(s.data(), 6 * kW, d.data(), 2 * kW, kRoi); });
}
void BM_RGBToGray_32f(benchmark::State& st) {
    auto s = noise<float>(3 * kPixels), d = noise<float>(kPixels);
    // 12*kW and 4*kW are the float row sizes for three channels and for one.
    loop(st, [&] { DAXOI_RGBToGray_32f_C3C1R(s.data(), 12 * kW, d.data(), 4 * kW, kRoi); });
}
void BM_Scalar_RGBToGray_32f(benchmark::State& st) {
    auto s = noise<float>(3 * kPixels), d = noise<float>(kPixels);
    loop(st, [&] {
        // The noise inputs are whole numbers 0..255, so the weighted results stay in that range.
        for (std::size_t i = 0; i < kPixels; ++i) d[i] = 0.299f * s[3 * i] + 0.587f * s[3 * i + 1] + 0.114f * s[3 * i + 2];
    });
}
void BM_GrayToRGB_C1C3R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(kPixels), d = noise<std::uint8_t>(3 * kPixels);
    loop(st, [&] { DAXOI_GrayToRGB_8u_C1C3R(s.data(), kW, d.data(), 3 * kW, kRoi); });
}
void BM_GrayToRGB_C1C4R(benchmark::State& st) {
    auto s = noise<std::uint8_t>(kPixels), d = noise<std::uint8_t>(4 * kPixels);
    loop(st, [&] { DAXOI_GrayToRGB_8u_C1C4R(s.data(), kW, d.data(), 4 * kW, kRoi, 255); });
}
void BM_Scalar_GrayToRGB_C1C3(benchmark::State& st) {
    auto s = noise<std::uint8_t>(kPixels), d = noise<std::uint8_t>(3 * kPixels);
    loop(st, [&] {
        // The chained assignment copies each grey byte into all three channels.
        for (std::size_t i = 0; i < kPixels; ++i) d[3 * i] = d[3 * i + 1] = d[3 * i + 2] = s[i];
    });
}

BENCHMARK(BM_RGBToYCbCr_C3R);
BENCHMARK(BM_Scalar_RGBToYCbCr);
BENCHMARK(BM_RGBToYUV_C3R);
BENCHMARK(BM_Scalar_RGBToYUV);
BENCHMARK(BM_BGRToYCbCr420_C3P3R);
BENCHMARK(BM_RGBToYUV420_C3P3R);
BENCHMARK(BM_Scalar_RGBToYUV420);
BENCHMARK(BM_RGBToYCbCr422_C3C2R);
BENCHMARK(BM_Scalar_RGBToYCbCr422);
BENCHMARK(BM_RGBToYUV422_C3C2R);
BENCHMARK(BM_Scalar_RGBToYUV422);
BENCHMARK(BM_RGBToCbYCr422_C3C2R);
BENCHMARK(BM_RGBToCbYCr422Gamma_C3C2R);
BENCHMARK(BM_Scalar_RGBToCbYCr422);
BENCHMARK(BM_RGBToGray_8u);
BENCHMARK(BM_Scalar_RGBToGray_8u);
BENCHMARK(BM_RGBToGray_16u);
BENCHMARK(BM_RGBToGray_32f);
BENCHMARK(BM_Scalar_RGBToGray_32f);
BENCHMARK(BM_GrayToRGB_C1C3R);
BENCHMARK(BM_GrayToRGB_C1C4R);
BENCHMARK(BM_Scalar_GrayToRGB_C1C3);

#ifdef DAXO_BENCH_OPENCV
// Converts a random 1080x1920 image with cv::cvtColor, with OpenCV's thread count set to 1 to
// match the single-threaded exports.
void BM_OpenCV(benchmark::State& st, int srcType, int code) {
    cv::setNumThreads(1);
    cv::Mat src(kH, kW, srcType), dst;
    // randu with the exclusive upper bound 256 fills values in [0, 256), which are whole numbers
    // for the 8u and 16u types.
    cv::randu(src, 0, 256);
    // One untimed call allocates dst at the output size, so the timed calls reuse it and measure
    // only the conversion.
    cv::cvtColor(src, dst, code);
    loop(st, [&] { cv::cvtColor(src, dst, code); });
}
// Each capture gives the source type and the OpenCV code nearest one export above; the 16u and 32f
// grey entries pair with BM_RGBToGray_16u and BM_RGBToGray_32f.
BENCHMARK_CAPTURE(BM_OpenCV, RGB2YCrCb, CV_8UC3, cv::COLOR_RGB2YCrCb);
BENCHMARK_CAPTURE(BM_OpenCV, RGB2YUV, CV_8UC3, cv::COLOR_RGB2YUV);
BENCHMARK_CAPTURE(BM_OpenCV, BGR2YUV_I420, CV_8UC3, cv::COLOR_BGR2YUV_I420);
BENCHMARK_CAPTURE(BM_OpenCV, RGB2YUV_I420, CV_8UC3, cv::COLOR_RGB2YUV_I420);
BENCHMARK_CAPTURE(BM_OpenCV, RGB2GRAY_8u, CV_8UC3, cv::COLOR_RGB2GRAY);
BENCHMARK_CAPTURE(BM_OpenCV, RGB2GRAY_16u, CV_16UC3, cv::COLOR_RGB2GRAY);
BENCHMARK_CAPTURE(BM_OpenCV, RGB2GRAY_32f, CV_32FC3, cv::COLOR_RGB2GRAY);
BENCHMARK_CAPTURE(BM_OpenCV, GRAY2RGB, CV_8UC1, cv::COLOR_GRAY2RGB);
BENCHMARK_CAPTURE(BM_OpenCV, GRAY2RGBA, CV_8UC1, cv::COLOR_GRAY2RGBA);
#endif

}  // namespace
BENCHMARK_MAIN();
