// Chirp-z transform X[k] = sum_j x[j] A^-j W^(jk), k < dstLen, by Bluestein's
// algorithm: the sum becomes a linear convolution with the chirp W^(k^2/2),
// done with power-of-two FFTs planned, run and destroyed within the call.
//
// The chirp R[k] = W^(k^2/2), its reciprocal and the weights A^-j come from
// product recurrences in double for both precisions; the single-precision
// forms round each value once to float (their error then stays near one
// float rounding instead of growing with k^2 eps along a float recurrence).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "daxo_signal.h"
#include "signal/common/fft_plan.h"
#include "signal/common/record.h"

namespace daxo::sig::czt_detail {

using D = Daxo64fc;
const arith::CMulF<D> cmul_d{};

template <class T> using cplx_t = typename fftp::Lib<T>::cplx;

template <class C> C narrow(const D& z) noexcept {
    using T = decltype(C::re);
    return C{static_cast<T>(z.re), static_cast<T>(z.im)};
}

template <class T, class S>
DaxoStatus czt(const S* src, int len, cplx_t<T>* dst, int dstLen, cplx_t<T> W, cplx_t<T> A) noexcept {
    using C = cplx_t<T>;
    using L = fftp::Lib<T>;
    constexpr bool single = std::is_same_v<T, float>;
    if (!dst || !src) return DAXO_STS_NULL_PTR_ERR;
    if (dstLen < 1 || len < 1) return DAXO_STS_SIZE_ERR;
    if (len >= (1 << 30) - dstLen) return DAXO_STS_OVERFLOW_ERR;
    const int64_t m = std::max(len, dstLen), f = int64_t(len) + dstLen - 1;
    int64_t g = 1;
    if (f > 1)
        for (g = 2; g < f;) g <<= 1;
    if (g > (int64_t(1) << (single ? 27 : 26))) return DAXO_STS_OVERFLOW_ERR;

    rec::Scratch<C> P(g), Q(g), R(m);
    rec::Scratch<D> Rs(single ? m : 0), Is(single ? m : 0);  // double chirps of the float forms
    fftp::Plan<T> fwd(L::c2c(int(g), ZAM_FFT_FORWARD)), inv(L::c2c(int(g), ZAM_FFT_BACKWARD));
    if (!P || !Q || !R || !fwd || !inv || (single && (!Rs || !Is))) return DAXO_STS_MEM_ALLOC_ERR;
    C* p = P.get();
    C* q = Q.get();
    C* r = R.get();
    D* rd;
    D* id;
    if constexpr (single) {
        rd = Rs.get(), id = Is.get();
    } else {
        rd = r, id = p;
    }

    // Chirp R[k] = W^(k^2/2): s = sqrt(W); R[k+1] = s R[k], then s = W s.
    const D w{W.re, W.im};
    D s;
    DAXOS_Sqrt_64fc(&w, &s, 1);
    rd[0] = D{1.0, 0.0};
    for (int64_t k = 0; k + 1 < m; ++k) {
        rd[k + 1] = cmul_d(s, rd[k]);
        s = cmul_d(w, s);
    }
    // Reciprocal chirp W^(-k^2/2) = 1 / R[k].
    D* ones = single ? id : reinterpret_cast<D*>(q);
    DAXOS_Set_64fc(D{1.0, 0.0}, ones, int(m));
    DAXOS_Div_64fc(rd, ones, id, int(m));
    // Filter Q: the reciprocal chirp at 0..dstLen-1 and mirrored at g-k.
    for (int64_t k = 0; k < dstLen; ++k) q[k] = narrow<C>(id[k]);
    for (int64_t k = 1; k < len; ++k) q[g - k] = narrow<C>(id[k]);
    if constexpr (single)
        for (int64_t k = 0; k < m; ++k) r[k] = narrow<C>(rd[k]);
    for (int64_t j = 0; j < len; ++j) p[j] = r[j];
    std::memset(static_cast<void*>(p + len), 0, sizeof(C) * std::size_t(g - len));
    std::memset(static_cast<void*>(q + dstLen), 0, sizeof(C) * std::size_t(g - f));

    // Weights a_j = A^-j: a_{j+1} = A^-1 a_j, with q = |A|^2 fused.
    const D a{A.re, A.im};
    const double qa = std::fma(a.re, a.re, a.im * a.im);
    const D ainv{a.re / qa, -a.im / qa};
    const arith::CMulF<C> cmul{};
    D aj{1.0, 0.0};
    for (int64_t j = 0; j < len; ++j) {
        const C at = narrow<C>(aj);
        C xa;
        if constexpr (std::is_same_v<S, T>) xa = C{src[j] * at.re, src[j] * at.im};
        else xa = cmul(src[j], at);
        p[j] = cmul(xa, p[j]);
        aj = cmul_d(ainv, aj);
    }

    // Convolution, then the output chirp and 1/g.
    L::run(fwd.get(), p, p);
    L::run(fwd.get(), q, q);
    frame::for_each_binary(p, q, p, g, cmul);
    L::run(inv.get(), p, p);
    frame::for_each_binary(r, p, dst, dstLen, cmul);
    fftp::divide(&dst[0].re, 2 * int64_t(dstLen), static_cast<T>(g));
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::czt_detail

extern "C" {

DaxoStatus DAXOS_CZT_32f(const float* src, int len, Daxo32fc* dst, int dstLen, Daxo32fc W, Daxo32fc A) { return daxo::sig::czt_detail::czt<float>(src, len, dst, dstLen, W, A); }
DaxoStatus DAXOS_CZT_64f(const double* src, int len, Daxo64fc* dst, int dstLen, Daxo64fc W, Daxo64fc A) { return daxo::sig::czt_detail::czt<double>(src, len, dst, dstLen, W, A); }
DaxoStatus DAXOS_CZT_32fc(const Daxo32fc* src, int len, Daxo32fc* dst, int dstLen, Daxo32fc W, Daxo32fc A) { return daxo::sig::czt_detail::czt<float>(src, len, dst, dstLen, W, A); }
DaxoStatus DAXOS_CZT_64fc(const Daxo64fc* src, int len, Daxo64fc* dst, int dstLen, Daxo64fc W, Daxo64fc A) { return daxo::sig::czt_detail::czt<double>(src, len, dst, dstLen, W, A); }

}  // extern "C"
