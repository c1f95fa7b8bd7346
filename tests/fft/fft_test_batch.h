// Helpers of the batch tests: a strided batch shape, its plan through the
// internal constructor, and a check of one execution against a direct DFT
// in long double (on a sample of transforms) and against a loop of
// single-transform plans (every transform).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dft_reference.h"
#include "fft/api_guru.h"

namespace batch_test {

using namespace fft_test;

struct Shape {
    int64_t n, is, os, count, idist, odist;
};

inline std::string describe(const Shape& s)
{
    return "n " + std::to_string(s.n) + " is " + std::to_string(s.is) + " os " +
           std::to_string(s.os) + " count " + std::to_string(s.count) + " idist " +
           std::to_string(s.idist) + " odist " + std::to_string(s.odist);
}

inline FftPlan* make_plan(const Shape& s, void* in, void* out, int sign)
{
    const FftDim dims[1] = {{s.n, s.is, s.os}};
    const FftDim batch[1] = {{s.count, s.idist, s.odist}};
    FftPlan p;
    if (!describe_guru(&p, GuruForm::DFT, true, 1, dims, 1, batch, {in, nullptr, out, nullptr},
                       sign, nullptr))
        return nullptr;
    return plan_described(p);
}

inline void destroy(FftPlan* p)
{
    if (p) {
        release_plan_tree(p);
        std::free(p);
    }
}

inline int64_t extent(int64_t n, int64_t stride, int64_t count, int64_t dist)
{
    return (n - 1) * stride + (count - 1) * dist + 1;
}

// Runs the batch (out of place, or in place when the layouts allow it) and
// compares with the references.
inline void check_batch(const Shape& s, int sign, bool in_place)
{
    const int64_t in_len = extent(s.n, s.is, s.count, s.idist);
    const int64_t out_len = extent(s.n, s.os, s.count, s.odist);
    const int64_t len = std::max(in_len, out_len);
    const std::vector<fft_complex> x = random_signal<fft_complex>(len, uint32_t(s.n * 31 + s.count));
    std::vector<fft_complex> a = x, b(static_cast<size_t>(len));
    fft_complex* out = in_place ? a.data() : b.data();
    FftPlan* plan = make_plan(s, a.data(), out, sign);
    if (in_place && !plan)
        return;  // layouts whose transforms meet cannot run in place
    ASSERT_NE(plan, nullptr);
    plan->execute(plan, a.data(), out);

    // A loop of single transforms, each from the pristine input.
    const Shape one = {s.n, s.is, s.os, 1, 1, 1};
    std::vector<fft_complex> src = x, dst(static_cast<size_t>(len));
    FftPlan* single = make_plan(one, src.data(), dst.data(), sign);
    ASSERT_NE(single, nullptr);
    for (int64_t t = 0; t < s.count; ++t)
        single->execute(single, src.data() + t * s.idist, dst.data() + t * s.odist);
    destroy(single);
    // Solvers may compute a transform through another layout (contiguous
    // rows, pairs), whose kernels round differently: agreement within a few
    // units of rounding of the transform's size.
    const long double eps = sizeof(fft_real) == 4 ? 1.2e-7L : 2.3e-16L;
    for (int64_t t = 0; t < s.count; ++t) {
        const long double bound =
            4 * eps * norm2(x.data() + t * s.idist, s.is, s.n) * std::log2((long double)s.n + 1);
        for (int64_t k = 0; k < s.n; ++k) {
            const size_t at = size_t(t * s.odist + k * s.os);
            const long double dre = (long double)out[at].re - dst[at].re;
            const long double dim = (long double)out[at].im - dst[at].im;
            ASSERT_LE(std::sqrt(dre * dre + dim * dim), bound)
                << "transform " << t << " element " << k << (in_place ? " in place" : "");
        }
    }

    // A direct DFT of the first and the last transform (the last only under
    // emulation, where long double arithmetic is slow); in place the loop of
    // single plans above already ties the result to the out-of-place one.
    if (in_place) {
        destroy(plan);
        return;
    }
    const std::vector<ldc> w = roots(s.n, sign);
    std::vector<int64_t> sample = {s.count - 1};
    if (!kEmulated)
        sample.push_back(0);
    for (int64_t t : sample) {
        const fft_complex* xt = x.data() + t * s.idist;
        const long double scale = norm2(xt, s.is, s.n);
        long double err = 0;
        for (int64_t k = 0; k < s.n; ++k) {
            const ldc y = dft_bin(xt, s.is, s.n, k, w);
            const fft_complex& z = out[size_t(t * s.odist + k * s.os)];
            err = std::max(err, std::abs(ldc(z.re, z.im) - y));
        }
        EXPECT_LE(err, 8 * eps * scale * std::log2((long double)s.n + 1)) << "transform " << t;
    }
    destroy(plan);
}

}  // namespace batch_test
