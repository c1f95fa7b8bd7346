// Checks and problem description of the guru and guru64 constructors.
#include "fft/api_guru.h"

#include <cstring>

namespace api_guru_detail {

using i128 = __int128;

bool all_positive(const FftDim* d, int count)
{
    for (int i = 0; i < count; ++i)
        if (d[i].n <= 0 || d[i].is <= 0 || d[i].os <= 0)
            return false;
    return true;
}

// Real-to-real kinds whose length-1 transform is a plain copy.
bool copies_at_length_one(int kind)
{
    return (kind >= 0 && kind <= 4) || kind == 8;
}

}  // namespace api_guru_detail

bool validate_guru_dims(int rank, const FftDim* D, int batch_rank, const FftDim* H,
                        bool dropped_unit)
{
    using api_guru_detail::i128;
    if (rank == 3) {
        if (i128(D[2].n - 1) * D[2].is >= D[1].is || i128(D[2].n - 1) * D[2].os >= D[1].os ||
            i128(D[1].n) * D[1].is > D[0].is || i128(D[1].n) * D[1].os > D[0].os)
            return false;
    } else if (rank == 2) {
        if (D[1].is < D[0].is && i128(D[1].n - 1) * D[1].is >= D[0].is)
            return false;
        if (D[1].os < D[0].os && i128(D[1].n - 1) * D[1].os >= D[0].os)
            return false;
    } else if (rank == 0 && dropped_unit) {
        return true;
    }
    if (batch_rank == 3) {
        if (i128(H[2].n) * H[2].is > H[1].is || i128(H[2].n) * H[2].os > H[1].os ||
            i128(H[1].n) * H[1].is > H[0].is || i128(H[1].n) * H[1].os > H[0].os)
            return false;
    } else if (batch_rank == 2) {
        if (i128(H[1].n) * H[1].is > H[0].is || i128(H[1].n) * H[1].os > H[0].os)
            return false;
    }
    return true;
}

bool describe_guru(FftPlan* problem, GuruForm form, bool wide, int rank, const FftDim* dims,
                   int batch_rank, const FftDim* batch, GuruArrays arrays, int sign,
                   const int* kind)
{
    using namespace api_guru_detail;
    const bool r2r = form == GuruForm::R2R;
    // 1. The dimension records; only the 32-bit complex and real-to-real
    //    forms accept rank 0 without them.
    const bool rank0_without_dims = !wide && (form == GuruForm::DFT || r2r);
    if (!dims && (rank > 0 || !rank0_without_dims))
        return false;
    // 2. The batch records (and the real-to-real kinds).
    if (batch_rank > 0 && !batch)
        return false;
    if (r2r && !kind && (rank > 0 || wide))
        return false;
    // 3-6. Ranks and record fields.
    if (rank < (wide ? 1 : 0) || rank > 3)
        return false;
    if (!all_positive(dims, rank))
        return false;
    if (batch_rank < 0 || batch_rank > 3)
        return false;
    if (!all_positive(batch, batch_rank))
        return false;
    // No solver has a transform for a kind outside R2HC..RODFT11.
    for (int i = 0; r2r && i < rank; ++i)
        if (kind[i] < 0 || kind[i] > 10)
            return false;
    // 7. A single dimension of length 1 is dropped where its transform is a
    //    copy: complex transforms and the real-to-real kinds that do not
    //    scale (the others give 2x or sqrt(2)x and keep their dimension).
    int eff_rank = rank;
    bool dropped = false;
    if (!wide && rank == 1 && dims[0].n == 1 &&
        (form == GuruForm::DFT || (r2r && copies_at_length_one(kind[0])))) {
        eff_rank = 0;
        dropped = true;
    }
    const bool in_place = arrays.in == arrays.out;
    if (!wide && r2r && !dropped && rank == 1 && batch_rank == 0 && in_place &&
        dims[0].is != dims[0].os)
        return false;
    // 8. Layout rules of the complex forms.
    if (!wide && (form == GuruForm::DFT || form == GuruForm::SPLIT_DFT) &&
        !validate_guru_dims(eff_rank, dims, batch_rank, batch, dropped))
        return false;

    FftPlan& p = *problem;
    std::memset(&p, 0, sizeof p);
    const bool split = form == GuruForm::SPLIT_DFT || form == GuruForm::SPLIT_R2C ||
                       form == GuruForm::SPLIT_C2R;
    switch (form) {
    case GuruForm::DFT: p.kind = FFT_KIND_C2C; p.sign = sign == -1 ? -1 : 1; break;
    case GuruForm::SPLIT_DFT: p.kind = FFT_KIND_C2C; p.sign = -1; break;
    case GuruForm::R2C:
    case GuruForm::SPLIT_R2C: p.kind = FFT_KIND_R2C; p.sign = -1; break;
    case GuruForm::C2R:
    case GuruForm::SPLIT_C2R: p.kind = FFT_KIND_C2R; p.sign = 1; break;
    case GuruForm::R2R: p.kind = FFT_KIND_R2R; p.sign = 0; break;
    }
    p.layout = split ? FFT_LAYOUT_SPLIT : FFT_LAYOUT_INTERLEAVED;
    p.in = arrays.in;
    p.out = arrays.out;
    p.ii = split ? arrays.ii : nullptr;
    p.io = split ? arrays.io : nullptr;
    p.nthreads = get_nthreads();
    p.rank = eff_rank;
    for (int i = 0; i < eff_rank; ++i) {
        p.dims[i] = dims[i];
        if (r2r)
            p.r2r_kind[i] = kind[i];
    }
    p.howmany_rank = batch_rank;
    for (int i = 0; i < batch_rank; ++i)
        p.howmany_dims[i] = batch[i];
    return problem_layout_sound(p);
}
