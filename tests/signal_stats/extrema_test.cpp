// Extrema, with and without indices, against plain scalar scans: every
// element by one rule (any NaN gives NaN, max(+0, -0) = +0), saturated signed
// magnitudes, first-occurrence indices.
#include "stats_model.h"

namespace {

using namespace sm;

// Any NaN gives a quiet NaN. For equal values the one without a sign bit wins, so max(−0, +0) = +0
// in either order. Integers just compare.
template <class T> T mmax(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<T>::quiet_NaN();
        if (a == b) return std::signbit(a) ? b : a;
    }
    return a > b ? a : b;
}
// This mirrors mmax: on equality the value with its sign bit set wins, so min(+0, −0) = −0 in
// either order.
template <class T> T mmin(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<T>::quiet_NaN();
        if (a == b) return std::signbit(a) ? a : b;
    }
    return a < b ? a : b;
}
// Negating a signed integer's minimum would overflow, so it saturates to the maximum: −32768 →
// 32767. fabs clears the sign, so −0 → +0.
template <class T> T mag(T v) {
    if constexpr (std::is_floating_point_v<T>) return std::fabs(v);
    else if constexpr (std::is_signed_v<T>) return v == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : T(v < 0 ? -v : v);
    else return v;
}

// Floats get the shared datasets plus a vector of mixed signed zeros. Integers get one random
// vector plus one of small values (−3..3 signed, 0..6 unsigned), so ties are common and
// first-occurrence rules get tested.
template <class T> std::vector<std::vector<T>> sets(idx n, uint64_t seed) {
    if constexpr (std::is_floating_point_v<T>) {
        auto d = datasets<T>(n, seed);
        std::vector<T> zeros(n);  // mixed signed zeros
        // A nonzero remainder gives −0, which holds for two of every three positions.
        for (idx i = 0; i < n; ++i) zeros[i] = (i * 7 + seed) % 3 ? -T(0) : T(0);
        d.push_back(zeros);
        return d;
    } else {
        std::vector<std::vector<T>> d{randv<T>(n, seed)};
        std::vector<T> small(n);
        // The generator is seeded from seed, so the tie data repeats from run to run.
        std::mt19937 g{unsigned(seed)};
        for (auto& v : small) v = T(int(g() % 7) - (std::is_signed_v<T> ? 3 : 0));  // many ties
        d.push_back(small);
        return d;
    }
}

// Four value reductions of one type are grouped so that check_values can drive all of them from
// one fold.
template <class T> struct Fns {
    DaxoStatus (*max)(const T*, int, T*), (*min)(const T*, int, T*), (*maxabs)(const T*, int, T*), (*minabs)(const T*, int, T*);
};

template <class T> void check_values(const Fns<T>& f, const char* name) {
    for (idx n : lengths()) {
        for (const auto& x : sets<T>(n, 900 + n)) {
            // Starting from element 0 needs no identity value. The loop revisits element 0, which
            // mmax and mmin leave unchanged.
            T m = x[0], l = x[0], ma = mag(x[0]), mi = mag(x[0]);
            for (idx i = 0; i < n; ++i) {
                m = mmax(m, x[i]);
                l = mmin(l, x[i]);
                // Magnitudes pass through the same rule, so maxabs of a vector holding a NaN is
                // NaN, and the maxabs or minabs of −0 and +0 is +0.
                ma = mmax(ma, mag(x[i]));
                mi = mmin(mi, mag(x[i]));
            }
            T r;
            ASSERT_EQ(f.max(x.data(), int(n), &r), 0); EXPECT_SAME(r, m) << name << " max n=" << n;
            ASSERT_EQ(f.min(x.data(), int(n), &r), 0); EXPECT_SAME(r, l) << name << " min n=" << n;
            ASSERT_EQ(f.maxabs(x.data(), int(n), &r), 0); EXPECT_SAME(r, ma) << name << " maxabs n=" << n;
            ASSERT_EQ(f.minabs(x.data(), int(n), &r), 0); EXPECT_SAME(r, mi) << name << " minabs n=" << n;
        }
    }
}

TEST(Extrema, ValueReductions) {
    check_values<int16_t>({DAXOS_Max_16s, DAXOS_Min_16s, DAXOS_MaxAbs_16s, DAXOS_MinAbs_16s}, "16s");
    check_values<int32_t>({DAXOS_Max_32s, DAXOS_Min_32s, DAXOS_MaxAbs_32s, DAXOS_MinAbs_32s}, "32s");
    check_values<float>({DAXOS_Max_32f, DAXOS_Min_32f, DAXOS_MaxAbs_32f, DAXOS_MinAbs_32f}, "32f");
    check_values<double>({DAXOS_Max_64f, DAXOS_Min_64f, DAXOS_MaxAbs_64f, DAXOS_MinAbs_64f}, "64f");
}

