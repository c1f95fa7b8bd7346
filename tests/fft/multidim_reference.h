// Long-double references of the multidimensional tests: shapes and their
// row-major coordinates, the full complex DFT of a dense array and the
// one-dimensional definitions of the real-to-real kinds.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "dft_reference.h"

namespace multidim_test {

using fft_test::ldc;

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

struct Shape {
    std::vector<int64_t> n;
    int64_t total() const
    {
        int64_t t = 1;
        for (int64_t v : n) t *= v;
        return t;
    }
};

// Index j (row-major over n) split into its coordinates.
inline std::vector<int64_t> coords(const Shape& s, int64_t j)
{
    std::vector<int64_t> c(s.n.size());
    for (size_t d = s.n.size(); d-- > 0;) {
        c[d] = j % s.n[d];
        j /= s.n[d];
    }
    return c;
}

inline int64_t offset(const std::vector<int64_t>& c, const std::vector<int64_t>& stride)
{
    int64_t o = 0;
    for (size_t d = 0; d < c.size(); ++d) o += c[d] * stride[d];
    return o;
}

// Full complex multidimensional DFT of a dense row-major array.
inline std::vector<ldc> dft_nd(const Shape& s, const std::vector<ldc>& x, int sign)
{
    const int64_t N = s.total();
    std::vector<ldc> X(static_cast<size_t>(N));
    for (int64_t k = 0; k < N; ++k) {
        const auto kc = coords(s, k);
        ldc acc = 0;
        for (int64_t j = 0; j < N; ++j) {
            const auto jc = coords(s, j);
            long double ph = 0;
            for (size_t d = 0; d < s.n.size(); ++d) ph += (long double)((jc[d] * kc[d]) % s.n[d]) / s.n[d];
            ph -= floorl(ph);
            const long double a = 2 * kPi * ph;
            acc += x[size_t(j)] * ldc(cosl(a), sign * sinl(a));
        }
        X[size_t(k)] = acc;
    }
    return X;
}

// Dense row-major strides of a shape (the last dimension's extent given).
inline std::vector<int64_t> dense(const Shape& s, int64_t last)
{
    std::vector<int64_t> st(s.n.size());
    int64_t m = 1;
    for (size_t d = s.n.size(); d-- > 0;) {
        st[d] = m;
        m *= d + 1 == s.n.size() ? last : s.n[d];
    }
    return st;
}

// The one-dimensional definition of an r2r kind (0 to 10) in long double:
// 0 real-to-half-complex (forward), 1 half-complex-to-real (backward,
// unnormalised), 2 Hartley, 3 to 10 the cosine and sine kinds.
inline std::vector<long double> r2r_1d(int kind, const std::vector<long double>& x)
{
    const int64_t n = int64_t(x.size());
    std::vector<long double> y(size_t(n), 0);
    auto cs = [](bool sine, long double num, long double den) {
        const long double a = kPi * num / den;
        return sine ? sinl(a) : cosl(a);
    };
    // The angle 2π·jk/n reduced exactly: num / den with num = 2·(jk mod n).
    auto unit = [n](int64_t j, int64_t k) { return (long double)(2 * ((j * k) % n)); };
    for (int64_t k = 0; k < n; ++k) {
        long double acc = 0;
        for (int64_t j = 0; j < n; ++j) {
            const long double v = x[size_t(j)];
            switch (kind) {
            case 0:
                acc += 2 * k <= n ? v * cs(false, unit(j, k), n) : -v * cs(true, unit(j, n - k), n);
                break;
            case 1:
                // x[j] = Σ_k X[k]·e^(2πi·jk/n), X[k] = (h[k], h[n-k]) for 0 < k < n/2:
                // here j is the index of h and k the output index.
                if (j == 0 || 2 * j == n) acc += v * cs(false, unit(j, k), n);
                else if (2 * j < n) acc += 2 * v * cs(false, unit(j, k), n);
                else acc -= 2 * v * cs(true, unit(n - j, k), n);
                break;
            case 2: acc += v * (cs(false, unit(j, k), n) + cs(true, unit(j, k), n)); break;
            case 3: acc += (j == 0 || j == n - 1 ? 1 : 2) * v * cs(false, j * k, n - 1); break;
            case 4: acc += (j == 0 ? 1 : 2) * v * cs(false, j * (k + 0.5L), n); break;
            case 5: acc += 2 * v * cs(false, (j + 0.5L) * k, n); break;
            case 6: acc += 2 * v * cs(false, (j + 0.5L) * (k + 0.5L), n); break;
            case 7: acc += 2 * v * cs(true, (j + 1) * (k + 1), n + 1); break;
            case 8: acc += (j == n - 1 ? 1 : 2) * v * cs(true, (j + 1) * (k + 0.5L), n); break;
            case 9: acc += 2 * v * cs(true, (j + 0.5L) * (k + 1), n); break;
            default: acc += 2 * v * cs(true, (j + 0.5L) * (k + 0.5L), n); break;
            }
        }
        y[size_t(k)] = acc;
    }
    return y;
}

}  // namespace multidim_test
