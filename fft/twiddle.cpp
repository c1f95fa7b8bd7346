// Twiddle tables.  Each value is computed from its own integer exponent: no
// recurrences, so every entry carries the error of one sincos and one
// rounding whatever the length, the quarter-turn values are exact and
// mirrored values are exact negations or exchanges of each other.
#include "fft/twiddle.h"

#include <cmath>

#include "fft/kernels/cvec.h"

namespace {

// Round one double root to the element type (round to nearest).
inline fft_complex to_element(const double v[2])
{
    return fft_complex{static_cast<fft_real>(v[0]), static_cast<fft_real>(v[1])};
}

inline fft_complex root(int64_t k, int64_t n)
{
    double v[2];
    twiddle_one(k, n, v);
    return to_element(v);
}

bool has_stage_kernels(uint64_t F)
{
    return F <= 13 || F == 16 || F == 17 || F == 19 || F == 23 || F == 29 || F == 31 || F == 37;
}

}  // namespace

void twiddle_one(int64_t k, int64_t n, double out[2])
{
    // The circle has 4n units: a quarter turn is n units, the angle of k is
    // 4k units.  Fold the angle into the first octant with three exact
    // integer symmetries, evaluate there, and unfold.
    const int64_t full = 4 * n;
    int64_t a = 4 * (k % n);
    if (a < 0) a += full;

    bool conjugate = false, rotate = false, swap = false;
    int64_t d = a;
    if (full - a < a) {  // lower half-plane: mirror in the real axis
        d = full - a;
        conjugate = true;
    }
    int64_t x = d;
    if (d - n > 0) {  // second quadrant: rotate back by a quarter turn
        x = d - n;
        rotate = true;
    }
    int64_t y = x;
    if (n - x < x) {  // second octant: mirror in the diagonal
        y = n - x;
        swap = true;
    }

    // The product is rounded before the division, on purpose: the same
    // expression is used by every table so that equal angles give equal bits.
    const double theta = (static_cast<double>(y) * 6.283185307179586) / static_cast<double>(full);
    double c, t;
    sincos(theta, &t, &c);
    if (swap) {
        const double tmp = c;
        c = t;
        t = tmp;
    }
    if (rotate) {
        const double tmp = c;
        c = -t;
        t = tmp;
    }
    if (conjugate) t = -t;
    out[0] = c;
    out[1] = t;
}

void twiddles_stage_plain(fft_complex* tw, int64_t n, uint64_t F, uint64_t D, uint64_t m, int64_t s)
{
    if (tw == nullptr || D == 0 || F <= 1) return;
    const int64_t step = static_cast<int64_t>(m) * s;
    for (uint64_t j = 0; j < D; ++j) {
        const int64_t g = static_cast<int64_t>(j) * step;
        int64_t e = 0;
        for (uint64_t p = 1; p < F; ++p) {
            e += g;  // p·g, |p·j·m| < n
            tw[j * (F - 1) + p - 1] = root(e, n);
        }
    }
}

bool twiddles_last_paired(uint64_t F)
{
    const int lanes = F <= 64 && cvec::is_pow2_radix(static_cast<int>(F)) ? cvec::WidePow2::lanes : cvec::Wide::lanes;
    return lanes >= 2 && has_stage_kernels(F);
}

void twiddles_stage_interleaved(fft_complex* tw, int64_t n, uint64_t F, uint64_t D, uint64_t m, int64_t s)
{
    const int64_t step = static_cast<int64_t>(m) * s;
    uint64_t j = 0;
    for (; j + 2 <= D; j += 2) {
        if (F <= 1) continue;
        const int64_t g0 = static_cast<int64_t>(j) * step;
        const int64_t g1 = g0 + step;
        for (uint64_t p = 1; p < F; ++p) {
            const int64_t pp = static_cast<int64_t>(p);
            fft_complex* rec = tw + j * (F - 1) + 2 * (p - 1);
            rec[0] = root(pp * g0, n);
            rec[1] = root(pp * g1, n);
        }
    }
    // An odd last group stays in the plain layout.
    if (D % 2 == 1 && F > 1) {
        const int64_t g = static_cast<int64_t>(D - 1) * step;
        for (uint64_t p = 1; p < F; ++p)
            tw[(D - 1) * (F - 1) + p - 1] = root(static_cast<int64_t>(p) * g, n);
    }
}

