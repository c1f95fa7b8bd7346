// Bartlett window: w(k) = k * 2 / (N - 1) up to the middle, in the weight's
// precision; block and scalar parts give the same weights.
#include "daxo_signal.h"
#include "signal/window/frame.h"

namespace daxo::sig::window::bartlett_detail {

// Weights rise from 0 at k = 0 by b_ per index, and divide asks only for front indices below the
// middle: N = 9 in float gives one block 0, 0.25, 0.5, 0.75, with the centre copied.
template <class T>
class Bartlett {
public:
    using W = typename Elem<T>::W;
    using I = std::conditional_t<std::is_same_v<W, float>, int32_t, int64_t>;
    // The minimum length of 3 keeps N - 1 at least 2, so b_ is at most 1 and is never a division
    // by zero.
    explicit Bartlett(ptrdiff_t n) noexcept : b_(W(2) / W(n - 1)) {
        I lanes[Elem<T>::L];
        for (int j = 0; j < Elem<T>::L; ++j) lanes[j] = I(j);
        iota_ = simd::load(lanes);
    }
    Vec<W> block(ptrdiff_t k0) const noexcept {
        // Lane offsets are added as integers of the weight's width, then converted once, so each
        // lane holds its exact index just as scalar(k) does.
        const Vec<I> k = simd::add(simd::dup<I>(I(k0)), iota_);
        return simd::mul(simd::cvt_fp(k), simd::dup<W>(b_));
    }
    W scalar(ptrdiff_t k) const noexcept { return W(k) * b_; }

private:
    W b_;
    Vec<I> iota_;
};

template <class T>
DaxoStatus run_bartlett(const T* src, T* dst, int len) noexcept {
    // A length below 3 returns the size error before any weight is formed.
    if (DaxoStatus st = check(src, dst, len, 3)) return st;
    Bartlett<T> w(len);
    divide(src, dst, len, w);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::window::bartlett_detail

using daxo::sig::window::bartlett_detail::run_bartlett;

extern "C" {
// Every element type runs the same template, and dst may be src.
DaxoStatus DAXOS_WinBartlett_16s(const int16_t* src, int16_t* dst, int len) { return run_bartlett(src, dst, len); }
DaxoStatus DAXOS_WinBartlett_16sc(const Daxo16sc* src, Daxo16sc* dst, int len) { return run_bartlett(src, dst, len); }
DaxoStatus DAXOS_WinBartlett_32f(const float* src, float* dst, int len) { return run_bartlett(src, dst, len); }
DaxoStatus DAXOS_WinBartlett_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return run_bartlett(src, dst, len); }
DaxoStatus DAXOS_WinBartlett_64f(const double* src, double* dst, int len) { return run_bartlett(src, dst, len); }
DaxoStatus DAXOS_WinBartlett_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return run_bartlett(src, dst, len); }
}
