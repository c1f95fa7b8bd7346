// Golden hashes of whole plans: public plans (one thread) of 2-D and 3-D
// complex, real-to-complex, complex-to-real and real-to-real transforms, split
// arrays, rank-0 copies and transposes and batches, run on fixed inputs.
// Each output is first checked against a long-double reference (the moves
// exactly), then the FNV-1a hash of its bytes is compared with the value
// recorded for this precision.  Results are meant to be the same bits on
// every machine, so the table holds under emulation too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "fft/api_plan.h"
#include "multidim_reference.h"
#include "real_reference.h"
#include "zam_fft.h"

#if !DAXO_FFT_DOUBLE
// With DAXO_FFT_DOUBLE false the names take the zam_fftf_ prefix, otherwise zam_fft_; the macro is
// undefined at the end of the file.
#  define ZAM(name) zam_fftf_##name
#else
#  define ZAM(name) zam_fft_##name
#endif

namespace {

using namespace real_test;
using namespace multidim_test;

using Plan = ZAM(plan);
using Cpx = ZAM(complex);
using Dim = ZAM(dim);
using Kind = ZAM(r2r_kind);

// Full-mantissa values in [-1, 1) made from the integer outputs of mt19937
// alone, so every machine starts from the same bits.
std::vector<fft_real> fixed_reals(size_t count, uint32_t seed)
{
    // std::mt19937 has a sequence fixed by the C++ standard for a given seed, so the same seed
    // gives the same integers everywhere.
    std::mt19937 gen(seed);
    std::vector<fft_real> v(count);
    // gen() yields a 32-bit unsigned value; as int32_t it lies in [-2^31, 2^31), and scaling by
    // 2^-31 maps it into [-1, 1): 0x80000000 becomes -1.0.
    for (auto& x : v) x = fft_real(double(int32_t(gen())) * 0x1p-31);
    return v;
}

enum class Op { C2C, R2C, C2R, R2R, SPLIT_C2C, SPLIT_R2C, SPLIT_C2R, MOVE_C, MOVE_R };
enum class Ctor { BASIC, MANY, GURU };  // plan_dft_2d and kin, plan_many_*, plan_guru_*

// One table row: the operation, the constructor family, the layout and the expected hashes.
struct Case {
    const char* name;
    Op op;
    Ctor ctor;
    std::vector<int64_t> n;  // transform lengths; rank-0 moves: the rows and columns moved
    int64_t pad;             // extra elements per row along the last dimension, both sides
    bool in_place;
    int sign;                // complex transforms; the moves: 1 transposes, 0 copies
    std::vector<int> kinds;  // r2r
    int64_t count;           // transforms in the batch
    bool batch_fastest;      // batch index at distance 1, the transform strides times count
    const char* executor;    // a node the plan must hold (nullptr: not checked)
    // hash_f is compared when fft_real is 4 bytes, hash_d otherwise.
    uint64_t hash_f, hash_d;
};

// The split ops also satisfy complex_in, complex_out, half_in or half_out as their direction
// gives; R2R and the moves satisfy none of these predicates.
bool split_op(Op op) { return op == Op::SPLIT_C2C || op == Op::SPLIT_R2C || op == Op::SPLIT_C2R; }
bool half_in(Op op) { return op == Op::C2R || op == Op::SPLIT_C2R; }
bool half_out(Op op) { return op == Op::R2C || op == Op::SPLIT_R2C; }
bool complex_in(Op op) { return op == Op::C2C || op == Op::C2R || op == Op::SPLIT_C2C || op == Op::SPLIT_C2R; }
bool complex_out(Op op) { return op == Op::C2C || op == Op::R2C || op == Op::SPLIT_C2C || op == Op::SPLIT_R2C; }

// One side of a batch of transforms: strides and distance in elements of the
// side (complex elements, or reals of a real or split array).
struct Side {
    bool cpx;                  // complex values (interleaved or split)
    Shape s;                   // logical shape (the last length h on a half spectrum)
    // Strides per dimension in elements of the side, already multiplied by count when the batch
    // moves fastest.
    std::vector<int64_t> st;
    int64_t last = 0;          // elements stored per row of the last dimension
    int64_t dist = 0, count = 1;
    fft_real* re = nullptr;    // interleaved: the array as reals; split: the real parts
    fft_real* im = nullptr;    // split: the imaginary parts
    bool split = false;