void twiddles_stage(fft_complex* tw, int64_t n, uint64_t F, uint64_t D, uint64_t m, int64_t s)
{
    if (tw == nullptr) return;
    if (m == 1 && twiddles_last_paired(F)) {
        twiddles_stage_interleaved(tw, n, F, D, 1, s);
        return;
    }
    twiddles_stage_plain(tw, n, F, D, m, s);
}

void twiddles_real_half(fft_complex* tw, uint64_t len)
{
    if (len == 0) return;
    const int64_t period = 2 * static_cast<int64_t>(len);
    for (uint64_t k = 1;; ++k) {
        tw[k - 1] = root(-static_cast<int64_t>(k), period);
        if (!(2 * k < len)) break;
    }
}

void twiddles_quarter_wave(fft_complex* tw, uint64_t n)
{
    if (n == 0) return;
    const int64_t period = 4 * static_cast<int64_t>(n);
    tw[0] = fft_complex{1, 0};
    for (uint64_t i = 1; i < n; ++i) tw[i] = root(-static_cast<int64_t>(i), period);
}

void twiddles_odd_offset(fft_complex* tw, uint64_t n)
{
    if (n == 0) return;
    const int64_t period = 16 * static_cast<int64_t>(n);
    for (uint64_t i = 0; i < n; ++i) tw[i] = root(2 * static_cast<int64_t>(i) + 1, period);
}

namespace twiddle_detail {

// Is the midpoint of a and the next double above it below h^(−1/2), that is
// m²·h < 1?  With a = A·2^e (A an integer of 53 bits), m = (2A + 1)·2^(e−1)
// and the test is (2A + 1)²·h < 2^(2 − 2e), done in 192-bit integers.
bool midpoint_below_root(double a, uint64_t h)
{
    int x;
    const double f = std::frexp(a, &x);
    const uint64_t A = static_cast<uint64_t>(std::ldexp(f, 53));
    const int e = x - 53;
    const unsigned __int128 m = 2 * static_cast<unsigned __int128>(A) + 1;
    const unsigned __int128 p = m * m;  // below 2^108
    const unsigned __int128 lo = static_cast<unsigned __int128>(static_cast<uint64_t>(p)) * h;
    const unsigned __int128 hi = static_cast<unsigned __int128>(static_cast<uint64_t>(p >> 64)) * h + (lo >> 64);
    const uint64_t w[3] = {static_cast<uint64_t>(lo), static_cast<uint64_t>(hi), static_cast<uint64_t>(hi >> 64)};
    int bits = 0;
    for (int i = 2; i >= 0; --i)
        if (w[i]) {
            bits = 64 * i + 64 - __builtin_clzll(w[i]);
            break;
        }
    return bits <= 2 - 2 * e;  // (2A + 1)² is odd and above 1: never exactly 2^(2−2e)
}

}  // namespace twiddle_detail

double inv_sqrt_nearest(uint64_t h)
{
    using twiddle_detail::midpoint_below_root;
    double r = 1.0 / std::sqrt(static_cast<double>(h));
    for (int step = 0; step < 4; ++step) {
        const double below = std::nextafter(r, 0.0);
        if (midpoint_below_root(r, h))
            r = std::nextafter(r, 2.0);  // the root lies above the upper midpoint
        else if (!midpoint_below_root(below, h))
            r = below;  // ... or below the lower one
        else
            break;
    }
    return r;
}
