// fft_plan.h - the FFT libraries as the signal library uses them: one
// traits class per precision over the zam_fftf_ (float) and zam_fft_ (double)
// plan, execute and destroy calls, and an owning plan handle.
//
// Plans are made with flags 0; the complex element types of the signal
// library (Daxo32fc, Daxo64fc) have the layout of zam_fftf_complex and
// zam_fft_complex, so arrays pass through unchanged. The new-array execute
// calls take non-const arrays although none of the forms used here writes
// its input (complex-to-real included: its first pass writes the output
// array), so const sources are handed over as they are.
//
//   fftp::Plan<float> p(fftp::Lib<float>::c2c(n, ZAM_FFT_FORWARD));
//   if (!p) return DAXO_STS_MEM_ALLOC_ERR;
//   fftp::Lib<float>::run(p.get(), src, dst);
//
// Records built with record.h take the plan over with Builder::adopt, which
// keeps the plan's own destroy call beside it.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "daxo_core.h"
#include "signal/arith/ops.h"
#include "zam_fft.h"

namespace daxo::sig::fftp {

template <class T> struct Lib;

template <> struct Lib<float> {
    using real = float;
    using cplx = Daxo32fc;
    using plan_t = zam_fftf_plan;

    static zam_fftf_complex* z(const cplx* p) noexcept {
        return reinterpret_cast<zam_fftf_complex*>(const_cast<cplx*>(p));
    }
    static float* r(const float* p) noexcept { return const_cast<float*>(p); }

    // Complex transform of length n, sign -1 forward, +1 inverse; optional
    // arrays are only recorded.
    static plan_t c2c(int n, int sign, cplx* in = nullptr, cplx* out = nullptr) noexcept {
        return zam_fftf_plan_dft_1d(n, z(in), z(out), sign, 0);
    }
    static plan_t r2c(int n, float* in = nullptr, cplx* out = nullptr) noexcept {
        return zam_fftf_plan_dft_r2c_1d(n, in, z(out), 0);
    }
    static plan_t c2r(int n, cplx* in = nullptr, float* out = nullptr) noexcept {
        return zam_fftf_plan_dft_c2r_1d(n, z(in), out, 0);
    }
    // Forward split-array transform of length n; `part` is the address given
    // as both input arrays (only recorded), which selects a split solver.
    static plan_t split(int n, float* part) noexcept {
        const zam_fftf_dim d{n, 1, 1};
        return zam_fftf_plan_guru_split_dft(1, &d, 0, nullptr, part, part, nullptr, nullptr, 0);
    }
    static void run(plan_t p, const cplx* in, cplx* out) noexcept { zam_fftf_execute_dft(p, z(in), z(out)); }
    static void run_r2c(plan_t p, const float* in, cplx* out) noexcept { zam_fftf_execute_dft_r2c(p, r(in), z(out)); }
    static void run_c2r(plan_t p, const cplx* in, float* out) noexcept { zam_fftf_execute_dft_c2r(p, z(in), out); }
    static void run_split(plan_t p, const float* ri, const float* ii, float* ro, float* io) noexcept {
        zam_fftf_execute_split_dft(p, r(ri), r(ii), ro, io);
    }
    static void destroy(plan_t p) noexcept { zam_fftf_destroy_plan(p); }
};

template <> struct Lib<double> {
    using real = double;
    using cplx = Daxo64fc;
    using plan_t = zam_fft_plan;

    static zam_fft_complex* z(const cplx* p) noexcept {
        return reinterpret_cast<zam_fft_complex*>(const_cast<cplx*>(p));
    }
    static double* r(const double* p) noexcept { return const_cast<double*>(p); }

    static plan_t c2c(int n, int sign, cplx* in = nullptr, cplx* out = nullptr) noexcept {
        return zam_fft_plan_dft_1d(n, z(in), z(out), sign, 0);
    }
    static plan_t r2c(int n, double* in = nullptr, cplx* out = nullptr) noexcept {
        return zam_fft_plan_dft_r2c_1d(n, in, z(out), 0);
    }
    static plan_t c2r(int n, cplx* in = nullptr, double* out = nullptr) noexcept {
        return zam_fft_plan_dft_c2r_1d(n, z(in), out, 0);
    }
    static plan_t split(int n, double* part) noexcept {
        const zam_fft_dim d{n, 1, 1};
        return zam_fft_plan_guru_split_dft(1, &d, 0, nullptr, part, part, nullptr, nullptr, 0);
    }
    static void run(plan_t p, const cplx* in, cplx* out) noexcept { zam_fft_execute_dft(p, z(in), z(out)); }
    static void run_r2c(plan_t p, const double* in, cplx* out) noexcept { zam_fft_execute_dft_r2c(p, r(in), z(out)); }
    static void run_c2r(plan_t p, const cplx* in, double* out) noexcept { zam_fft_execute_dft_c2r(p, z(in), out); }
    static void run_split(plan_t p, const double* ri, const double* ii, double* ro, double* io) noexcept {
        zam_fft_execute_split_dft(p, r(ri), r(ii), ro, io);
    }
    static void destroy(plan_t p) noexcept { zam_fft_destroy_plan(p); }
};

// The plan type of a precision, and its destroy call on an untyped handle
// (what a record keeps beside each plan it owns).
template <class T> using plan_t = typename Lib<T>::plan_t;
template <class T> void destroy_erased(void* p) noexcept { Lib<T>::destroy(static_cast<plan_t<T>>(p)); }

// Owning handle: destroys its plan unless the plan was released to a record.
template <class T> class Plan {
public:
    Plan() noexcept = default;
    explicit Plan(plan_t<T> p) noexcept : p_(p) {}
    Plan(Plan&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Plan& operator=(Plan&& o) noexcept {
        if (this != &o) {
            Lib<T>::destroy(p_);
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;
    ~Plan() { Lib<T>::destroy(p_); }

    plan_t<T> get() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    plan_t<T> release() noexcept { return std::exchange(p_, nullptr); }

private:
    plan_t<T> p_ = nullptr;
};

// Divides count values by d the way DAXOS_DivC_32f/64f do: a multiplication
// by the reciprocal 1/d formed once in the element type.
template <class T> inline void divide(T* data, int64_t count, T d) noexcept {
    frame::for_each_unary(data, data, static_cast<std::ptrdiff_t>(count), arith::VecConst<T, arith::MulF>{T(1) / d});
}

}  // namespace daxo::sig::fftp
