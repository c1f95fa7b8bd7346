// Two- and three-dimensional transforms (complex, real-to-complex,
// complex-to-real and real-to-real with a kind per dimension) of small, odd
// and padded shapes, in and out of place, against a long-double
// multidimensional reference.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fft/api_guru.h"
#include "multidim_reference.h"
#include "real_reference.h"

namespace {

using namespace real_test;
using namespace multidim_test;

// Builds one FftDim per dimension from the length and the input and output strides at that
// position; is and os need at least as many entries as the shape has dimensions.
std::vector<FftDim> dims_of(const Shape& s, const std::vector<int64_t>& is, const std::vector<int64_t>& os)
{
    std::vector<FftDim> d;
    for (size_t k = 0; k < s.n.size(); ++k) d.push_back({s.n[k], is[k], os[k]});
    return d;
}

// The guru form is planned with zero batch dimensions and a null batch array; an empty kinds
// vector is passed as null rather than as a pointer to no elements.
FftPlan* guru(GuruForm f, const std::vector<FftDim>& d, void* in, void* out, int sign = -1,
              const std::vector<int>& kinds = {})
{
    return plan_guru(f, int(d.size()), d.data(), 0, static_cast<const FftDim*>(nullptr), {in, nullptr, out, nullptr},
                     sign, kinds.empty() ? nullptr : kinds.data());
}

// The allowed error is four times bound of the total length, with the norm scaled by the square
// root of that length; a 4x6 shape scales it by about 4.9.
long double tol(const Shape& s, long double norm)
{
    return 4 * bound(s.total(), norm * sqrtl((long double)s.total()));
}

struct ComplexCase {
    Shape s;
    int pad;  // extra elements per row on each side
    bool in_place;
    int sign;
};

// Each case fills a strided, possibly padded array, runs one guru DFT plan and checks every
// logical output against dft_nd.
TEST(Multidim, Complex)
{
    const ComplexCase cases[] = {
        {{{4, 6}}, 0, false, -1}, {{{5, 7}}, 0, false, 1},  {{{8, 8}}, 0, true, -1}, {{{3, 10}}, 3, false, -1},
        {{{6, 5}}, 2, true, 1},   {{{3, 4, 5}}, 0, false, -1}, {{{2, 3, 4}}, 1, true, 1}, {{{9, 2}}, 0, false, -1},
    };
    for (const ComplexCase& c : cases) {
        const Shape& s = c.s;
        // Row extent is the last length plus pad; for 3x10 with pad 3 the strides are {13, 1}.
        const std::vector<int64_t> st = dense(s, s.n.back() + c.pad);
        // The storage ends at the last logical element, with no padding after the final row: for
        // 3x10 with pad 3 this is 2·13 + 9 + 1 = 36.
        const int64_t span = offset(coords(s, s.total() - 1), st) + 1;
        auto x = random_signal<fft_complex>(span, 3);
        std::vector<ldc> xd(size_t(s.total()));
        // Only the logical elements go into the reference, gathered through the strides in
        // row-major order, so padding values play no part.
        for (int64_t j = 0; j < s.total(); ++j) {
            const fft_complex v = x[size_t(offset(coords(s, j), st))];
            xd[size_t(j)] = ldc(v.re, v.im);
        }
        std::vector<fft_complex> y(size_t(span), fft_complex{7, 7});
        // In place, the output aliases x and uses the same strides as the input.
        fft_complex* out = c.in_place ? x.data() : y.data();
        PlanGuard p(guru(GuruForm::DFT, dims_of(s, st, st), x.data(), out, c.sign));
        ASSERT_NE(p.p, nullptr) << s.n.size() << " " << s.n[0];
        EXPECT_TRUE(tree_has(p.p, "execute_multidimension"));
        p.p->execute(p.p, x.data(), out);
        const auto X = dft_nd(s, xd, c.sign);
        // nrm is the sum of squared magnitudes; its square root is the norm given to tol.
        long double nrm = 0;
        for (const ldc& v : xd) nrm += std::norm(v);
        for (int64_t k = 0; k < s.total(); ++k) {
            // Outputs are read back through the same strided offsets as the inputs.
            const fft_complex v = out[size_t(offset(coords(s, k), st))];
            ASSERT_LE(std::abs(ldc(v.re, v.im) - X[size_t(k)]), tol(s, sqrtl(nrm))) << k;
        }
    }
}

struct RealCase {
    Shape s;
    bool in_place;  // rows padded to 2h reals on the real side
    int pad;        // out of place: extra elements per row on each side
};

// r2c of real x, then c2r of the rounded half spectrum back: X against the
// reference, then N·x.
TEST(Multidim, RealToComplexAndBack)
{
    const RealCase cases[] = {
        {{{4, 6}}, false, 0}, {{{5, 7}}, false, 0}, {{{4, 6}}, true, 0}, {{{3, 9}}, true, 0},
        {{{6, 4}}, false, 3}, {{{3, 4, 6}}, false, 0}, {{{2, 3, 5}}, true, 0}, {{{7, 2}}, false, 1},
    };
    for (const RealCase& c : cases) {
        const Shape& s = c.s;
        SCOPED_TRACE(std::to_string(s.n[0]) + "x" + std::to_string(s.n[1]) + (c.in_place ? " in place" : ""));
        // h is the stored length of the last dimension of the half spectrum: 6 and 7 both give 4,
        // 9 gives 5.
        const int64_t h = s.n.back() / 2 + 1;
        // In place, each real row holds 2h reals so the complex half spectrum fits in the same
        // storage (4x6 gives strides {8, 1}); out of place, rows hold the length plus pad.
        const std::vector<int64_t> rs = dense(s, c.in_place ? 2 * h : s.n.back() + c.pad);
        const std::vector<int64_t> cs = dense(s, h + c.pad);
        const int64_t rspan = offset(coords(s, s.total() - 1), rs) + 1;
        // hs is the half-spectrum shape (last length h), whose extent under cs sizes the complex
        // side.
        Shape hs = s;
        hs.n.back() = h;
        const int64_t cspan = offset(coords(hs, hs.total() - 1), cs) + 1;
        // x covers at least 2·cspan reals so its complex view can hold the whole half spectrum in
        // place; x0 keeps the inputs before execution overwrites x.
        std::vector<fft_real> x = random_reals(std::max(rspan, 2 * cspan), 9), x0 = x;
        std::vector<fft_complex> Y(size_t(cspan), fft_complex{7, 7});
        fft_complex* Xp = c.in_place ? reinterpret_cast<fft_complex*>(x.data()) : Y.data();

        PlanGuard f(guru(GuruForm::R2C, dims_of(s, rs, cs), x.data(), Xp));
        ASSERT_NE(f.p, nullptr);
        EXPECT_TRUE(tree_has(f.p, "execute_multidimension"));
        std::vector<ldc> xd(size_t(s.total()));
        long double nrm = 0;
        for (int64_t j = 0; j < s.total(); ++j) {
            // The reference is read from x0, because the in-place transform overwrites x.
            xd[size_t(j)] = x0[size_t(offset(coords(s, j), rs))];
            nrm += std::norm(xd[size_t(j)]);
        }
        f.p->execute(f.p, x.data(), Xp);
        const auto X = dft_nd(s, xd, -1);
        for (int64_t k = 0; k < s.total(); ++k) {
            const auto kc = coords(s, k);
            // Only entries with a last coordinate below h are stored, so the others are skipped.
            if (kc.back() >= h) continue;
            const fft_complex v = Xp[size_t(offset(kc, cs))];
            ASSERT_LE(std::abs(ldc(v.re, v.im) - X[size_t(k)]), tol(s, sqrtl(nrm))) << k;
        }

        // Back: in place takes the direct form, out of place the buffer.
        std::vector<fft_real> z(size_t(rspan), 7);
        fft_real* zp = c.in_place ? x.data() : z.data();
        // Out of place the backward plan reads the copy Xin; in place it reads Xp, which overlays
        // x and is overwritten by the real output.
        std::vector<fft_complex> Xin(Xp, Xp + cspan);
        fft_complex* src = c.in_place ? Xp : Xin.data();
        PlanGuard b(guru(GuruForm::C2R, dims_of(s, cs, rs), src, zp, 1));
        ASSERT_NE(b.p, nullptr);
        EXPECT_TRUE(tree_has(b.p, c.in_place ? "execute_c2r_multidimension" : "execute_c2r_multidimension_bufferized"));
        b.p->execute(b.p, src, zp);
        // The backward transform is unnormalised, so the round trip gives N·x with N the total
        // length.
        const long double N = (long double)s.total();
        for (int64_t j = 0; j < s.total(); ++j) {
            const int64_t o = offset(coords(s, j), rs);
            ASSERT_LE(fabsl(zp[size_t(o)] - N * x0[size_t(o)]), 4 * tol(s, N * sqrtl(nrm))) << j;
        }
    }
}

TEST(Multidim, RealToRealKindPerDimension)
{
    struct Case {
        Shape s;
        std::vector<int> kinds;
        bool in_place;
    };
    const Case cases[] = {
        {{{4, 6}}, {5, 10}, false}, {{{5, 3}}, {7, 4}, true}, {{{6, 5}}, {3, 8}, false},
        {{{3, 4, 5}}, {9, 6, 5}, false}, {{{2, 3, 4}}, {4, 7, 10}, true},
    };
    for (const Case& c : cases) {
        const Shape& s = c.s;
        // Dense strides with no padding, so out can be indexed directly by j later.
        const std::vector<int64_t> st = dense(s, s.n.back());
        std::vector<fft_real> x = random_reals(s.total(), 21), x0 = x, y(x.size(), 7);
        fft_real* out = c.in_place ? x.data() : y.data();
        // The sign is passed but the kinds, one per dimension, choose the transforms.
        PlanGuard p(guru(GuruForm::R2R, dims_of(s, st, st), x.data(), out, -1, c.kinds));
        ASSERT_NE(p.p, nullptr) << c.kinds[0];
        p.p->execute(p.p, x.data(), out);
        // Separable reference: one dimension at a time.
        std::vector<long double> ref(x0.begin(), x0.end());
        for (size_t d = 0; d < s.n.size(); ++d) {
            for (int64_t j = 0; j < s.total(); ++j) {
                auto jc = coords(s, j);
                // Taking only coordinates with jc[d] == 0 visits each line along dimension d
                // exactly once.
                if (jc[d] != 0) continue;
                std::vector<long double> line(size_t(s.n[d]));
                for (int64_t t = 0; t < s.n[d]; ++t) {
                    jc[d] = t;
                    line[size_t(t)] = ref[size_t(offset(jc, st))];
                }
                // ref is overwritten line by line, so after the last dimension it holds the
                // separable product of the one-dimensional definitions.
                const auto yl = r2r_1d(c.kinds[d], line);
                for (int64_t t = 0; t < s.n[d]; ++t) {
                    jc[d] = t;
                    ref[size_t(offset(jc, st))] = yl[size_t(t)];
                }
            }
        }
        long double scale = 1;
        // scale is the product of 2(n+1) over the lengths and is passed to tol as its norm: 4x6
        // gives 10·14 = 140.
        for (int64_t v : s.n) scale *= 2 * (v + 1);
        for (int64_t j = 0; j < s.total(); ++j)
            ASSERT_LE(fabsl(out[size_t(j)] - ref[size_t(j)]), tol(s, scale)) << j;
    }
}

}  // namespace

