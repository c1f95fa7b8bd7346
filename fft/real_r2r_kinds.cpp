// The cosine and sine kinds REDFT01 (4) to RODFT11 (10) of one dimension
// (registry row solve_problem_r2r_1d), for every length n >= 1:
//     4 REDFT01  Y[k] = x[0] + 2·Σ_{j≥1} x[j]·cos(πj(k+½)/n)
//     5 REDFT10  Y[k] = 2·Σ x[j]·cos(π(j+½)k/n)
//     6 REDFT11  Y[k] = 2·Σ x[j]·cos(π(j+½)(k+½)/n)
//     7 RODFT00  Y[k] = 2·Σ x[j]·sin(π(j+1)(k+1)/(n+1))
//     8 RODFT01  Y[k] = (−1)^k·x[n−1] + 2·Σ_{j≤n−2} x[j]·sin(π(j+1)(k+½)/n)
//     9 RODFT10  Y[k] = 2·Σ x[j]·sin(π(j+½)(k+1)/n)
//    10 RODFT11  Y[k] = 2·Σ x[j]·sin(π(j+½)(k+½)/n)
//
// Short paths, each one complex transform of about half the length plus
// linear passes with tabled twiddles:
//  - type III (REDFT01, RODFT01 on the reversed input), n = 2N: a
//    pre-twiddle by the quarter-wave table makes the half spectrum of a real
//    sequence of length n, the complex-to-real merge pass and a backward
//    complex transform of length N produce it, and an unpermutation stores
//    it (odd outputs negated for RODFT01);
//  - type II (REDFT10, RODFT10), n = 2N: the input permuted into n reals read
//    as N complex values, a forward complex transform of length N, and a
//    post-twiddle with the half and quarter-wave tables;
//  - type IV (REDFT11, RODFT11), n = 4L: butterflies split the input into two
//    type-III problems of length n/2, run on one complex child of length L,
//    then a correction and the odd-offset rotation combine them;
//  - RODFT00, every n: the odd extension of period 2(n+1) as n+1 complex
//    values, a forward complex transform of that length, and the split pass
//    of the real-data solvers reading imaginary parts.
// The lengths those paths do not cover (type II and III of odd n, type IV of
// n not divisible by 4) are read off the spectrum of the kind's symmetric
// extension z of x (period P = 4n, 8n for type IV): z is even for the
// cosines and odd for the sines, so its real-to-complex transform Z is real
// (Y[k] = Re Z[m(k)]) or imaginary (Y[k] = −Im Z[m(k)]).
//
// Length 1 (kinds 0 to 2 and 4 to 10): the definitions reduce to a scaling
// of the one input by 1, 2 or √2.  REDFT00 of length 1 has no definition.
#include <cmath>
#include <cstring>

#include "fft/real_pass.h"
#include "fft/real_solver.h"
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

// ---- Short paths.

using real_pass::split_terms;

// √2/2 and the decimal 1.414213562373095 as the element type.
constexpr fft_real kHalfRoot2 = DAXO_FFT_DOUBLE ? fft_real(0.7071067811865476) : fft_real(0.70710677f);
constexpr fft_real kRoot2Dec = fft_real(1.414213562373095);

// The tables of a short-path plan, one after the other in its aux block:
// the half table (child length entries), the quarter-wave table and, for
// type IV, the odd-offset table and the scale pair {f, g}.
struct Tables {
    const fft_complex* half;
    const fft_complex* quarter;
    const fft_complex* odd;
    fft_complex scale;
};

inline Tables tables(const FftPlan* plan, int64_t child_len, int64_t quarter_len)
{
    const auto* t = static_cast<const fft_complex*>(plan->aux);
    Tables r{t, t + child_len, t + child_len + quarter_len, {0, 0}};
    if (plan->r2r_kind[0] == 6 || plan->r2r_kind[0] == 10)
        r.scale = r.odd[quarter_len];
    return r;
}

// Type III, n = 2N: V[0] = x[0] and V[k] = (x[k] − i·x[n−k])·conj(q[k]) for
// k = 1 .. N (at k = N both are x[N]); Reverse reads x backwards (x[j] is
// x[n−1−j]).
template <bool Reverse>
void type3_pre_twiddle(fft_complex* V, const fft_real* x, int64_t is, const fft_complex* q, int64_t N)
{
    if (!V || !x)
        return;
    const int64_t n = 2 * N;
    auto at = [&](int64_t j) { return x[(Reverse ? n - 1 - j : j) * is]; };
    V[0] = {at(0), 0};
    for (int64_t k = 1; k <= N; ++k) {
        const fft_real e = at(k), d = at(n - k);
        V[k] = {std::fma(e, q[k].re, -(d * q[k].im)), std::fma(-d, q[k].re, -(e * q[k].im))};
    }
}

