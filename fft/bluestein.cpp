// Bluestein solver: every single complex transform with a prime factor
// above 37 that the Rader solver does not take.  Stage 0 has as radix the
// whole cofactor r above 37: each r-point column is multiplied by a chirp,
// convolved cyclically (length M >= 2r - 1, 11-smooth) with the conjugate
// chirp through a forward child plan of length M, and multiplied by the
// chirp again; the later stages are generated stage kernels.  Layout:
// fft/prime_stage.h.
#include <cstring>

#include "fft/elementwise.h"
#include "fft/factor.h"
#include "fft/mixed_radix.h"
#include "fft/prime_stage.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace bluestein_detail {

constexpr uint64_t E = sizeof(fft_complex);
constexpr uint64_t kLadder[] = {48, 60, 64, 72, 96, 100, 120, 128, 144, 160, 192, 196, 256};

struct Tables {
    fft_complex* chirp;  // r elements
    fft_complex* K;      // M elements: the transformed, scaled conjugate chirp
    fft_complex* twiddles;
};

// The tables follow the c stage descriptors that start at `descriptors`.
Tables tables_after(const StageDescriptor* descriptors, uint64_t c, uint64_t r, uint64_t M)
{
    auto* base = reinterpret_cast<unsigned char*>(const_cast<StageDescriptor*>(descriptors));
    Tables t;
    t.chirp = reinterpret_cast<fft_complex*>(base + 64 * c);
    t.K = t.chirp + r;
    t.twiddles = t.K + M;
    return t;
}

// The smallest 2^a·3^b·5^c·7^d·11^e not below target: every product of
// powers of 3, 5, 7 and 11 up to 2·target, raised by powers of 2 (a direct
// search, since such lengths thin out as they grow); 0 above 64 bits.
uint64_t smallest_smooth11(uint64_t target)
{
    using u128 = unsigned __int128;
    const u128 limit = static_cast<u128>(target) * 2;
    u128 best = ~u128(0);
    for (u128 p11 = 1; p11 <= limit; p11 *= 11)
        for (u128 p7 = p11; p7 <= limit; p7 *= 7)
            for (u128 p5 = p7; p5 <= limit; p5 *= 5)
                for (u128 p3 = p5; p3 <= limit; p3 *= 3) {
                    u128 v = p3;
                    while (v < target) v *= 2;
                    if (v < best) best = v;
                }
    return best > UINT64_MAX ? 0 : static_cast<uint64_t>(best);
}

// C[j] = ω_2r(s·(j² mod 2r)); K = DFT_M(d), d the conjugate chirp scaled by
// 1/M and mirrored so that negative differences wrap cyclically.
void bluestein_setup(FftPlan* plan, uint64_t r, uint64_t M, int64_t s)
{
    const auto* sp = static_cast<const StagePlan*>(plan->aux);
    const Tables t = tables_after(sp->stages, sp->count, r, M);
    const fft_real scale = fft_real(1) / static_cast<fft_real>(M);
    const uint64_t period = 2 * r;
    uint64_t e = 0;
    for (uint64_t j = 0; j < r; ++j) {
        double v[2];
        twiddle_one(s * static_cast<int64_t>(e), static_cast<int64_t>(period), v);
        t.chirp[j] = fft_complex{static_cast<fft_real>(v[0]), static_cast<fft_real>(v[1])};
        e += 2 * j + 1;  // (j + 1)² = j² + 2j + 1, reduced as it goes
        while (e >= period) e -= period;
    }
    const fft_complex d0 = {t.chirp[0].re * scale, -t.chirp[0].im * scale};
    t.K[0] = d0;
    for (uint64_t j = 1; j < r; ++j) {
        const fft_complex d = {t.chirp[j].re * scale, -t.chirp[j].im * scale};
        t.K[j] = d;
        t.K[M - j] = d;
    }
    FftPlan* child = plan->children;
    child->execute(child, t.K, t.K);
}

// Elements of the scratch row: M, the child's length.
uint64_t row_of(const FftPlan* plan)
{
    return static_cast<uint64_t>(plan->children->dims[0].n);
}

