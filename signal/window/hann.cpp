// Hann window: w(k) = 0.5 - 0.5 * cos(2 pi k / (N - 1)), cosines from the
// frame's generator.
#include "daxo_signal.h"
#include "signal/window/frame.h"

namespace daxo::sig::window::hann_detail {

struct Hann {
    template <bool Block, class V>
    V eval(V c) const noexcept {
        return fmsub(splat<V>(0.5), c, splat<V>(0.5));
    }
    // 16-bit scalar part: the cosine rounded to float, the weight in double.
    float narrow_scalar(double c) const noexcept { return float(eval<false>(double(float(c)))); }
};

template <class T>
DaxoStatus run_hann(const T* src, T* dst, int len) noexcept {
    return run_cosine(src, dst, len, 3, ByPrec<prec_of<T>, Hann>{});
}

}  // namespace daxo::sig::window::hann_detail

using daxo::sig::window::hann_detail::run_hann;

extern "C" {
DaxoStatus DAXOS_WinHann_16s(const int16_t* src, int16_t* dst, int len) { return run_hann(src, dst, len); }
DaxoStatus DAXOS_WinHann_16sc(const Daxo16sc* src, Daxo16sc* dst, int len) { return run_hann(src, dst, len); }
DaxoStatus DAXOS_WinHann_32f(const float* src, float* dst, int len) { return run_hann(src, dst, len); }
DaxoStatus DAXOS_WinHann_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return run_hann(src, dst, len); }
DaxoStatus DAXOS_WinHann_64f(const double* src, double* dst, int len) { return run_hann(src, dst, len); }
DaxoStatus DAXOS_WinHann_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return run_hann(src, dst, len); }
}