// y[2m] = s[m], y[2m+1] = ±s[n−1−m] (minus with Negate), m < N.
template <bool Negate>
void type3_unpermute(fft_real* y, int64_t os, const fft_real* s, int64_t N)
{
    if (!y || !s || N == 0)
        return;
    const int64_t n = 2 * N;
    for (int64_t m = 0; m < N; ++m) {
        y[2 * m * os] = s[m];
        y[(2 * m + 1) * os] = Negate ? -s[n - 1 - m] : s[n - 1 - m];
    }
}

void redft01_pre_twiddle(fft_complex* V, const fft_real* x, int64_t is, const fft_complex* q, int64_t N) { type3_pre_twiddle<false>(V, x, is, q, N); }
void rodft01_pre_twiddle(fft_complex* V, const fft_real* x, int64_t is, const fft_complex* q, int64_t N) { type3_pre_twiddle<true>(V, x, is, q, N); }
void redft01_unpermute(fft_real* y, int64_t os, const fft_real* s, int64_t N) { type3_unpermute<false>(y, os, s, N); }
void rodft01_unpermute(fft_real* y, int64_t os, const fft_real* s, int64_t N) { type3_unpermute<true>(y, os, s, N); }

// One type-III transform of length 2N on the complex buffer V (N + 1
// elements, the child's array): pre-twiddle, merge pass in place, child.
// The 2N results are left in V, read as reals.
template <bool Sine>
const fft_real* type3_core(FftPlan* plan, fft_complex* V, const fft_real* x, int64_t is, const Tables& t,
                           int64_t N)
{
    if (Sine)
        rodft01_pre_twiddle(V, x, is, t.quarter, N);
    else
        redft01_pre_twiddle(V, x, is, t.quarter, N);
    c2r_pre_pass(V, V, t.half, N);
    FftPlan* child = plan->children;
    child->execute(child, V, V);
    return &V[0].re;
}

template <bool Sine>
void execute_type3(FftPlan* plan, const fft_real* x, fft_real* y)
{
    const int64_t N = plan->dims[0].n / 2;
    auto* V = static_cast<fft_complex*>(plan->work);
    const fft_real* s = type3_core<Sine>(plan, V, x, plan->dims[0].is, tables(plan, N, 2 * N), N);
    if (Sine)
        rodft01_unpermute(y, plan->dims[0].os, s, N);
    else
        redft01_unpermute(y, plan->dims[0].os, s, N);
}

// Type II, n = 2N: v[m] = x[2m], v[n−1−m] = ±x[2m+1] (minus for RODFT10).
template <bool Sine>
void type2_permute(fft_real* v, const fft_real* x, int64_t is, int64_t N)
{
    const int64_t n = 2 * N;
    for (int64_t m = 0; m < N; ++m) {
        v[m] = x[2 * m * is];
        const fft_real odd = x[(2 * m + 1) * is];
        v[n - 1 - m] = Sine ? -odd : odd;
    }
}

// y[k] = 2·Re(V[k]·e^(−iπk/(2n))), V the spectrum of the permuted reals v,
// four outputs per step from the split terms of the child's Z[k] and
// Z[N−k]; RODFT10 stores output k at n−1−k.
template <bool Sine>
void type2_post_twiddle(fft_real* y, int64_t os, const fft_complex* Z, const fft_complex* tw,
                        const fft_complex* q, int64_t N)
{
    if (!y || !Z)
        return;
    const int64_t n = 2 * N;
    auto put = [&](int64_t k, fft_real val) { y[(Sine ? n - 1 - k : k) * os] = val; };
    put(0, 2 * (Z[0].re + Z[0].im));
    put(N, (2 * (Z[0].re - Z[0].im)) * q[N].re);
    for (int64_t k = 1; k <= N / 2; ++k) {
        const auto t = split_terms(Z[k], Z[N - k], tw[k - 1]);
        const fft_real C = t.s, D = t.h, E = t.c, U = t.e;
        put(k, std::fma(C + D, q[k].re, -((E + U) * q[k].im)));
        put(N - k, std::fma(C - D, q[N - k].re, -((E - U) * q[N - k].im)));
        put(N + k, std::fma(C - D, q[N + k].re, (E - U) * q[N + k].im));
        put(n - k, std::fma(C + D, q[n - k].re, (E + U) * q[n - k].im));
    }
}

