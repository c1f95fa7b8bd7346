// Factorisation and size tests against the documented examples and against
// independent models (trial division, products, the allowed radix set).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fft/factor.h"
#include "fft/plan.h"

namespace {

// kDouble picks the expected radix lists where the double and single builds factor differently (24
// and 512), and the element size in the split-buffer test.
constexpr bool kDouble = DAXO_FFT_DOUBLE != 0;

// Collects only the first c entries that factorize reports, so a return of 0 gives an empty
// vector.
std::vector<uint64_t> factors_of(uint64_t n)
{
    uint64_t f[kMaxFactors];
    const uint64_t c = factorize(n, f);
    return std::vector<uint64_t>(f, f + c);
}

// Trial division: once every p with p*p <= n is divided out, any remainder above 1 is prime. For
// 1763 = 41·43, p = 41 leaves n = 43 and largest = 41; then 42·42 > 43 ends the loop and 43 is
// returned.
uint64_t largest_prime_factor(uint64_t n)
{
    uint64_t largest = 1;
    for (uint64_t p = 2; p * p <= n; ++p)
        while (n % p == 0) {
            largest = p;
            n /= p;
        }
    return n > 1 ? std::max(largest, n) : largest;
}

// The radices the stage-list test accepts as kernels: 2 to 13, 16, and the primes 17 to 37.
bool is_kernel_radix(uint64_t f)
{
    return (f >= 2 && f <= 13) || f == 16 || f == 17 || f == 19 || f == 23 || f == 29 || f == 31 || f == 37;
}

TEST(Factorize, DocumentedLengths)
{
    struct Case {
        uint64_t n;
        std::vector<uint64_t> radices;
    };
    const std::vector<Case> cases = {
        {1, {1}},
        {12, {12}},
        {16, {16}},
        {24, kDouble ? std::vector<uint64_t>{3, 8} : std::vector<uint64_t>{6, 4}},
        {512, kDouble ? std::vector<uint64_t>{8, 8, 8} : std::vector<uint64_t>{16, 8, 4}},
        {144, {12, 12}},
        {1000, {10, 10, 10}},
        {8192, {16, 8, 8, 8}},
        {16384, {16, 16, 8, 8}},
        {12288, {12, 8, 8, 8, 2}},
        {41, {41}},
        {2731, {2731}},
        {8193, {3, 2731}},
        {10000, {10, 10, 10, 10}},
        {4096, {16, 16, 16}},
        {32768, {8, 8, 8, 8, 8}},
        {272, {16, 17}},
        {1776, {16, 37, 3}},
        {74, {37, 2}},
        {18, {6, 3}},
        {27, {9, 3}},
        {82, {2, 41}},
        {1763, {1763}},
        {3375, {9, 5, 5, 5, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(factors_of(c.n), c.radices) << "n = " << c.n;
}

TEST(Factorize, ZeroAndNullGiveNothing)
{
    uint64_t f[kMaxFactors] = {};
    EXPECT_EQ(factorize(0, f), 0u);
    EXPECT_EQ(factorize(12, nullptr), 0u);
}

TEST(Factorize, TablePathWritesSixSlotsGreedyPathOnlyItsCount)
{
    uint64_t f[kMaxFactors];
    // The 777 sentinel shows which slots each path leaves untouched.
    std::fill(f, f + kMaxFactors, 777);
    // A table row zeroes slots count through 5 and leaves slot 6 alone.
    ASSERT_EQ(factorize(144, f), 2u);  // table row
    EXPECT_EQ(f[2], 0u);
    EXPECT_EQ(f[5], 0u);
    EXPECT_EQ(f[6], 777u);
    std::fill(f, f + kMaxFactors, 777);
    // The greedy path writes only its count of slots.
    ASSERT_EQ(factorize(272, f), 2u);  // greedy
    EXPECT_EQ(f[2], 777u);
}

TEST(Factorize, TableRowsAreConsistent)
{
    std::set<int64_t> seen;
    // Each row must have a unique n, 1 to 5 factors that multiply to n, and zeros after the last
    // factor; row n = 1 is exempt from the radix check because its only factor is 1.
    for (const FactorRow& row : factor_table) {
        EXPECT_TRUE(seen.insert(row.n).second) << "duplicate " << row.n;
        ASSERT_GE(row.count, 1);
        ASSERT_LE(row.count, 5);
        int64_t product = 1;
        for (int i = 0; i < 6; ++i) {
            if (i < row.count) {
                product *= row.factor[i];
                if (row.n != 1) {
                    EXPECT_TRUE(is_kernel_radix(uint64_t(row.factor[i]))) << row.n;
                }
            } else {
                EXPECT_EQ(row.factor[i], 0) << row.n;
            }
        }
        EXPECT_EQ(product, row.n);
    }
    // With no duplicates, this ties the table's length to kFactorTableRows.
    EXPECT_EQ(seen.size(), size_t(kFactorTableRows));
}

// For every length: the radices multiply to n, each is a kernel radix except
// possibly the last, which then has only prime factors above 37.
TEST(Factorize, EveryLengthIsAValidStageList)
{
    const uint64_t limit = 60000;
    for (uint64_t n = 2; n <= limit; ++n) {
        const auto f = factors_of(n);
        ASSERT_FALSE(f.empty());
        ASSERT_LT(f.size(), size_t(kMaxFactors));
        uint64_t product = 1;
        for (size_t i = 0; i < f.size(); ++i) {
            product *= f[i];
            if (!is_kernel_radix(f[i])) {
                ASSERT_EQ(i + 1, f.size()) << "n = " << n;
                uint64_t r = f[i];
                // A non-kernel radix must be the last one and free of every prime up to 37; for
                // example 1763 = 41·43 stays a single radix.
                for (uint64_t p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) ASSERT_NE(r % p, 0u) << "n = " << n;
            }
        }
        ASSERT_EQ(product, n);
    }
}

TEST(SizeTests, FactorAbove37AgainstTrialDivision)
{
    // 0 and 1 have no prime factors, so both report 0.
    EXPECT_EQ(has_factor_above_37(0), 0);
    EXPECT_EQ(has_factor_above_37(1), 0);
    for (uint64_t n = 2; n <= 50000; ++n)
        ASSERT_EQ(has_factor_above_37(n), largest_prime_factor(n) > 37 ? 1 : 0) << n;
    EXPECT_EQ(has_factor_above_37(37ull * 37 * 37 * 37), 0);
    EXPECT_EQ(has_factor_above_37(2 * 3 * 5 * 7 * 11 * 13), 0);
    EXPECT_EQ(has_factor_above_37(74 * 41), 1);
    EXPECT_EQ(has_factor_above_37(1763), 1);
    // 3·2^61 is a value near the top of the range with only the primes 2 and 3.
    EXPECT_EQ(has_factor_above_37((1ull << 62) * 3 / 2), 0);
}

TEST(SizeTests, PowerOfTwo)
{
    // This function counts 0 as a power of two.
    EXPECT_EQ(is_power_of_two(0), 1);
    for (int b = 0; b < 64; ++b) EXPECT_EQ(is_power_of_two(1ull << b), 1) << b;
    for (uint64_t x : {3ull, 6ull, 12ull, 1000ull, (1ull << 63) + 1})
        EXPECT_EQ(is_power_of_two(x), 0) << x;
}

TEST(SizeTests, SplitBufferSize)
{
    // Bytes per real element in the current build.
    const uint64_t real = kDouble ? 8 : 4;
    FftPlan p{};
    p.kind = FFT_KIND_R2C;
    p.rank = 2;
    p.dims[0].n = 6;
    p.dims[1].n = 9;
    // For R2C and C2R the last dimension 9 holds 9/2+1 = 5 complex values, which is 10 reals. With
    // 6 rows that makes 60 reals, times the element size.
    EXPECT_EQ(split_buffer_size(&p), 6 * (8 + 2) * real);
    p.kind = FFT_KIND_C2R;
    EXPECT_EQ(split_buffer_size(&p), 6 * (8 + 2) * real);
    p.kind = FFT_KIND_R2R;
    // R2R keeps all 6·9 reals.
    EXPECT_EQ(split_buffer_size(&p), 6 * 9 * real);
    FftPlan q{};
    q.kind = FFT_KIND_C2C;
    q.rank = 1;
    q.dims[0].n = 100;
    // C2C stores 100 complex values, which is 200 reals.
    EXPECT_EQ(split_buffer_size(&q), 100 * 2 * real);
}

}  // namespace