namespace {

// In-place batches of 2-D real transforms whose batch index moves fastest
// (distance 1): every transform equals the single plan of its own copy.
TEST(Multidim, InPlaceRealBatchDistanceOne)
{
    // One even and one odd last length; both give h = 4.
    for (int64_t n1 : {6, 7}) {
        const int64_t n0 = 4, h = n1 / 2 + 1, count = 3;
        const int n[2] = {int(n0), int(n1)};
        // The real-side row holds 2h reals so the in-place complex view of the same row holds h
        // values.
        const int rembed[2] = {int(n0), int(2 * h)};
        const int cembed[2] = {int(n0), int(h)};
        // Real side: element (i, j) of transform t at (i·2h + j)·count + t;
        // complex side: (i·h + j)·count + t.
        std::vector<fft_real> x = random_reals(n0 * 2 * h * count, 31), x0 = x;
        auto* X = reinterpret_cast<fft_complex*>(x.data());
        // Both sides use stride count and distance 1, the interleaved layout described above, with
        // the complex output overlaid on x.
        PlanGuard f(plan_many(PlanFamily::R2C, 2, n, int(count), x.data(), rembed, int(count), 1, X, cembed,
                              int(count), 1, -1, nullptr));
        ASSERT_NE(f.p, nullptr) << n1;
        EXPECT_STREQ(f.p->executor_name, "execute_r2c_multidimension_many");
        f.p->execute(f.p, x.data(), X);
        std::vector<fft_complex> first(size_t(n0 * h * count));
        // Each transform t is gathered from x0 into a dense n0 x n1 array and planned alone, with
        // null embeds, one transform and distance 0.
        for (int64_t t = 0; t < count; ++t) {
            std::vector<fft_real> one(size_t(n0 * n1));
            for (int64_t i = 0; i < n0; ++i)
                for (int64_t j = 0; j < n1; ++j) one[size_t(i * n1 + j)] = x0[size_t((i * 2 * h + j) * count + t)];
            std::vector<fft_complex> Y(size_t(n0 * h));
            PlanGuard g(plan_many(PlanFamily::R2C, 2, n, 1, one.data(), nullptr, 1, 0, Y.data(), nullptr, 1, 0, -1,
                                  nullptr));
            ASSERT_NE(g.p, nullptr);
            g.p->execute(g.p, one.data(), Y.data());
            for (int64_t k = 0; k < n0 * h; ++k) {
                const fft_complex v = X[size_t(k * count + t)];
                // Batch output element k of transform t sits at k·count + t.
                ASSERT_LE(std::abs(ldc(v.re, v.im) - ldc(Y[size_t(k)].re, Y[size_t(k)].im)), 1e-4L) << n1 << " " << t;
            }
        }
        // And back: c2r in place of the same batch gives N·x.
        PlanGuard b(plan_many(PlanFamily::C2R, 2, n, int(count), X, cembed, int(count), 1, x.data(), rembed,
                              int(count), 1, 1, nullptr));
        ASSERT_NE(b.p, nullptr);
        EXPECT_STREQ(b.p->executor_name, "execute_c2r_multidimension_many");
        b.p->execute(b.p, X, x.data());
        for (int64_t t = 0; t < count; ++t)
            for (int64_t i = 0; i < n0; ++i)
                for (int64_t j = 0; j < n1; ++j) {
                    const size_t o = size_t((i * 2 * h + j) * count + t);
                    // The round trip scales each input by n0·n1, 4·6 = 24 or 4·7 = 28, and must
                    // come within 1e-3 of that.
                    ASSERT_LE(fabsl(x[o] - (long double)(n0 * n1) * x0[o]), 1e-3L) << n1 << " " << t;
                }
    }
}

}  // namespace