void bluestein_stage(FftPlan* plan, const StageDescriptor* stage, const fft_complex* src, fft_complex* dst)
{
    bluestein_kernel(plan->children, special_row(plan, row_of(plan)), src, dst, stage,
                     static_cast<const StagePlan*>(plan->aux)->count);
}

}  // namespace bluestein_detail

uint64_t bluestein_length(uint64_t r)
{
    for (uint64_t M : bluestein_detail::kLadder)
        if (2 * r <= M && M + 3 <= 4 * r) return M;
    if (r > UINT64_MAX / 2) return 0;
    return bluestein_detail::smallest_smooth11(2 * r - 1);
}

void bluestein_kernel(FftPlan* child, fft_complex* S, const fft_complex* src, fft_complex* dst,
                      const StageDescriptor* stage, uint64_t c)
{
    const uint64_t r = stage->radix;
    const uint64_t m = stage->remaining;
    const int64_t is = stage->istride;
    const int64_t os = stage->ostride;
    const uint64_t M = static_cast<uint64_t>(child->dims[0].n);
    const bluestein_detail::Tables t = bluestein_detail::tables_after(stage, c, r, M);
    for (uint64_t k = 0; k < m; ++k) {
        const fft_complex* x = src + static_cast<int64_t>(k) * is;
        fft_complex* y = dst + static_cast<int64_t>(k) * os;
        for (uint64_t j = 0; j < r; ++j) S[j] = x[static_cast<int64_t>(j * m) * is];
        row_mul(S, S, t.chirp, r);
        std::memset(static_cast<void*>(S + r), 0, (M - r) * bluestein_detail::E);
        child->execute(child, S, S);
        row_mul_swap(S, S, t.K, M);
        child->execute(child, S, S);
        row_swap_mul(S, S, t.chirp, r);
        for (uint64_t j = 0; j < r; ++j) y[static_cast<int64_t>(j * m) * os] = S[j];
    }
}

void execute_1d_prime_bluestein(FftPlan* plan, void* in, void* out)
{
    run_stages_unit(plan, in, out, bluestein_detail::bluestein_stage, plan->work);
}

void execute_1d_prime_bluestein_discrete(FftPlan* plan, void* in, void* out)
{
    run_stages_halves(plan, in, out, bluestein_detail::bluestein_stage, plan->work,
                      special_area_bytes(plan, bluestein_detail::row_of(plan)));
}

int solve_problem_c2c_1d_bluestein(FftPlan* plan)
{
    using namespace bluestein_detail;
    uint64_t radices[kMaxFactors];
    const uint64_t c = special_stage_radices(plan, radices);
    if (c == 0) return -1;
    const uint64_t r = radices[0];
    const uint64_t M = bluestein_length(r);
    if (M == 0 || M > static_cast<uint64_t>(INT64_MAX)) return -1;

    // 8 + 64c + (M + n)·E bytes (r + M + n - r elements), checked.
    const uint64_t n = static_cast<uint64_t>(plan->dims[0].n);
    uint64_t head, elements, aux_bytes;
    if (!checked_mul_add(64, c, 8, &head) || __builtin_add_overflow(M, n, &elements) ||
        !checked_mul_add(E, elements, head, &aux_bytes))
        return -1;
    const TableKey key = special_table_key(plan, TABLE_BLUESTEIN);
    bool filled;
    if (!attach_special_parts(plan, key, aux_bytes, M, c, &filled)) return -1;

    if (!filled) {
        auto* sp = static_cast<StagePlan*>(plan->aux);
        sp->count = c;  // read by the table lookup below
        fill_stage_plan(plan, sp, radices, c, tables_after(sp->stages, c, r, M).twiddles, true);
        bluestein_setup(plan, r, M, sp->stages[0].sign);
        publish_table(plan, key);
    }

    install_stage_executor(plan, execute_1d_prime_bluestein, "execute_1d_prime_bluestein",
                           execute_1d_prime_bluestein_discrete, "execute_1d_prime_bluestein_discrete");
    return 0;
}
