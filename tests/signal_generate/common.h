// common.h - guarded buffers, element comparison and random sources shared by
// the generator and window tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "daxo_signal.h"

namespace gentest {

// A vector of n elements with guard bytes on both sides.
template <class T>
class Guarded {
public:
    // Helpers shared by the generator tests. Guarded puts the payload between two 64-byte guard
    // zones inside one byte vector that starts out filled, so a test can tell a write past the
    // payload (guards_intact) apart from any write at all (untouched). The same overloads compare
    // elements bit for bit but let any two NaNs match; show prints values with enough digits to
    // tell doubles apart, and first_difference uses same to find the first mismatch. randomize
    // draws from one static generator, so the values depend on the order of all draws in the run.
    static constexpr size_t kGuard = 64;
    // Guards and payload all start as fill, so untouched can later detect a write anywhere in the
    // buffer.
    explicit Guarded(size_t n, unsigned char fill = 0xA5) : n_(n), bytes_(n * sizeof(T) + 2 * kGuard, fill) {}
    T* data() { return reinterpret_cast<T*>(bytes_.data() + kGuard); }
    const T* data() const { return reinterpret_cast<const T*>(bytes_.data() + kGuard); }
    T& operator[](size_t i) { return data()[i]; }
    size_t size() const { return n_; }
    bool guards_intact(unsigned char fill = 0xA5) const {
        for (size_t i = 0; i < kGuard; ++i)
            if (bytes_[i] != fill || bytes_[bytes_.size() - 1 - i] != fill) return false;
        return true;
    }
    // Every byte (guards and payload) still the fill: nothing was written.
    bool untouched(unsigned char fill = 0xA5) const {
        for (unsigned char b : bytes_)
            if (b != fill) return false;
        return true;
    }
    std::vector<T> vec() const { return std::vector<T>(data(), data() + n_); }

private:
    size_t n_;
    std::vector<unsigned char> bytes_;
};

// Same bits, or both NaN.
inline bool same(double a, double b) {
    // Any two NaNs match whatever their payload; otherwise the raw bits must agree, so +0.0 and
    // -0.0 differ.
    if (std::isnan(a) && std::isnan(b)) return true;
    uint64_t x, y;
    std::memcpy(&x, &a, 8);
    std::memcpy(&y, &b, 8);
    return x == y;
}
inline bool same(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    uint32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    return x == y;
}
// Limited to integral types, so floating values and the complex structs go to their own overloads.
template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
inline bool same(I a, I b) { return a == b; }
inline bool same(Daxo16sc a, Daxo16sc b) { return a.re == b.re && a.im == b.im; }
inline bool same(Daxo32fc a, Daxo32fc b) { return same(a.re, b.re) && same(a.im, b.im); }
inline bool same(Daxo64fc a, Daxo64fc b) { return same(a.re, b.re) && same(a.im, b.im); }

// %.17g prints enough significant digits to round-trip any double; float and integer values reach
// this overload by conversion.
inline std::string show(double v) { char b[64]; std::snprintf(b, sizeof b, "%.17g", v); return b; }
inline std::string show(Daxo16sc v) { return "{" + std::to_string(v.re) + "," + std::to_string(v.im) + "}"; }
inline std::string show(Daxo32fc v) { return "{" + show(v.re) + "," + show(v.im) + "}"; }
inline std::string show(Daxo64fc v) { return "{" + show(v.re) + "," + show(v.im) + "}"; }

// The first index where a and b differ, or -1.
template <class T>
long first_difference(const T* a, const T* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!same(a[i], b[i])) return long(i);
    return -1;
}

// Random elements of each type.
inline std::mt19937_64& rng() {
    // Fixed seed and one generator for the whole run, so values repeat from run to run only while
    // tests draw in the same order.
    static std::mt19937_64 g(20261214);
    return g;
}
inline void randomize(int16_t& x) { x = int16_t(std::uniform_int_distribution<int>(-32768, 32767)(rng())); }
inline void randomize(float& x) { x = float(std::uniform_real_distribution<double>(-1000, 1000)(rng())); }
inline void randomize(double& x) { x = std::uniform_real_distribution<double>(-1000, 1000)(rng()); }
inline void randomize(Daxo16sc& x) { randomize(x.re); randomize(x.im); }
inline void randomize(Daxo32fc& x) { randomize(x.re); randomize(x.im); }
inline void randomize(Daxo64fc& x) { randomize(x.re); randomize(x.im); }

// Lengths 1 .. 70, then long ones around block boundaries.
inline std::vector<int> lengths() {
    // 70 short lengths plus 9 long ones, 79 in all.
    std::vector<int> v;
    for (int n = 1; n <= 70; ++n) v.push_back(n);
    for (int n : {127, 128, 129, 1000, 1023, 1024, 1025, 4097, 20001}) v.push_back(n);
    return v;
}

}  // namespace gentest
