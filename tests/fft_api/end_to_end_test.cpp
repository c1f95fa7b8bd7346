// A few transforms through the public constructors and execute functions of
// both libraries, against a direct DFT in long double: the arrays, strides
// and directions recorded by the constructors reach the solver intact.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "zam_fft.h"

namespace {

using cld = std::complex<long double>;

// y[k] = sum_j x[j] exp(sign 2 pi i j k / n), with the angle reduced exactly.
std::vector<cld> reference_dft(const std::vector<cld>& x, int sign)
{
    // The twiddles are built once for m<n and indexed by (j*k)%n. Reducing the product in integers
    // keeps every angle inside one turn, so large j*k adds no rounding error.
    const size_t n = x.size();
    const long double pi = 3.141592653589793238462643383279502884L;
    std::vector<cld> w(n), y(n);
    for (size_t m = 0; m < n; ++m) {
        const long double a = 2 * pi * (long double)m / (long double)n;
        w[m] = cld(std::cos(a), sign * std::sin(a));
    }
    for (size_t k = 0; k < n; ++k) {
        cld s = 0;
        for (size_t j = 0; j < n; ++j)
            s += x[j] * w[(j * k) % n];
        y[k] = s;
    }
    return y;
}

// istride and ostride are the element strides of input and output; in_place makes the output the
// input array.
struct Layout {
    const char* what;
    int istride, ostride;
    bool in_place;
};

// The strided layout uses different input and output strides, so swapping them would be caught.
const Layout kLayouts[] = {
    {"out of place", 1, 1, false},
    {"in place", 1, 1, true},
    {"strided", 3, 2, false},
};

// The real type comes from the re field of Complex, so eps matches the precision of the library
// under test.
template <class Complex, class Plan, class PlanMany, class Exec, class Destroy>
void check_lengths(PlanMany plan_many, Exec exec, Destroy destroy)
{
    using real = decltype(Complex{}.re);
    const real eps = std::numeric_limits<real>::epsilon();
    for (int n : {1, 2, 3, 12, 37, 60, 64, 210, 256, 315}) {
        std::vector<cld> x(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j)
            x[size_t(j)] = cld(std::sin(0.7L * j + 0.1L), std::cos(1.3L * j * j + 0.2L));
        for (int sign : {ZAM_FFT_FORWARD, ZAM_FFT_BACKWARD}) {
            const std::vector<cld> want = reference_dft(x, sign);
            for (const Layout& l : kLayouts) {

                // n times the larger stride fits either array. Every slot starts at -9 so
                // untouched slots can be recognised.
                const size_t span = size_t(n) * size_t(std::max(l.istride, l.ostride));
                std::vector<Complex> a(span, Complex{real(-9), real(-9)}), b = a;
                for (int j = 0; j < n; ++j)
                    a[size_t(j) * l.istride] = {real(x[size_t(j)].real()), real(x[size_t(j)].imag())};
                Complex* out = l.in_place ? a.data() : b.data();
                const int len[1] = {n};
                // The plan is made without arrays and with zero distances, which howmany 1 allows.
                // The arrays are supplied only at execute.
                Plan p = plan_many(1, len, 1, nullptr, nullptr, l.istride, 0, nullptr, nullptr,
                                   l.ostride, 0, sign, 0u);
                ASSERT_NE(p, nullptr) << n << " " << l.what;
                exec(p, a.data(), out);
                destroy(p);

                // Squared error and squared norm over all outputs give a relative rms error.
                long double err = 0, norm = 0;
                for (int k = 0; k < n; ++k) {
                    const Complex& g = out[size_t(k) * l.ostride];
                    err += std::norm(cld(g.re, g.im) - want[size_t(k)]);
                    norm += std::norm(want[size_t(k)]);
                }
                // An FFT's relative rms error grows like eps log2(n).
                const long double bound = 4 * eps * (std::log2((long double)n) + 1);
                EXPECT_LE(std::sqrt(err / norm), bound) << n << " " << l.what << " sign " << sign;
                // With output stride 2, out[1] lies between outputs 0 and 1 and must still hold
                // -9.
                if (!l.in_place && l.ostride > 1) {
                    EXPECT_EQ(out[1].re, real(-9)) << "gap between strided outputs written";
                }
            }
        }
    }
}

TEST(EndToEnd, SinglePrecision)
{
    check_lengths<zam_fftf_complex, zam_fftf_plan>(zam_fftf_plan_many_dft, zam_fftf_execute_dft,
                                                   zam_fftf_destroy_plan);
}

TEST(EndToEnd, DoublePrecision)
{
    check_lengths<zam_fft_complex, zam_fft_plan>(zam_fft_plan_many_dft, zam_fft_execute_dft,
                                                 zam_fft_destroy_plan);
}

// Plans made with their arrays run on them through zam_fftf_execute, and a
// plan may be executed again on new arrays.
TEST(EndToEnd, RecordedAndNewArrays)
{
    // c starts with the same values as a, so both runs must give the same forward result.
    const int n = 48;
    std::vector<zam_fftf_complex> a(n), b(n), c(n);
    std::vector<cld> x(n);
    for (int j = 0; j < n; ++j) {
        x[size_t(j)] = cld(j % 5, -(j % 3));
        a[size_t(j)] = c[size_t(j)] = {float(j % 5), -float(j % 3)};
    }
    const std::vector<cld> want = reference_dft(x, -1);
    zam_fftf_plan p = zam_fftf_plan_dft_1d(n, a.data(), b.data(), ZAM_FFT_FORWARD, 0);
    ASSERT_NE(p, nullptr);
    // Runs on the arrays given at plan time, a into b.
    zam_fftf_execute(p);
    // Reuses the out-of-place plan on a different array, in place.
    zam_fftf_execute_dft(p, c.data(), c.data());  // a new pair, in place
    zam_fftf_destroy_plan(p);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(b[size_t(k)].re, double(want[size_t(k)].real()), 1e-4) << k;
        EXPECT_NEAR(b[size_t(k)].im, double(want[size_t(k)].imag()), 1e-4) << k;
        EXPECT_NEAR(c[size_t(k)].re, double(want[size_t(k)].real()), 1e-4) << k;
        EXPECT_NEAR(c[size_t(k)].im, double(want[size_t(k)].imag()), 1e-4) << k;
    }
}

