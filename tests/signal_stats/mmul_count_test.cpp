// Matrix products against a long-double product within the standard bound
// k·eps·Σ|a||b| (the library's own order decides the rounding); counts, the
// nearest table entry and zero crossings against plain scalar scans.
#include <complex>

#include "stats_model.h"

namespace {

using namespace sm;

// Matrices are row-major: a is m×k, read as a[i*k + l]; b is k×n, read as b[l*n + j]; d is m×n.
// Each element must lie within 2k·eps·Σ|a·b| of the long-double sum, a bound that holds for any
// summation order.
template <class T> void check_real(DaxoStatus (*f)(const T*, const T*, T*, int, int, int)) {
    // The shapes include 1×1×1, odd sizes and sizes that are not multiples of 16.
    for (auto [m, n, k] : {std::tuple{1, 1, 1}, {2, 1, 3}, {3, 5, 7}, {16, 16, 16}, {17, 9, 33}, {64, 40, 70}}) {
        const auto a = randv<T>(idx(m) * k, 3000 + m), b = randv<T>(idx(k) * n, 3100 + n);
        std::vector<T> d(idx(m) * n + 1, std::numeric_limits<T>::quiet_NaN());  // prior NaN must not matter
        ASSERT_EQ(f(a.data(), b.data(), d.data(), m, n, k), 0);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j) {
                long double s = 0, mag = 0;
                for (int l = 0; l < k; ++l) {
                    s += (long double)a[i * k + l] * b[l * n + j];
                    mag += std::fabs((long double)a[i * k + l] * b[l * n + j]);
                }
                // For float and k = 70, the bound is 140·2^-23 ≈ 1.7e-5 times the magnitude sum.
                const long double bound = 2 * k * (long double)std::numeric_limits<T>::epsilon() * mag;
                EXPECT_LE(std::fabs(d[i * n + j] - s), bound) << m << "x" << k << "x" << n << " at " << i << "," << j;
            }
        EXPECT_TRUE(std::isnan(d[idx(m) * n]));  // nothing beyond m·n written
    }
}

// Random scalars are reinterpreted as interleaved complex values. The long-double complex
// reference is allowed 4(k + 1)·eps·Σ|x||y|, which leaves room for the extra roundings inside each
// complex product.
template <class C, class T> void check_complex(DaxoStatus (*f)(const C*, const C*, C*, int, int, int)) {
    for (auto [m, n, k] : {std::tuple{1, 1, 1}, {2, 1, 3}, {5, 4, 9}, {16, 16, 16}}) {
        // 2·m·k scalars make the m·k complex entries of a.
        const auto ar = randv<T>(2 * idx(m) * k, 3200 + m), br = randv<T>(2 * idx(k) * n, 3300 + n);
        const C* a = reinterpret_cast<const C*>(ar.data());
        const C* b = reinterpret_cast<const C*>(br.data());
        std::vector<C> d(idx(m) * n);
        ASSERT_EQ(f(a, b, d.data(), m, n, k), 0);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j) {
                std::complex<long double> s = 0;
                long double mag = 0;
                for (int l = 0; l < k; ++l) {
                    const std::complex<long double> x(a[i * k + l].re, a[i * k + l].im), y(b[l * n + j].re, b[l * n + j].im);
                    s += x * y;
                    mag += std::abs(x) * std::abs(y);
                }
                const long double bound = 4 * (k + 1) * (long double)std::numeric_limits<T>::epsilon() * mag;
                EXPECT_LE(std::fabs(d[i * n + j].re - s.real()), bound);
                EXPECT_LE(std::fabs(d[i * n + j].im - s.imag()), bound);
            }
    }
}

TEST(MMul, MatchesALongDoubleProduct) {
    check_real<float>(DAXOS_MMul_32f);
    check_real<double>(DAXOS_MMul_64f);
    check_complex<Daxo32fc, float>(DAXOS_MMul_32fc);
    check_complex<Daxo64fc, double>(DAXOS_MMul_64fc);
}

