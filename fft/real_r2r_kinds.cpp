// The cosine and sine kinds REDFT01 (4) to RODFT11 (10) of one dimension
// (registry row solve_problem_r2r_1d), for every length n >= 1:
//     4 REDFT01  Y[k] = x[0] + 2·Σ_{j≥1} x[j]·cos(πj(k+½)/n)
//     5 REDFT10  Y[k] = 2·Σ x[j]·cos(π(j+½)k/n)
//     6 REDFT11  Y[k] = 2·Σ x[j]·cos(π(j+½)(k+½)/n)
//     7 RODFT00  Y[k] = 2·Σ x[j]·sin(π(j+1)(k+1)/(n+1))
//     8 RODFT01  Y[k] = (−1)^k·x[n−1] + 2·Σ_{j≤n−2} x[j]·sin(π(j+1)(k+½)/n)
//     9 RODFT10  Y[k] = 2·Σ x[j]·sin(π(j+½)(k+1)/n)
//    10 RODFT11  Y[k] = 2·Σ x[j]·sin(π(j+½)(k+½)/n)
// Each is read off the spectrum of the kind's symmetric extension z of x
// (period P = 4n, 8n for the type-IV kinds, 2(n+1) for RODFT00): z is even
// for the cosines and odd for the sines, so its real-to-complex transform Z
// is real (Y[k] = Re Z[m(k)]) or imaginary (Y[k] = −Im Z[m(k)]).
//
// The type-II kinds of even length take the short path instead: the input
// permuted into n reals read as N = n/2 complex values, one forward complex
// transform of length N, and a post-twiddle pass with the half table
// tw[j] = e^(-2πi(j+1)/n) and the quarter-wave table q[k] = e^(-iπk/(2n)).
//
// Length 1 (kinds 0 to 2 and 4 to 10): the definitions reduce to a scaling
// of the one input by 1, 2 or √2.  REDFT00 of length 1 has no definition.
#include <cmath>
#include <cstring>

#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace real_r2r_kinds_detail {

// Where input j lands in the extension and which output bin feeds Y[k].
enum class Placement {
    HalfSample,  // z[2j+1] and its mirror (types II and IV)
    AtJ,         // z[j] and its mirror for j >= 1 (REDFT01)
    AtJPlus1,    // z[j+1] and its mirror (RODFT00, RODFT01)
};
enum class Bin { K, KPlus1, TwoKPlus1 };

struct KindShape {
    int period_per_n;    // P = period_per_n·n + period_extra
    int period_extra;
    bool odd;            // sine kinds: the mirror image is negated
    Placement place;
    Bin bin;
};

constexpr KindShape kShapes[11] = {
    {}, {}, {}, {},
    {4, 0, false, Placement::AtJ, Bin::TwoKPlus1},          // REDFT01
    {4, 0, false, Placement::HalfSample, Bin::K},           // REDFT10
    {8, 0, false, Placement::HalfSample, Bin::TwoKPlus1},   // REDFT11
    {2, 2, true, Placement::AtJPlus1, Bin::KPlus1},         // RODFT00
    {4, 0, true, Placement::AtJPlus1, Bin::TwoKPlus1},      // RODFT01
    {4, 0, true, Placement::HalfSample, Bin::KPlus1},       // RODFT10
    {8, 0, true, Placement::HalfSample, Bin::TwoKPlus1},    // RODFT11
};

int64_t period(int kind, int64_t n)
{
    return kShapes[kind].period_per_n * n + kShapes[kind].period_extra;
}

