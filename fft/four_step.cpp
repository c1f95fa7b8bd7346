// Four-step solver and rotate-transpose batch solver (see fft/four_step.h).
#include "fft/four_step.h"

#include <cmath>
#include <initializer_list>

#include "fft/batch.h"
#include "fft/factor.h"
#include "fft/solvers.h"
#include "fft/transpose.h"
#include "fft/twiddle.h"

namespace four_step_detail {

constexpr bool kSingle = sizeof(fft_real) == 4;
constexpr uint64_t E = sizeof(fft_complex);
constexpr uint64_t kBlock = 16;  // transforms per gather-transform-scatter block

// Smallest lengths taken: above these, by the plan's thread count.
constexpr uint64_t kAboveOneThread = kSingle ? 32767 : 16383;
constexpr uint64_t kAboveThreads = kSingle ? 4096 : 1024;

inline fft_complex root(int64_t e, int64_t n)
{
    double v[2];
    twiddle_one(e, n, v);
    return fft_complex{static_cast<fft_real>(v[0]), static_cast<fft_real>(v[1])};
}

// T(j, k) = ω_n(s·j·k), j < C rows, k < R columns, in the layout of the
// build (rows in pairs in single precision).
void fill_twiddle_matrix(fft_complex* T, uint64_t R, uint64_t C, int64_t s)
{
    const int64_t n = static_cast<int64_t>(R * C);
    uint64_t j = 0;
    if (kSingle) {
        for (; j + 2 <= C; j += 2) {
            fft_complex* pair = T + j * R;
            for (uint64_t k = 0; k < R; ++k) {
                pair[2 * k] = root(s * static_cast<int64_t>(j * k), n);
                pair[2 * k + 1] = root(s * static_cast<int64_t>((j + 1) * k), n);
            }
        }
    }
    for (; j < C; ++j)
        for (uint64_t k = 0; k < R; ++k) T[j * R + k] = root(s * static_cast<int64_t>(j * k), n);
}

}  // namespace four_step_detail

void execute_c2c_1d_large(FftPlan* plan, void* in, void* out)
{
    // Columns, twiddles and transposition into work; then the rows into
    // out.  in is read only by the first and out written only by the
    // second, so in == out is fine.
    FftPlan* rotate = &plan->children[0];
    FftPlan* rows = &plan->children[1];
    rotate->execute(rotate, in, plan->work);
    rows->execute(rows, plan->work, out);
}

int solve_problem_c2c_1d_large(FftPlan* plan)
{
    using namespace four_step_detail;
    if (plan->howmany_rank != 0 || plan->rank != 1 || plan->kind != FFT_KIND_C2C) return -1;
    if (plan->dims[0].is != 1 || plan->dims[0].os != 1 || plan->dims[0].n <= 0) return -1;
    const uint64_t n = static_cast<uint64_t>(plan->dims[0].n);
    if (!is_power_of_two(n)) return -1;
    if (n <= (static_cast<uint64_t>(plan->nthreads) <= 1 ? kAboveOneThread : kAboveThreads)) return -1;

    // R: the largest divisor of n not above ⌊√n⌋ (for 2^e, 2^⌊e/2⌋).
    uint64_t R = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
    while (R > 1 && n % R != 0) --R;
    if (R <= 1) return -1;
    const uint64_t C = n / R;

    uint64_t bytes;
    if (__builtin_mul_overflow(n, E, &bytes)) return -1;
    plan->children = alloc_child_plans(2);
    if (plan->children == nullptr) return -1;
    plan->child_count = 2;
    FftPlan* rotate = &plan->children[0];
    FftPlan* rows = &plan->children[1];
    // Transform j2 < C reads its element j1 at in[j2 + j1·C] and writes its
    // element k1 at out[j2 + k1·C].
    rotate->kind = FFT_KIND_C2C_ROTATE;
    rotate->rank = 1;
    rotate->dims[0] = {static_cast<int64_t>(R), static_cast<int64_t>(C), static_cast<int64_t>(C)};
    rotate->howmany_rank = 1;
    rotate->howmany_dims[0] = {static_cast<int64_t>(C), 1, 1};
    // Transform k1 < R reads its element j2 at in[k1·C + j2] and writes its
    // element k2 at out[k1 + k2·R].
    rows->kind = FFT_KIND_C2C;
    rows->rank = 1;
    rows->dims[0] = {static_cast<int64_t>(C), 1, static_cast<int64_t>(R)};
    rows->howmany_rank = 1;
    rows->howmany_dims[0] = {static_cast<int64_t>(R), static_cast<int64_t>(C), 1};
    for (FftPlan* c : {rotate, rows}) {
        c->sign = plan->sign;
        c->layout = plan->layout;
        c->nthreads = plan->nthreads;
    }

    if (!attach_work(plan, bytes))
        return -1;
    // Planned in place on the work buffer (the rows may use it as scratch);
    // run from work into the caller's output.
    rows->in = rows->out = plan->work;
    rows->arrays_distinct = 1;

    const int64_t s = plan->sign == -1 ? -1 : 1;
    const TableKey key = {{TABLE_FOUR_STEP, plan->dims[0].n, s, 0, 0, 0}};
    bool filled;
    auto* T = static_cast<fft_complex*>(attach_table(plan, key, bytes, &filled));
    if (T == nullptr) return -1;
    rotate->aux = T;  // lent: freed only with this plan
    rotate->aux_size = bytes;
    rotate->aux_owned = 0;
    if (!filled) {
        fill_twiddle_matrix(T, R, C, s);
        publish_table(plan, key);
    }

    plan->execute = execute_c2c_1d_large;
    plan->executor_name = "execute_c2c_1d_large";
    const int r = plan_solve(rotate);
    if (r != 0) return r;
    return plan_solve(rows);
}

