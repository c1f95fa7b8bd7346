// Element-wise complex products through the stage kernels' complex vectors.
#include "fft/elementwise.h"

#include "fft/kernels/cvec.h"

namespace elementwise_detail {

// Chooses what step does to the product after multiplying: nothing, negate the imaginary parts, or
// exchange real and imaginary parts.
enum class Post { none, conj, swap };

// Exchange of the two parts of every complex lane.
template <class V>
V swap_parts(V a)
{
#if DAXO_FFT_DOUBLE
    return {sv::ext<1>(a.v, a.v)};
#else
    return {sv::rev64(a.v)};
#endif
}

// Negation of every imaginary part (a product by ±1 is exact).
template <class V>
V conj_parts(V a)
{
#if DAXO_FFT_DOUBLE
    alignas(16) static const double sign[2] = {1.0, -1.0};
#else
    // Signs alternate per lane, so each complex value in the vector gets its imaginary part
    // negated.
    alignas(16) static const float sign[4] = {1.0f, -1.0f, 1.0f, -1.0f};
#endif
    return {sv::mul(a.v, sv::load(sign))};
}

// Handles one vector's worth of complex values; SwapFirst exchanges the parts of a before the
// product, and P is applied after it.
template <bool SwapFirst, Post P, class V>
inline void step(fft_complex* dst, const fft_complex* a, const fft_complex* b)
{
    V x = V::load(a);
    if (SwapFirst) x = swap_parts(x);
    // The product goes through V::twiddle, the stage kernels' own product, so vector body and
    // scalar tail round alike.
    V y = V::twiddle(x, V::load(b));
    if (P == Post::conj) y = conj_parts(y);
    if (P == Post::swap) y = swap_parts(y);
    V::store(dst, y);
}

template <bool SwapFirst, Post P>
void row(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n)
{
    uint64_t i = 0;
    // Steps by two complex values. When a Wide vector holds only one, a second call covers i + 1.
    for (; i + 2 <= n; i += 2) {
        step<SwapFirst, P, cvec::Wide>(dst + i, a + i, b + i);
        if (cvec::Wide::lanes == 1) step<SwapFirst, P, cvec::Wide>(dst + i + 1, a + i + 1, b + i + 1);
    }
    // Odd n leaves one element for the Narrow vector: n = 5 runs pairs at 0 and 2, then the tail
    // at 4.
    if (i < n) step<SwapFirst, P, cvec::Narrow>(dst + i, a + i, b + i);
}

}  // namespace elementwise_detail

void row_mul(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n)
{
    elementwise_detail::row<false, elementwise_detail::Post::none>(dst, a, b, n);
}

void row_mul_conj(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n)
{
    elementwise_detail::row<false, elementwise_detail::Post::conj>(dst, a, b, n);
}

void row_mul_swap(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n)
{
    elementwise_detail::row<false, elementwise_detail::Post::swap>(dst, a, b, n);
}

void row_swap_mul(fft_complex* dst, const fft_complex* a, const fft_complex* b, uint64_t n)
{
    elementwise_detail::row<true, elementwise_detail::Post::none>(dst, a, b, n);
}
