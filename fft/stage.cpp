// Stage-kernel tables, their lookups and the generic stage.
#include "fft/stage.h"

#include <cmath>

#include "fft/kernels/stage_kernels.h"
#include "fft/twiddle.h"

namespace {

constexpr int slot(int radix)
{
    return radix - 1;
}

// The generated kernels of one radix, in table-array order (rows written by
// tools/gen_fft_stage_kernels.py); radices without a row run on the generic
// stage.
struct RadixKernels {
    int radix;
    StageKernelFn by_array[kStageKernelArrays];
};

constexpr RadixKernels kGenerated[] = {
#include "fft/kernels/stage_table.inc"
};

struct KernelTables {
    StageKernelFn t[kStageKernelArrays][kStageRadixSlots];
};

constexpr KernelTables make_tables()
{
    KernelTables tables{};
    for (const RadixKernels& r : kGenerated)
        for (int a = 0; a < kStageKernelArrays; ++a) tables.t[a][slot(r.radix)] = r.by_array[a];
    return tables;
}

constexpr KernelTables kTables = make_tables();

bool is_contiguous(const FftPlan* plan)
{
    return plan->dims[0].is == 1 && plan->dims[0].os == 1;
}

bool is_pair_layout(const FftPlan* plan)
{
#if DAXO_FFT_DOUBLE
    (void)plan;
    return false;
#else
    // Only a record with one batch dimension has a meaningful entry here.
    if (plan->howmany_rank != 1) return false;
    const FftDim& b = plan->howmany_dims[0];
    return b.n == 2 && b.is == 1 && b.os == 1;
#endif
}

StageKernelFn lookup(StageKernelKind kind, const FftPlan* plan, uint64_t radix)
{
    if (radix < 1 || radix > kStageRadixSlots) return nullptr;
    const int index = stage_table_index(kind, plan->sign != -1);
    if (index < 0) return nullptr;
    return stage_kernel_tables[index][radix - 1];
}

}  // namespace

const StageKernelFn (&stage_kernel_tables)[kStageKernelArrays][kStageRadixSlots] = kTables.t;

int stage_table_index(StageKernelKind kind, bool backward)
{
    const int direction = backward ? 1 : 0;
#if DAXO_FFT_DOUBLE
    int k;
    switch (kind) {
    case STAGE_FIRST_CONTIG: k = 0; break;
    case STAGE_FIRST_STRIDED: k = 1; break;
    case STAGE_MIDDLE_CONTIG: k = 2; break;
    case STAGE_LAST_CONTIG: k = 3; break;
    case STAGE_LAST_STRIDED: k = 4; break;
    default: return -1;
    }
    return 2 * k + direction;
#else
    return 2 * static_cast<int>(kind) + direction;
#endif
}

StageKernelFn lookup_first_stage_kernel(const FftPlan* plan, uint64_t radix)
{
    if (is_pair_layout(plan)) return lookup(STAGE_FIRST_PAIR, plan, radix);
    return lookup(is_contiguous(plan) ? STAGE_FIRST_CONTIG : STAGE_FIRST_STRIDED, plan, radix);
}

StageKernelFn lookup_middle_stage_kernel(const FftPlan* plan, uint64_t radix)
{
    if (is_pair_layout(plan)) return lookup(STAGE_MIDDLE_PAIR, plan, radix);
    return lookup(STAGE_MIDDLE_CONTIG, plan, radix);
}

StageKernelFn lookup_middle_stage_kernel_plain(const FftPlan* plan, uint64_t radix)
{
    return lookup(STAGE_MIDDLE_CONTIG, plan, radix);
}

StageKernelFn lookup_last_stage_kernel(const FftPlan* plan, uint64_t radix)
{
    if (is_pair_layout(plan)) return lookup(STAGE_LAST_PAIR, plan, radix);
    return lookup_last_stage_kernel_plain(plan, radix);
}

