// Complex base-10 logarithm: {log10|z|, arg(z) log10(e)}. The squared
// magnitude is rescaled when it overflows or is subnormal, and its logarithm
// comes from the vector math library's table method; the angle from an
// arctangent reduction. Every element follows this rule whatever its position.
#include <bit>
#include <cfloat>
#include <cmath>

#include "signal/arith/ops.h"
#include "vml/log_step.h"

using namespace daxo::sig;

namespace daxo::sig::log10c_detail {

template <class P> struct Log10cConst;
template <> struct Log10cConst<float> {
    static constexpr float down = std::bit_cast<float>(0x0D79A131u);  // 7.69230761e-31
    static constexpr float up = std::bit_cast<float>(0x71834436u);    // 1.3e30
    static constexpr float corr = std::bit_cast<float>(0x4270E95Bu);  // 60.2278862
    static constexpr float log10e = std::bit_cast<float>(0x3EDE5BD9u);
    static constexpr float pi_log10e = std::bit_cast<float>(0x3FAEA3E2u);
    static constexpr float tan3pi8 = 2.41421366f, tanpi8 = 0.414213568f;
    static constexpr float pi = 3.14159274f, half_pi = 1.57079637f, quarter_pi = 0.785398185f;
    static float atan_poly(float x) noexcept {
        const float z = x * x;
        float q = 0.0583357029f;
        for (float c : {-0.0666107312f, 0.0769187585f, -0.0909088701f, 0.111111104f, -0.142857149f, 0.200000003f, -0.333333343f})
            q = std::fma(q, z, c);
        return std::fma(x * z, q, x);
    }
};
template <> struct Log10cConst<double> {
    static constexpr double down = std::bit_cast<double>(0x1C9DBA2A8C076A48ull);
    static constexpr double up = std::bit_cast<double>(0x63413928AD6EDD06ull);
    static constexpr double corr = 340.2278867046137;
    static constexpr double log10e = std::bit_cast<double>(0x3FDBCB7B1526E50Eull);
    static constexpr double pi_log10e = std::bit_cast<double>(0x3FF5D47C4CB2FBA0ull);
    static constexpr double tan3pi8 = 2.414213562373095, tanpi8 = 0.41421356237309503;
    static constexpr double pi = 3.141592653589793, half_pi = 1.5707963267948966, quarter_pi = 0.7853981633974483;
    static double atan_poly(double x) noexcept {
        const double z = x * x;
        const double p = (((-0.8750608600031904 * z - 16.157537187333652) * z - 75.00855792314705) * z - 122.88666844901361) * z - 64.85021904942025;
        const double r = ((((z + 24.858464901423062) * z + 165.02700983169885) * z + 432.88106049129027) * z + 485.3903996359137) * z + 194.5506571482614;
        return x + x * z * (p / r);
    }
};

// ln of a double by the table method where it applies, as log10.
inline double log10_of(double s) noexcept {
    if (s >= DBL_MIN && s <= DBL_MAX) return daxo::vml::ln_kernel(s) * std::bit_cast<double>(0x3FDBCB7B1526E50Eull);
    return std::log10(s);
}

template <class P> P log10_abs(P re, P im) noexcept {
    using K = Log10cConst<P>;
    const P s = std::fma(re, re, im * im);
    int range = 0;  // 1 down, -1 up
    if (s == std::numeric_limits<P>::infinity()) range = 1;
    else if (s < std::numeric_limits<P>::min()) range = -1;
    if (range == 1) re *= K::down, im *= K::down;
    if (range == -1) re *= K::up, im *= K::up;
    const double rd = re, id = im;
    const P l = static_cast<P>(log10_of(std::fma(rd, rd, id * id)));
    return (range == 0 ? l : (range == 1 ? l + K::corr : l - K::corr)) * P(0.5);
}

template <class P> P log10_angle(P re, P im) noexcept {
    using K = Log10cConst<P>;
    if (re != re || im != im) return std::numeric_limits<P>::quiet_NaN();
    if (std::isinf(re) && std::isinf(im))
        return static_cast<P>((re > 0 ? 0.25 : 0.75) * (im > 0 ? 1.0 : -1.0) * 1.3643763538418412);
    if (im == 0) return std::signbit(re) ? std::copysign(K::pi_log10e, im) : im;
    const P t = im / re, at = std::fabs(t);
    P a;
    if (at > K::tan3pi8) a = K::half_pi + K::atan_poly(-1 / at);
    else if (at > K::tanpi8) a = K::quarter_pi + K::atan_poly((at - 1) / (at + 1));
    else a = K::atan_poly(at);
    P angle;
    if (re == 0) angle = std::copysign(K::half_pi, im);
    else angle = (re > 0 ? P(0) : std::copysign(K::pi, im)) + std::copysign(a, t);
    return angle * K::log10e;
}

struct Log10C {
    template <class C> C operator()(const C& z) const noexcept { return C{log10_abs(z.re, z.im), log10_angle(z.re, z.im)}; }
};

}  // namespace daxo::sig::log10c_detail

using namespace daxo::sig::log10c_detail;

extern "C" {

DaxoStatus DAXOS_Log10_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return frame::unary(src, dst, len, Log10C{}); }
DaxoStatus DAXOS_Log10_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return frame::unary(src, dst, len, Log10C{}); }

}  // extern "C"
