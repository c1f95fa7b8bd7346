// Single-kernel solver: a complex transform of a length of
// direct_kernel_table runs as one kernel call.
//
// Auxiliary block, 64 + n·E bytes, a table block (see attach_table):
//   byte 0    the chosen DirectKernelFn
//   byte 64   the stage tables of n's factorisation after its first factor
//             (one table of f0·(f1 - 1) values for a two-pass length, none
//             for a single factor), in the layout of twiddles_stage for
//             unit strides, plain otherwise.
#include "fft/direct.h"

#include "fft/factor.h"
#include "fft/kernels/direct_kernels.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace direct_solver_detail {

constexpr uint64_t kElementBytes = sizeof(fft_complex);

bool unit_strides(const FftPlan* plan)
{
    return plan->dims[0].is == 1 && plan->dims[0].os == 1;
}

}  // namespace direct_solver_detail

DirectKernelFn lookup_direct_kernel(const FftPlan* plan)
{
    const DirectKernelEntry* row = nullptr;
    for (const DirectKernelEntry& e : direct_kernel_table)
        if (plan->dims[0].n >= 0 && e.n == static_cast<uint64_t>(plan->dims[0].n)) {
            row = &e;
            break;
        }
    if (row == nullptr) return nullptr;
    const bool forward = plan->sign == -1;
    if (direct_solver_detail::unit_strides(plan)) return forward ? row->contig_fwd : row->contig_bwd;
    if (is_pair_case(plan)) return forward ? row->pair_fwd : row->pair_bwd;
    return forward ? row->strided_fwd : row->strided_bwd;
}

void setup_direct_kernel(FftPlan* plan)
{
    using direct_solver_detail::kElementBytes;
    const uint64_t n = static_cast<uint64_t>(plan->dims[0].n);
    uint64_t factors[kMaxFactors];
    const uint64_t count = factorize(n, factors);
    const uint64_t bytes = 64 + n * kElementBytes;
    // The twiddles follow the kernels' direction: every sign but -1 is
    // backward.
    const int64_t sign = plan->sign == -1 ? -1 : 1;
    const TableKey key = {{TABLE_DIRECT, plan->dims[0].n, sign, plan->dims[0].is, plan->dims[0].os,
                           plan->howmany_rank == 1 ? 1 : 0}};
    bool filled;
    void* block = attach_table(plan, key, bytes, &filled);
    if (block == nullptr || filled) return;
    *static_cast<DirectKernelFn*>(block) = lookup_direct_kernel(plan);
    const bool unit = direct_solver_detail::unit_strides(plan);
    auto* t = reinterpret_cast<fft_complex*>(static_cast<unsigned char*>(block) + 64);
    uint64_t P = factors[0];
    uint64_t m = n / factors[0];
    for (uint64_t i = 1; i < count; ++i) {
        m /= factors[i];
        if (unit)
            twiddles_stage(t, static_cast<int64_t>(n), factors[i], P, m, sign);
        else
            twiddles_stage_plain(t, static_cast<int64_t>(n), factors[i], P, m, sign);
        t += (factors[i] - 1) * P;
        P *= factors[i];
    }
    publish_table(plan, key);
}

void execute_dft_direct(FftPlan* plan, void* in, void* out)
{
    const auto kernel = *static_cast<const DirectKernelFn*>(plan->aux);
    const int64_t E = static_cast<int64_t>(direct_solver_detail::kElementBytes);
    kernel(static_cast<fft_complex*>(out), static_cast<const fft_complex*>(in), plan->dims[0].is * E,
           plan->dims[0].os * E,
           reinterpret_cast<const fft_complex*>(static_cast<const unsigned char*>(plan->aux) + 64), plan->aux);
}

int solve_problem_dft_direct(FftPlan* plan)
{
    // Rotate-kind problems belong to the four-step solver's chunks.
    if (plan->kind != FFT_KIND_C2C) return -1;
    if (plan->howmany_rank == 1) {
        // Only the pair case (float build, element strides of at least 2)
        // is a batch this solver takes.
        if (!is_pair_case(plan)) return -1;
    } else if (plan->howmany_rank != 0) {
        return -1;
    }
    if (plan->rank != 1) return -1;
    if (lookup_direct_kernel(plan) == nullptr) return -1;
    setup_direct_kernel(plan);
    if (plan->aux == nullptr) return -1;
    plan->execute = execute_dft_direct;
    plan->executor_name = "execute_dft_direct";
    return 0;
}
