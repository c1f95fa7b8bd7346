// A sweep over the guru constructors: kinds (complex, r2c, c2r and every
// real-to-real kind) x ranks 0-3 x batch ranks 0-2 x strides x in and out of
// place.  Every problem the checks accept gets a plan (lengths without a
// prime factor above 37), which runs within the arrays its layout spans
// (sized exactly, so the sanitizer build sees any stray access), and whose
// tree is freed with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fft/api_guru.h"
#include "real_reference.h"

namespace {

using namespace real_test;

struct Family {
    GuruForm form;
    int r2r_kind;  // -1: not real-to-real
};

TEST(ConstructorSweep, EveryAcceptedProblemHasAWorkingPlan)
{
    std::vector<Family> families = {{GuruForm::DFT, -1}, {GuruForm::R2C, -1}, {GuruForm::C2R, -1}};
    for (int k = 0; k <= 10; ++k) families.push_back({GuruForm::R2R, k});
    const std::vector<std::vector<int64_t>> shapes = {{}, {6}, {5}, {1}, {4, 6}, {3, 5}, {1, 4}, {2, 3, 4}, {3, 1, 2}};
    int planned = 0;
    for (const Family& f : families)
        for (const auto& n : shapes)
            for (int batch_rank = 0; batch_rank <= 2; ++batch_rank)
                for (int64_t stride : {1, 2})
                    for (bool in_place : {false, true}) {
                        const int R = int(n.size());
                        if (R == 0 && batch_rank == 0) continue;
                        const bool r2c = f.form == GuruForm::R2C, c2r = f.form == GuruForm::C2R;
                        const bool real_kind = r2c || c2r;
                        // Element counts of the complex-half side along the last dimension.
                        const int64_t last = R ? n.back() : 1;
                        const int64_t h = last / 2 + 1;
                        // Strides: dense rows (padded to 2h reals on the real side of in-place
                        // real transforms), times `stride`.
                        const int64_t in_last = c2r ? h : (in_place && r2c ? 2 * h : last);
                        const int64_t out_last = r2c ? h : (in_place && c2r ? 2 * h : last);
                        std::vector<FftDim> d(static_cast<size_t>(R));
                        int64_t si = stride, so = stride;
                        for (int k = R - 1; k >= 0; --k) {
                            d[size_t(k)] = {n[size_t(k)], si, so};
                            si *= k == R - 1 ? in_last : n[size_t(k)];
                            so *= k == R - 1 ? out_last : n[size_t(k)];
                        }
                        if (in_place && real_kind) {
                            // One side in complex elements, the other in reals.
                            const int64_t bigger = std::max(r2c ? si : 2 * si, r2c ? 2 * so : so);
                            si = so = bigger;
                            if (r2c) so /= 2;
                            else si /= 2;
                        }
                        std::vector<FftDim> b;
                        for (int k = 0; k < batch_rank; ++k) {
                            b.insert(b.begin(), {2, si, so});
                            si *= 2;
                            so *= 2;
                        }
                        // Extents in bytes of the two sides.
                        const size_t re = sizeof(fft_real), ce = sizeof(fft_complex);
                        const size_t ie = (f.form == GuruForm::DFT || c2r) ? ce : re;
                        const size_t oe = (f.form == GuruForm::DFT || r2c) ? ce : re;
                        int64_t ispan = 0, ospan = 0;
                        for (int k = 0; k < R; ++k) {
                            ispan += (k == R - 1 && c2r ? h - 1 : d[size_t(k)].n - 1) * d[size_t(k)].is;
                            ospan += (k == R - 1 && r2c ? h - 1 : d[size_t(k)].n - 1) * d[size_t(k)].os;
                        }
                        for (const FftDim& e : b) {
                            ispan += (e.n - 1) * e.is;
                            ospan += (e.n - 1) * e.os;
                        }
                        const size_t ibytes = size_t(ispan + 1) * ie, obytes = size_t(ospan + 1) * oe;
                        std::vector<fft_complex> A((std::max(ibytes, in_place ? obytes : 0) + ce - 1) / ce);
                        std::vector<fft_complex> B((obytes + ce - 1) / ce);
                        const std::vector<fft_real> v = random_reals(int64_t(A.size() * 2), 3);
                        std::memcpy(A.data(), v.data(), A.size() * ce);
                        void* in = A.data();
                        void* out = in_place ? A.data() : B.data();
                        std::vector<int> kinds(size_t(std::max(R, 1)), f.r2r_kind);
                        const std::string tag = std::to_string(int(f.form)) + " kind " + std::to_string(f.r2r_kind) +
                                                " rank " + std::to_string(R) + " batch " + std::to_string(batch_rank) +
                                                " stride " + std::to_string(stride) + (in_place ? " in" : " out") +
                                                (R ? " n0 " + std::to_string(n[0]) : "");
                        FftPlan problem;
                        const bool accepted = describe_guru(&problem, f.form, false, R, R ? d.data() : nullptr,
                                                            batch_rank, b.empty() ? nullptr : b.data(),
                                                            {in, nullptr, out, nullptr}, -1,
                                                            f.r2r_kind >= 0 ? kinds.data() : nullptr);
                        if (!accepted) continue;
                        // Known refusals: rank-0 half-spectrum problems, REDFT00 of length 1.
                        if (problem.rank == 0 && real_kind) continue;
                        bool redft00_unit = false;
                        for (int k = 0; k < problem.rank; ++k)
                            redft00_unit |= f.r2r_kind == 3 && problem.dims[k].n == 1;
                        PlanGuard p(plan_described(problem));
                        if (redft00_unit) {
                            EXPECT_EQ(p.p, nullptr) << tag;
                            continue;
                        }
                        ASSERT_NE(p.p, nullptr) << tag;
                        p.p->execute(p.p, in, out);
                        ++planned;
                    }
    EXPECT_GT(planned, 500);
}

}  // namespace
