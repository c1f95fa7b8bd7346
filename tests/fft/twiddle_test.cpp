// Twiddle generators against long-double roots of unity, the exact values
// at quarter turns, the symmetries, and the two table layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "fft/twiddle.h"
#include "platform/types.h"

namespace {

// Compares the twiddle generators with roots of unity computed in long double from an exactly
// reduced index: within one fft_real epsilon for table entries, within two double epsilons for
// twiddle_one. Bitwise checks pin the exact cases: quarter turns, periodicity in k, conjugate
// symmetry between k and -k and between forward and backward tables, with zeros required to be +0.
// The interleaved last-stage layout is rebuilt from the plain table by index arithmetic, and the
// real-transform tables are checked against closed-form roots. kTwoPi is 2π to long double
// precision.
constexpr long double kTwoPi = 6.283185307179586476925286766559005768L;

// Bitwise equality, so +0.0 and -0.0 differ; the zero checks below rely on this to demand a
// positive zero.
bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool same_bits(const fft_complex& a, const fft_complex& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ω_n(k) in long double from the exactly reduced angle.
void exact_root(int64_t k, int64_t n, long double& c, long double& s)
{
    // k is reduced into [0, n) in integers before the angle is formed, so large or negative k lose
    // no precision; e.g. k = -1, n = 8 gives r = 7 and angle 7π/4, the cosine and sine of +2πk/n.
    int64_t r = k % n;
    if (r < 0) r += n;
    const long double a = kTwoPi * static_cast<long double>(r) / static_cast<long double>(n);
    c = cosl(a);
    s = sinl(a);
}

void expect_root(const fft_complex& got, int64_t k, int64_t n)
{
    long double c, s;
    exact_root(k, n, c, s);
    // Absolute tolerance of one fft_real epsilon per component, since table entries are stored at
    // fft_real precision.
    const long double tol = std::numeric_limits<fft_real>::epsilon();
    EXPECT_LE(fabsl(got.re - c), tol) << "k = " << k << " n = " << n;
    EXPECT_LE(fabsl(got.im - s), tol) << "k = " << k << " n = " << n;
}

TEST(TwiddleOne, MatchesLongDoubleWithinTwoUlps)
{
    // Absolute bound of two double epsilons. The k list covers 0, interior points, n - 1,
    // negatives and values several periods out (3n + 5, -5n - 3), so the reduction is exercised
    // for n up to nearly 1e9.
    const long double tol = 2 * std::numeric_limits<double>::epsilon();
    for (int64_t n : {1ll, 2ll, 3ll, 5ll, 7ll, 8ll, 12ll, 37ll, 41ll, 60ll, 1000ll, 4096ll, 59049ll, 1048576ll, 999999937ll}) {
        const int64_t ks[] = {0, 1, 2, n / 3, n / 5 + 1, n / 2 - 1, n - 1, -1, -n / 7, 3 * n + 5, -5 * n - 3};
        for (int64_t k : ks) {
            double out[2];
            twiddle_one(k, n, out);
            long double c, s;
            exact_root(k, n, c, s);
            EXPECT_LE(fabsl(out[0] - c), tol) << k << "/" << n;
            EXPECT_LE(fabsl(out[1] - s), tol) << k << "/" << n;
        }
    }
}

TEST(TwiddleOne, QuarterTurnsAreExact)
{
    // Each n is a multiple of 4, so 0, n/4, n/2 and 3n/4 are exact quarter turns; results must be
    // exactly ±1 and +0, not small residues or -0.
    for (int64_t n : {4, 8, 12, 100, 4096}) {
        double v[2];
        twiddle_one(0, n, v);
        EXPECT_TRUE(same_bits(v[0], 1.0) && same_bits(v[1], 0.0));
        twiddle_one(n / 4, n, v);
        EXPECT_TRUE(same_bits(v[0], 0.0) && same_bits(v[1], 1.0)) << n;
        twiddle_one(n / 2, n, v);
        EXPECT_TRUE(same_bits(v[0], -1.0) && same_bits(v[1], 0.0)) << n;
        twiddle_one(3 * n / 4, n, v);
        EXPECT_TRUE(same_bits(v[0], 0.0) && same_bits(v[1], -1.0)) << n;
    }
}

TEST(TwiddleOne, MirrorsArePeriodicAndExactConjugates)
{
    // k + n must give identical bits, and -k the same cosine with an exactly negated sine; a zero
    // sine must be +0 for both. The step 1 + n/50 keeps about 50 samples per n.
    for (int64_t n : {5, 12, 60, 1000, 3 * 37 * 41}) {
        for (int64_t k = 0; k < n; k += 1 + n / 50) {
            double a[2], b[2], c[2];
            twiddle_one(k, n, a);
            twiddle_one(-k, n, b);
            twiddle_one(k + n, n, c);
            EXPECT_TRUE(same_bits(a[0], c[0]) && same_bits(a[1], c[1])) << k << "/" << n;
            EXPECT_TRUE(same_bits(a[0], b[0])) << k << "/" << n;
            if (a[1] == 0) {
                EXPECT_TRUE(same_bits(a[1], 0.0) && same_bits(b[1], 0.0)) << k << "/" << n;
            } else {
                EXPECT_TRUE(same_bits(-a[1], b[1])) << k << "/" << n;
            }
        }
    }
}

TEST(TwiddleOne, EighthTurnIsNotSwapped)
{
    double v[2];
    // Expected values come from sincos of the double literal with the cosine in v[0] and the sine
    // in v[1], so a result built from the complementary angle with its components exchanged fails
    // the bitwise match.
    twiddle_one(1, 8, v);
    double s, c;
    sincos(0.7853981633974483, &s, &c);  // the angle the reduction forms
    EXPECT_TRUE(same_bits(v[0], c));
    EXPECT_TRUE(same_bits(v[1], s));
}

TEST(StageTables, PlainLayoutValues)
{
    // F = 5, D = 3, m = 4, forward: n = 60, group j holds ω_60(-4·j·p).
    std::vector<fft_complex> tw(12);
    // Plain layout: D groups of F - 1 entries, with entry p of group j at j * (F - 1) + p - 1
    // holding ω_n(-m·j·p) for direction -1; e.g. j = 2, p = 3 sits at index 10 and holds
    // ω_60(-24). Group 0 must be exactly 1.
    twiddles_stage_plain(tw.data(), 60, 5, 3, 4, -1);
    for (int j = 0; j < 3; ++j)
        for (int p = 1; p < 5; ++p) {
            const fft_complex& w = tw[size_t(j * 4 + p - 1)];
            if (j == 0) {
                EXPECT_TRUE(same_bits(w, fft_complex{1, 0}));
            } else {
                expect_root(w, -4 * j * p, 60);
            }
        }
}

TEST(StageTables, BackwardTableIsConjugateOfForward)
{
    // n = 840 with F = 7, D = 8, m = 15; direction +1 must give identical real parts and exactly
    // negated imaginary parts, with zeros staying +0.
    const int64_t n = 2 * 3 * 5 * 7 * 4;
    const uint64_t F = 7, D = 8, m = n / (7 * 8);
    std::vector<fft_complex> f(D * (F - 1)), b(D * (F - 1));
    twiddles_stage_plain(f.data(), n, F, D, m, -1);
    twiddles_stage_plain(b.data(), n, F, D, m, +1);
    for (size_t i = 0; i < f.size(); ++i) {
        EXPECT_TRUE(same_bits(f[i].re, b[i].re)) << i;
        if (f[i].im == 0) {
            EXPECT_TRUE(same_bits(f[i].im, fft_real(0)) && same_bits(b[i].im, fft_real(0))) << i;
        } else {
            EXPECT_TRUE(same_bits(-f[i].im, b[i].im)) << i;
        }
    }
}

TEST(StageTables, NothingWrittenForDegenerateArguments)
{
    fft_complex sentinel{3, 4};
    std::vector<fft_complex> tw(8, sentinel);
    // F = 1 leaves no entries per group and D = 0 leaves no groups, so neither call may touch the
    // sentinels; the null-pointer calls must return without writing.
    twiddles_stage_plain(tw.data(), 8, 1, 8, 1, -1);  // F = 1
    twiddles_stage_plain(tw.data(), 8, 4, 0, 2, -1);  // D = 0
    twiddles_stage_plain(nullptr, 8, 4, 2, 1, -1);
    twiddles_stage(nullptr, 8, 4, 2, 1, -1);
    for (const auto& w : tw) EXPECT_TRUE(same_bits(w, sentinel));
}

// The layout of the last-stage table: interleaved group pairs in the float
// build for kernel radices, and in the double build for the power-of-two
// kernel radices where a pair of double registers is one register; plain
// otherwise.
TEST(StageTables, LastStageLayout)
{
    struct Case {
        uint64_t F, D, m;
        bool interleaved;
    };
    // kSingle cases are interleaved only in the float build; kPow2 cases are also interleaved in
    // the double build when kVec256Native<double> holds; false cases stay plain in every build.
    constexpr bool kSingle = !DAXO_FFT_DOUBLE;
    constexpr bool kPow2 = kSingle || daxo::simd::kVec256Native<double>;
    const Case cases[] = {{3, 5, 1, kSingle}, {2, 6, 1, kPow2},  {37, 2, 1, kSingle}, {41, 3, 1, false},
                          {4, 3, 2, false},   {16, 4, 1, kPow2}, {8, 5, 1, kPow2},    {12, 3, 1, kSingle},
                          {32, 2, 1, false}};
    for (const Case& c : cases) {
        const int64_t n = static_cast<int64_t>(c.F * c.D * c.m);
        std::vector<fft_complex> plain(c.D * (c.F - 1)), got(c.D * (c.F - 1));
        twiddles_stage_plain(plain.data(), n, c.F, c.D, c.m, -1);
        twiddles_stage(got.data(), n, c.F, c.D, c.m, -1);
        for (uint64_t j = 0; j < c.D; ++j) {
            for (uint64_t p = 1; p < c.F; ++p) {
                size_t at = j * (c.F - 1) + p - 1;
                // In an interleaved table each complete pair of groups shares a block of 2(F - 1)
                // entries alternating between the two groups, and an odd last group stays plain;
                // e.g. F = 3, D = 5: indices 4..7 hold group 2 p 1, group 3 p 1, group 2 p 2,
                // group 3 p 2, and group 4 stays at 8..9.
                if (c.interleaved && j < c.D - c.D % 2) {  // a complete pair of groups
                    const uint64_t j0 = j - j % 2;
                    at = j0 * (c.F - 1) + 2 * (p - 1) + (j % 2);
                }
                EXPECT_TRUE(same_bits(got[at], plain[j * (c.F - 1) + p - 1]))
                    << "F " << c.F << " D " << c.D << " j " << j << " p " << p;
            }
        }
    }
}

TEST(RealTables, DocumentedValues)
{
    const fft_complex sentinel{7, 7};
    std::vector<fft_complex> tw(4, sentinel);
    // twiddles_real_half with N writes ω_2N(-k) from k = 1: N = 1 gives exactly -1 in one entry, N
    // = 4 gives ω_8(-1) and an exact -i in two entries, and N = 7 covers k = 1..4; the null call
    // with 0 must not write.
    twiddles_real_half(tw.data(), 1);
    EXPECT_TRUE(same_bits(tw[0], fft_complex{-1, 0}));
    EXPECT_TRUE(same_bits(tw[1], sentinel));

    tw.assign(4, sentinel);
    twiddles_real_half(tw.data(), 4);
    expect_root(tw[0], -1, 8);
    EXPECT_TRUE(same_bits(tw[1], fft_complex{0, -1}));
    EXPECT_TRUE(same_bits(tw[2], sentinel));

    tw.assign(4, sentinel);
    twiddles_real_half(tw.data(), 7);  // k = 1 … 4
    for (int k = 1; k <= 4; ++k) expect_root(tw[size_t(k - 1)], -k, 14);
    twiddles_real_half(nullptr, 0);

    tw.assign(4, sentinel);
    // twiddles_quarter_wave with N gives ω_4N(-i) from i = 0: exactly 1 alone for N = 1, then
    // ω_12(0), ω_12(-1), ω_12(-2) for N = 3.
    twiddles_quarter_wave(tw.data(), 1);
    EXPECT_TRUE(same_bits(tw[0], fft_complex{1, 0}));
    EXPECT_TRUE(same_bits(tw[1], sentinel));
    twiddles_quarter_wave(tw.data(), 3);
    for (int i = 0; i < 3; ++i) expect_root(tw[size_t(i)], -i, 12);

    tw.assign(4, sentinel);
    // twiddles_odd_offset with N gives ω_16N at the positive odd exponents 2i + 1: ω_16(1) alone
    // for N = 1, then ω_48(1), ω_48(3), ω_48(5) for N = 3.
    twiddles_odd_offset(tw.data(), 1);
    expect_root(tw[0], 1, 16);
    EXPECT_TRUE(same_bits(tw[1], sentinel));
    twiddles_odd_offset(tw.data(), 3);
    for (int i = 0; i < 3; ++i) expect_root(tw[size_t(i)], 2 * i + 1, 48);
}

}  // namespace