StageKernelFn lookup_last_stage_kernel_plain(const FftPlan* plan, uint64_t radix)
{
    return lookup(is_contiguous(plan) ? STAGE_LAST_CONTIG : STAGE_LAST_STRIDED, plan, radix);
}

// ---------------------------------------------------------------------------
// Generic stage.
//
// For odd F the butterfly is the symmetric form of the DFT: with
// A_q = x_q + x_(F-q) and B_q = x_q - x_(F-q), q = 1 … h (h = ⌊F/2⌋),
//     y_k  = x_0 + Σ_q cos(2πkq/F)·A_q + i·Σ_q s·sin(2πkq/F)·B_q
//     y_F-k = the same with the sine sum negated,
// so each pair of outputs costs one pass over the h pairs.  An even F has
// one unpaired input x_(F/2) whose coefficients cos(πk) = ±1 are exact; it is
// added as one more term of the cosine chain and the sine sums do not see it
// (sin(πk) = 0), and the output y_(F/2) has no sine part.

namespace {

// x·w with the rounding of the generated kernels: each component's first
// product rounded on its own, the second entering a fused multiply-add.  The
// float build forms the first product as a fused multiply-add onto +0.
inline fft_complex twiddle_mul(fft_complex x, fft_complex w)
{
#if DAXO_FFT_DOUBLE
    const fft_real re1 = x.re * w.re;
    const fft_real im1 = x.re * w.im;
#else
    const fft_real re1 = std::fma(x.re, w.re, 0.0f);
    const fft_real im1 = std::fma(x.re, w.im, 0.0f);
#endif
    return fft_complex{std::fma(-x.im, w.im, re1), std::fma(x.im, w.re, im1)};
}

}  // namespace