TEST(MMul, StatedCasesAndErrors) {
    const Daxo32fc a{1, 2}, b{3, 4};
    Daxo32fc d{0, 0};
    // (1 + 2i)(3 + 4i) = −5 + 10i.
    ASSERT_EQ(DAXOS_MMul_32fc(&a, &b, &d, 1, 1, 1), 0);
    EXPECT_EQ(d.re, -5);
    EXPECT_EQ(d.im, 10);
    // x is 2×3 with rows {1, 2, 3} and {4, 5, 6}, and y is the column {1, 10, 100}. That gives 1 +
    // 20 + 300 = 321 and 4 + 50 + 600 = 654.
    const float x[] = {1, 2, 3, 4, 5, 6}, y[] = {1, 10, 100};
    float r[2];
    ASSERT_EQ(DAXOS_MMul_32f(x, y, r, 2, 1, 3), 0);
    EXPECT_EQ(r[0], 321);
    EXPECT_EQ(r[1], 654);
    float z = 7;
    // k = 0 is a size error. With a null output, the null error comes before the zero sizes. n = 0
    // is a size error. z is never written.
    EXPECT_EQ(DAXOS_MMul_32f(x, y, &z, 1, 1, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_MMul_32f(x, y, nullptr, 0, 0, 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_MMul_32f(nullptr, y, &z, 1, 1, 1), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_MMul_32f(x, y, &z, 1, 0, 1), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(z, 7);
}

// Counts are of values strictly inside (lo, hi). The ranges include an empty one (2, 3), an
// inverted one (5, −5), a degenerate one at INT32_MAX, and the full int32 range, whose own limits
// are excluded.
TEST(Count, InRange) {
    for (idx n : lengths()) {
        const auto x = randv<int32_t>(n, 3400 + n);
        std::vector<int32_t> small(n);
        // small cycles through −4..4, so values land exactly on the bounds.
        for (idx i = 0; i < n; ++i) small[i] = int32_t(i % 9) - 4;
        for (auto [lo, hi] : {std::pair{-2, 3}, {-4, 4}, {INT32_MIN, INT32_MAX}, {2, 3}, {5, -5}, {INT32_MAX, INT32_MAX}, {-1000, 1000000}}) {
            for (const std::vector<int32_t>* v : std::initializer_list<const std::vector<int32_t>*>{&x, &small}) {
                int want = 0;
                for (idx i = 0; i < n; ++i) want += ((*v)[i] > lo && (*v)[i] < hi);
                // c is preset to −1, so a call that writes nothing fails the check.
                int c = -1;
                ASSERT_EQ(DAXOS_CountInRange_32s(v->data(), int(n), &c, lo, hi), 0);
                EXPECT_EQ(c, want) << n << " (" << lo << ", " << hi << ")";
            }
        }
    }
    const int32_t f[] = {1, 2, 3, 4, 5};
    int c;
    // Only 2, 3 and 4 lie strictly between 1 and 5.
    ASSERT_EQ(DAXOS_CountInRange_32s(f, 5, &c, 1, 5), 0); EXPECT_EQ(c, 3);
    EXPECT_EQ(DAXOS_CountInRange_32s(f, 0, &c, 1, 5), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_CountInRange_32s(nullptr, 5, &c, 1, 5), DAXO_STS_NULL_PTR_ERR);
}

// On a tie the lower entry wins: 15 is 5 from both 10 and 20 and gives 10, and 25 gives 20. Values
// beyond either end go to the end entry.
TEST(Count, NearestTableEntry) {
    const uint16_t t[] = {10, 20, 30};
    struct Case { uint16_t v, val; int at; };
    for (const Case c : {Case{15, 10, 0}, {16, 20, 1}, {0, 10, 0}, {65535, 30, 2}, {20, 20, 1}, {25, 20, 1}, {26, 30, 2}}) {
        uint16_t v; int at;
        ASSERT_EQ(DAXOS_FindNearestOne_16u(c.v, &v, &at, t, 3), 0);
        EXPECT_EQ(v, c.val) << c.v;
        EXPECT_EQ(at, c.at) << c.v;
    }
    // against a linear scan of distances on a random sorted table (no equal entries)
    std::vector<uint16_t> table;
    // Each step adds 211 plus a change of at most 96 in the (i*i) % 97 term, so the table strictly
    // ascends and stays within uint16.
    for (int i = 0; i < 300; ++i) table.push_back(uint16_t(i * 211 + (i * i) % 97));
    std::vector<uint16_t> vals(2000), ov(2000);
    std::vector<int> oi(2000);
    for (int i = 0; i < 2000; ++i) vals[i] = uint16_t(i * 37 + 5);
    ASSERT_EQ(DAXOS_FindNearest_16u(vals.data(), ov.data(), oi.data(), 2000, table.data(), 300), 0);
    for (int i = 0; i < 2000; ++i) {
        int best = 0;
        // The strict < keeps the earlier of two equally distant entries, the lower one in an
        // ascending table, matching the tie rule.
        for (int j = 1; j < 300; ++j)
            if (std::abs(int(table[j]) - vals[i]) < std::abs(int(table[best]) - vals[i])) best = j;
        EXPECT_EQ(ov[i], table[best]) << vals[i];
        EXPECT_EQ(oi[i], best) << vals[i];
    }
    uint16_t one_v; int one_i;
    // A one-entry table always gives index 0.
    ASSERT_EQ(DAXOS_FindNearestOne_16u(999, &one_v, &one_i, t + 2, 1), 0);
    EXPECT_EQ(one_i, 0);
    EXPECT_EQ(DAXOS_FindNearest_16u(vals.data(), ov.data(), oi.data(), 0, t, 3), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_FindNearestOne_16u(1, &one_v, &one_i, t, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_FindNearestOne_16u(1, nullptr, &one_i, t, 3), DAXO_STS_NULL_PTR_ERR);
}

// The table is read whole for every element: outputs that share a byte with
// it give 625 and nothing is written; outputs over the values are served.
TEST(Count, NearestOutputsOverTheTable) {
    const uint16_t t[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    // Where the outputs start, from the table's start: values in 16-bit
    // slots (the table holds slots 0..7), indexes in 32-bit words (0..3).
    struct Case { int vals_at, idx_at; bool refused; };
    // Values at slot 8 start just past the table. At −4 they end at slot −1, while at −3 they
    // reach slot 0. Indexes at word 4 start past the table's four words, while words 3 and −3 each
    // touch it.
    const Case cases[] = {{0, 16, true},  {5, 16, true}, {7, 16, true},  {8, 16, false}, {-3, 16, true},
                          {-4, 16, false}, {-4, 3, true}, {-4, 4, false}, {-4, -3, true}};
    for (const Case& c : cases) {
        // Every word is set to a pattern and snapshotted, so a refusal must leave all of memory
        // unchanged.
        int32_t mem[32];  // 16-bit values and 32-bit indexes placed by word
        for (int i = 0; i < 32; ++i) mem[i] = 0x5A5A5A5A;
        // Eight words before base leave room for the negative offsets.
        int32_t* base = mem + 8;
        uint16_t* table = reinterpret_cast<uint16_t*>(base);
        std::memcpy(table, t, sizeof t);
        const uint16_t vals[4] = {12, 48, 80, 65};
        uint16_t* ov = reinterpret_cast<uint16_t*>(base) + c.vals_at;
        int* oi = base + c.idx_at;
        int32_t before[32];
        std::memcpy(before, mem, sizeof mem);
        const DaxoStatus st = DAXOS_FindNearest_16u(vals, ov, oi, 4, table, 8);
        if (c.refused) {
            EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR) << c.vals_at << " " << c.idx_at;
            EXPECT_EQ(std::memcmp(before, mem, sizeof mem), 0) << c.vals_at << " " << c.idx_at;
        } else {
            ASSERT_EQ(st, 0) << c.vals_at << " " << c.idx_at;
            // 12 → 10 at 0, 48 → 50 at 4, 80 → 80 at 7, and 65 → 60 at 5, since 65 ties between 60
            // and 70.
            const uint16_t want_v[4] = {10, 50, 80, 60};
            const int want_i[4] = {0, 4, 7, 5};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(ov[i], want_v[i]) << c.vals_at << " " << i;
                EXPECT_EQ(oi[i], want_i[i]) << c.idx_at << " " << i;
            }
        }
    }
    // the values themselves may be overwritten by the nearest entries
    uint16_t v[5] = {12, 48, 80, 65, 1};
    int at[5];
    // Writing the results over the values is accepted; the last value, 1, maps to 10.
    ASSERT_EQ(DAXOS_FindNearest_16u(v, v, at, 5, t, 8), 0);
    const uint16_t want[5] = {10, 50, 80, 60, 10};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], want[i]) << i;
}

// Type 0 counts neighbours whose product is negative, so zeros never count. Type 1 counts sign-bit
// changes, so −0 to 1 counts. Type 2 sums |sign(b) − sign(a)| and halves it: a crossing through
// zero adds 1 and a step to or from zero adds 0.5. A NaN reached by type 2 makes the result NaN.
float zc_model(const std::vector<float>& x, int type) {
    long c = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        const float a = x[i - 1], b = x[i];
        if (type == 0) c += (a * b < 0);
        if (type == 1) c += std::signbit(a) != std::signbit(b);
        if (type == 2) {
            if (std::isnan(a) || std::isnan(b)) return NAN;
            c += std::labs(long((b > 0) - (b < 0)) - long((a > 0) - (a < 0)));
        }
    }
    // For {1, 0}: |0 − 1| / 2 = 0.5.
    return type == 2 ? float(c / 2.0) : float(c);
}

