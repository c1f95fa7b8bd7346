// Jaehne generator: magnitude * sin(pi n^2 / (2 len)) (the unsigned forms add
// the magnitude). Sines in blocks of 16 floats (8 doubles) from the vector
// math library, the remaining few from the C library.
#include <cmath>

#include "daxo_signal.h"
#include "signal/generate/common.h"
#include "zam_vml.h"

namespace daxo::sig::generate::jaehne_detail {

// Per element type: the precision of the arguments and sines (float or
// double), and the block value from a sine s and the magnitude m.
template <class D> struct Form {
    using R = float;  // 8u, 16u, 16s, 32f
};
template <> struct Form<int32_t> { using R = double; };
template <> struct Form<double> { using R = double; };

template <class D, class R>
inline D block_value(R s, R m) noexcept {
    if constexpr (std::is_unsigned_v<D>) return nearest<D>(double(std::fma(s, m, m)));
    else return nearest<D>(double(m * s));
}
// The scalar part forms its value in double from the double sine; the
// unsigned, 16s and float forms round it to float once.
template <class D>
inline D scalar_value(double s, double m) noexcept {
    if constexpr (std::is_unsigned_v<D>) return nearest<D>(double(float(std::fma(s, m, m))));
    else if constexpr (std::is_same_v<D, int16_t> || std::is_same_v<D, float>) return nearest<D>(double(float(s * m)));
    else return nearest<D>(s * m);
}

inline void vsin(int n, const float* x, float* s) noexcept { vssin(n, x, s); }
inline void vsin(int n, const double* x, double* s) noexcept { vdsin(n, x, s); }

template <class D, class M>
DaxoStatus jaehne(D* dst, int len, M magnitude) noexcept {
    if (dst == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (len <= 0) return DAXO_STS_SIZE_ERR;
    if constexpr (std::is_signed_v<M> || std::is_floating_point_v<M>)
        if (magnitude < M(0)) return DAXO_STS_GEN_PARAM_ERR;
    if (len == 1) {
        // sin 0 = 0: the magnitude itself for the unsigned forms.
        dst[0] = std::is_unsigned_v<D> ? D(magnitude) : D(0);
        return DAXO_STS_NO_ERR;
    }
    using R = typename Form<D>::R;
    constexpr int G = std::is_same_v<R, float> ? 16 : 8;
    const R e = R(1.5707963267948966 / double(len));
    const R m = R(magnitude);
    const ptrdiff_t n = len;
    const ptrdiff_t b = n - n % G;
    R x[G], s[G];
    for (ptrdiff_t i = 0; i < b; i += G) {
        for (int j = 0; j < G; ++j) {
            const R r = R(i + j);
            x[j] = (e * r) * r;
        }
        vsin(G, x, s);
        for (int j = 0; j < G; ++j) dst[i + j] = block_value<D>(s[j], m);
    }
    for (ptrdiff_t i = b; i < n; ++i) {
        const R r = R(i);
        dst[i] = scalar_value<D>(std::sin(double((e * r) * r)), double(magnitude));
    }
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::generate::jaehne_detail

using daxo::sig::generate::jaehne_detail::jaehne;

extern "C" {
DaxoStatus DAXOS_VectorJaehne_8u(uint8_t* dst, int len, uint8_t magnitude) { return jaehne(dst, len, magnitude); }
DaxoStatus DAXOS_VectorJaehne_16u(uint16_t* dst, int len, uint16_t magnitude) { return jaehne(dst, len, magnitude); }
DaxoStatus DAXOS_VectorJaehne_16s(int16_t* dst, int len, int16_t magnitude) { return jaehne(dst, len, magnitude); }
DaxoStatus DAXOS_VectorJaehne_32s(int32_t* dst, int len, int32_t magnitude) { return jaehne(dst, len, magnitude); }
DaxoStatus DAXOS_VectorJaehne_32f(float* dst, int len, float magnitude) { return jaehne(dst, len, magnitude); }
DaxoStatus DAXOS_VectorJaehne_64f(double* dst, int len, double magnitude) { return jaehne(dst, len, magnitude); }
}