// Plain scan: strictly better replaces; any NaN gives NaN at the first NaN.
template <class T, class Better> std::pair<T, int> scan(const std::vector<T>& x, idx n, Better better, bool magnitude) {
    // For floats the first pass returns the earliest NaN and its index, whatever the comparison.
    // Otherwise only a strictly better element replaces, so ties keep the first index: {3, 7, 1,
    // 7} with > gives (7, 1).
    for (idx i = 0; i < n; ++i)
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(x[i])) return {x[i], int(i)};
    // In magnitude mode the returned value is the magnitude, not the signed element.
    T v = magnitude ? mag(x[0]) : x[0];
    int at = 0;
    for (idx i = 1; i < n; ++i) {
        const T e = magnitude ? mag(x[i]) : x[i];
        if (better(e, v)) { v = e; at = int(i); }
    }
    return {v, at};
}

// MinMax is checked against mmin/mmax folds and MinMaxIndx against two strict scans. Then outputs
// are aimed at the source's first bytes.
template <class T>
void check_minmax(DaxoStatus (*mm)(const T*, int, T*, T*),
                  DaxoStatus (*mmi)(const T*, int, T*, int*, T*, int*), const char* name) {
    for (idx n : lengths()) {
        for (const auto& x : sets<T>(n, 700 + n)) {
            // The value-only member follows the fold rule while the indexed one follows the strict
            // scan, and on signed zeros they can differ. For {+0, −0} the fold's min is −0, but
            // the scan with < keeps +0 at index 0.
            T lo = x[0], hi = x[0];
            for (idx i = 0; i < n; ++i) { lo = mmin(lo, x[i]); hi = mmax(hi, x[i]); }
            T a, b; int ia, ib;
            ASSERT_EQ(mm(x.data(), int(n), &a, &b), 0);
            EXPECT_SAME(a, lo) << name << " n=" << n;
            EXPECT_SAME(b, hi) << name << " n=" << n;
            ASSERT_EQ(mmi(x.data(), int(n), &a, &ia, &b, &ib), 0);
            const auto wl = scan(x, n, [](T e, T v) { return e < v; }, false);
            const auto wh = scan(x, n, [](T e, T v) { return e > v; }, false);
            EXPECT_SAME(a, wl.first) << name << " n=" << n;
            EXPECT_EQ(ia, wl.second) << name << " n=" << n;
            EXPECT_SAME(b, wh.first) << name << " n=" << n;
            EXPECT_EQ(ib, wh.second) << name << " n=" << n;
            // The minimum, then its index, written over the source's first bytes.
            auto y = x;
            T a2, b2; int ia2, ib2;
            // Writing the minimum into y[0] overwrites the first element. The results must still
            // match the call with separate outputs.
            ASSERT_EQ(mmi(y.data(), int(n), &y[0], &ia2, &b2, &ib2), 0);
            EXPECT_SAME(y[0], a) << name << " pMin on src[0], n=" << n;
            EXPECT_EQ(ia2, ia) << name << " pMin on src[0], n=" << n;
            EXPECT_SAME(b2, b) << name << " pMin on src[0], n=" << n;
            EXPECT_EQ(ib2, ib) << name << " pMin on src[0], n=" << n;
            // An int index can overlay the start only if the vector has at least sizeof(int)
            // bytes; a single uint8 element is skipped.
            if (std::size_t(n) * sizeof(T) >= sizeof(int)) {
                y = x;
                // The index output is the source's own first bytes, reinterpreted as int.
                int* at = reinterpret_cast<int*>(y.data());
                ASSERT_EQ(mmi(y.data(), int(n), &a2, at, &b2, &ib2), 0);
                EXPECT_EQ(*at, ia) << name << " pMinIndx on src[0], n=" << n;
                EXPECT_SAME(a2, a) << name << " pMinIndx on src[0], n=" << n;
                EXPECT_SAME(b2, b) << name << " pMinIndx on src[0], n=" << n;
                EXPECT_EQ(ib2, ib) << name << " pMinIndx on src[0], n=" << n;
            }
        }
    }
}

TEST(Extrema, MinMaxAndTheirIndices) {
    check_minmax<uint8_t>(DAXOS_MinMax_8u, DAXOS_MinMaxIndx_8u, "8u");
    check_minmax<uint16_t>(DAXOS_MinMax_16u, DAXOS_MinMaxIndx_16u, "16u");
    check_minmax<uint32_t>(DAXOS_MinMax_32u, DAXOS_MinMaxIndx_32u, "32u");
    check_minmax<int16_t>(DAXOS_MinMax_16s, DAXOS_MinMaxIndx_16s, "16s");
    check_minmax<int32_t>(DAXOS_MinMax_32s, DAXOS_MinMaxIndx_32s, "32s");
    check_minmax<float>(DAXOS_MinMax_32f, DAXOS_MinMaxIndx_32f, "32f");
    check_minmax<double>(DAXOS_MinMax_64f, DAXOS_MinMaxIndx_64f, "64f");
}