    // Element count from the first element to the last one of the last transform: count 3,
    // distance 24 and a dense 4x6 shape give 2·24 + 23 + 1 = 72.
    int64_t extent() const
    {
        return (count - 1) * dist + offset(coords(s, s.total() - 1), st) + 1;
    }
    // Offset of logical element j (row-major over s) of transform t, in elements of the side.
    int64_t at(int64_t t, int64_t j) const { return t * dist + offset(coords(s, j), st); }
    ldc get(int64_t t, int64_t j) const
    {
        const int64_t o = at(t, j);
        if (!cpx) return re[o];
        // Interleaved complex element o occupies reals 2o and 2o+1 of re; real sides return the
        // value with a zero imaginary part.
        return split ? ldc(re[o], im[o]) : ldc(re[2 * o], re[2 * o + 1]);
    }
    // b is ignored on real sides.
    void set(int64_t t, int64_t j, fft_real a, fft_real b = 0) const
    {
        const int64_t o = at(t, j);
        if (!cpx) re[o] = a;
        else if (split) re[o] = a, im[o] = b;
        else re[2 * o] = a, re[2 * o + 1] = b;
    }
    // The logical values in order (batch, then row-major), complex ones as
    // (re, im) pairs: the bytes that are hashed.
    std::vector<fft_real> values() const
    {
        // Batch order first, then row-major, so the hashed bytes do not depend on strides or
        // padding.
        std::vector<fft_real> v;
        for (int64_t t = 0; t < count; ++t)
            for (int64_t j = 0; j < s.total(); ++j) {
                const int64_t o = at(t, j);
                if (!cpx) v.push_back(re[o]);
                else if (split) v.push_back(re[o]), v.push_back(im[o]);
                else v.push_back(re[2 * o]), v.push_back(re[2 * o + 1]);
            }
        return v;
    }
};

// Strides of a side whose rows hold `last` elements, times `unit`.
std::vector<int64_t> strides(const Shape& s, int64_t last, int64_t unit)
{
    // unit is count when the batch moves fastest, so the transforms interleave element by element:
    // a dense 4x6 shape with unit 2 gives {12, 2}.
    std::vector<int64_t> st = dense(s, last);
    for (auto& v : st) v *= unit;
    return st;
}

std::vector<int> ints(const std::vector<int64_t>& v) { return std::vector<int>(v.begin(), v.end()); }

// Arrays of a case: storage in complex-sized units so every view is aligned.
struct Arrays {
    // Keeping storage in fft_complex units means the real view starts on a complex boundary; b and
    // d are filled only for split sides.
    std::vector<fft_complex> a, b, c, d;  // in (real parts), in imaginary parts, out, out imaginary parts
    static fft_real* reals(std::vector<fft_complex>& v) { return reinterpret_cast<fft_real*>(v.data()); }
};

// Arrays are prefilled with this value, so elements that are read but never written show in the
// output.
const fft_real kSentinel = fft_real(1e4);  // in every element no transform may read

// Makes the public plan of a transform case; the arrays are already in place.
Plan make_transform_plan(const Case& c, const Side& in, const Side& out)
{
    const int R = int(c.n.size());
    const std::vector<int> n = ints(c.n);
    // Interleaved complex sides pass re as the whole array, cast to the complex type below.
    void* ip = in.re;
    void* op = out.re;
    std::vector<Kind> kinds;
    for (int k : c.kinds) kinds.push_back(Kind(k));
    // The basic constructors take ranks 2 and 3 only and no strides, so the basic cases in the
    // table use dense arrays with pad 0.
    if (c.ctor == Ctor::BASIC) {
        switch (c.op) {
        case Op::C2C:
            return R == 2 ? ZAM(plan_dft_2d)(n[0], n[1], (Cpx*)ip, (Cpx*)op, c.sign, 0)
                          : ZAM(plan_dft_3d)(n[0], n[1], n[2], (Cpx*)ip, (Cpx*)op, c.sign, 0);
        case Op::R2C:
            return R == 2 ? ZAM(plan_dft_r2c_2d)(n[0], n[1], (fft_real*)ip, (Cpx*)op, 0)
                          : ZAM(plan_dft_r2c_3d)(n[0], n[1], n[2], (fft_real*)ip, (Cpx*)op, 0);
        case Op::C2R:
            return R == 2 ? ZAM(plan_dft_c2r_2d)(n[0], n[1], (Cpx*)ip, (fft_real*)op, 0)
                          : ZAM(plan_dft_c2r_3d)(n[0], n[1], n[2], (Cpx*)ip, (fft_real*)op, 0);
        case Op::R2R:
            return R == 2 ? ZAM(plan_r2r_2d)(n[0], n[1], (fft_real*)ip, (fft_real*)op, kinds[0], kinds[1], 0)
                          : ZAM(plan_r2r_3d)(n[0], n[1], n[2], (fft_real*)ip, (fft_real*)op, kinds[0], kinds[1],
                                             kinds[2], 0);
        // Split transforms have no basic or many form here; the null plan is reported by
        // run_public.
        default: return nullptr;
        }
    }
    if (c.ctor == Ctor::MANY) {
        // Stored sizes: the lengths, the last one the row extent of each side.
        std::vector<int> ie = n, oe = n;
        ie.back() = int(in.last);
        oe.back() = int(out.last);
        // Only the last stride is passed: count when the batch moves fastest, 1 otherwise.
        const int cnt = int(c.count), is = int(in.st.back()), os = int(out.st.back());
        const int id = int(in.dist), od = int(out.dist);
        switch (c.op) {
        case Op::C2C:
            return ZAM(plan_many_dft)(R, n.data(), cnt, (Cpx*)ip, ie.data(), is, id, (Cpx*)op, oe.data(), os, od,
                                      c.sign, 0);
        case Op::R2C:
            return ZAM(plan_many_dft_r2c)(R, n.data(), cnt, (fft_real*)ip, ie.data(), is, id, (Cpx*)op, oe.data(),
                                          os, od, 0);
        case Op::C2R:
            return ZAM(plan_many_dft_c2r)(R, n.data(), cnt, (Cpx*)ip, ie.data(), is, id, (fft_real*)op, oe.data(),
                                          os, od, 0);
        case Op::R2R:
            return ZAM(plan_many_r2r)(R, n.data(), cnt, (fft_real*)ip, ie.data(), is, id, (fft_real*)op, oe.data(),
                                      os, od, kinds.data(), 0);
        default: return nullptr;
        }
    }
    std::vector<Dim> d;
    for (int k = 0; k < R; ++k) d.push_back({n[size_t(k)], int(in.st[size_t(k)]), int(out.st[size_t(k)])});
    // The batch dimension carries count and the distances; br is 1 only for more than one
    // transform, so single transforms are planned with no batch dimension.
    const Dim b = {int(c.count), int(in.dist), int(out.dist)};
    const int br = c.count > 1 ? 1 : 0;
    switch (c.op) {
    case Op::C2C: return ZAM(plan_guru_dft)(R, d.data(), br, &b, (Cpx*)ip, (Cpx*)op, c.sign, 0);
    case Op::R2C: return ZAM(plan_guru_dft_r2c)(R, d.data(), br, &b, (fft_real*)ip, (Cpx*)op, 0);
    case Op::C2R: return ZAM(plan_guru_dft_c2r)(R, d.data(), br, &b, (Cpx*)ip, (fft_real*)op, 0);
    case Op::R2R: return ZAM(plan_guru_r2r)(R, d.data(), br, &b, (fft_real*)ip, (fft_real*)op, kinds.data(), 0);
    // The split forms take separate real and imaginary arrays; the r2c form reads only in.re and
    // the c2r form writes only out.re.
    case Op::SPLIT_C2C: return ZAM(plan_guru_split_dft)(R, d.data(), br, &b, in.re, in.im, out.re, out.im, 0);
    case Op::SPLIT_R2C: return ZAM(plan_guru_split_dft_r2c)(R, d.data(), br, &b, in.re, out.re, out.im, 0);
    case Op::SPLIT_C2R: return ZAM(plan_guru_split_dft_c2r)(R, d.data(), br, &b, in.re, in.im, out.re, 0);
    default: return nullptr;
    }
}

// Executes a public plan on the arrays it was made for and destroys it;
// false (a failure reported) when there is no plan.  executor: a node the
// plan must hold, or nullptr.
bool run_public(Plan p, const char* executor)
{
    EXPECT_NE(p, nullptr);
    // A null plan returns false, and the caller then returns an empty result so no hash is
    // compared.
    if (!p) return false;
    if (executor) {
        // The public handle is read as an FftPlan to search its node tree.
        EXPECT_TRUE(tree_has(reinterpret_cast<const FftPlan*>(p), executor)) << executor;
    }
    // The plan runs on the arrays it was made for and is destroyed right after, so each case plans
    // exactly once.
    ZAM(execute)(p);
    ZAM(destroy_plan)(p);
    return true;
}

// The same DFT one dimension at a time (each line by its direct sum), for
// shapes too large for the full double sum.
std::vector<ldc> dft_separable(const Shape& s, std::vector<ldc> x, int sign)
{
    // Dense strides of the unpadded shape, matching the row-major order of x.
    const std::vector<int64_t> st = dense(s, s.n.back());
    for (size_t d = 0; d < s.n.size(); ++d) {
        const int64_t m = s.n[d];
        // w is indexed by (t·k) mod m, so each exponent is reduced exactly before lookup.
        const std::vector<ldc> w = roots(m, sign);
        std::vector<ldc> line(static_cast<size_t>(m));
        for (int64_t j = 0; j < s.total(); ++j) {
            auto jc = coords(s, j);
            // A coordinate of zero along d makes j the start of one line, whose elements sit at j
            // + t·st[d].
            if (jc[d] != 0) continue;
            for (int64_t k = 0; k < m; ++k) {
                ldc acc = 0;
                for (int64_t t = 0; t < m; ++t) acc += x[size_t(j + t * st[d])] * w[size_t((t * k) % m)];
                line[size_t(k)] = acc;
            }
            // The line is written back only after all its outputs are summed, because each output
            // reads every input of the line.
            for (int64_t k = 0; k < m; ++k) x[size_t(j + k * st[d])] = line[size_t(k)];
        }
    }
    return x;
}

// The full spectrum a half spectrum stands for: X[k] for k_last < h, else
// the conjugate of X[-k].
std::vector<ldc> full_spectrum(const Shape& s, const Side& half, int64_t t)
{
    std::vector<ldc> F(size_t(s.total()));
    // h is the stored last length, n/2 + 1 of the full last length.
    const int64_t h = half.s.n.back();
    for (int64_t k = 0; k < s.total(); ++k) {
        auto kc = coords(s, k);
        bool mirrored = kc.back() >= h;
        if (mirrored)
            for (size_t d = 0; d < kc.size(); ++d) kc[d] = (s.n[d] - kc[d]) % s.n[d];
        int64_t j = 0;
        // The index is rebuilt row-major over the half shape, whose last length is h.
        for (size_t d = 0; d < kc.size(); ++d) j = j * half.s.n[d] + kc[d];
        const ldc v = half.get(t, j);
        F[size_t(k)] = mirrored ? std::conj(v) : v;
    }
    return F;
}

// Runs a transform case: the output's values after checking them against the
// reference.
std::vector<fft_real> run_transform(const Case& c)
{
    const Shape s{c.n};
    const int R = int(s.n.size());
    // h is nl/2 + 1: 6 gives 4, 7 gives 4, 9 gives 5.
    const int64_t nl = s.n.back(), h = nl / 2 + 1;
    // Only real-to-complex and complex-to-real in-place transforms change the row extents; c2c and
    // r2r in place just share one array.
    const bool real_in_place = c.in_place && (c.op == Op::R2C || c.op == Op::C2R);
    const int64_t unit = c.batch_fastest ? c.count : 1;

    Side in, out;
    in.cpx = complex_in(c.op);
    out.cpx = complex_out(c.op);
    // A split op keeps its real side as one plain array; only complex sides split.
    in.split = split_op(c.op) && in.cpx;
    out.split = split_op(c.op) && out.cpx;
    in.s = out.s = s;
    if (half_in(c.op)) in.s.n.back() = h;
    if (half_out(c.op)) out.s.n.back() = h;
    // Row extents: the logical length plus the padding; in-place real
    // transforms hold h complex values or 2h reals per row.
    const int64_t ilast = real_in_place ? (in.cpx ? h + c.pad : 2 * (h + c.pad)) : in.s.n.back() + c.pad;
    const int64_t olast = real_in_place ? (out.cpx ? h + c.pad : 2 * (h + c.pad)) : out.s.n.back() + c.pad;
    in.last = ilast;
    out.last = olast;
    in.st = strides(in.s, ilast, unit);
    out.st = strides(out.s, olast, unit);
    in.count = out.count = c.count;
    // Transforms one after the other: the distance is the rows' extent.
    in.dist = c.batch_fastest ? 1 : R == 1 ? ilast : in.st[0] / unit * s.n[0];
    out.dist = c.batch_fastest ? 1 : R == 1 ? olast : out.st[0] / unit * s.n[0];

    // Storage in reals: interleaved complex sides take two per element.
    const int64_t ireals = in.extent() * (in.cpx && !in.split ? 2 : 1);
    const int64_t oreals = out.extent() * (out.cpx && !out.split ? 2 : 1);
    // In place the one array must hold both views, so it takes the larger size.
    const int64_t ibig = c.in_place ? std::max(ireals, oreals) : ireals;
    Arrays a;
    // The complex count rounds up, so an odd number of reals still fits.
    a.a.assign(size_t(ibig + 1) / 2, fft_complex{kSentinel, kSentinel});
    a.c.assign(size_t(oreals + 1) / 2, fft_complex{kSentinel, kSentinel});
    // Split imaginary arrays match the size of their real parts.
    if (in.split) a.b.assign(a.a.size(), fft_complex{kSentinel, kSentinel});
    if (out.split) a.d.assign(a.c.size(), fft_complex{kSentinel, kSentinel});
    in.re = Arrays::reals(a.a);
    in.im = in.split ? Arrays::reals(a.b) : nullptr;
    out.re = c.in_place ? in.re : Arrays::reals(a.c);
    out.im = out.split ? Arrays::reals(a.d) : nullptr;

    // Inputs: fixed values; a half spectrum made Hermitian where its
    // definition needs it (planes k_last = 0 and n/2).
    const std::vector<fft_real> v = fixed_reals(size_t(2 * c.count * in.s.total()), 5);
    size_t next = 0;
    for (int64_t t = 0; t < c.count; ++t)
        for (int64_t j = 0; j < in.s.total(); ++j) {
            const fft_real re = v[next++], im = v[next++];
            in.set(t, j, re, im);
        }
    // A half spectrum stands for a real signal only if the planes with last coordinate 0 and nl/2
    // are Hermitian within themselves; the n/2 plane exists only for even nl.
    if (half_in(c.op))
        for (int64_t t = 0; t < c.count; ++t)
            for (int64_t j = 0; j < in.s.total(); ++j) {
                auto kc = coords(in.s, j);
                if (kc.back() != 0 && 2 * kc.back() != nl) continue;
                // p: the index of -k (the last coordinate is its own mirror here).
                int64_t p = 0;
                for (int d = 0; d < R; ++d) {
                    const int64_t m = s.n[size_t(d)], k = kc[size_t(d)];
                    p = p * in.s.n[size_t(d)] + (d + 1 == R ? k : (m - k) % m);
                }
                const ldc x = in.get(t, j);
                // An entry that is its own mirror must be real, so its imaginary part is cleared.
                if (p == j) in.set(t, j, fft_real(x.real()), 0);
                else if (p < j) {
                    const ldc y = in.get(t, p);
                    in.set(t, j, fft_real(y.real()), fft_real(-y.imag()));
                }
            }
    std::vector<std::vector<ldc>> x(size_t(c.count));
    for (int64_t t = 0; t < c.count; ++t) {
        if (half_in(c.op)) {
            // The reference input is the full spectrum rebuilt from the half spectrum after the
            // Hermitian fix.
            x[size_t(t)] = full_spectrum(s, in, t);
        } else {
            for (int64_t j = 0; j < s.total(); ++j) x[size_t(t)].push_back(in.get(t, j));
        }
    }

    // The plan is made after the inputs are written and run once.
    if (!run_public(make_transform_plan(c, in, out), c.executor)) return {};

    for (int64_t t = 0; t < c.count; ++t) {
        const std::vector<ldc>& xt = x[size_t(t)];
        long double nrm = 0, peak = 0;
        // nrm becomes the input's norm; peak, the largest magnitude, scales the r2r bound.
        for (const ldc& e : xt) nrm += std::norm(e), peak = std::max(peak, std::abs(e));
        nrm = sqrtl(nrm);
        const long double N = (long double)s.total();
        std::vector<ldc> ref;
        long double tol = 4 * bound(s.total(), nrm * sqrtl(N));
        if (c.op == Op::R2R) {
            std::vector<long double> r(size_t(s.total()));
            // r2r inputs are real, so the reference starts from the real parts and is transformed
            // one dimension at a time.
            for (int64_t j = 0; j < s.total(); ++j) r[size_t(j)] = xt[size_t(j)].real();
            const std::vector<int64_t> st = dense(s, nl);
            for (int d = 0; d < R; ++d)
                for (int64_t j = 0; j < s.total(); ++j) {
                    auto jc = coords(s, j);
                    if (jc[size_t(d)] != 0) continue;
                    std::vector<long double> line(size_t(s.n[size_t(d)]));
                    for (int64_t q = 0; q < s.n[size_t(d)]; ++q) {
                        jc[size_t(d)] = q;
                        line[size_t(q)] = r[size_t(offset(jc, st))];
                    }
                    const auto y = r2r_1d(c.kinds[size_t(d)], line);
                    for (int64_t q = 0; q < s.n[size_t(d)]; ++q) {
                        jc[size_t(d)] = q;
                        r[size_t(offset(jc, st))] = y[size_t(q)];
                    }
                }
            for (long double e : r) ref.push_back(e);
            // scale is peak times the product of 2(m+1) over the lengths: a 4x6 shape gives
            // 140·peak.
            long double scale = peak;
            for (int64_t m : s.n) scale *= 2 * (m + 1);
            tol = 4 * bound(s.total(), scale * sqrtl(N));
        } else {
            // The c2r reference is the backward DFT of the full spectrum; r2c cases store sign 0
            // and use the forward sign -1, and c2c cases use their own sign.
            const int sign = half_in(c.op) ? 1 : c.sign ? c.sign : -1;
            // dft_nd is quadratic in the total size, so shapes over 512 elements such as 64x48
            // (3072) use the separable form.
            ref = s.total() <= 512 ? dft_nd(s, xt, sign) : dft_separable(s, xt, sign);
        }
        for (int64_t k = 0; k < s.total(); ++k) {
            auto kc = coords(s, k);
            if (half_out(c.op) && kc.back() >= h) continue;
            int64_t j = 0;
            for (int d = 0; d < R; ++d) j = j * out.s.n[size_t(d)] + kc[size_t(d)];
            const ldc got = out.get(t, j);
            // Real outputs are compared with the real part of the reference.
            const ldc want = out.cpx ? ref[size_t(k)] : ldc(ref[size_t(k)].real());
            EXPECT_LE(std::abs(got - want), tol) << "transform " << t << " output " << k;
            // The first mismatch ends the case, returning nothing so its hash is not checked.
            if (std::abs(got - want) > tol) return {};
        }
    }
    return out.values();
}

// Runs a rank-0 move: rows x cols elements, copied with padded input rows or
// transposed; checked exactly.
std::vector<fft_real> run_move(const Case& c)
{
    const bool cpx = c.op == Op::MOVE_C;
    const bool transpose = c.sign == 1;
    // w is the number of reals per element.
    const int64_t rows = c.n[0], cols = c.n[1], w = cpx ? 2 : 1;
    const int64_t irow = cols + c.pad;
    // A copy keeps padded input rows (irow, 1) and writes dense rows (cols, 1); a transpose writes
    // (1, rows), so element (i, j) of a 5x7 goes to j·5 + i, and (2, 3) lands at 17.
    const Dim b[2] = {{int(rows), int(irow), int(transpose ? 1 : cols)},
                      {int(cols), 1, int(transpose ? rows : 1)}};
    const int64_t span = (rows - 1) * irow + cols;
    // A holds the larger of the padded input and the dense output, so in place the whole output
    // fits.
    std::vector<fft_complex> A(size_t(std::max(span, rows * cols))), B(size_t(rows * cols));
    // A is filled bytewise from fixed reals, two per complex slot, padding included.
    const std::vector<fft_real> v = fixed_reals(A.size() * 2, 8);
    std::memcpy(A.data(), v.data(), A.size() * sizeof(fft_complex));
    // A0 keeps the input bits for the exact check, since in place A is overwritten.
    const std::vector<fft_complex> A0 = A;
    fft_real* in = reinterpret_cast<fft_real*>(A.data());
    fft_real* out = c.in_place ? in : reinterpret_cast<fft_real*>(B.data());
    if (cpx && transpose) {
        // The complex guru form takes nested batch layouts only, so a complex
        // transpose is planned from its record as that form would fill it.
        FftPlan problem{};
        problem.kind = FFT_KIND_C2C;
        problem.sign = -1;
        problem.layout = FFT_LAYOUT_INTERLEAVED;
        problem.howmany_rank = 2;
        for (int k = 0; k < 2; ++k) problem.howmany_dims[k] = {b[k].n, b[k].is, b[k].os};
        problem.in = in;
        problem.out = out;
        problem.nthreads = 1;
        PlanGuard g(plan_described(problem));
        EXPECT_NE(g.p, nullptr);
        if (!g.p) return {};
        if (c.executor) {
            EXPECT_TRUE(tree_has(g.p, c.executor)) << c.executor;
        }
        g.p->execute(g.p, in, out);
    } else {
        // The moves are planned with rank 0, so only the two batch dimensions in b move data.
        const Dim none = {1, 1, 1};
        Plan p = cpx ? ZAM(plan_guru_dft)(0, &none, 2, b, (Cpx*)in, (Cpx*)out, -1, 0)
                     : ZAM(plan_guru_r2r)(0, &none, 2, b, in, out, nullptr, 0);
        if (!run_public(p, c.executor)) return {};
    }
    const fft_real* in0 = reinterpret_cast<const fft_real*>(A0.data());
    std::vector<fft_real> got;
    for (int64_t i = 0; i < rows; ++i)
        for (int64_t j = 0; j < cols; ++j) {
            // s and d are element offsets of (i, j) on the input and output sides, scaled by w to
            // reals below.
            const int64_t s = i * b[0].is + j * b[1].is, d = i * b[0].os + j * b[1].os;
            for (int64_t e = 0; e < w; ++e) {
                // memcmp compares bytes, so a move must reproduce every bit, signs of zero
                // included.
                EXPECT_EQ(std::memcmp(&out[d * w + e], &in0[s * w + e], sizeof(fft_real)), 0) << i << " " << j;
                if (std::memcmp(&out[d * w + e], &in0[s * w + e], sizeof(fft_real))) return {};
            }
        }
    // The output is dense, so its first rows·cols·w reals are the hashed values.
    for (int64_t k = 0; k < rows * cols * w; ++k) got.push_back(out[k]);
    return got;
}

// clang-format off
const Case kCases[] = {
    // name                                   op             ctor         n          pad in     sign kinds      count fast   executor
    {"c2c 4x6",                               Op::C2C,       Ctor::BASIC, {4, 6},       0, false, -1, {},        1, false, "execute_multidimension", 0x70db48bbc69855d3, 0x01cdff1f5a6c9f09},
    {"c2c 5x7 in place, backward",            Op::C2C,       Ctor::BASIC, {5, 7},       0, true,   1, {},        1, false, nullptr, 0xfc7af8e24670b6eb, 0xf6301cfd9b0f03f9},
    {"c2c 3x10 padded",                       Op::C2C,       Ctor::MANY,  {3, 10},      3, false, -1, {},        1, false, nullptr, 0x1f96e57a65afb86b, 0xccafe58994adbe18},
    {"c2c 6x5 padded in place, backward",     Op::C2C,       Ctor::GURU,  {6, 5},       2, true,   1, {},        1, false, nullptr, 0xb7146de2a030c757, 0xd17453fa9fe847c9},
    {"c2c 16x12",                             Op::C2C,       Ctor::BASIC, {16, 12},     0, false, -1, {},        1, false, nullptr, 0x8d23981b45073999, 0xa82715a45700ce2d},
    {"c2c 11x13 in place",                    Op::C2C,       Ctor::GURU,  {11, 13},     0, true,  -1, {},        1, false, nullptr, 0xcde83939521767ec, 0x596cf49d7033e7a4},
    {"c2c 3x4x5",                             Op::C2C,       Ctor::BASIC, {3, 4, 5},    0, false, -1, {},        1, false, nullptr, 0xe0975b38ab41aff9, 0x190ee818a6798a40},
    {"c2c 2x3x4 in place, backward",          Op::C2C,       Ctor::GURU,  {2, 3, 4},    0, true,   1, {},        1, false, nullptr, 0x3cc2cbbdbe74c38c, 0xd23bbd93e86c1cbb},
    {"c2c 5x3x7 padded",                      Op::C2C,       Ctor::GURU,  {5, 3, 7},    1, false, -1, {},        1, false, nullptr, 0xd3e603dccfbe3f5b, 0x5a3b3d2a12f4448b},
    {"c2c 64x48",                             Op::C2C,       Ctor::BASIC, {64, 48},     0, false, -1, {},        1, false, nullptr, 0x9e7dfaeb0c0b65aa, 0x6663dd08f94e2f15},
    {"c2c 30x32 padded in place",             Op::C2C,       Ctor::GURU,  {30, 32},     2, true,  -1, {},        1, false, nullptr, 0xfaa62b244528f14a, 0x98e0519ea1a974ea},
    {"c2c 16x8x12 padded, backward",          Op::C2C,       Ctor::GURU,  {16, 8, 12},  3, false,  1, {},        1, false, nullptr, 0xe320c7b9f24fe7c9, 0x9b7b1b2c8b20e548},
    {"r2c 4x6",                               Op::R2C,       Ctor::BASIC, {4, 6},       0, false,  0, {},        1, false, "execute_multidimension", 0x30f648c626fc1879, 0x724169b28e682552},
    {"r2c 5x7",                               Op::R2C,       Ctor::BASIC, {5, 7},       0, false,  0, {},        1, false, nullptr, 0x80f14727eec1f2df, 0xf45a1e18b33d5ea2},
    {"r2c 4x6 in place",                      Op::R2C,       Ctor::MANY,  {4, 6},       0, true,   0, {},        1, false, nullptr, 0x30f648c626fc1879, 0x724169b28e682552},
    {"r2c 3x9 in place",                      Op::R2C,       Ctor::GURU,  {3, 9},       0, true,   0, {},        1, false, nullptr, 0x3f55aeb8cbf7440f, 0xa559cd5206a176cd},
    {"r2c 6x4 padded",                        Op::R2C,       Ctor::MANY,  {6, 4},       3, false,  0, {},        1, false, nullptr, 0xd48565314725ca29, 0xc9b44cc109b9754b},
    {"r2c 3x4x6",                             Op::R2C,       Ctor::BASIC, {3, 4, 6},    0, false,  0, {},        1, false, nullptr, 0xcf7c4951282e1d6e, 0x62032b3da2df64c6},
    {"r2c 2x3x5 in place",                    Op::R2C,       Ctor::GURU,  {2, 3, 5},    0, true,   0, {},        1, false, nullptr, 0x9e6d35522c03f55c, 0xd758ed8064eb5613},
    {"r2c 48x64 in place",                    Op::R2C,       Ctor::MANY,  {48, 64},     0, true,   0, {},        1, false, nullptr, 0x2275b493b35669ea, 0x775f34ebab544e7e},
    {"r2c 36x45",                             Op::R2C,       Ctor::BASIC, {36, 45},     0, false,  0, {},        1, false, nullptr, 0xea1c6af5681f1592, 0x4c1e199a32201bb8},
    {"c2r 4x6 bufferized",                    Op::C2R,       Ctor::BASIC, {4, 6},       0, false,  0, {},        1, false, "execute_c2r_multidimension_bufferized", 0x93e6b885a9ad00e9, 0x2bc0ee555e91f698},
    {"c2r 5x7 bufferized",                    Op::C2R,       Ctor::GURU,  {5, 7},       0, false,  0, {},        1, false, "execute_c2r_multidimension_bufferized", 0xef0195d8ea9adf04, 0x8006cbc0e309f172},
    {"c2r 6x4 padded bufferized",             Op::C2R,       Ctor::MANY,  {6, 4},       3, false,  0, {},        1, false, "execute_c2r_multidimension_bufferized", 0x3c5a283d11d39291, 0xd80a7c61f919987a},
    {"c2r 4x6 in place direct",               Op::C2R,       Ctor::MANY,  {4, 6},       0, true,   0, {},        1, false, "execute_c2r_multidimension", 0x93e6b885a9ad00e9, 0x2bc0ee555e91f698},
    {"c2r 3x9 in place direct",               Op::C2R,       Ctor::GURU,  {3, 9},       0, true,   0, {},        1, false, "execute_c2r_multidimension", 0xd0814ef8fd1a7245, 0x1f77e3fc01c0be08},
    {"c2r 3x4x6",                             Op::C2R,       Ctor::BASIC, {3, 4, 6},    0, false,  0, {},        1, false, nullptr, 0xa4d09c1c0334d8a4, 0x36450e50d3c23af2},
    {"c2r 2x3x5 in place",                    Op::C2R,       Ctor::GURU,  {2, 3, 5},    0, true,   0, {},        1, false, nullptr, 0xc4750068f3c3c213, 0xbf5bc944bd8eeb7f},
    {"c2r 40x64 bufferized",                  Op::C2R,       Ctor::BASIC, {40, 64},     0, false,  0, {},        1, false, "execute_c2r_multidimension_bufferized", 0x685f8e712eef7fbb, 0x369c6f3a5beb281c},
    {"c2r 64x36 in place direct",             Op::C2R,       Ctor::GURU,  {64, 36},     0, true,   0, {},        1, false, "execute_c2r_multidimension", 0x61765557b3b3d2d8, 0x989bf7823da06368},
    {"r2r 4x6 kinds 0 1",                     Op::R2R,       Ctor::BASIC, {4, 6},       0, false,  0, {0, 1},    1, false, nullptr, 0x11a45f87a6bc9e36, 0xbdab3a754c62cd0e},
    {"r2r 5x3 kinds 2 3 in place",            Op::R2R,       Ctor::BASIC, {5, 3},       0, true,   0, {2, 3},    1, false, nullptr, 0x78b193e60e3bb996, 0xbf0612a7eb628a11},
    {"r2r 6x5 kinds 3 0 padded",              Op::R2R,       Ctor::MANY,  {6, 5},       2, false,  0, {3, 0},    1, false, nullptr, 0xe8083d2073d9e3da, 0x1de530c5b5bf8f5d},
    {"r2r 7x8 kinds 1 2 in place",            Op::R2R,       Ctor::GURU,  {7, 8},       0, true,   0, {1, 2},    1, false, nullptr, 0x33b7ffa494adab6e, 0xc626f17cb32ae712},
    {"r2r 3x4x5 kinds 1 2 0",                 Op::R2R,       Ctor::BASIC, {3, 4, 5},    0, false,  0, {1, 2, 0}, 1, false, nullptr, 0x25dd1d83cc55b497, 0xeaba8bf16fff11f7},
    {"r2r 2x3x4 kinds 3 1 2 in place",        Op::R2R,       Ctor::GURU,  {2, 3, 4},    0, true,   0, {3, 1, 2}, 1, false, nullptr, 0x04563bb6383af45c, 0x4ea6c4eb88eeaeac},
    {"r2r 4x5x6 kinds 0 3 1 padded",          Op::R2R,       Ctor::GURU,  {4, 5, 6},    1, false,  0, {0, 3, 1}, 1, false, nullptr, 0x520a34524e04bc35, 0xa0f15f83b78e6034},
    {"r2r 32x40 kinds 2 0",                   Op::R2R,       Ctor::BASIC, {32, 40},     0, false,  0, {2, 0},    1, false, nullptr, 0xfa223614cd6c02f4, 0xcc71dc6649c0e163},
    {"r2r 8x12 kinds 4 6",                    Op::R2R,       Ctor::BASIC, {8, 12},      0, false,  0, {4, 6},    1, false, nullptr, 0x8944ded7ab151d79, 0x12e7e0b81290fe3f},
    {"r2r 6x8 kinds 9 10 in place",           Op::R2R,       Ctor::BASIC, {6, 8},       0, true,   0, {9, 10},   1, false, nullptr, 0xbed6672501ba0bde, 0xb06e3711dee0d62a},
    {"r2r 4x5x6 kinds 7 8 5 padded",          Op::R2R,       Ctor::GURU,  {4, 5, 6},    1, false,  0, {7, 8, 5}, 1, false, nullptr, 0x2feecd940ccecd96, 0x9d7e412ac50cbbe0},
    {"r2r 3x4x8 kinds 10 4 7 in place",       Op::R2R,       Ctor::GURU,  {3, 4, 8},    0, true,   0, {10, 4, 7}, 1, false, nullptr, 0x5dfd1156ff4640f8, 0x9a41b9ce7875b5c6},
    {"r2r 7x6 kinds 6 9 (extension lengths)", Op::R2R,       Ctor::BASIC, {7, 6},       0, false,  0, {6, 9},    1, false, nullptr, 0x92a72306947a6b33, 0x576fef87e20e4acd},
    {"many r2r 16x9 kinds 6 5 x2",            Op::R2R,       Ctor::MANY,  {16, 9},      0, false,  0, {6, 5},    2, false, nullptr, 0x11f8e09709f1d0b1, 0x2b22f10cdd9df44f},
    {"split c2c 4x6",                         Op::SPLIT_C2C, Ctor::GURU,  {4, 6},       0, false, -1, {},        1, false, "execute_split", 0x70db48bbc69855d3, 0x01cdff1f5a6c9f09},
    {"split c2c 8 batch 3",                   Op::SPLIT_C2C, Ctor::GURU,  {8},          0, false, -1, {},        3, false, nullptr, 0x554b29c24214ace2, 0x7c01061429070e4e},
    {"split c2c 3x5 batch 2, batch fastest",  Op::SPLIT_C2C, Ctor::GURU,  {3, 5},       0, false, -1, {},        2, true,  nullptr, 0xde6161ea15696b56, 0x16b684ed50e76e73},
    {"split r2c 12 batch 2",                  Op::SPLIT_R2C, Ctor::GURU,  {12},         0, false,  0, {},        2, false, nullptr, 0xce102c625576dc35, 0xc1f027aa1c810785},
    {"split r2c 5x6",                         Op::SPLIT_R2C, Ctor::GURU,  {5, 6},       0, false,  0, {},        1, false, nullptr, 0x315e51c934a152ce, 0x258a9b5ab6974561},
    {"split c2r 10",                          Op::SPLIT_C2R, Ctor::GURU,  {10},         0, false,  0, {},        1, false, nullptr, 0xe901666931961df5, 0x4e40f1c3d207cf1f},
    {"split c2r 4x5 batch 3",                 Op::SPLIT_C2R, Ctor::GURU,  {4, 5},       0, false,  0, {},        3, false, nullptr, 0x7c972059d0cd13cc, 0x146ebcef58c5bf71},
    {"copy complex 5x7 padded rows",          Op::MOVE_C,    Ctor::GURU,  {5, 7},       3, false,  0, {},        1, false, "execute_copy_cpx", 0x711f15f02e9db03a, 0xf1e407b475c3ff79},
    {"transpose complex 5x7",                 Op::MOVE_C,    Ctor::GURU,  {5, 7},       0, false,  1, {},        1, false, "execute_trans_cpx", 0x7c6ce9261431c514, 0x7ab99f57919410d0},
    {"transpose complex 6x6 in place",        Op::MOVE_C,    Ctor::GURU,  {6, 6},       0, true,   1, {},        1, false, "execute_trans_cpx_square_matrix", 0xe0b3b9fef1d17baf, 0xb97790021e48a075},
    {"transpose complex 4x6 in place",        Op::MOVE_C,    Ctor::GURU,  {4, 6},       0, true,   1, {},        1, false, "execute_rearrange_inplace", 0xd71692d568158a50, 0x5d2d0c0d5f0cae9c},
    {"copy real 6x9 padded rows",             Op::MOVE_R,    Ctor::GURU,  {6, 9},       2, false,  0, {},        1, false, "execute_copy_fp", 0xc462e88473309bc1, 0x4d1e5b525dda19a1},
    {"transpose real 7x9",                    Op::MOVE_R,    Ctor::GURU,  {7, 9},       0, false,  1, {},        1, false, "execute_trans_fp", 0xf0f5d79f746dc62d, 0x98dad29022de4b9a},
    {"transpose real 5x5 in place",           Op::MOVE_R,    Ctor::GURU,  {5, 5},       0, true,   1, {},        1, false, "execute_trans_fp_square_matrix", 0xbf70272fa09c368b, 0x96bae1585048c50f},
    {"transpose real 3x8 in place",           Op::MOVE_R,    Ctor::GURU,  {3, 8},       0, true,   1, {},        1, false, "execute_rearrange_inplace", 0xa7f5d9e028d0d242, 0x578f733c093d3252},
    {"many c2c 12 x5",                        Op::C2C,       Ctor::MANY,  {12},         0, false, -1, {},        5, false, nullptr, 0x2fa672648f948521, 0x4a46493038d6225a},
    {"many c2c 10 x4, batch fastest",         Op::C2C,       Ctor::MANY,  {10},         0, false,  1, {},        4, true,  nullptr, 0x2a2b0be30cc55d24, 0xe6a7a459c9af3894},
    {"many c2c 4x6 x3 in place",              Op::C2C,       Ctor::MANY,  {4, 6},       0, true,  -1, {},        3, false, nullptr, 0x85f9d075d24ddd5f, 0x3fce4080f6fcf9aa},
    {"many r2r 8x7 kinds 0 2 x2",             Op::R2R,       Ctor::MANY,  {8, 7},       0, false,  0, {0, 2},    2, false, nullptr, 0x72b9b749193e9458, 0x271ff104f60dd654},
    {"many r2c 4x6 x3 in place, batch fastest", Op::R2C,     Ctor::MANY,  {4, 6},       0, true,   0, {},        3, true,  "execute_r2c_multidimension_many", 0x2fd3defe3ce27a1f, 0xfc6c1b9d50d5c126},
    {"many c2r 4x7 x3 in place, batch fastest", Op::C2R,     Ctor::MANY,  {4, 7},       0, true,   0, {},        3, true,  "execute_c2r_multidimension_many", 0xc26d7180f289e290, 0x350b868abe678f21},
};
// clang-format on

TEST(PlanHash, WholePlansGiveTheRecordedBits)
{
    // Every plan uses one thread.
    ZAM(plan_with_nthreads)(1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<fft_real> v =
            c.op == Op::MOVE_C || c.op == Op::MOVE_R ? run_move(c) : run_transform(c);
        if (v.empty()) continue;  // the failure is reported
        const uint64_t want = sizeof(fft_real) == 4 ? c.hash_f : c.hash_d;
        const uint64_t got = hash_bits(v.data(), v.size());
        // The message prints the computed hash in hex next to the case name, ready to go into the
        // table.
        EXPECT_EQ(got, want) << "{\"" << c.name << "\" ... 0x" << std::hex << got;
    }
}

}  // namespace

#undef ZAM
