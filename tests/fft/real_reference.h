// References and plan helpers of the real-data tests: the real DFT and its
// Hermitian inverse in long double, the half-complex, Hartley and type-I
// cosine definitions, plans through the internal constructor, and lookups of
// executors in a plan tree.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dft_reference.h"
#include "fft/api_plan.h"
#include "fft/plan.h"

namespace real_test {

using namespace fft_test;

constexpr long double kEps = sizeof(fft_real) == 4 ? 1.1920929e-7L : 2.220446049250313e-16L;

inline long double bound(int64_t n, long double scale)
{
    return 4 * kEps * scale * (1.0L + std::log2(static_cast<long double>(n < 1 ? 1 : n)));
}

// Reals uniform in [-1, 1).
inline std::vector<fft_real> random_reals(int64_t count, uint32_t seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<fft_real> v(static_cast<size_t>(count));
    for (auto& x : v) x = static_cast<fft_real>(u(gen));
    return v;
}

inline long double norm2(const fft_real* x, int64_t stride, int64_t n)
{
    long double s = 0;
    for (int64_t j = 0; j < n; ++j) s += (long double)x[j * stride] * x[j * stride];
    return sqrtl(s);
}

// X[k] = Σ_j x[j]·e^(-2πi·jk/n); w = roots(n, -1).
inline ldc real_dft_bin(const fft_real* x, int64_t stride, int64_t n, int64_t k,
                        const std::vector<ldc>& w)
{
    ldc acc = 0;
    int64_t e = 0;
    for (int64_t j = 0; j < n; ++j) {
        acc += (long double)x[j * stride] * w[size_t(e)];
        e += k;
        if (e >= n) e -= n;
    }
    return acc;
}

// x[j] of the Hermitian extension of the half spectrum X (stride is):
// Re X[0] + (-1)^j Re X[n/2] (n even) + 2 Σ Re(X[k]·e^(2πi·jk/n)); the
// imaginary parts of X[0] and X[n/2] are not read.  w = roots(n, +1).
inline long double hermitian_sample(const fft_complex* X, int64_t is, int64_t n, int64_t j,
                                    const std::vector<ldc>& w)
{
    long double acc = X[0].re;
    if (n % 2 == 0) acc += (j % 2 ? -1.0L : 1.0L) * X[(n / 2) * is].re;
    int64_t e = j % n;
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
        const ldc v = ldc(X[k * is].re, X[k * is].im) * w[size_t(e)];
        acc += 2 * v.real();
        e += j;
        if (e >= n) e -= n;
    }
    return acc;
}

// Indices to compare with a direct sum: all for short lengths, otherwise the
// ends, the middle and a spread.
inline std::vector<int64_t> sample_indices(int64_t count, int64_t all_up_to, int spread)
{
    std::vector<int64_t> k;
    if (count <= all_up_to) {
        for (int64_t i = 0; i < count; ++i) k.push_back(i);
        return k;
    }
    k = {0, 1, count / 2, count - 1};
    for (int i = 1; i <= spread; ++i) k.push_back((count * i) / (spread + 1) + i % 3);
    return k;
}

// ---- Plans.

struct Layout {
    int64_t n, is, os, count = 1, idist = 0, odist = 0;
};

inline FftPlan* make_plan(PlanFamily family, const Layout& s, void* in, void* out, int r2r_kind = 0)
{
    const int n = int(s.n);
    return plan_many(family, 1, &n, int(s.count), in, nullptr, int(s.is), int(s.idist), out, nullptr,
                     int(s.os), int(s.odist), 0, &r2r_kind);
}

inline void destroy(FftPlan* p)
{
    if (p) {
        release_plan_tree(p);
        std::free(p);
    }
}

struct PlanGuard {
    FftPlan* p;
    explicit PlanGuard(FftPlan* q) : p(q) {}
    ~PlanGuard() { destroy(p); }
    PlanGuard(const PlanGuard&) = delete;
    PlanGuard& operator=(const PlanGuard&) = delete;
};

// Does the tree hold a node with this executor?
inline bool tree_has(const FftPlan* p, const std::string& name)
{
    if (!p) return false;
    if (p->executor_name && name == p->executor_name) return true;
    for (int32_t i = 0; i < p->child_count; ++i)
        if (tree_has(&p->children[i], name)) return true;
    return false;
}

// 64-bit FNV-1a over the bytes of the values.
template <class T>
uint64_t hash_bits(const T* v, size_t count)
{
    return fnv1a(v, count * sizeof(T));
}

}  // namespace real_test