// Two transforms interleaved element by element (strides 2, distances 1):
// the single-precision build computes them together, in and out of place.
TEST(EndToEnd, InterleavedPairSinglePrecision)
{
    // Transform t sits at elements 2k+t. Strides 2 and distances 1 interleave the pair.
    const int n = 60;
    std::vector<cld> x0(n), x1(n);
    std::vector<zam_fftf_complex> a(2 * n), b(2 * n);
    for (int j = 0; j < n; ++j) {
        x0[size_t(j)] = cld(std::cos(0.3L * j), 0.5L);
        x1[size_t(j)] = cld(j % 7, -std::sin(0.9L * j));
        a[size_t(2 * j)] = {float(x0[size_t(j)].real()), float(x0[size_t(j)].imag())};
        a[size_t(2 * j + 1)] = {float(x1[size_t(j)].real()), float(x1[size_t(j)].imag())};
    }
    // Sign +1 in the reference matches ZAM_FFT_BACKWARD in the plan below.
    const std::vector<cld> want[2] = {reference_dft(x0, 1), reference_dft(x1, 1)};
    const int len[1] = {n};
    for (bool in_place : {false, true}) {
        // A fresh copy each round, because the in-place run overwrites its input.
        std::vector<zam_fftf_complex> src = a;
        zam_fftf_complex* out = in_place ? src.data() : b.data();
        zam_fftf_plan p = zam_fftf_plan_many_dft(1, len, 2, src.data(), nullptr, 2, 1, out,
                                                 nullptr, 2, 1, ZAM_FFT_BACKWARD, 0);
        ASSERT_NE(p, nullptr) << in_place;
        zam_fftf_execute(p);
        zam_fftf_destroy_plan(p);
        for (int t = 0; t < 2; ++t)
            for (int k = 0; k < n; ++k) {
                const zam_fftf_complex& g = out[size_t(2 * k + t)];
                EXPECT_NEAR(g.re, double(want[t][size_t(k)].real()), 2e-4) << t << " " << k;
                EXPECT_NEAR(g.im, double(want[t][size_t(k)].imag()), 2e-4) << t << " " << k;
            }
    }
}

}  // namespace