void redft10_permute(fft_real* v, const fft_real* x, int64_t is, int64_t N) { type2_permute<false>(v, x, is, N); }
void rodft10_permute(fft_real* v, const fft_real* x, int64_t is, int64_t N) { type2_permute<true>(v, x, is, N); }
void redft10_post_twiddle(fft_real* y, int64_t os, const fft_complex* Z, const fft_complex* tw, const fft_complex* q, int64_t N) { type2_post_twiddle<false>(y, os, Z, tw, q, N); }
void rodft10_post_twiddle(fft_real* y, int64_t os, const fft_complex* Z, const fft_complex* tw, const fft_complex* q, int64_t N) { type2_post_twiddle<true>(y, os, Z, tw, q, N); }

template <bool Sine>
void execute_type2(FftPlan* plan, const fft_real* x, fft_real* y)
{
    const int64_t N = plan->dims[0].n / 2;
    auto* W = static_cast<fft_complex*>(plan->work);
    const Tables t = tables(plan, N, 2 * N);
    if (Sine)
        rodft10_permute(&W[0].re, x, plan->dims[0].is, N);
    else
        redft10_permute(&W[0].re, x, plan->dims[0].is, N);
    FftPlan* child = plan->children;
    child->execute(child, W, W);
    if (Sine)
        rodft10_post_twiddle(y, plan->dims[0].os, W, t.half, t.quarter, N);
    else
        redft10_post_twiddle(y, plan->dims[0].os, W, t.half, t.quarter, N);
}

// Type IV, n = 4L, H = n/2: r[0 .. H−1] and r[H .. n−1] are the inputs of the
// two type-III problems, c·x[n−1] and the differences c·(x[2j−1] − x[2j])
// below H, c·x[0] and the sums c·(x[2j−1] + x[2j]) from H on.  RODFT11 takes
// −c·x[n−1], −c·(x[2j−1] + x[2j]) below H and c·(x[2j] − x[2j−1]) above.
template <bool Sine>
void type4_split(fft_real* r, const fft_real* x, int64_t is, int64_t H)
{
    if (!x)
        return;
    const int64_t n = 2 * H;
    const fft_real c = kHalfRoot2;
    r[H] = c * x[0];
    r[0] = Sine ? -(c * x[(n - 1) * is]) : c * x[(n - 1) * is];
    for (int64_t j = 1; j < H; ++j) {
        const fft_real a = x[(2 * j - 1) * is], b = x[2 * j * is];
        r[H + j] = Sine ? c * (b - a) : c * (a + b);
        r[H - j] = Sine ? c * (-a - b) : c * (a - b);
    }
}

void redft11_split(fft_real* r, const fft_real* x, int64_t is, int64_t H) { type4_split<false>(r, x, is, H); }
void rodft11_split(fft_real* r, const fft_real* x, int64_t is, int64_t H) { type4_split<true>(r, x, is, H); }

// (v − ½·(v − a))·f, the ½ step fused.
inline fft_real type4_correct(fft_real v, fft_real a, fft_real f)
{
    return std::fma(-(v - a), fft_real(0.5), v) * f;
}

// The correction, in place: R'[m] from R = r[H ..] with offset a0 and Q'[m]
// from Q = r[0 ..] with offset b0 for even m, −b0 for odd m.
void type4_correct_halves(fft_real* r, fft_real a0, fft_real b0, fft_real f, int64_t H)
{
    fft_real* Q = r;
    fft_real* R = r + H;
    for (int64_t m = 0; m < H; ++m)
        R[m] = type4_correct(R[m], a0, f);
    for (int64_t m = 0; m < H; m += 2) {  // H is even
        Q[m] = type4_correct(Q[m], b0, f);
        Q[m + 1] = type4_correct(Q[m + 1], -b0, f);
    }
}