// Source, length, value output and index output of a single indexed search.
template <class T> using IndxFn = DaxoStatus (*)(const T*, int, T*, int*);
// Up to four searches run per dataset, each described by whether it compares magnitudes and
// whether it seeks the larger value. Each is checked against scan with the matching strict
// comparison.
template <class T> void check_indexed(IndxFn<T> mx, IndxFn<T> mn, IndxFn<T> mxa, IndxFn<T> mna, const char* name) {
    for (idx n : lengths()) {
        for (const auto& x : sets<T>(n, 1300 + n)) {
            struct C { IndxFn<T> f; bool magnitude; bool larger; };
            for (const C c : {C{mx, false, true}, C{mn, false, false}, C{mxa, true, true}, C{mna, true, false}}) {
                // A null function is skipped, which is how the float types omit the abs searches.
                if (!c.f) continue;
                T v; int i;
                ASSERT_EQ(c.f(x.data(), int(n), &v, &i), 0);
                const auto w = c.larger ? scan(x, n, [](T e, T r) { return e > r; }, c.magnitude)
                                        : scan(x, n, [](T e, T r) { return e < r; }, c.magnitude);
                EXPECT_SAME(v, w.first) << name << " n=" << n << " mag " << c.magnitude << " larger " << c.larger;
                EXPECT_EQ(i, w.second) << name << " n=" << n << " mag " << c.magnitude << " larger " << c.larger;
            }
        }
    }
}

TEST(Extrema, IndexedSearchesMatchAScan) {
    check_indexed<int16_t>(DAXOS_MaxIndx_16s, DAXOS_MinIndx_16s, DAXOS_MaxAbsIndx_16s, DAXOS_MinAbsIndx_16s, "16s");
    check_indexed<int32_t>(DAXOS_MaxIndx_32s, DAXOS_MinIndx_32s, DAXOS_MaxAbsIndx_32s, DAXOS_MinAbsIndx_32s, "32s");
    check_indexed<float>(DAXOS_MaxIndx_32f, DAXOS_MinIndx_32f, nullptr, nullptr, "32f");
    check_indexed<double>(DAXOS_MaxIndx_64f, DAXOS_MinIndx_64f, nullptr, nullptr, "64f");
}

// The out-of-place forms write into d and the in-place forms into e, a copy of y. Passing null for
// mx and mn checks only the in-place forms.
template <class T>
void check_every(DaxoStatus (*mx)(const T*, const T*, T*, int), DaxoStatus (*mxi)(const T*, T*, int),
                 DaxoStatus (*mn)(const T*, const T*, T*, int), DaxoStatus (*mni)(const T*, T*, int)) {
    for (idx n : lengths()) {
        const auto a = sets<T>(n, 1500 + n), b = sets<T>(n, 1600 + n);
        for (std::size_t s = 0; s < a.size(); ++s) {
            const auto& x = a[s];
            // Set s of a meets set s + 1 of b, wrapping, so the two operands never come from the
            // same variant.
            const auto& y = b[(s + 1) % b.size()];
            for (bool larger : {true, false}) {
                // d has one extra slot preset to 77, so a write past n shows up.
                std::vector<T> d(n + 1, T(77)), e = y;
                if (mx) {
                    // mx and mn are either both given or both null, so testing mx covers mn.
                    ASSERT_EQ((larger ? mx : mn)(x.data(), y.data(), d.data(), int(n)), 0);
                }
                ASSERT_EQ((larger ? mxi : mni)(x.data(), e.data(), int(n)), 0);
                for (idx i = 0; i < n; ++i) {
                    // Expected values come from mmax/mmin element by element, including the NaN
                    // and signed-zero rules.
                    const T w = larger ? mmax(x[i], y[i]) : mmin(x[i], y[i]);
                    if (mx) {
                        EXPECT_SAME(d[i], w) << "n=" << n << " i=" << i;
                    }
                    EXPECT_SAME(e[i], w) << "n=" << n << " i=" << i;
                }
                if (mx) {
                    EXPECT_EQ(d[n], T(77));
                }
            }
        }
    }
}

TEST(Extrema, ElementWise) {
    check_every<float>(DAXOS_MaxEvery_32f, DAXOS_MaxEvery_32f_I, DAXOS_MinEvery_32f, DAXOS_MinEvery_32f_I);
    check_every<double>(DAXOS_MaxEvery_64f, DAXOS_MaxEvery_64f_I, DAXOS_MinEvery_64f, DAXOS_MinEvery_64f_I);
    check_every<int16_t>(nullptr, DAXOS_MaxEvery_16s_I, nullptr, DAXOS_MinEvery_16s_I);
    check_every<int32_t>(nullptr, DAXOS_MaxEvery_32s_I, nullptr, DAXOS_MinEvery_32s_I);
}

