// Independent references for the FFT tests: a direct DFT in long double and
// small helpers for random data and error norms.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

namespace fft_test {

using ldc = std::complex<long double>;

// True on builds that run under emulation in CI (the cross build): the
// sweeps there take a spread of lengths instead of all of them.
#if defined(__aarch64__)
inline constexpr bool kEmulated = true;
#else
inline constexpr bool kEmulated = false;
#endif

// e^(sign·2πi·t/n) for t = 0 … n-1, each from its own exact angle.
inline std::vector<ldc> roots(int64_t n, int sign)
{
    std::vector<ldc> w(static_cast<size_t>(n));
    const long double two_pi = 6.283185307179586476925286766559005768L;
    for (int64_t t = 0; t < n; ++t) {
        const long double a = two_pi * static_cast<long double>(t) / static_cast<long double>(n);
        w[static_cast<size_t>(t)] = ldc(cosl(a), sign * sinl(a));
    }
    return w;
}

// X[k] = Σ_t x[t]·e^(sign·2πi·t·k/n) for one output k.
template <class C>
ldc dft_bin(const C* x, int64_t stride, int64_t n, int64_t k, const std::vector<ldc>& w)
{
    ldc acc = 0;
    int64_t e = 0;
    for (int64_t t = 0; t < n; ++t) {
        acc += ldc(x[t * stride].re, x[t * stride].im) * w[static_cast<size_t>(e)];
        e += k;
        if (e >= n) e -= n;
    }
    return acc;
}

template <class C>
std::vector<C> random_signal(int64_t count, uint32_t seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<C> v(static_cast<size_t>(count));
    for (auto& c : v) {
        c.re = static_cast<decltype(c.re)>(u(gen));
        c.im = static_cast<decltype(c.im)>(u(gen));
    }
    return v;
}

template <class C>
long double norm2(const C* x, int64_t stride, int64_t n)
{
    long double s = 0;
    for (int64_t t = 0; t < n; ++t) {
        const long double re = x[t * stride].re, im = x[t * stride].im;
        s += re * re + im * im;
    }
    return sqrtl(s);
}

// Exactly representable values (multiples of 1/1024 in [-2000/1024, 2000/1024])
// with zeros of both signs mixed in, for bit-for-bit comparisons.
template <class C>
std::vector<C> exact_values(size_t count, uint32_t seed)
{
    using R = decltype(C::re);
    std::mt19937 gen(seed);
    std::vector<C> v(count);
    for (auto& c : v) {
        const uint32_t r = gen();
        auto val = [](uint32_t bits) -> R {
            switch (bits % 16) {
            case 0: return R(0);
            case 1: return -R(0);
            default: return R(int(bits % 4001) - 2000) / R(1024);
            }
        };
        c.re = val(r & 0xffff);
        c.im = val(r >> 16);
    }
    return v;
}

// FNV-1a over bytes, continuing from h: the golden hashes of results.
inline uint64_t fnv1a(const void* data, size_t bytes, uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// 37-smooth: no prime factor above 37.
inline bool smooth37(int64_t n)
{
    for (int64_t p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37})
        while (n % p == 0) n /= p;
    return n == 1;
}

}  // namespace fft_test