// The corrected halves rotated by the odd-offset table w and scaled by g.
// REDFT11 reads its halves forwards and backwards, so it corrects them in a
// pass of their own first; RODFT11 corrects each value where it reads it.
template <bool Sine>
void type4_combine(fft_real* y, int64_t os, fft_real* r, fft_real a0, fft_real b0, const fft_complex* w,
                   fft_real f, fft_real g, int64_t H)
{
    if (!y || !w)
        return;
    const int64_t n = 2 * H;
    const fft_real* Q = r;
    const fft_real* R = r + H;
    if (Sine) {
        for (int64_t m = 0; m < H; ++m) {
            const fft_real Rm = type4_correct(R[m], a0, f), Qm = type4_correct(Q[m], m % 2 ? -b0 : b0, f);
            y[(n - 1 - m) * os] = std::fma(w[m].re, Rm, Qm * w[m].im) * g;
            y[m * os] = std::fma(w[m].im, Rm, -(Qm * w[m].re)) * g;
        }
        return;
    }
    type4_correct_halves(r, a0, b0, f, H);
    for (int64_t i = 0; i < H; ++i) {
        const int64_t j = H - 1 - i;
        y[i * os] = std::fma(w[i].re, R[i], w[i].im * Q[i]) * g;
        y[(H + i) * os] = std::fma(w[j].im, R[j], -(w[j].re * Q[j])) * g;
    }
}

void redft11_combine(fft_real* y, int64_t os, fft_real* r, fft_real a0, fft_real b0, const fft_complex* w, fft_real f, fft_real g, int64_t H) { type4_combine<false>(y, os, r, a0, b0, w, f, g, H); }
void rodft11_combine(fft_real* y, int64_t os, fft_real* r, fft_real a0, fft_real b0, const fft_complex* w, fft_real f, fft_real g, int64_t H) { type4_combine<true>(y, os, r, a0, b0, w, f, g, H); }

// Work of type IV: L complex elements unused, the child's L + 1, then r.
template <bool Sine>
void execute_type4(FftPlan* plan, const fft_real* x, fft_real* y)
{
    const int64_t n = plan->dims[0].n, H = n / 2, L = n / 4;
    auto* W = static_cast<fft_complex*>(plan->work);
    fft_complex* V = W + L;
    auto* r = reinterpret_cast<fft_real*>(W + 2 * L + 1);
    const Tables t = tables(plan, L, H);
    if (Sine)
        rodft11_split(r, x, plan->dims[0].is, H);
    else
        redft11_split(r, x, plan->dims[0].is, H);
    const fft_real a0 = r[H], b0 = r[0];
    rodft01_unpermute(r, 1, type3_core<false>(plan, V, r, 1, t, L), L);
    redft01_unpermute(r + H, 1, type3_core<false>(plan, V, r + H, 1, t, L), L);
    if (Sine)
        rodft11_combine(y, plan->dims[0].os, r, a0, b0, t.odd, t.scale.re, t.scale.im, H);
    else
        redft11_combine(y, plan->dims[0].os, r, a0, b0, t.odd, t.scale.re, t.scale.im, H);
}

// RODFT00, M = n + 1: e[0] = e[M] = 0, e[j] = x[j−1], e[2M−j] = −x[j−1].
void rodft00_odd_extend(fft_real* e, const fft_real* x, int64_t is, int64_t M)
{
    e[0] = e[M] = 0;
    for (int64_t j = 1; j < M; ++j) {
        const fft_real v = x[(j - 1) * is];
        e[j] = v;
        e[2 * M - j] = -v;
    }
}

void execute_rodft00_short(FftPlan* plan, const fft_real* x, fft_real* y)
{
    const int64_t M = plan->dims[0].n + 1;
    auto* W = static_cast<fft_complex*>(plan->work);
    rodft00_odd_extend(&W[0].re, x, plan->dims[0].is, M);
    FftPlan* child = plan->children;
    child->execute(child, W, W);
    rodft00_post_pass(y, plan->dims[0].os, W, static_cast<const fft_complex*>(plan->aux), M);
}

// The short path where the plan has one (its twiddle block), else the
// extension.
template <int Kind>
void execute_kind(FftPlan* plan, void* in_v, void* out_v)
{
    if (!plan->aux) {
        execute_extended<Kind>(plan, in_v, out_v);
        return;
    }
    const auto* x = static_cast<const fft_real*>(in_v);
    auto* y = static_cast<fft_real*>(out_v);
    switch (Kind) {
    case 4: execute_type3<false>(plan, x, y); break;
    case 8: execute_type3<true>(plan, x, y); break;
    case 5: execute_type2<false>(plan, x, y); break;
    case 9: execute_type2<true>(plan, x, y); break;
    case 6: execute_type4<false>(plan, x, y); break;
    case 10: execute_type4<true>(plan, x, y); break;
    default: execute_rodft00_short(plan, x, y); break;
    }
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

// Does the short path of the kind cover length n?
bool short_path_covers(int kind, int64_t n)
{
    switch (kind) {
    case 7: return n >= 2;
    case 6: case 10: return n % 4 == 0 && n < (int64_t(1) << 53);
    default: return n % 2 == 0;
    }
}

}  // namespace real_r2r_kinds_detail