TEST(Extrema, StatedCases) {
    const int16_t m16 = -32768;
    int16_t r16;
    // |−32768| saturates to 32767.
    ASSERT_EQ(DAXOS_MaxAbs_16s(&m16, 1, &r16), 0); EXPECT_EQ(r16, 32767);
    const int32_t m32[] = {-2147483647 - 1, 5};
    int32_t r32;
    ASSERT_EQ(DAXOS_MaxAbs_32s(m32, 2, &r32), 0); EXPECT_EQ(r32, 2147483647);
    // MinAbs starts from the first magnitude: all infinite gives +inf
    const float infs[] = {INFINITY, -INFINITY};
    float f;
    ASSERT_EQ(DAXOS_MinAbs_32f(infs, 2, &f), 0); EXPECT_EQ(f, INFINITY);
    // a NaN anywhere, block or tail, gives NaN
    for (int pos : {0, 3, 8}) {
        std::vector<float> x{1, 2, 3, 4, 5, 6, 7, 8, 9};
        x[pos] = NAN;
        ASSERT_EQ(DAXOS_Max_32f(x.data(), 9, &f), 0); EXPECT_TRUE(std::isnan(f)) << pos;
        float v; int i;
        ASSERT_EQ(DAXOS_MaxIndx_32f(x.data(), 9, &v, &i), 0);
        EXPECT_TRUE(std::isnan(v));
        // The index is the position of the NaN.
        EXPECT_EQ(i, pos);
    }
    const float z[] = {-0.0f, 0.0f};
    // For {−0, +0}, max gives +0 by the sign rule.
    ASSERT_EQ(DAXOS_Max_32f(z, 2, &f), 0); EXPECT_SAME(f, 0.0f);
    // One element is returned as it is.
    ASSERT_EQ(DAXOS_Min_32f(z + 1, 1, &f), 0); EXPECT_SAME(f, 0.0f);
    const uint8_t u[] = {200, 7};
    uint8_t lo, hi;
    ASSERT_EQ(DAXOS_MinMax_8u(u, 2, &lo, &hi), 0); EXPECT_EQ(lo, 7); EXPECT_EQ(hi, 200);
    const int32_t t[] = {3, 7, 1, 7};
    int i;
    // 7 appears at indexes 1 and 3, and the first occurrence is reported.
    ASSERT_EQ(DAXOS_MaxIndx_32s(t, 4, &r32, &i), 0); EXPECT_EQ(r32, 7); EXPECT_EQ(i, 1);
    const int16_t a[] = {32767, -32768}, b[] = {-32768, 32767};
    // |−32768| saturates to 32767 and ties with 32767, so index 0 wins in both orders.
    ASSERT_EQ(DAXOS_MaxAbsIndx_16s(a, 2, &r16, &i), 0); EXPECT_EQ(r16, 32767); EXPECT_EQ(i, 0);
    ASSERT_EQ(DAXOS_MaxAbsIndx_16s(b, 2, &r16, &i), 0); EXPECT_EQ(r16, 32767); EXPECT_EQ(i, 0);
    // 16 floats: NaN at 2 (first block), largest at 5, 50 at 9: one rule, NaN wins
    std::vector<float> x(16, 1.0f);
    x[2] = NAN; x[5] = 1e30f; x[9] = 50;
    float v;
    ASSERT_EQ(DAXOS_MaxIndx_32f(x.data(), 16, &v, &i), 0); EXPECT_TRUE(std::isnan(v)); EXPECT_EQ(i, 2);
    const uint8_t w[] = {5, 200, 5, 200};
    int il, ih;
    // Both values repeat; the first occurrences 0 and 1 are reported.
    ASSERT_EQ(DAXOS_MinMaxIndx_8u(w, 4, &lo, &il, &hi, &ih), 0);
    EXPECT_EQ(lo, 5); EXPECT_EQ(il, 0); EXPECT_EQ(hi, 200); EXPECT_EQ(ih, 1);
}

TEST(Extrema, Errors) {
    float x = 1, r = 5;
    int i = 9;
    // A null output is reported before the zero size.
    EXPECT_EQ(DAXOS_Max_32f(&x, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_Max_32f(&x, 0, &r), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_Max_32f(&x, -3, &r), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_MinMax_32f(&x, 1, &r, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_MaxIndx_32f(&x, 1, &r, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_MaxIndx_32f(&x, 0, &r, &i), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_MaxEvery_32f(&x, nullptr, &r, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_MaxEvery_32f_I(&x, &r, 0), DAXO_STS_SIZE_ERR);
    // No failing call wrote to r or i.
    EXPECT_EQ(r, 5);
    EXPECT_EQ(i, 9);
}

}  // namespace
