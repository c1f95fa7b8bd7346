// Mixed-radix complex solver.
//
// Auxiliary block (one zeroed, 64-byte aligned block owned by the plan):
//   byte 0            stage count c
//   byte 8 + 64·i     descriptor of stage i
//   byte 64·(c + 1)   twiddle tables of stages 1 … c-1 in stage order, stage
//                     i holding (F_i - 1)·D_i values; n - F_0 values in all.
// Work buffer: n elements, doubled when the strides are not both 1 (two
// halves) and doubled again in the pair case (stride-2 positions).
#include "fft/mixed_radix.h"

#include "fft/factor.h"
#include "fft/solvers.h"
#include "fft/stage.h"
#include "fft/twiddle.h"

namespace {

constexpr uint64_t kElementBytes = sizeof(fft_complex);

StagePlan* stage_plan_of(const FftPlan* plan)
{
    return static_cast<StagePlan*>(plan->aux);
}

// Runs the stages; stage i reads src_of(i) and writes dst_of(i), except
// that stage 0 reads `in` and the last stage writes `out`.
inline void run_stages(const StagePlan* sp, const fft_complex* in, fft_complex* out, fft_complex* odd_src,
                       fft_complex* odd_dst)
{
    const uint64_t c = sp->count;
    for (uint64_t i = 0; i < c; ++i) {
        const bool odd = (c + i) % 2 == 1;
        const fft_complex* src = odd ? odd_src : odd_dst;
        fft_complex* dst = odd ? odd_dst : odd_src;
        if (i == 0) src = in;
        if (i == c - 1) dst = out;
        const StageDescriptor& st = sp->stages[i];
        st.kernel(&st, src, dst);
    }
}

}  // namespace

void execute_1d(FftPlan* plan, void* in, void* out)
{
    auto* W = static_cast<fft_complex*>(plan->work);
    auto* o = static_cast<fft_complex*>(out);
    // (c + i) odd: W → out; even: out → W.
    run_stages(stage_plan_of(plan), static_cast<const fft_complex*>(in), o, W, o);
}

void execute_1d_discrete(FftPlan* plan, void* in, void* out)
{
    auto* A = static_cast<fft_complex*>(plan->work);
    auto* B = reinterpret_cast<fft_complex*>(static_cast<unsigned char*>(plan->work) + plan->work_size / 2);
    // (c + i) odd: A → B; even: B → A.
    run_stages(stage_plan_of(plan), static_cast<const fft_complex*>(in), static_cast<fft_complex*>(out), A, B);
}

int solve_problem_c2c_1d(FftPlan* plan)
{
    if (plan->kind != FFT_KIND_C2C) return -1;
    bool pair = false;
    if (plan->howmany_rank == 1) {
        if (!is_pair_case(plan)) return -1;
        pair = true;
    } else if (plan->howmany_rank != 0) {
        return -1;
    }
    if (plan->rank != 1) return -1;
    if (plan->dims[0].n <= 0) return -1;
    const uint64_t n = static_cast<uint64_t>(plan->dims[0].n);
    // Lengths with a prime factor above 37 belong to the Rader and Bluestein
    // solvers; the generic stage is not meant for such radices.
    if (has_factor_above_37(n)) return -1;

    uint64_t factors[kMaxFactors];
    const uint64_t c = factorize(n, factors);
    if (c == 0) return -1;

    const uint64_t aux_bytes = n * kElementBytes + 64 * c + 72;
    void* aux = aligned_calloc(aux_bytes);
    if (aux == nullptr) return -1;
    plan->aux = aux;
    plan->aux_size = aux_bytes;
    plan->aux_owned = 1;
    auto* sp = static_cast<StagePlan*>(aux);
    sp->count = c;

    const bool unit = plan->dims[0].is == 1 && plan->dims[0].os == 1;
    const int64_t inner = pair ? 2 : 1;
    // Every sign but -1 selects the backward kernels; the twiddles and the
    // generic stage must agree with them, so the sign is normalised here
    // (a raw sign of 2 would otherwise double the twiddle angles).
    const int64_t sign = plan->sign == -1 ? -1 : 1;
    auto* cursor = reinterpret_cast<fft_complex*>(static_cast<unsigned char*>(aux) + 64 * (c + 1));
    uint64_t prior = 1;
    uint64_t remaining = n;
    for (uint64_t i = 0; i < c; ++i) {
        const uint64_t F = factors[i];
        remaining /= F;
        StageDescriptor& st = sp->stages[i];
        st.radix = F;
        st.remaining = remaining;
        st.prior = prior;
        st.istride = inner;
        st.ostride = inner;
        st.sign = sign;
        st.twiddles = nullptr;
        StageKernelFn kernel;
        if (i == 0) {
            kernel = lookup_first_stage_kernel(plan, F);
        } else if (i < c - 1) {
            kernel = lookup_middle_stage_kernel(plan, F);
            twiddles_stage_plain(cursor, static_cast<int64_t>(n), F, prior, remaining, sign);
        } else {
            kernel = lookup_last_stage_kernel(plan, F);
            // The interleaved layout is for the generated contiguous last
            // kernels only; the generic stage reads the plain layout.
            if (unit && kernel != nullptr)
                twiddles_stage(cursor, static_cast<int64_t>(n), F, prior, 1, sign);
            else
                twiddles_stage_plain(cursor, static_cast<int64_t>(n), F, prior, 1, sign);
        }
        if (i > 0) {
            st.twiddles = cursor;
            cursor += (F - 1) * prior;
        }
        if (kernel == nullptr) {
#if DAXO_FFT_DOUBLE
            kernel = stage_generic;
#else
            kernel = pair ? stage_generic_pair : stage_generic;
#endif
        }
        st.kernel = kernel;
        prior *= F;
    }
    sp->stages[0].istride = plan->dims[0].is;
    sp->stages[c - 1].ostride = plan->dims[0].os;

    uint64_t work_bytes = n * kElementBytes;
    if (!unit) work_bytes *= 2;
    if (pair) work_bytes *= 2;
    void* work = aligned_calloc(work_bytes);
    if (work == nullptr) return -1;
    plan->work = work;
    plan->work_size = work_bytes;

    if (unit) {
        plan->execute = execute_1d;
        plan->executor_name = "execute_1d";
    } else {
        plan->execute = execute_1d_discrete;
        plan->executor_name = "execute_1d_discrete";
    }
    return 0;
}
