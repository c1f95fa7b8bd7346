// Mixed-radix complex solver.
//
// Auxiliary block (one zeroed, 64-byte aligned table block, read only once
// planned, so shared by the records of a plan that solve the same problem):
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

namespace mixed_radix_detail {

constexpr uint64_t kElementBytes = sizeof(fft_complex);

// Runs the stages; stage i reads src_of(i) and writes dst_of(i), except
// that stage 0 reads `in` and the last stage writes `out`.
inline void run_stages(FftPlan* plan, const fft_complex* in, fft_complex* out, fft_complex* odd_src,
                       fft_complex* odd_dst, NullStageFn special)
{
    const StagePlan* sp = static_cast<const StagePlan*>(plan->aux);
    const uint64_t c = sp->count;
    for (uint64_t i = 0; i < c; ++i) {
        const bool odd = (c + i) % 2 == 1;
        const fft_complex* src = odd ? odd_src : odd_dst;
        fft_complex* dst = odd ? odd_dst : odd_src;
        if (i == 0) src = in;
        if (i == c - 1) dst = out;
        const StageDescriptor& st = sp->stages[i];
        if (st.kernel != nullptr)
            st.kernel(&st, src, dst);
        else
            special(plan, &st, src, dst);
    }
}

}  // namespace mixed_radix_detail

void run_stages_unit(FftPlan* plan, const void* in, void* out, NullStageFn special, void* area)
{
    auto* W = static_cast<fft_complex*>(area);
    auto* o = static_cast<fft_complex*>(out);
    // (c + i) odd: W → out; even: out → W.
    mixed_radix_detail::run_stages(plan, static_cast<const fft_complex*>(in), o, W, o, special);
}

void run_stages_halves(FftPlan* plan, const void* in, void* out, NullStageFn special, void* area,
                       uint64_t area_bytes)
{
    auto* A = static_cast<fft_complex*>(area);
    auto* B = reinterpret_cast<fft_complex*>(static_cast<unsigned char*>(area) + area_bytes / 2);
    // (c + i) odd: A → B; even: B → A.
    mixed_radix_detail::run_stages(plan, static_cast<const fft_complex*>(in), static_cast<fft_complex*>(out), A,
                                   B, special);
}

// Every stage of a mixed-radix plan has a kernel (a generated one or the
// generic stage), so the walk never needs a special stage routine.
void execute_1d(FftPlan* plan, void* in, void* out)
{
    run_stages_unit(plan, in, out, nullptr, plan->work);
}

void execute_1d_discrete(FftPlan* plan, void* in, void* out)
{
    run_stages_halves(plan, in, out, nullptr, plan->work, plan->work_size);
}

int solve_problem_c2c_1d(FftPlan* plan)
{
    using mixed_radix_detail::kElementBytes;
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
    const TableKey key = {{TABLE_STAGE_PLAN, plan->dims[0].n, plan->sign == -1 ? -1 : 1, plan->dims[0].is,
                           plan->dims[0].os, pair ? 1 : 0}};
    bool filled;
    void* aux = attach_table(plan, key, aux_bytes, &filled);
    if (aux == nullptr) return -1;
    if (!filled) {
        auto* sp = static_cast<StagePlan*>(aux);
        sp->count = c;
        fill_stage_plan(plan, sp, factors, c,
                        reinterpret_cast<fft_complex*>(static_cast<unsigned char*>(aux) + 64 * (c + 1)), false);
        publish_table(plan, key);
    }

    const bool unit = plan->dims[0].is == 1 && plan->dims[0].os == 1;
    uint64_t work_bytes = n * kElementBytes;
    if (!unit) work_bytes *= 2;
    if (pair) work_bytes *= 2;
    if (!attach_work(plan, work_bytes)) return -1;

    install_stage_executor(plan, execute_1d, "execute_1d", execute_1d_discrete, "execute_1d_discrete");
    return 0;
}

void fill_stage_plan(const FftPlan* plan, StagePlan* sp, const uint64_t* radices, uint64_t c,
                     fft_complex* twiddles, bool special_first)
{
    const int64_t n = plan->dims[0].n;
    const bool unit = plan->dims[0].is == 1 && plan->dims[0].os == 1;
    // Only the mixed-radix solver takes a batch: the pair case.
    const bool pair = plan->howmany_rank == 1;
    const int64_t inner = pair ? 2 : 1;
    // Every sign but -1 selects the backward kernels; the twiddles and the
    // generic stage must agree with them, so the sign is normalised here
    // (a raw sign of 2 would otherwise double the twiddle angles).
    const int64_t sign = plan->sign == -1 ? -1 : 1;
    sp->count = c;
    fft_complex* cursor = twiddles;
    uint64_t prior = 1;
    uint64_t remaining = static_cast<uint64_t>(n);
    for (uint64_t i = 0; i < c; ++i) {
        const uint64_t F = radices[i];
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
            twiddles_stage_plain(cursor, n, F, prior, remaining, sign);
        } else {
            kernel = lookup_last_stage_kernel(plan, F);
            // The interleaved layout is for the generated contiguous last
            // kernels only; the generic stage reads the plain layout.
            if (unit && kernel != nullptr)
                twiddles_stage(cursor, n, F, prior, 1, sign);
            else
                twiddles_stage_plain(cursor, n, F, prior, 1, sign);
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
        // Only stage 0 is the special stage; a later radix without a
        // generated kernel runs the generic stage.
        st.kernel = i == 0 && special_first ? nullptr : kernel;
        prior *= F;
    }
    sp->stages[0].istride = plan->dims[0].is;
    sp->stages[c - 1].ostride = plan->dims[0].os;
}

void install_stage_executor(FftPlan* plan, FftExecuteFn unit, const char* unit_name, FftExecuteFn any,
                            const char* any_name)
{
    const bool is_unit = plan->dims[0].is == 1 && plan->dims[0].os == 1;
    plan->execute = is_unit ? unit : any;
    plan->executor_name = is_unit ? unit_name : any_name;
}
