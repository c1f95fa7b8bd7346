// The public interface of both FFT libraries as test traits, and the error
// measures of the transform tests.
//
// Error bound: for an input x the largest output error, divided by ||x||₂,
// must stay below factor · eps · (1 + log2 n) (eps the element type's
// machine epsilon).  An FFT of c stages adds O(eps) relative error per stage,
// and c grows like log n.
#pragma once

#include <algorithm>
#include <cfloat>
#include <vector>

#include "fft/dft_reference.h"
#include "zam_fft.h"

namespace fft_test {

struct SingleApi {
    using C = zam_fftf_complex;
    using Plan = zam_fftf_plan;
    static constexpr long double eps = FLT_EPSILON;
    static constexpr const char* name = "float";
    static Plan plan_1d(int n, C* in, C* out, int sign) { return zam_fftf_plan_dft_1d(n, in, out, sign, 0); }
    static Plan plan_many(int n, int howmany, C* in, int is, int idist, C* out, int os, int odist, int sign)
    {
        return zam_fftf_plan_many_dft(1, &n, howmany, in, nullptr, is, idist, out, nullptr, os, odist, sign, 0);
    }
    static void execute(Plan p, C* in, C* out) { zam_fftf_execute_dft(p, in, out); }
    static void destroy(Plan p) { zam_fftf_destroy_plan(p); }
    static void set_threads(int n) { zam_fftf_plan_with_nthreads(n); }
};

struct DoubleApi {
    using C = zam_fft_complex;
    using Plan = zam_fft_plan;
    static constexpr long double eps = DBL_EPSILON;
    static constexpr const char* name = "double";
    static Plan plan_1d(int n, C* in, C* out, int sign) { return zam_fft_plan_dft_1d(n, in, out, sign, 0); }
    static Plan plan_many(int n, int howmany, C* in, int is, int idist, C* out, int os, int odist, int sign)
    {
        return zam_fft_plan_many_dft(1, &n, howmany, in, nullptr, is, idist, out, nullptr, os, odist, sign, 0);
    }
    static void execute(Plan p, C* in, C* out) { zam_fft_execute_dft(p, in, out); }
    static void destroy(Plan p) { zam_fft_destroy_plan(p); }
    static void set_threads(int n) { zam_fft_plan_with_nthreads(n); }
};

inline long double log_bound(long double factor, long double eps, int64_t n)
{
    return factor * eps * (1.0L + std::log2(static_cast<long double>(std::max<int64_t>(n, 1))));
}

// Outputs to compare with the direct sum: all of them for short lengths,
// otherwise the ends, the middle and a spread in between.
inline std::vector<int64_t> bins_to_check(int64_t n, int64_t limit_all, int samples)
{
    std::vector<int64_t> k;
    if (n <= limit_all) {
        for (int64_t i = 0; i < n; ++i) k.push_back(i);
        return k;
    }
    k = {0, 1, n / 2, n - 1};
    for (int i = 1; i <= samples; ++i) k.push_back((n * i) / (samples + 1) + i % 3);
    return k;
}

// Largest |X_k - ref_k| / ||x||₂ over the chosen bins; x and X strided.
template <class C>
long double max_rel_error(const C* x, int64_t is, const C* X, int64_t os, int64_t n,
                          const std::vector<int64_t>& bins, const std::vector<ldc>& w)
{
    const long double nx = norm2(x, is, n);
    long double worst = 0;
    for (int64_t k : bins) {
        const ldc ref = dft_bin(x, is, n, k, w);
        const ldc got(X[k * os].re, X[k * os].im);
        worst = std::max(worst, std::abs(got - ref) / (nx > 0 ? nx : 1));
    }
    return worst;
}

// X[k] = Σ_t x[t]·e^(sign·2πi·t·k/n) without a table of n roots: the root
// of each term by a long-double recurrence from the previous one, re-anchored
// on its exact angle every 32 terms (the recurrence drifts by a few long-
// double roundings, far below the float and double errors measured).
template <class C>
ldc dft_bin_anchored(const C* x, int64_t stride, int64_t n, int64_t k, int sign)
{
    const long double two_pi = 6.283185307179586476925286766559005768L;
    auto exact = [&](int64_t e) {
        const long double a = two_pi * static_cast<long double>(e) / static_cast<long double>(n);
        return ldc(cosl(a), sign * sinl(a));
    };
    const ldc step = exact(k % n);
    ldc acc = 0, w = 1;
    int64_t e = 0;
    for (int64_t t = 0; t < n; ++t) {
        if (t % 32 == 0) w = exact(e);
        acc += ldc(x[t * stride].re, x[t * stride].im) * w;
        w *= step;
        e += k;
        if (e >= n) e -= n;
    }
    return acc;
}

template <class C>
long double max_rel_error_anchored(const C* x, int64_t is, const C* X, int64_t os, int64_t n, int sign,
                                   const std::vector<int64_t>& bins)
{
    const long double nx = norm2(x, is, n);
    long double worst = 0;
    for (int64_t k : bins) {
        const ldc ref = dft_bin_anchored(x, is, n, k, sign);
        const ldc got(X[k * os].re, X[k * os].im);
        worst = std::max(worst, std::abs(got - ref) / (nx > 0 ? nx : 1));
    }
    return worst;
}

}  // namespace fft_test