void generic_radix_butterfly(fft_complex* dst, const fft_complex* src, const StageDescriptor* stage)
{
    const uint64_t F = stage->radix;
    if (F == 0 || F > kGenericMaxRadix) return;
    const uint64_t m = stage->remaining;
    const uint64_t D = stage->prior;
    const int64_t is = stage->istride;
    const int64_t os = stage->ostride;
    const fft_complex* tw = stage->twiddles;
    const uint64_t h = F / 2;
    const bool even = F % 2 == 0;
    const uint64_t pairs = (F - 1) / 2;  // q with a distinct partner F - q
    const int64_t s = stage->sign == 1 ? 1 : -1;

    // Working storage on the stack: the cosine/sine rows, the gathered
    // inputs and the outputs of one butterfly.
    fft_real cs[kGenericMaxRadix / 2 + 1][3];
    fft_complex g[kGenericMaxRadix];
    fft_complex y[kGenericMaxRadix];

    for (uint64_t e = 0; e <= h; ++e) {
        double v[2];
        twiddle_one(static_cast<int64_t>(e) * s, static_cast<int64_t>(F), v);
        cs[e][0] = static_cast<fft_real>(v[0]);
        cs[e][1] = static_cast<fft_real>(v[1]);
        cs[e][2] = -cs[e][1];
    }
    auto C = [&](uint64_t e) { return cs[e <= h ? e : F - e][0]; };
    auto S = [&](uint64_t e) { return e <= h ? cs[e][1] : cs[F - e][2]; };

    // The coefficients of output pair k and input pair q, C(kq mod F) and
    // S(kq mod F), laid out once per call so the butterflies index them
    // directly.  Row h and column h serve the unpaired input of an even F.
    constexpr uint64_t kMaxPairs = kGenericMaxRadix / 2;
    fft_real cc[kMaxPairs + 1][kMaxPairs + 1];
    fft_real ss[kMaxPairs + 1][kMaxPairs + 1];
    for (uint64_t kk = 1; kk <= h; ++kk)
        for (uint64_t q = 1; q <= h; ++q) {
            const uint64_t e = (kk * q) % F;
            cc[kk][q] = C(e);
            ss[kk][q] = S(e);
        }

    if (m == 0) return;
    const int64_t Fm = static_cast<int64_t>(F * m);
    const int64_t mm = static_cast<int64_t>(m);
    const int64_t ostep = static_cast<int64_t>(D) * mm;
    fft_complex A[kMaxPairs + 1];
    fft_complex B[kMaxPairs + 1];
    for (uint64_t j = 0; j < D; ++j) {
        for (int64_t k = 0; k < mm; ++k) {
            const int64_t base = static_cast<int64_t>(j) * Fm + k;
            for (uint64_t p = 0; p < F; ++p) g[p] = src[(base + static_cast<int64_t>(p) * mm) * is];
            if (D != 1)
                for (uint64_t p = 1; p < F; ++p) g[p] = twiddle_mul(g[p], tw[j * (F - 1) + p - 1]);

            if (F == 1) {
                y[0] = g[0];
            } else {
                for (uint64_t q = 1; q <= pairs; ++q) {
                    A[q] = fft_complex{g[q].re + g[F - q].re, g[q].im + g[F - q].im};
                    B[q] = fft_complex{g[q].re - g[F - q].re, g[q].im - g[F - q].im};
                }
                const fft_complex mid = even ? g[h] : fft_complex{0, 0};

                fft_complex y0 = g[0];
                for (uint64_t q = 1; q <= pairs; ++q) {
                    y0.re = y0.re + A[q].re;
                    y0.im = y0.im + A[q].im;
                }
                if (even) {
                    y0.re = y0.re + mid.re;
                    y0.im = y0.im + mid.im;
                }
                y[0] = y0;

                for (uint64_t kk = 1; kk <= pairs; ++kk) {
                    const fft_real* ck = cc[kk];
                    const fft_real* sk = ss[kk];
                    fft_real ar = g[0].re, ai = g[0].im;
                    fft_real br = sk[1] * B[1].re, bi = sk[1] * B[1].im;
                    ar = std::fma(ck[1], A[1].re, ar);
                    ai = std::fma(ck[1], A[1].im, ai);
                    for (uint64_t q = 2; q <= pairs; ++q) {
                        ar = std::fma(ck[q], A[q].re, ar);
                        ai = std::fma(ck[q], A[q].im, ai);
                        br = std::fma(sk[q], B[q].re, br);
                        bi = std::fma(sk[q], B[q].im, bi);
                    }
                    if (even) {
                        // cos(πk) = ±1 exactly.
                        ar = std::fma(ck[h], mid.re, ar);
                        ai = std::fma(ck[h], mid.im, ai);
                    }
                    y[kk] = fft_complex{ar - bi, ai + br};
                    y[F - kk] = fft_complex{ar + bi, ai - br};
                }
                if (even) {
                    const fft_real* ch = cc[h];
                    fft_real ar = g[0].re, ai = g[0].im;
                    for (uint64_t q = 1; q <= pairs; ++q) {
                        ar = std::fma(ch[q], A[q].re, ar);
                        ai = std::fma(ch[q], A[q].im, ai);
                    }
                    ar = std::fma(ch[h], mid.re, ar);
                    ai = std::fma(ch[h], mid.im, ai);
                    y[h] = fft_complex{ar, ai};
                }
            }

            const int64_t obase = static_cast<int64_t>(j) * mm + k;
            for (uint64_t q = 0; q < F; ++q) dst[(obase + static_cast<int64_t>(q) * ostep) * os] = y[q];
        }
    }
}

void stage_generic(const StageDescriptor* stage, const fft_complex* src, fft_complex* dst)
{
    if (stage == nullptr || src == nullptr || dst == nullptr) return;
    generic_radix_butterfly(dst, src, stage);
}

#if !DAXO_FFT_DOUBLE
void stage_generic_pair(const StageDescriptor* stage, const fft_complex* src, fft_complex* dst)
{
    if (stage == nullptr || src == nullptr || dst == nullptr) return;
    generic_radix_butterfly(dst, src, stage);
    generic_radix_butterfly(dst + 1, src + 1, stage);
}
#endif