TEST(Count, ZeroCrossings) {
    for (idx n : lengths()) {
        for (const auto& x : datasets<float>(n, 3500 + n)) {
            for (int type = 0; type < 3; ++type) {
                float r;
                ASSERT_EQ(DAXOS_ZeroCrossing_32f(x.data(), int(n), &r, type), 0);
                EXPECT_SAME(r, zc_model(x, type)) << n << " type " << type;
            }
        }
        auto s = randv<int16_t>(n, 3600 + n);
        // Every third sample is zeroed, so steps into and out of zero occur.
        for (idx i = 0; i < n; i += 3) s[i] = 0;
        std::vector<float> sf(s.begin(), s.end());
        for (int type = 0; type < 3; ++type) {
            float r;
            ASSERT_EQ(DAXOS_ZeroCrossing_16s32f(s.data(), int(n), &r, type), 0);
            // For the integer member, type 2 is the model truncated, so a lone half crossing such
            // as {1, 0} gives 0.
            EXPECT_EQ(r, type == 2 ? std::trunc(zc_model(sf, 2)) : zc_model(sf, type)) << n << " type " << type;
        }
    }
    const float a[] = {1, -1, 1, -1}, b[] = {1, 0, -1}, c[] = {1, 0}, d[] = {-0.0f, 1};
    float r;
    // {1, −1, 1, −1} has three full sign changes, giving 3 for every type.
    for (int type = 0; type < 3; ++type) { ASSERT_EQ(DAXOS_ZeroCrossing_32f(a, 4, &r, type), 0); EXPECT_EQ(r, 3); }
    // For {1, 0, −1}: no product is negative, so type 0 gives 0. The sign bit changes once, so
    // type 1 gives 1. Type 2 gives 0.5 + 0.5 = 1.
    ASSERT_EQ(DAXOS_ZeroCrossing_32f(b, 3, &r, 0), 0); EXPECT_EQ(r, 0);
    ASSERT_EQ(DAXOS_ZeroCrossing_32f(b, 3, &r, 1), 0); EXPECT_EQ(r, 1);
    ASSERT_EQ(DAXOS_ZeroCrossing_32f(b, 3, &r, 2), 0); EXPECT_EQ(r, 1);
    ASSERT_EQ(DAXOS_ZeroCrossing_32f(c, 2, &r, 2), 0); EXPECT_EQ(r, 0.5f);
    const int16_t c16[] = {1, 0};
    ASSERT_EQ(DAXOS_ZeroCrossing_16s32f(c16, 2, &r, 2), 0); EXPECT_EQ(r, 0);
    // For {−0, 1}: the product is 0, so type 0 gives 0. The sign bits differ, so type 1 gives 1.
    // sign(−0) is 0, so type 2 gives 0.5.
    ASSERT_EQ(DAXOS_ZeroCrossing_32f(d, 2, &r, 0), 0); EXPECT_EQ(r, 0);
    ASSERT_EQ(DAXOS_ZeroCrossing_32f(d, 2, &r, 1), 0); EXPECT_EQ(r, 1);
    ASSERT_EQ(DAXOS_ZeroCrossing_32f(d, 2, &r, 2), 0); EXPECT_EQ(r, 0.5f);
    r = 9;
    // Types outside 0..2 are rejected. A zero size is reported before the bad type, and a null
    // source before the size. r keeps 9.
    EXPECT_EQ(DAXOS_ZeroCrossing_32f(a, 4, &r, 3), DAXO_STS_ZC_TYPE_ERR);
    EXPECT_EQ(DAXOS_ZeroCrossing_32f(a, 4, &r, -1), DAXO_STS_ZC_TYPE_ERR);
    EXPECT_EQ(DAXOS_ZeroCrossing_32f(a, 0, &r, 3), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_ZeroCrossing_32f(nullptr, 0, &r, 3), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(r, 9);
}

}  // namespace