template <int Kind>
void execute_extended(FftPlan* plan, void* in_v, void* out_v)
{
    constexpr KindShape s = kShapes[Kind];
    const auto* x = static_cast<const fft_real*>(in_v);
    auto* y = static_cast<fft_real*>(out_v);
    const int64_t n = plan->dims[0].n, is = plan->dims[0].is, os = plan->dims[0].os;
    const int64_t P = period(Kind, n);
    auto* z = static_cast<fft_real*>(plan->work);
    auto* Z = reinterpret_cast<fft_complex*>(z + P + (P & 1));
    const fft_real sign = s.odd ? fft_real(-1) : fft_real(1);

    std::memset(z, 0, size_t(P) * sizeof(fft_real));
    for (int64_t j = 0; j < n; ++j) {
        const fft_real v = x[j * is];
        int64_t pos;
        switch (s.place) {
        case Placement::HalfSample: pos = 2 * j + 1; break;
        case Placement::AtJ: pos = j; break;
        default: pos = j + 1; break;
        }
        if (Kind == 4 && j == 0) {
            z[0] = v;  // its own mirror: weight 1
            continue;
        }
        if (Kind == 8 && j == n - 1) {
            // x[n-1] sits at the quarter period, weight 1 in the definition:
            // half of it at n and its negated image at 3n.
            z[pos] = v * fft_real(0.5);
            z[P - pos] = -(v * fft_real(0.5));
            continue;
        }
        z[pos] = v;
        z[P - pos] = sign * v;
    }
    FftPlan* child = plan->children;
    child->execute(child, z, Z);
    for (int64_t k = 0; k < n; ++k) {
        int64_t m;
        switch (s.bin) {
        case Bin::K: m = k; break;
        case Bin::KPlus1: m = k + 1; break;
        default: m = 2 * k + 1; break;
        }
        y[k * os] = s.odd ? -Z[m].im : Z[m].re;
    }
}

// Type II, even n = 2N.  Sine selects RODFT10: the odd half negated in the
// permutation and output index k stored at n-1-k.
template <bool Sine>
void execute_type2(FftPlan* plan, const fft_real* x, fft_real* y)
{
    const int64_t n = plan->dims[0].n, is = plan->dims[0].is, os = plan->dims[0].os, N = n / 2;
    auto* W = static_cast<fft_complex*>(plan->work);
    auto* v = &W[0].re;
    const auto* tw = static_cast<const fft_complex*>(plan->aux);
    const fft_complex* q = tw + N;
    for (int64_t m = 0; m < N; ++m) {
        v[m] = x[2 * m * is];
        const fft_real odd = x[(2 * m + 1) * is];
        v[n - 1 - m] = Sine ? -odd : odd;
    }
    FftPlan* child = plan->children;
    child->execute(child, W, W);
    const fft_complex* Z = W;
    auto put = [&](int64_t k, fft_real val) { y[(Sine ? n - 1 - k : k) * os] = val; };
    put(0, 2 * (Z[0].re + Z[0].im));
    put(N, (2 * (Z[0].re - Z[0].im)) * q[N].re);
    for (int64_t k = 1; k <= N / 2; ++k) {
        const fft_complex A = Z[k], B = Z[N - k], t = tw[k - 1];
        const fft_real C = B.re + A.re;
        const fft_real sum_im = A.im + B.im, dif_re = B.re - A.re;
        const fft_real D = std::fma(sum_im, t.re, -(dif_re * t.im));
        const fft_real E = std::fma(sum_im, t.im, dif_re * t.re);
        const fft_real U = A.im - B.im;
        put(k, std::fma(C + D, q[k].re, -((E + U) * q[k].im)));
        put(N - k, std::fma(C - D, q[N - k].re, -((E - U) * q[N - k].im)));
        put(N + k, std::fma(C - D, q[N + k].re, (E - U) * q[N + k].im));
        put(n - k, std::fma(C + D, q[n - k].re, (E + U) * q[n - k].im));
    }
}

template <int Kind>
void execute_type2_or_extended(FftPlan* plan, void* in, void* out)
{
    if (plan->aux)
        execute_type2<Kind == 9>(plan, static_cast<const fft_real*>(in), static_cast<fft_real*>(out));
    else
        execute_extended<Kind>(plan, in, out);
}

// Length 1: the one value times 1, 2 or √2 (correctly rounded).
static void execute_r2r_scale(FftPlan* plan, void* in, void* out)
{
    const fft_real v = *static_cast<const fft_real*>(in);
    fft_real f = 1;
    switch (plan->r2r_kind[0]) {
    case 5: case 7: case 9: f = 2; break;
    case 6: case 10: f = fft_real(1.41421356237309504880L); break;
    default: break;
    }
    *static_cast<fft_real*>(out) = v * f;
}

}  // namespace real_r2r_kinds_detail

