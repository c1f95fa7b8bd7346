// Accumulating products: srcDst += src1 * src2 (or src * val).
#include "signal/arith/ops.h"

using namespace daxo::sig;
using namespace daxo::sig::arith;
namespace simd = daxo::simd;

namespace {

// One fused multiply-add: a * b + acc with a single rounding (FMLA).
template <class T> struct FmaAcc {
    static constexpr int block = 2 * simd::Vec<T>::lanes;
    T operator()(T a, T b, T acc) const noexcept { return std::fma(a, b, acc); }
    void block_op(const T* a, const T* b, T* d) const noexcept {
        constexpr int L = simd::Vec<T>::lanes;
        const auto r0 = simd::fmla(simd::load(d), simd::load(a), simd::load(b));
        const auto r1 = simd::fmla(simd::load(d + L), simd::load(a + L), simd::load(b + L));
        simd::store(d, r0);
        simd::store(d + L, r1);
    }
};
template <class T> struct FmaAccC {
    T val;
    T operator()(T a, T acc) const noexcept { return std::fma(a, val, acc); }
};

// Complex accumulation. Each part fuses one product and rounds the other
// first; the accumulator is added last with its own rounding, in every
// element position (the vector block computes the same operations on
// de-interleaved registers):
//   32fc: re = d.re + fma(-a.im, b.im, r(a.re*b.re)), im = d.im + fma(a.im, b.re, r(a.re*b.im))
//   64fc: re = d.re + fma(a.re, b.re, -r(a.im*b.im)), im = d.im + fma(a.im, b.re, r(a.re*b.im))
template <class C> struct CFmaAcc {
    using P = part_t<C>;
    static constexpr bool f32 = std::is_same_v<P, float>;
    static constexpr int block = simd::Vec<P>::lanes;
    C operator()(const C& a, const C& b, const C& d) const noexcept {
        if constexpr (f32) return {d.re + std::fma(-a.im, b.im, a.re * b.re), d.im + std::fma(a.im, b.re, a.re * b.im)};
        else return {d.re + std::fma(a.re, b.re, -(a.im * b.im)), d.im + std::fma(a.im, b.re, a.re * b.im)};
    }
    void block_op(const C* a, const C* b, C* d) const noexcept {
        const auto x = simd::load2(&a[0].re);
        const auto y = simd::load2(&b[0].re);
        auto acc = simd::load2(&d[0].re);
        const auto re = f32 ? simd::fmls(simd::mul(x.v[0], y.v[0]), x.v[1], y.v[1])
                            : simd::fmla(simd::neg(simd::mul(x.v[1], y.v[1])), x.v[0], y.v[0]);
        const auto im = simd::fmla(simd::mul(x.v[0], y.v[1]), x.v[1], y.v[0]);
        acc.v[0] = simd::add(acc.v[0], re);
        acc.v[1] = simd::add(acc.v[1], im);
        simd::store2(&d[0].re, acc);
    }
};

template <class T>
DaxoStatus add_product_c(const T* src, T val, T* srcDst, int len) noexcept {
    if (DaxoStatus st = frame::check_vectors(len, src, srcDst)) return st;
    frame::for_each_binary(src, srcDst, srcDst, len, FmaAccC<T>{val});
    return DAXO_STS_NO_ERR;
}

} // namespace

extern "C" {

DaxoStatus DAXOS_AddProduct_32f(const float* src1, const float* src2, float* srcDst, int len) { return frame::accumulate(src1, src2, srcDst, len, FmaAcc<float>{}); }
DaxoStatus DAXOS_AddProduct_64f(const double* src1, const double* src2, double* srcDst, int len) { return frame::accumulate(src1, src2, srcDst, len, FmaAcc<double>{}); }
DaxoStatus DAXOS_AddProduct_32fc(const Daxo32fc* src1, const Daxo32fc* src2, Daxo32fc* srcDst, int len) { return frame::accumulate(src1, src2, srcDst, len, CFmaAcc<Daxo32fc>{}); }
DaxoStatus DAXOS_AddProduct_64fc(const Daxo64fc* src1, const Daxo64fc* src2, Daxo64fc* srcDst, int len) { return frame::accumulate(src1, src2, srcDst, len, CFmaAcc<Daxo64fc>{}); }
DaxoStatus DAXOS_AddProductC_32f(const float* src, float val, float* srcDst, int len) { return add_product_c(src, val, srcDst, len); }
DaxoStatus DAXOS_AddProductC_64f(const double* src, double val, double* srcDst, int len) { return add_product_c(src, val, srcDst, len); }

// Scaled: v = srcDst + src1 * src2 exactly. 16s: exact (a 32-bit v, scaled
// exactly like Mul_16s_S); 16s32s: exact; 32s: v rounded to double first.
DaxoStatus DAXOS_AddProduct_16s_S(const int16_t* src1, const int16_t* src2, int16_t* srcDst, int len, double scale) { return scaled_accumulate(src1, src2, srcDst, len, scale, MulV{}); }
DaxoStatus DAXOS_AddProduct_16s32s_S(const int16_t* src1, const int16_t* src2, int32_t* srcDst, int len, double scale) { return scaled_accumulate(src1, src2, srcDst, len, scale, MulV{}); }
DaxoStatus DAXOS_AddProduct_32s_S(const int32_t* src1, const int32_t* src2, int32_t* srcDst, int len, double scale) { return scaled_accumulate<DoubleRule>(src1, src2, srcDst, len, scale, MulV{}); }

} // extern "C"
