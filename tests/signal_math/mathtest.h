// mathtest.h - small helpers shared by the element-wise math tests.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "daxo_signal.h"

namespace mathtest {

// Lengths 1 ... 70 and a long one.
inline std::vector<int> lengths() {
    std::vector<int> v;
    // Every length from 1 to 70, then 1003, so each test sees short calls of every size and one
    // long call.
    for (int n = 1; n <= 70; ++n) v.push_back(n);
    v.push_back(1003);
    return v;
}

// Bitwise equality, any NaN equal to any NaN.
template <class T> bool same(T a, T b) {
    // Floats are compared by their bytes, so +0 and -0 differ and NaNs count as equal only through
    // the line above. Records with re and im are compared part by part, and anything else with ==.
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) && std::isnan(b)) return true;
        return std::memcmp(&a, &b, sizeof a) == 0;
    } else if constexpr (requires { a.re; }) {
        return same(a.re, b.re) && same(a.im, b.im);
    } else {
        return a == b;
    }
}

// A destination with guard elements after len, filled with a marker byte.
template <class T> struct Guarded {
    std::vector<T> buf;
    int len;
    // buf holds len elements plus eight guard elements, and every byte is set to 0x5A at
    // construction.
    explicit Guarded(int n) : buf(size_t(n) + 8), len(n) { std::memset(buf.data(), 0x5A, buf.size() * sizeof(T)); }
    T* data() { return buf.data(); }
    T& operator[](int i) { return buf[size_t(i)]; }
    // True while the eight elements past len still hold the marker, meaning the call wrote nothing
    // beyond its length.
    bool guards_intact() const {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(buf.data() + len);
        for (size_t i = 0; i < 8 * sizeof(T); ++i)
            if (p[i] != 0x5A) return false;
        return true;
    }
    // True while no byte of the whole buffer has changed, for calls that must fail without
    // writing.
    bool untouched() const {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(buf.data());
        for (size_t i = 0; i < buf.size() * sizeof(T); ++i)
            if (p[i] != 0x5A) return false;
        return true;
    }
};

inline std::mt19937_64& rng() {
    // One engine with a fixed seed serves every draw in the process. The values a test gets
    // therefore depend on the draws made before it, and they repeat from run to run.
    static std::mt19937_64 g(20261214);
    return g;
}

template <class T> T uniform(double lo, double hi) {
    // Draws from [lo, hi) in double and converts the result to T. uniform_int below includes both
    // ends.
    return static_cast<T>(std::uniform_real_distribution<double>(lo, hi)(rng()));
}
template <class T> T uniform_int(int64_t lo, int64_t hi) {
    return static_cast<T>(std::uniform_int_distribution<int64_t>(lo, hi)(rng()));
}

}  // namespace mathtest