static void execute_r2r_redft01(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_extended<4>(plan, in, out); }
static void execute_r2r_redft10(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_type2_or_extended<5>(plan, in, out); }
static void execute_r2r_redft11(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_extended<6>(plan, in, out); }
static void execute_r2r_rodft00(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_extended<7>(plan, in, out); }
static void execute_r2r_rodft01(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_extended<8>(plan, in, out); }
static void execute_r2r_rodft10(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_type2_or_extended<9>(plan, in, out); }
static void execute_r2r_rodft11(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_extended<10>(plan, in, out); }

// The handler of each kind (kinds 0 to 3 have their own rows).
extern const FftExecuteFn r2r_plan_solver_func[11];
const FftExecuteFn r2r_plan_solver_func[11] = {
    nullptr, nullptr, nullptr, nullptr,
    execute_r2r_redft01, execute_r2r_redft10, execute_r2r_redft11, execute_r2r_rodft00,
    execute_r2r_rodft01, execute_r2r_rodft10, execute_r2r_rodft11,
};

int solve_problem_r2r_1d(FftPlan* plan)
{
    using namespace real_r2r_kinds_detail;
    if (!plan || plan->kind != FFT_KIND_R2R || plan->howmany_rank != 0 || plan->rank != 1)
        return -1;
    const int kind = plan->r2r_kind[0];
    const int64_t n = plan->dims[0].n;
    if (kind < 0 || kind > 10 || n < 1)
        return -1;
    if (n == 1) {
        if (kind == 3)
            return -1;  // REDFT00 needs two points
        plan->execute = execute_r2r_scale;
        plan->executor_name = "r2r_plan_solver_func[k]";
        return 0;
    }
    if (!r2r_plan_solver_func[kind])
        return -1;
    if ((kind == 5 || kind == 9) && n % 2 == 0) {
        // Type II, even n: n + 2 complex elements of work (the child's N
        // values), the half table (N entries) and the quarter-wave table
        // (n entries) in one block.
        const int64_t N = n / 2;
        const uint64_t wbytes = uint64_t(n + 2) * sizeof(fft_complex);
        const uint64_t tbytes = uint64_t(N + n) * sizeof(fft_complex);
        plan->work = aligned_calloc(wbytes);
        if (!plan->work)
            return -1;
        plan->work_size = wbytes;
        plan->aux = aligned_calloc(tbytes);
        if (!plan->aux)
            return -1;
        plan->aux_size = tbytes;
        plan->aux_owned = 1;
        auto* tw = static_cast<fft_complex*>(plan->aux);
        twiddles_real_half(tw, uint64_t(N));
        twiddles_quarter_wave(tw + N, uint64_t(n));
        plan->execute = r2r_plan_solver_func[kind];
        plan->executor_name = "r2r_plan_solver_func[k]";
        FftPlan* child = new_child_plan(plan);
        if (!child)
            return -1;
        plan->children = child;
        plan->child_count = 1;
        child->kind = FFT_KIND_C2C;
        child->sign = -1;
        child->layout = FFT_LAYOUT_INTERLEAVED;
        child->dims[0] = {N, 1, 1};
        child->r2r_kind[0] = 0;
        child->in = child->out = plan->work;
        child->ii = child->io = nullptr;
        return plan_solve(child);
    }
    // The extension (P reals, padded to whole complex elements) and its half
    // spectrum (P/2 + 1 complex elements); checked against 64 bits.
    if (n > (int64_t(1) << 56))
        return -1;
    const int64_t P = period(kind, n);
    const uint64_t bytes = uint64_t(P + (P & 1)) * sizeof(fft_real) + uint64_t(P / 2 + 1) * sizeof(fft_complex);
    plan->work = aligned_calloc(bytes);
    if (!plan->work)
        return -1;
    plan->work_size = bytes;
    plan->execute = r2r_plan_solver_func[kind];
    plan->executor_name = "r2r_plan_solver_func[k]";
    FftPlan* child = new_child_plan(plan);
    if (!child)
        return -1;
    plan->children = child;
    plan->child_count = 1;
    auto* z = static_cast<fft_real*>(plan->work);
    child->kind = FFT_KIND_R2C;
    child->sign = -1;
    child->layout = FFT_LAYOUT_INTERLEAVED;
    child->dims[0] = {P, 1, 1};
    child->r2r_kind[0] = 0;
    child->in = z;
    child->out = z + P + (P & 1);
    child->ii = child->io = nullptr;
    return plan_solve(child);
}