void execute_many_transpose_rotate(FftPlan* plan, void* in, void* out)
{
    using namespace four_step_detail;
    const uint64_t B = plan->howmany_rank != 0 ? static_cast<uint64_t>(plan->howmany_dims[0].n) : 1;
    const uint64_t L = static_cast<uint64_t>(plan->dims[0].n);
    const uint64_t is = static_cast<uint64_t>(plan->dims[0].is);
    const uint64_t os = static_cast<uint64_t>(plan->dims[0].os);
    auto* W = static_cast<fft_complex*>(plan->work);
    const auto* T = static_cast<const fft_complex*>(plan->aux);
    const auto* src = static_cast<const fft_complex*>(in);
    auto* dst = static_cast<fft_complex*>(out);
    for (uint64_t s = 0; s < B; s += kBlock) {
        const uint64_t b = B - s < kBlock ? B - s : kBlock;
        fft_complex* block = W;
        transpose_pairs_c(src + s, block, L, b, L, is);
        uint64_t t = 0;
        if (kSingle) {
            // Pairs of transforms interleaved element by element; an odd
            // last transform (only ever the batch's last) alone.
            FftPlan* pair = &plan->children[0];
            for (; t + 2 <= b; t += 2) pair->execute(pair, block + t * L, block + t * L);
            if (t < b) {
                FftPlan* single = &plan->children[1];
                single->execute(single, block + t * L, block + t * L);
            }
        } else {
            FftPlan* single = &plan->children[0];
            for (; t < b; ++t) single->execute(single, block + t * L, block + t * L);
        }
        transpose_pairs_twiddled(block, dst + s, T + s * L, b, L, os, L);
    }
}

int solve_problem_dft_many_transpose_rotate(FftPlan* plan)
{
    using namespace four_step_detail;
    if (plan->kind != FFT_KIND_C2C_ROTATE || plan->rank != 1) return -1;
    if (plan->howmany_rank < 0 || plan->howmany_rank > 1) return -1;
    // A chunk of one transform may come with its batch dimension dropped
    // (and its entry cleared): a batch of one either way.
    if (plan->howmany_rank == 1 && (plan->howmany_dims[0].is != 1 || plan->howmany_dims[0].os != 1)) return -1;
    const int64_t count = plan->howmany_rank == 1 ? plan->howmany_dims[0].n : 1;
    const int64_t L = plan->dims[0].n;
    if (L <= 0 || count <= 0 || plan->aux == nullptr) return -1;
    const uint64_t B = static_cast<uint64_t>(count);
    // One block of transforms at a time.
    uint64_t bytes;
    if (__builtin_mul_overflow(static_cast<uint64_t>(L), B < kBlock ? B : kBlock, &bytes) ||
        __builtin_mul_overflow(bytes, E, &bytes))
        return -1;
    if (!attach_work(plan, bytes))
        return -1;
    plan->execute = execute_many_transpose_rotate;
    plan->executor_name = "execute_many_transpose_rotate";

    const bool odd = kSingle && B % 2 == 1;
    plan->child_count = odd ? 2 : 1;
    plan->children = alloc_child_plans(plan->child_count);
    if (plan->children == nullptr) return -1;
    for (int i = 0; i < plan->child_count; ++i) {
        FftPlan* c = &plan->children[i];
        copy_problem(plan, c);
        c->kind = FFT_KIND_C2C;
        c->rank = 1;
        // Single precision: child 0 computes a pair of transforms
        // interleaved element by element, child 1 one contiguous transform.
        const bool pair = kSingle && i == 0;
        c->dims[0] = {L, pair ? 2 : 1, pair ? 2 : 1};
        c->howmany_rank = pair ? 1 : 0;
        c->howmany_dims[0] = {2, 1, 1};
        clear_unused_batch_dims(c);
        c->in = c->out = nullptr;  // in place in the work buffer
        if (plan_solve(c) != 0) return -1;
    }
    return 0;
}
