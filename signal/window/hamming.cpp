// Hamming window: w(k) = 0.54 - 0.46 cos(2 pi k / (N - 1)). The end elements
// take the constant 0.54 - 0.46; the double forms call the C library's cos
// per weight; the float and 16-bit forms take each cosine from a 64-entry
// sine table and a short polynomial in the remainder.
#include <cmath>

#include "daxo_signal.h"
#include "signal/window/frame.h"
#include "signal/window/hamming_table.h"

namespace daxo::sig::window::hamming_detail {

constexpr double kEnd = 0.08000000000000002;  // 0.54 - 0.46 in double

// Double forms.
class Hamming64 {
public:
    explicit Hamming64(ptrdiff_t n) noexcept : theta_(angle_step(n)) {}
    Vec<double> block(ptrdiff_t k0) const noexcept {
        const double k = double(k0);
        const double c[2] = {std::cos((k + 0.0) * theta_), std::cos((k + 1.0) * theta_)};
        return weight(simd::load(c));
    }
    double scalar(ptrdiff_t k) const noexcept { return weight(std::cos(double(k) * theta_)); }

private:
    template <class V>
    static V weight(V c) noexcept { return fmsub(splat<V>(0.54), c, splat<V>(0.46)); }
    double theta_;
};

// Float and 16-bit forms: table and polynomial.
class HammingTable {
public:
    explicit HammingTable(ptrdiff_t n) noexcept
        : g_(float(64.0 / double(n - 1))), gs_(64.0 / double(n - 1) * 0.09817477042468103) {
        const float lanes[4] = {0.0f, 1.0f, 2.0f, 3.0f};
        iota_ = simd::load(lanes);
    }

    // Block part, in float: x = k * 64 / (N - 1) split at the nearest integer
    // m = x - t, cos = cos(t D) Cm(m) - sin(t D) m Sm(m) with D = 2 pi / 64.
    Vec<float> block(ptrdiff_t k0) const noexcept {
        const Vec<float> x = simd::mul(simd::add(simd::dup(float(k0)), iota_), simd::dup(g_));
        const Vec<float> t = simd::rint_n(x);
        const Vec<float> m = simd::sub(x, t);
        const Vec<float> m2 = simd::mul(m, m);
        const Vec<float> cm = simd::fmla(simd::dup(1.0f), m2, simd::dup(-0.0048173899f));
        const Vec<float> sm = simd::fmla(simd::dup(0.09817477f), m2, simd::dup(-0.00015767166f));
        int32_t idx[4];
        simd::store(idx, simd::cvt_rn<int32_t>(t));
        float sn[4], cs[4];
        for (int j = 0; j < 4; ++j) {
            sn[j] = float(kHammingSine[idx[j] & 63]);
            cs[j] = float(kHammingSine[(16 - idx[j]) & 63]);
        }
        const Vec<float> c = simd::fmls(simd::mul(simd::load(cs), cm), simd::mul(sm, m), simd::load(sn));
        return simd::sub(simd::dup(0.54f), simd::mul(c, simd::dup(0.46f)));
    }
    // Scalar part, in double: the split truncates, so the remainder is in [0, 1).
    float scalar(ptrdiff_t k) const noexcept {
        const double x = (double(k) * gs_) * 10.185916357881302;
        const double t = std::trunc(double(float(x)));
        const double m = x - t;
        const double m2 = m * m;
        const double cm = fmadd(1.0, m2, -0.004817389940423465);
        const double sm = fmadd(0.09817477042468103, m2, -0.00015767166072981726);
        const int i = int(t);
        const double c = fmadd(-((sm * m) * kHammingSine[i & 63]), cm, kHammingSine[(16 - i) & 63]);
        return float(fmsub(0.54, double(float(c)), 0.46));
    }

private:
    float g_;
    double gs_;
    Vec<float> iota_;
};

// The end elements' rule per element type.
struct Ends {
    static int16_t part(int16_t x) noexcept { return sat_f<int16_t>(round_even(double(x) * kEnd)); }
    static float part(float x) noexcept { return float(double(x) * kEnd); }
    static double part(double x) noexcept { return x * kEnd; }
    int16_t operator()(int16_t x) const noexcept { return part(x); }
    float operator()(float x) const noexcept { return part(x); }
    double operator()(double x) const noexcept { return part(x); }
    Daxo16sc operator()(Daxo16sc x) const noexcept { return {part(x.re), part(x.im)}; }
    Daxo32fc operator()(Daxo32fc x) const noexcept { return {x.re * 0.08f, x.im * 0.08f}; }
    Daxo64fc operator()(Daxo64fc x) const noexcept { return {part(x.re), part(x.im)}; }
};

template <class T>
DaxoStatus run_hamming(const T* src, T* dst, int len) noexcept {
    if (DaxoStatus st = check(src, dst, len, 3)) return st;
    using Weights = std::conditional_t<std::is_same_v<typename Elem<T>::W, double>, Hamming64, HammingTable>;
    Weights w(len);
    divide_hamming(src, dst, len, w, Ends{});
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::window::hamming_detail

using daxo::sig::window::hamming_detail::run_hamming;

extern "C" {
DaxoStatus DAXOS_WinHamming_16s(const int16_t* src, int16_t* dst, int len) { return run_hamming(src, dst, len); }
DaxoStatus DAXOS_WinHamming_16sc(const Daxo16sc* src, Daxo16sc* dst, int len) { return run_hamming(src, dst, len); }
DaxoStatus DAXOS_WinHamming_32f(const float* src, float* dst, int len) { return run_hamming(src, dst, len); }
DaxoStatus DAXOS_WinHamming_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return run_hamming(src, dst, len); }
DaxoStatus DAXOS_WinHamming_64f(const double* src, double* dst, int len) { return run_hamming(src, dst, len); }
DaxoStatus DAXOS_WinHamming_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return run_hamming(src, dst, len); }
}
