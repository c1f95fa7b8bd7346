// Complex transforms of every length through the public interface of both
// libraries: every length 1 … 5000 (a spread under emulation) and the
// lengths of the Rader, Bluestein and four-step solvers (large primes,
// lengths with large prime factors, powers of two 2^13 … 2^22 with 1, 2
// and 8 threads), forward and backward, in and out of place, with unit and
// other strides, against the long-double DFT on a sample of bins, by round
// trip and Parseval; batches of such lengths against loops of single plans.
//
// Error bounds, relative to ||x||₂ (max |error| / ||x||₂ ≤ factor · eps ·
// (1 + log2 n)): factor 2 where a plan is a chain of generated stages
// (mixed radix, four-step); factor 4 where a Rader or Bluestein stage adds
// two child transforms and two rows of products (the single-precision
// chirps and scales are rounded to float).  The worst measured ratio per
// solver family is printed at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fft/fft_public.h"

namespace {

using namespace fft_test;

// Sanitizer builds run the long cases shorter (the same code paths).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr bool kReduced = kEmulated || kSanitized;
// Executions on the worker pool are left out under emulation, where pooled
// runs have been seen to stall in the emulator.
const std::vector<int> kThreadCounts = kEmulated ? std::vector<int>{1} : std::vector<int>{1, 2, 8};
const std::vector<int> kBatchThreads = kEmulated ? std::vector<int>{1} : std::vector<int>{1, 8};

// 1 when n has a prime factor above 37: a Rader or Bluestein plan.
bool large_factor(int64_t n)
{
    return !smooth37(n);
}

long double factor_of(int64_t n)
{
    return large_factor(n) ? 4.0L : 2.0L;
}

// Worst error / (eps·(1 + log2 n)) per family and precision.
std::map<std::string, long double>& worst_seen()
{
    static std::map<std::string, long double> w;
    return w;
}

void note(const char* precision, const char* family, long double err, long double eps, int64_t n)
{
    long double& w = worst_seen()[std::string(precision) + " " + family];
    w = std::max(w, err / log_bound(1, eps, n));
}

const char* family_of(int64_t n, int threads, bool single)
{
    if (large_factor(n)) return "rader/bluestein";
    const bool pow2 = n > 0 && (n & (n - 1)) == 0;
    const int64_t above = threads <= 1 ? (single ? 32767 : 16383) : (single ? 4096 : 1024);
    return pow2 && n > above ? "four-step" : "mixed radix/direct";
}

class Report : public ::testing::Environment {
public:
    void TearDown() override
    {
        for (const auto& [what, w] : worst_seen())
            std::printf("worst max|error|/||x|| over eps(1+log2 n): %-34s %.3Lf\n", what.c_str(), w);
    }
};
[[maybe_unused]] ::testing::Environment* const kReport = ::testing::AddGlobalTestEnvironment(new Report);

template <class P>
class LongTransform : public ::testing::Test {
protected:
    void TearDown() override { P::set_threads(1); }
};
using Apis = ::testing::Types<SingleApi, DoubleApi>;
TYPED_TEST_SUITE(LongTransform, Apis);

// One transform of x (strides is, os; in place when asked) against the
// direct sum on the bins; returns the output.
template <class P>
std::vector<typename P::C> check_one(const std::vector<typename P::C>& x, int n, int is, int os, int sign, bool in_place,
                                     const std::vector<int64_t>& bins, int threads)
{
    using C = typename P::C;
    std::vector<C> in = x, out(static_cast<size_t>((n - 1) * os + 1));
    C* dst = in_place ? in.data() : out.data();
    auto p = is == 1 && os == 1 ? P::plan_1d(n, in.data(), dst, sign)
                                : P::plan_many(n, 1, in.data(), is, 0, dst, os, 0, sign);
    EXPECT_NE(p, nullptr) << "n " << n;
    if (!p) return {};
    P::execute(p, in.data(), dst);
    P::destroy(p);
    if (!in_place) {
        EXPECT_EQ(0, std::memcmp(in.data(), x.data(), x.size() * sizeof(C))) << "input changed, n " << n;
    }
    const long double err = max_rel_error_anchored(x.data(), is, dst, os, n, sign, bins);
    EXPECT_LE(err, log_bound(factor_of(n), P::eps, n)) << "n " << n << " sign " << sign << " is " << is << " os " << os;
    note(P::name, family_of(n, threads, sizeof(typename P::C) == 8), err, P::eps, n);
    return in_place ? in : out;
}

// Every length 1 … 5000 plans and matches the direct sum on a sample of
// bins, forward.  Under emulation and sanitizers: 1 … 100, then every 37th
// length.
TYPED_TEST(LongTransform, EveryLengthUpTo5000)
{
    using P = TypeParam;
    for (int n = 1; n <= 5000; ++n) {
        if (kReduced && n > 100 && n % 37 != 0) continue;
        const auto x = random_signal<typename P::C>(n, uint32_t(n));
        check_one<P>(x, n, 1, 1, -1, false, bins_to_check(n, kEmulated ? 16 : 64, kEmulated ? 2 : 6), 1);
    }
}

// The lengths of the solvers' edge lists and large primes, both directions,
// in and out of place, with unit and other strides; in place equals out of
// place bit for bit.
TYPED_TEST(LongTransform, RaderAndBluesteinLengths)
{
    using P = TypeParam;
    using C = typename P::C;
    std::vector<int> lengths = {41, 82, 656, 83, 107, 166, 1681, 1763, 5043, 1009, 65537};
    if (!kReduced) lengths.push_back(999983);
    for (int n : lengths) {
        const int samples = kEmulated ? (n > 5000 ? 1 : 4) : 12;
        const auto bins = bins_to_check(n, kEmulated ? 100 : 1000, samples);
        for (int sign : {-1, 1}) {
            SCOPED_TRACE("n " + std::to_string(n) + " sign " + std::to_string(sign));
            const auto x = random_signal<C>(n, uint32_t(n + sign));
            const auto out = check_one<P>(x, n, 1, 1, sign, false, bins, 1);
            const auto in_place = check_one<P>(x, n, 1, 1, sign, true, {0}, 1);
            EXPECT_EQ(0, std::memcmp(out.data(), in_place.data(), out.size() * sizeof(C)));
            if (n <= 5043) {
                const auto xs = random_signal<C>(int64_t(n) * 3, uint32_t(n));
                check_one<P>(xs, n, 3, 2, sign, false, bins, 1);
                check_one<P>(xs, n, 3, 3, sign, true, bins, 1);
            }
        }
    }
}

// Powers of two 2^13 … 2^22 (2^16 under emulation, 2^18 under sanitizers)
// with 1, 2 and 8
// threads, both directions, in and out of place; strided ones go to the
// mixed-radix plan.  Round trip and Parseval on every length.
TYPED_TEST(LongTransform, PowersOfTwoWithThreads)
{
    using P = TypeParam;
    using C = typename P::C;
    const int top = kEmulated ? 16 : kSanitized ? 18 : 22;
    for (int e = 13; e <= top; ++e) {
        const int n = 1 << e;
        const auto x = random_signal<C>(n, uint32_t(e));
        const auto bins = bins_to_check(n, 0, kEmulated ? 2 : (e > 19 ? 4 : 8));
        const long double nx = norm2(x.data(), 1, n);
        for (int threads : kThreadCounts) {
            P::set_threads(threads);
            SCOPED_TRACE("n 2^" + std::to_string(e) + " threads " + std::to_string(threads));
            const auto X = check_one<P>(x, n, 1, 1, -1, false, bins, threads);
            const auto X2 = check_one<P>(x, n, 1, 1, -1, true, {0}, threads);
            EXPECT_EQ(0, std::memcmp(X.data(), X2.data(), X.size() * sizeof(C))) << "in place";
            // Backward on the forward result: n·x.
            std::vector<C> Y = X, back(static_cast<size_t>(n));
            auto b = P::plan_1d(n, Y.data(), back.data(), 1);
            ASSERT_NE(b, nullptr);
            P::execute(b, Y.data(), back.data());
            P::destroy(b);
            long double rt = 0;
            for (int i = 0; i < n; ++i)
                rt += std::norm(ldc(back[size_t(i)].re, back[size_t(i)].im) / (long double)n -
                                ldc(x[size_t(i)].re, x[size_t(i)].im));
            EXPECT_LE(sqrtl(rt) / nx, 2 * log_bound(2, P::eps, n)) << "round trip";
            const long double nX = norm2(X.data(), 1, n);
            EXPECT_LE(fabsl(nX * nX / ((long double)n * nx * nx) - 1), 2 * log_bound(2, P::eps, n)) << "Parseval";
        }
        P::set_threads(1);
        if (e <= 16) {
            const auto xs = random_signal<C>(int64_t(n) * 2, uint32_t(e));
            check_one<P>(xs, n, 2, 1, 1, false, bins, 1);
        }
    }
}

// Batches of Rader, Bluestein and four-step lengths go through the batch
// rows; each transform equals the single plan's result bit for bit.
TYPED_TEST(LongTransform, BatchesEqualLoopsOfSinglePlans)
{
    using P = TypeParam;
    using C = typename P::C;
    struct Case {
        int n, count, is, idist;  // output: contiguous transforms
    };
    const Case cases[] = {{82, 3, 1, 82}, {83, 4, 1, 83}, {41, 5, 5, 1}, {1763, 2, 1, 1763}, {1 << 15, 3, 1, 1 << 15}};
    for (const Case& c : cases)
        for (int threads : kBatchThreads) {
            P::set_threads(threads);
            SCOPED_TRACE("n " + std::to_string(c.n) + " count " + std::to_string(c.count) + " threads " +
                         std::to_string(threads));
            const int64_t span = int64_t(c.n - 1) * c.is + int64_t(c.count - 1) * c.idist + 1;
            const auto x = random_signal<C>(span, uint32_t(c.n));
            std::vector<C> in = x, out(static_cast<size_t>(c.n) * static_cast<size_t>(c.count));
            auto p = P::plan_many(c.n, c.count, in.data(), c.is, c.idist, out.data(), 1, c.n, -1);
            ASSERT_NE(p, nullptr);
            P::execute(p, in.data(), out.data());
            P::destroy(p);
            for (int t = 0; t < c.count; ++t) {
                std::vector<C> one(static_cast<size_t>(c.n)), col(static_cast<size_t>(c.n));
                for (int k = 0; k < c.n; ++k) col[size_t(k)] = x[size_t(t) * size_t(c.idist) + size_t(k) * size_t(c.is)];
                // The batch's children run with the threads the batch gives
                // them; a four-step length compares within rounding then.
                P::set_threads(1);
                auto q = P::plan_1d(c.n, col.data(), one.data(), -1);
                P::set_threads(threads);
                ASSERT_NE(q, nullptr);
                P::execute(q, col.data(), one.data());
                P::destroy(q);
                const C* got = out.data() + size_t(t) * size_t(c.n);
                if (threads == 1) {
                    EXPECT_EQ(0, std::memcmp(got, one.data(), one.size() * sizeof(C))) << "transform " << t;
                } else {
                    const long double nx = norm2(col.data(), 1, c.n);
                    for (int k = 0; k < c.n; ++k)
                        ASSERT_LE(std::abs(ldc(got[k].re, got[k].im) - ldc(one[size_t(k)].re, one[size_t(k)].im)) / nx,
                                  2 * log_bound(factor_of(c.n), P::eps, c.n)) << "transform " << t << " k " << k;
                }
            }
        }
}

}  // namespace