static void execute_r2r_redft01(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_kind<4>(plan, in, out); }
static void execute_r2r_redft10(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_kind<5>(plan, in, out); }
static void execute_r2r_redft11(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_kind<6>(plan, in, out); }
static void execute_r2r_rodft00(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_kind<7>(plan, in, out); }
static void execute_r2r_rodft01(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_kind<8>(plan, in, out); }
static void execute_r2r_rodft10(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_kind<9>(plan, in, out); }
static void execute_r2r_rodft11(FftPlan* plan, void* in, void* out) { real_r2r_kinds_detail::execute_kind<10>(plan, in, out); }

// The handler of each kind (kinds 0 to 3 have their own rows).
extern const FftExecuteFn r2r_plan_solver_func[11];
const FftExecuteFn r2r_plan_solver_func[11] = {
    nullptr, nullptr, nullptr, nullptr,
    execute_r2r_redft01, execute_r2r_redft10, execute_r2r_redft11, execute_r2r_rodft00,
    execute_r2r_rodft01, execute_r2r_rodft10, execute_r2r_rodft11,
};

int plan_r2r_kind_extension(FftPlan* plan)
{
    using namespace real_r2r_kinds_detail;
    const int kind = plan->r2r_kind[0];
    const int64_t n = plan->dims[0].n;
    // The extension (P reals, padded to whole complex elements) and its half
    // spectrum (P/2 + 1 complex elements); checked against 64 bits.
    if (n < 2 || n > (int64_t(1) << 56) || kind < 4 || kind > 10)
        return -1;
    const int64_t P = period(kind, n);
    const uint64_t bytes = uint64_t(P + (P & 1)) * sizeof(fft_real) + uint64_t(P / 2 + 1) * sizeof(fft_complex);
    if (!attach_work(plan, bytes))
        return -1;
    plan->execute = r2r_plan_solver_func[kind];
    plan->executor_name = "r2r_plan_solver_func[k]";
    auto* z = static_cast<fft_real*>(plan->work);
    FftPlan* child = real_solver::attach_complex_child(plan, P, -1, z, z + P + (P & 1));
    if (!child)
        return -1;
    child->kind = FFT_KIND_R2C;  // the extension is real: its half spectrum
    return plan_solve(child);
}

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
    if (!short_path_covers(kind, n))
        return plan_r2r_kind_extension(plan);
    if (n > (int64_t(1) << 56))
        return -1;
    // Child length, work bytes and table lengths (complex entries) per kind.
    const bool type4 = kind == 6 || kind == 10;
    const int64_t len = kind == 7 ? n + 1 : type4 ? n / 4 : n / 2;
    const int64_t quarter = kind == 7 ? 0 : 2 * len;
    const int64_t odd = type4 ? 2 * len : 0;
    const int64_t scale = type4 ? 1 : 0;
    const uint64_t wbytes = kind == 7 ? 32 * uint64_t(n + 1) : 16 * uint64_t(n + 2);
    if (!attach_work(plan, wbytes))
        return -1;
    fft_complex* tw = real_solver::attach_half_twiddles(plan, uint64_t(len + quarter + odd + scale));
    if (!tw)
        return -1;
    twiddles_real_half(tw, uint64_t(len));
    if (quarter)
        twiddles_quarter_wave(tw + len, uint64_t(quarter));
    if (type4) {
        twiddles_odd_offset(tw + len + quarter, uint64_t(odd));
        // f = H^(-1/2)·s and g = n^(1/2)·s with s = 1.414213562373095 held as
        // the element type; the roots correctly rounded, the products formed
        // in double.
        const double s = double(kRoot2Dec);
        tw[len + quarter + odd] = {fft_real(inv_sqrt_nearest(uint64_t(n / 2)) * s),
                                   fft_real(std::sqrt(double(n)) * s)};
    }
    plan->execute = r2r_plan_solver_func[kind];
    plan->executor_name = "r2r_plan_solver_func[k]";
    auto* V = static_cast<fft_complex*>(plan->work) + (type4 ? len : 0);
    const int64_t sign = (kind == 4 || kind == 8 || type4) ? 1 : -1;
    FftPlan* child = real_solver::attach_complex_child(plan, len, sign, V, V);
    if (!child)
        return -1;
    return plan_solve(child);
}
