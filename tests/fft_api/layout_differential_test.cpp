// Differential test of the public planner over random guru layouts: every
// plan that a guru or guru64 constructor of either precision accepts is run
// and its output compared with a long-double reference of the transform.
// The layouts mix transform and batch axes in any nesting order, pad them,
// interleave transforms element by element, and run in place with input
// and output layouts that differ; every kind (complex, real-to-complex,
// complex-to-real, each real-to-real kind, the three split forms) and ranks
// 0 to 3 with batch ranks 0 to 2.  Besides the transform, every array
// element outside the input and the output must keep its bits.
//
// The fixed table of layouts once computed wrongly runs first, always.  The
// random part runs --cases=N layouts per precision (default below, small
// enough for emulation and the sanitizers) from --seed=N; tools/test.sh
// layouts runs it over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "fft/multidim_reference.h"
#include "zam_fft.h"

namespace {

using fft_test::ldc;

struct Options {
    uint64_t seed = 1;
    int64_t cases = fft_test::kEmulated ? 150 : 600;
};
Options g_opt;

enum Form { DFT, R2C, C2R, R2R, SPLIT_DFT, SPLIT_R2C, SPLIT_C2R };
const char* const kFormName[] = {"dft", "r2c", "c2r", "r2r", "split_dft", "split_r2c", "split_c2r"};

struct Dim {
    int64_t n, is, os;
};

struct Case {
    Form form = DFT;
    int sign = -1;
    int rank = 1;
    Dim dims[3] = {};
    int brank = 0;
    Dim batch[3] = {};
    int kind[3] = {};
    bool in_place = false;
    bool wide = true;  // guru64 (else guru)
    bool many = false; // through plan_many_dft (rank 1, one batch dimension, complex)
    int threads = 1;
};

std::string describe(const Case& c)
{
    std::string s = kFormName[c.form];
    s += c.many ? " plan_many" : c.wide ? " guru64" : " guru";
    s += " rank " + std::to_string(c.rank) + " {";
    for (int d = 0; d < c.rank; ++d) {
        char b[96];
        std::snprintf(b, sizeof b, "%s{%" PRId64 ",%" PRId64 ",%" PRId64 "}", d ? "," : "", c.dims[d].n,
                      c.dims[d].is, c.dims[d].os);
        s += b;
    }
    s += "} batch " + std::to_string(c.brank) + " {";
    for (int d = 0; d < c.brank; ++d) {
        char b[96];
        std::snprintf(b, sizeof b, "%s{%" PRId64 ",%" PRId64 ",%" PRId64 "}", d ? "," : "", c.batch[d].n,
                      c.batch[d].is, c.batch[d].os);
        s += b;
    }
    s += "}";
    if (c.form == R2R) {
        s += " kinds";
        for (int d = 0; d < c.rank; ++d) s += " " + std::to_string(c.kind[d]);
    }
    if (c.form == DFT) s += c.sign == -1 ? " forward" : " backward";
    s += c.in_place ? " in place" : " out of place";
    s += ", " + std::to_string(c.threads) + " thread(s)";
    return s;
}

// ---- The two libraries behind one interface.

#define LAYOUT_LIB(Name, P, Real, epsilon)                                                               \
    struct Name {                                                                                        \
        using R = Real;                                                                                  \
        static constexpr long double eps = epsilon;                                                      \
        static constexpr const char* name = #Real;                                                       \
        static void* alloc(size_t bytes) { return P##malloc(bytes); }                                    \
        static void release(void* p) { P##free(p); }                                                     \
        static void threads(int n) { P##plan_with_nthreads(n); }                                         \
        static void init() { P##init_threads(); }                                                        \
        static void execute(void* p) { P##execute(static_cast<P##plan>(p)); }                            \
        static void destroy(void* p) { P##destroy_plan(static_cast<P##plan>(p)); }                       \
        template <class D>                                                                               \
        static void* guru(const Case& c, const D* d, const D* b, void* in, void* ii, void* out, void* io) \
        {                                                                                                \
            using C = P##complex;                                                                        \
            P##r2r_kind k[3];                                                                            \
            for (int i = 0; i < 3; ++i) k[i] = P##r2r_kind(c.kind[i]);                                   \
            auto* ri = static_cast<R*>(in);                                                              \
            auto* ro = static_cast<R*>(out);                                                             \
            auto* pi = static_cast<R*>(ii);                                                              \
            auto* po = static_cast<R*>(io);                                                              \
            const int r = c.rank, h = c.brank;                                                           \
            if constexpr (sizeof(d->n) == 8) {                                                           \
                switch (c.form) {                                                                        \
                case DFT: return P##plan_guru64_dft(r, d, h, b, (C*)in, (C*)out, c.sign, 0);             \
                case R2C: return P##plan_guru64_dft_r2c(r, d, h, b, ri, (C*)out, 0);                     \
                case C2R: return P##plan_guru64_dft_c2r(r, d, h, b, (C*)in, ro, 0);                      \
                case R2R: return P##plan_guru64_r2r(r, d, h, b, ri, ro, k, 0);                           \
                case SPLIT_DFT: return P##plan_guru64_split_dft(r, d, h, b, ri, pi, ro, po, 0);          \
                case SPLIT_R2C: return P##plan_guru64_split_dft_r2c(r, d, h, b, ri, ro, po, 0);          \
                case SPLIT_C2R: return P##plan_guru64_split_dft_c2r(r, d, h, b, ri, pi, ro, 0);          \
                }                                                                                        \
            } else {                                                                                     \
                switch (c.form) {                                                                        \
                case DFT: return P##plan_guru_dft(r, d, h, b, (C*)in, (C*)out, c.sign, 0);               \
                case R2C: return P##plan_guru_dft_r2c(r, d, h, b, ri, (C*)out, 0);                       \
                case C2R: return P##plan_guru_dft_c2r(r, d, h, b, (C*)in, ro, 0);                        \
                case R2R: return P##plan_guru_r2r(r, d, h, b, ri, ro, k, 0);                             \
                case SPLIT_DFT: return P##plan_guru_split_dft(r, d, h, b, ri, pi, ro, po, 0);            \
                case SPLIT_R2C: return P##plan_guru_split_dft_r2c(r, d, h, b, ri, ro, po, 0);            \
                case SPLIT_C2R: return P##plan_guru_split_dft_c2r(r, d, h, b, ri, pi, ro, 0);            \
                }                                                                                        \
            }                                                                                            \
            return nullptr;                                                                              \
        }                                                                                                \
        static void* plan(const Case& c, void* in, void* ii, void* out, void* io)                        \
        {                                                                                                \
            if (c.many) {                                                                                \
                const int n = int(c.dims[0].n);                                                          \
                return P##plan_many_dft(1, &n, int(c.batch[0].n), (P##complex*)in, nullptr,              \
                                        int(c.dims[0].is), int(c.batch[0].is), (P##complex*)out,         \
                                        nullptr, int(c.dims[0].os), int(c.batch[0].os), c.sign, 0);      \
            }                                                                                            \
            if (c.wide) {                                                                                \
                P##dim64 d[3], b[3];                                                                     \
                for (int i = 0; i < 3; ++i) {                                                            \
                    d[i] = {c.dims[i].n, c.dims[i].is, c.dims[i].os};                                    \
                    b[i] = {c.batch[i].n, c.batch[i].is, c.batch[i].os};                                 \
                }                                                                                        \
                return guru(c, d, b, in, ii, out, io);                                                   \
            }                                                                                            \
            P##dim d[3], b[3];                                                                           \
            for (int i = 0; i < 3; ++i) {                                                                \
                d[i] = {int(c.dims[i].n), int(c.dims[i].is), int(c.dims[i].os)};                         \
                b[i] = {int(c.batch[i].n), int(c.batch[i].is), int(c.batch[i].os)};                      \
            }                                                                                            \
            return guru(c, d, b, in, ii, out, io);                                                       \
        }                                                                                                \
    }

LAYOUT_LIB(SingleLib, zam_fftf_, float, FLT_EPSILON);
LAYOUT_LIB(DoubleLib, zam_fft_, double, DBL_EPSILON);

// ---- Sides, planes and elements.

// One side of the problem: its axes (batch dimensions first, then transform
// dimensions, the last holding h = n/2 + 1 elements on a half-spectrum
// side), their strides, and how its elements are stored.
enum class Store { Complex, Real, Split };

struct Side {
    std::vector<int64_t> n, stride;
    Store store;
    int plane[2];  // buffers: the interleaved or real array; split real and imaginary arrays
};

bool complex_input(Form f) { return f == DFT || f == C2R || f == SPLIT_DFT || f == SPLIT_C2R; }
bool complex_output(Form f) { return f == DFT || f == R2C || f == SPLIT_DFT || f == SPLIT_R2C; }
bool split_form(Form f) { return f == SPLIT_DFT || f == SPLIT_R2C || f == SPLIT_C2R; }

Side side_of(const Case& c, bool input)
{
    Side s;
    for (int k = 0; k < c.brank; ++k) {
        s.n.push_back(c.batch[k].n);
        s.stride.push_back(input ? c.batch[k].is : c.batch[k].os);
    }
    const bool half = input ? (c.form == C2R || c.form == SPLIT_C2R) : (c.form == R2C || c.form == SPLIT_R2C);
    for (int k = 0; k < c.rank; ++k) {
        s.n.push_back(half && k == c.rank - 1 ? c.dims[k].n / 2 + 1 : c.dims[k].n);
        s.stride.push_back(input ? c.dims[k].is : c.dims[k].os);
    }
    const bool cplx = input ? complex_input(c.form) : complex_output(c.form);
    s.store = !cplx ? Store::Real : split_form(c.form) ? Store::Split : Store::Complex;
    // Buffers 0 and 1 hold the input, 2 and 3 the output; in place the
    // output reuses the input's: the real parts (or the real array) share
    // buffer 0, imaginary parts buffer 1.
    if (input) {
        s.plane[0] = 0;
        s.plane[1] = 1;
    } else if (c.in_place) {
        s.plane[0] = 0;
        s.plane[1] = (c.form == SPLIT_R2C) ? 3 : 1;  // the r2c input has no imaginary array
    } else {
        s.plane[0] = 2;
        s.plane[1] = 3;
    }
    return s;
}

int64_t count_of(const std::vector<int64_t>& n, size_t from, size_t to)
{
    int64_t t = 1;
    for (size_t k = from; k < to; ++k) t *= n[k];
    return t;
}

// The largest offset of the side (in its elements).
int64_t span(const Side& s)
{
    int64_t m = 0;
    for (size_t k = 0; k < s.n.size(); ++k) m += (s.n[k] - 1) * s.stride[k];
    return m;
}

// Offset of element j (row-major over all axes).
int64_t offset_of(const Side& s, int64_t j)
{
    int64_t o = 0;
    for (size_t k = s.n.size(); k-- > 0;) {
        o += (j % s.n[k]) * s.stride[k];
        j /= s.n[k];
    }
    return o;
}

template <class R>
struct Buffers {
    R* b[4] = {};
    int64_t len[4] = {};  // in reals
};

template <class R>
ldc read(const Buffers<R>& B, const Side& s, int64_t o)
{
    switch (s.store) {
    case Store::Complex: return ldc(B.b[s.plane[0]][2 * o], B.b[s.plane[0]][2 * o + 1]);
    case Store::Real: return ldc(B.b[s.plane[0]][o], 0);
    default: return ldc(B.b[s.plane[0]][o], B.b[s.plane[1]][o]);
    }
}

// Marks the reals of every element of the side.
void mark(const Side& s, std::vector<std::vector<char>>& used)
{
    const int64_t total = count_of(s.n, 0, s.n.size());
    for (int64_t j = 0; j < total; ++j) {
        const int64_t o = offset_of(s, j);
        switch (s.store) {
        case Store::Complex: used[size_t(s.plane[0])][size_t(2 * o)] = used[size_t(s.plane[0])][size_t(2 * o + 1)] = 1; break;
        case Store::Real: used[size_t(s.plane[0])][size_t(o)] = 1; break;
        default: used[size_t(s.plane[0])][size_t(o)] = used[size_t(s.plane[1])][size_t(o)] = 1; break;
        }
    }
}

// ---- Long-double reference.

// Applies f to every line along `axis` of a dense row-major array with
// extents ext; f maps ext[axis] values to new_len values.
template <class F>
std::vector<ldc> along(const std::vector<ldc>& a, std::vector<int64_t>& ext, size_t axis, int64_t new_len, F f)
{
    const int64_t outer = count_of(ext, 0, axis), inner = count_of(ext, axis + 1, ext.size());
    const int64_t len = ext[axis];
    std::vector<ldc> r(size_t(outer * new_len * inner));
    std::vector<ldc> line(static_cast<size_t>(len));
    for (int64_t o = 0; o < outer; ++o)
        for (int64_t i = 0; i < inner; ++i) {
            for (int64_t t = 0; t < len; ++t) line[size_t(t)] = a[size_t((o * len + t) * inner + i)];
            const std::vector<ldc> y = f(line);
            for (int64_t t = 0; t < new_len; ++t) r[size_t((o * new_len + t) * inner + i)] = y[size_t(t)];
        }
    ext[axis] = new_len;
    return r;
}

std::vector<ldc> dft_line(const std::vector<ldc>& x, int sign)
{
    const int64_t n = int64_t(x.size());
    const std::vector<ldc> w = fft_test::roots(n, sign);
    std::vector<ldc> y(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) {
        ldc acc = 0;
        for (int64_t t = 0; t < n; ++t) acc += x[size_t(t)] * w[size_t((t * k) % n)];
        y[size_t(k)] = acc;
    }
    return y;
}

// The real signal of n samples whose half spectrum is X (backward,
// unnormalised); the imaginary parts of X[0] and of X[n/2] (n even) are not
// read.
std::vector<ldc> c2r_line(const std::vector<ldc>& X, int64_t n)
{
    const std::vector<ldc> w = fft_test::roots(n, +1);
    std::vector<ldc> y(static_cast<size_t>(n));
    for (int64_t j = 0; j < n; ++j) {
        long double acc = X[0].real();
        if (n % 2 == 0) acc += (j % 2 ? -1.0L : 1.0L) * X[size_t(n / 2)].real();
        for (int64_t k = 1; 2 * k < n; ++k) acc += 2 * (X[size_t(k)] * w[size_t((j * k) % n)]).real();
        y[size_t(j)] = acc;
    }
    return y;
}

// One transform of the case: x dense over the input side's transform axes.
std::vector<ldc> reference(const Case& c, std::vector<ldc> x)
{
    const int R = c.rank;
    std::vector<int64_t> ext;
    for (int k = 0; k < R; ++k) ext.push_back(c.dims[k].n);
    if (c.form == C2R || c.form == SPLIT_C2R) ext[size_t(R - 1)] = c.dims[R - 1].n / 2 + 1;
    switch (c.form) {
    case R2R:
        for (int k = 0; k < R; ++k)
            x = along(x, ext, size_t(k), ext[size_t(k)], [&](const std::vector<ldc>& l) {
                std::vector<long double> v(l.size());
                for (size_t t = 0; t < l.size(); ++t) v[t] = l[t].real();
                const std::vector<long double> y = multidim_test::r2r_1d(c.kind[k], v);
                return std::vector<ldc>(y.begin(), y.end());
            });
        return x;
    case C2R:
    case SPLIT_C2R:
        for (int k = 0; k + 1 < R; ++k)
            x = along(x, ext, size_t(k), ext[size_t(k)], [](const std::vector<ldc>& l) { return dft_line(l, +1); });
        return along(x, ext, size_t(R - 1), c.dims[R - 1].n,
                     [&](const std::vector<ldc>& l) { return c2r_line(l, c.dims[R - 1].n); });
    default: {
        const int sign = c.form == DFT ? c.sign : -1;
        for (int k = 0; k < R; ++k)
            x = along(x, ext, size_t(k), ext[size_t(k)], [&](const std::vector<ldc>& l) { return dft_line(l, sign); });
        if (c.form == R2C || c.form == SPLIT_R2C) {
            const int64_t n = ext[size_t(R - 1)], h = n / 2 + 1;
            x = along(x, ext, size_t(R - 1), h,
                      [&](const std::vector<ldc>& l) { return std::vector<ldc>(l.begin(), l.begin() + h); });
        }
        return x;
    }
    }
}

// ---- Running one case.

enum class Outcome { Refused, Right, Wrong };

struct Tally {
    int64_t tried = 0, accepted = 0, wrong = 0;
};

template <class Lib>
Outcome run_case(const Case& c, uint64_t data_seed, std::string* why)
{
    using R = typename Lib::R;
    const Side in = side_of(c, true), out = side_of(c, false);
    Buffers<R> B;
    auto need = [&](int plane, int64_t reals) { B.len[plane] = std::max(B.len[plane], reals); };
    const int64_t in_reals = (span(in) + 1) * (in.store == Store::Complex ? 2 : 1);
    const int64_t out_reals = (span(out) + 1) * (out.store == Store::Complex ? 2 : 1);
    need(in.plane[0], in_reals);
    if (in.store == Store::Split) need(in.plane[1], in_reals);
    need(out.plane[0], out_reals);
    if (out.store == Store::Split) need(out.plane[1], out_reals);
    for (int p = 0; p < 4; ++p)
        if (B.len[p]) B.b[p] = static_cast<R*>(Lib::alloc(size_t(B.len[p]) * sizeof(R)));

    std::mt19937_64 gen(data_seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<std::vector<R>> before(4);
    for (int p = 0; p < 4; ++p) {
        for (int64_t i = 0; i < B.len[p]; ++i) B.b[p][i] = R(u(gen));
        before[size_t(p)].assign(B.b[p], B.b[p] + B.len[p]);
    }
    const size_t in_axes = in.n.size(), batch_axes = size_t(c.brank);
    const int64_t transforms = count_of(in.n, 0, batch_axes);
    const int64_t in_per = count_of(in.n, batch_axes, in_axes), out_per = count_of(out.n, batch_axes, out.n.size());
    // The inputs as stored before the run.
    std::vector<ldc> x(size_t(transforms * in_per));
    for (int64_t j = 0; j < transforms * in_per; ++j) x[size_t(j)] = read(B, in, offset_of(in, j));

    Lib::threads(c.threads);
    void* plan = Lib::plan(c, B.b[in.plane[0]], in.store == Store::Split ? B.b[in.plane[1]] : nullptr,
                           B.b[out.plane[0]], out.store == Store::Split ? B.b[out.plane[1]] : nullptr);
    Lib::threads(1);
    Outcome result = Outcome::Refused;
    if (plan) {
        Lib::execute(plan);
        Lib::destroy(plan);
        result = Outcome::Right;
        long double worst = 0;
        int64_t worst_t = 0;
        int64_t n_total = 1;
        for (int k = 0; k < c.rank; ++k) n_total *= c.dims[k].n;
        for (int64_t t = 0; t < transforms; ++t) {
            std::vector<ldc> xt(x.begin() + t * in_per, x.begin() + (t + 1) * in_per);
            long double norm = 0;
            for (const ldc& v : xt) norm += std::norm(v);
            norm = sqrtl(norm);
            const std::vector<ldc> ref = reference(c, xt);
            long double err = 0;
            for (int64_t k = 0; k < out_per; ++k) {
                const ldc got = read(B, out, offset_of(out, t * out_per + k));
                const ldc want = out.store == Store::Real ? ldc(ref[size_t(k)].real(), 0) : ref[size_t(k)];
                const long double e = std::abs(got - want);
                err = std::max(err, std::isnan(e) ? INFINITY : e);
            }
            // r2r kinds scale by up to 2 per dimension; c2r doubles the
            // half spectrum.
            const long double scale = (norm > 0 ? norm : 1) * (1 << c.rank) * 2;
            const long double rel = err / scale;
            if (rel > worst) {
                worst = rel;
                worst_t = t;
            }
        }
        const long double bound = 64 * Lib::eps * (1 + std::log2((long double)std::max<int64_t>(n_total, 2)));
        if (!(worst <= bound)) {
            result = Outcome::Wrong;
            char b[160];
            std::snprintf(b, sizeof b, "%s: relative error %.3Lg in transform %" PRId64 " (bound %.3Lg)", Lib::name,
                          worst, worst_t, bound);
            *why = b;
        }
        // Nothing outside the input and the output changes.
        std::vector<std::vector<char>> used(4);
        for (int p = 0; p < 4; ++p) used[size_t(p)].assign(size_t(B.len[p]), 0);
        mark(in, used);
        mark(out, used);
        for (int p = 0; p < 4 && result == Outcome::Right; ++p)
            for (int64_t i = 0; i < B.len[p]; ++i)
                if (!used[size_t(p)][size_t(i)] &&
                    std::memcmp(&B.b[p][i], &before[size_t(p)][size_t(i)], sizeof(R)) != 0) {
                    result = Outcome::Wrong;
                    *why = std::string(Lib::name) + ": wrote outside the input and the output (array " +
                           std::to_string(p) + ", real " + std::to_string(i) + ")";
                    break;
                }
    }
    for (int p = 0; p < 4; ++p) Lib::release(B.b[p]);
    return result;
}

// ---- Random layouts.

struct Gen {
    std::mt19937_64 g;
    explicit Gen(uint64_t seed) : g(seed) {}
    int64_t in(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(g); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(g) < p; }
};

// Strides of a layout over the axes (extents n): the axes nest in `order`
// (innermost first), each padded by a few elements now and then.
std::vector<int64_t> nested(Gen& r, const std::vector<int64_t>& n, const std::vector<size_t>& order, int64_t base)
{
    std::vector<int64_t> stride(n.size());
    int64_t s = base;
    for (size_t a : order) {
        stride[a] = s;
        s = s * n[a] + (r.chance(0.05) ? r.in(4, 40) : r.chance(0.3) ? r.in(1, 3) : 0);
    }
    return stride;
}

// An axis order, innermost first: the natural one (last transform
// dimension innermost, batch outermost), batch innermost, or any.
std::vector<size_t> axis_order(Gen& r, size_t batch, size_t total)
{
    std::vector<size_t> order(total);
    const int pick = int(r.in(0, 2));
    if (pick == 2) {
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), r.g);
        return order;
    }
    size_t i = 0;
    if (pick == 1)
        for (size_t k = batch; k-- > 0;) order[i++] = k;
    for (size_t k = total; k-- > batch;) order[i++] = k;
    if (pick == 0)
        for (size_t k = batch; k-- > 0;) order[i++] = k;
    return order;
}

int64_t pick_length(Gen& r, int rank)
{
    if (rank == 1) {
        if (r.chance(0.12)) {
            static const int64_t big[] = {37, 41, 48, 64, 97, 101, 120, 128, 149, 256, 260, 300};
            return big[r.in(0, int64_t(std::size(big)) - 1)];
        }
        return r.in(1, 32);
    }
    return rank == 2 ? r.in(1, 10) : r.in(1, 5);
}

Case random_case(Gen& r)
{
    Case c;
    static const Form forms[] = {DFT, DFT, DFT, R2C, R2C, C2R, C2R, R2R, R2R, SPLIT_DFT, SPLIT_DFT, SPLIT_R2C, SPLIT_C2R};
    c.form = forms[r.in(0, int64_t(std::size(forms)) - 1)];
    c.sign = r.chance(0.5) ? -1 : 1;
    c.wide = r.chance(0.7);
    c.rank = int(r.chance(0.08) ? 0 : r.in(1, 3));
    if (c.rank == 0) c.wide = false;  // only the guru forms take rank 0
    c.brank = int(r.in(0, 2));
    c.threads = r.chance(0.15) ? int(r.in(2, 3)) : 1;
    for (int k = 0; k < c.rank; ++k) {
        c.dims[k].n = pick_length(r, c.rank);
        c.kind[k] = int(r.in(0, 10));
        if (c.kind[k] == 3 && c.dims[k].n < 2) c.dims[k].n = 2;  // REDFT00 needs two samples
    }
    int64_t elements = 1;
    for (int k = 0; k < c.rank; ++k) elements *= c.dims[k].n;
    for (int k = 0; k < c.brank; ++k) {
        const int64_t most = elements > 128 ? 3 : (c.brank == 1 ? 12 : 5);
        c.batch[k].n = r.in(1, most);
    }
    c.in_place = r.chance(0.6);

    // Strides per side over the axes (batch first): each side nested in an
    // order of its own; in place, sometimes the output takes the input's
    // layout (the padded real layout for r2c and c2r).
    Case probe = c;
    const Side in = side_of(probe, true), out = side_of(probe, false);
    const size_t B = size_t(c.brank), total = in.n.size();
    std::vector<int64_t> is = nested(r, in.n, axis_order(r, B, total), r.chance(0.8) ? 1 : r.in(2, 3));
    std::vector<int64_t> os = nested(r, out.n, axis_order(r, B, total), r.chance(0.8) ? 1 : r.in(2, 3));
    if (!c.in_place && r.chance(0.1))
        for (auto& s : is) s = r.in(1, 6);  // any strides: inputs may repeat out of place
    if (c.in_place && r.chance(0.3) && c.rank > 0) {
        const bool real_pair = c.form == R2C || c.form == C2R || c.form == SPLIT_R2C || c.form == SPLIT_C2R;
        if (!real_pair) {
            os = is;
        } else {
            // The last transform axis innermost at stride 1.  Interleaved:
            // the complex side nested, the real side at twice its strides
            // (rows padded to 2h reals).  Split: both sides on the real
            // side's nesting (rows of n reals hold the h real parts).
            const bool r2c = c.form == R2C || c.form == SPLIT_R2C;
            const Side& cs = r2c ? out : in;
            const Side& rs = r2c ? in : out;
            std::vector<size_t> order = axis_order(r, B, total);
            order.erase(std::find(order.begin(), order.end(), total - 1));
            order.insert(order.begin(), total - 1);
            std::vector<int64_t> cstr, rstr;
            if (split_form(c.form)) {
                rstr = cstr = nested(r, rs.n, order, 1);
            } else {
                rstr = cstr = nested(r, cs.n, order, 1);
                for (size_t a = 0; a + 1 < total; ++a) rstr[a] = 2 * cstr[a];
            }
            (r2c ? os : is) = cstr;
            (r2c ? is : os) = rstr;
        }
    }
    if (c.rank == 1 && c.brank == 1 && r.chance(0.15)) {
        // The batch shapes of the dedicated batch solvers: each side either
        // rows (stride 1, distance the length) or columns (distance 1,
        // stride the length when the count fits under it).
        for (int side = 0; side < 2; ++side) {
            const int64_t len = (side ? out : in).n[1], count = c.batch[0].n;
            std::vector<int64_t>& st = side ? os : is;
            if (r.chance(0.5))
                st = {len, 1};
            else
                st = {1, std::max(len, count)};
        }
    }
    for (size_t k = 0; k < B; ++k) {
        c.batch[k].is = is[k];
        c.batch[k].os = os[k];
    }
    for (int k = 0; k < c.rank; ++k) {
        c.dims[k].is = is[B + size_t(k)];
        c.dims[k].os = os[B + size_t(k)];
    }
    return c;
}

// ---- The fixed table: layouts once computed wrongly, in place with output
// layouts other than the input's.

std::vector<Case> fixed_cases()
{
    std::vector<Case> v;
    auto add = [&](Form f, bool wide, int rank, std::vector<Dim> d, int brank, std::vector<Dim> b, bool many = false) {
        Case c;
        c.form = f;
        c.wide = wide;
        c.many = many;
        c.rank = rank;
        c.brank = brank;
        c.in_place = true;
        for (size_t k = 0; k < d.size(); ++k) c.dims[k] = d[k];
        for (size_t k = 0; k < b.size(); ++k) c.batch[k] = b[k];
        v.push_back(c);
    };
    // Three length-16 transforms interleaved element by element, read with
    // stride 3 and written with stride 4.
    add(DFT, false, 1, {{16, 3, 4}}, 1, {{3, 1, 1}}, true);
    add(DFT, true, 1, {{24, 13, 11}}, 1, {{11, 1, 1}});
    add(DFT, true, 1, {{30, 6, 7}}, 1, {{5, 1, 1}});
    add(DFT, true, 1, {{8, 3, 2}}, 1, {{2, 1, 1}});
    // Two-dimensional: the row pass is such a batch.
    add(DFT, true, 2, {{48, 1, 1}, {40, 48, 49}}, 0, {});
    add(DFT, true, 2, {{4, 1, 1}, {6, 4, 5}}, 0, {});
    // Split arrays: input interleaved, output contiguous.
    add(SPLIT_DFT, true, 1, {{4, 2, 1}}, 1, {{2, 1, 4}});
    // Half spectra 5 apart, real outputs 8 apart.
    add(SPLIT_C2R, false, 1, {{8, 1, 1}}, 1, {{3, 5, 8}});
    add(SPLIT_R2C, true, 1, {{8, 1, 4}}, 1, {{3, 8, 17}});
    add(SPLIT_DFT, true, 2, {{3, 1, 1}, {4, 3, 4}}, 1, {{2, 12, 16}});
    return v;
}

template <class Lib>
void check_fixed()
{
    const std::vector<Case> cases = fixed_cases();
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string why;
        const Outcome o = run_case<Lib>(cases[i], 1000 + i, &why);
        if (o == Outcome::Refused) ADD_FAILURE() << Lib::name << ": " << describe(cases[i]) << ": refused";
        if (o == Outcome::Wrong) ADD_FAILURE() << describe(cases[i]) << ": " << why;
    }
}

template <class Lib>
Tally run_random(uint64_t seed, int64_t cases)
{
    Tally t;
    int printed = 0;
    for (int64_t i = 0; i < cases; ++i) {
        Gen r(seed * 0x9e3779b97f4a7c15ull + uint64_t(i));
        const Case c = random_case(r);
        std::string why;
        const Outcome o = run_case<Lib>(c, r.g(), &why);
        ++t.tried;
        if (o != Outcome::Refused) ++t.accepted;
        if (o == Outcome::Wrong) {
            ++t.wrong;
            if (printed++ < 20)
                ADD_FAILURE() << "seed " << seed << " case " << i << ": " << describe(c) << ": " << why;
        }
    }
    std::printf("layouts: %s seed %" PRIu64 ": %" PRId64 " tried, %" PRId64 " accepted, %" PRId64 " wrong\n",
                Lib::name, seed, t.tried, t.accepted, t.wrong);
    return t;
}

TEST(LayoutDifferential, FixedTableSingle) { check_fixed<SingleLib>(); }
TEST(LayoutDifferential, FixedTableDouble) { check_fixed<DoubleLib>(); }

TEST(LayoutDifferential, RandomLayoutsSingle)
{
    EXPECT_EQ(run_random<SingleLib>(g_opt.seed, g_opt.cases).wrong, 0);
}

TEST(LayoutDifferential, RandomLayoutsDouble)
{
    EXPECT_EQ(run_random<DoubleLib>(g_opt.seed, g_opt.cases).wrong, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--seed=", 0) == 0) {
            g_opt.seed = std::strtoull(a.c_str() + 7, nullptr, 0);
        } else if (a.rfind("--cases=", 0) == 0) {
            g_opt.cases = std::strtoll(a.c_str() + 8, nullptr, 0);
        } else {
            std::fprintf(stderr, "usage: %s [gtest flags] [--seed=N] [--cases=N]\n", argv[0]);
            return 2;
        }
    }
    SingleLib::init();
    DoubleLib::init();
    return RUN_ALL_TESTS();
}
