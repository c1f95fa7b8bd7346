// Complex 1-D transforms through the public interface of both libraries,
// checked against a direct DFT in long double (every output for short
// lengths, a fixed sample of outputs for long ones) and, for the largest
// lengths, by round trip, Parseval and linearity.
//
// Error bound: for an input x the largest output error, divided by ||x||₂,
// must stay below kBoundFactor · eps · (1 + log2 n) (eps the element type's
// machine epsilon).  An FFT of c stages adds O(eps) relative error per stage,
// and c grows like log n; the factor leaves room for the O(F) error of the
// direct butterflies of larger radices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string>

#include "fft/fft_public.h"

namespace {

using namespace fft_test;

constexpr long double kBoundFactor = 2.0L;

struct Single : SingleApi {
    static constexpr bool has_pair = true;
    static constexpr uint64_t prime_plan_golden = 0x9207502a028d3977ull;
    static constexpr uint64_t tabled_golden = 0xb39f897ef295ce94ull;
    static constexpr uint64_t power_of_two_golden = 0x44be1a30075c5d55ull;
};

struct Double : DoubleApi {
    static constexpr bool has_pair = false;
    static constexpr uint64_t prime_plan_golden = 0xd7d1985e623e3617ull;
    static constexpr uint64_t tabled_golden = 0xc49ab03dd321573aull;
    static constexpr uint64_t power_of_two_golden = 0xaa598d5686dc262aull;
};

long double bound(long double eps, int64_t n)
{
    return log_bound(kBoundFactor, eps, n);
}

std::vector<int> smooth_lengths(int limit)
{
    std::vector<int> lengths;
    int taken = 0;
    for (int n = 1; n <= limit; ++n) {
        if (!smooth37(n)) continue;
        // Under emulation: every length up to 128, then every seventh.
        if (kEmulated && n > 128 && (taken++ % 7) != 0) continue;
        lengths.push_back(n);
    }
    return lengths;
}

template <class P>
class Transform : public ::testing::Test {};
using Precisions = ::testing::Types<Single, Double>;
TYPED_TEST_SUITE(Transform, Precisions);

// Every 37-smooth length up to 4096, both directions, out of place and in
// place, against the direct DFT.
TYPED_TEST(Transform, EverySmoothLengthMatchesDirectDft)
{
    using P = TypeParam;
    using C = typename P::C;
    for (int n : smooth_lengths(4096)) {
        const auto x = random_signal<C>(n, 1000u + static_cast<uint32_t>(n));
        const auto bins = bins_to_check(n, kEmulated ? 64 : 600, kEmulated ? 6 : 20);
        for (int sign : {-1, +1}) {
            const auto w = roots(n, sign);
            std::vector<C> in = x, out(static_cast<size_t>(n));
            auto p = P::plan_1d(n, in.data(), out.data(), sign);
            ASSERT_NE(p, nullptr) << "n = " << n;
            P::execute(p, in.data(), out.data());
            P::destroy(p);
            ASSERT_EQ(0, std::memcmp(in.data(), x.data(), x.size() * sizeof(C))) << "input changed, n = " << n;
            const long double err = max_rel_error(x.data(), 1, out.data(), 1, n, bins, w);
            EXPECT_LE(err, bound(P::eps, n)) << "n = " << n << " sign " << sign;

            // In place: same plan shape, one array; the result must be the
            // out-of-place result bit for bit.
            std::vector<C> buf = x;
            auto q = P::plan_1d(n, buf.data(), buf.data(), sign);
            ASSERT_NE(q, nullptr) << "n = " << n;
            P::execute(q, buf.data(), buf.data());
            P::destroy(q);
            EXPECT_EQ(0, std::memcmp(buf.data(), out.data(), out.size() * sizeof(C))) << "in place, n = " << n;
        }
    }
}

// Strided arrays: the input read and the output written with their strides,
// nothing between the output positions touched; in place with equal strides.
TYPED_TEST(Transform, StridedAndInPlaceStrided)
{
    using P = TypeParam;
    using C = typename P::C;
    struct Case {
        int n, is, os;
        bool in_place;
    };
    const Case cases[] = {{1000, 2, 3, false}, {12, 3, 1, false}, {64, 1, 5, false}, {2 * 3 * 37, 7, 2, false},
                          {30, 4, 4, true},    {4096, 3, 3, true}, {17, 2, 2, true},  {1, 3, 5, false},
                          {48, 1, 2, false},   {2 * 31 * 29, 1, 3, false}};
    for (const Case& c : cases) {
        for (int sign : {-1, +1}) {
            const int64_t ilen = int64_t(c.n) * c.is, olen = int64_t(c.n) * c.os;
            const auto x = random_signal<C>(ilen, 7u + static_cast<uint32_t>(c.n));
            std::vector<C> in = x;
            C sentinel;
            sentinel.re = 12345;
            sentinel.im = -54321;
            std::vector<C> out(static_cast<size_t>(olen), sentinel);
            C* dst = c.in_place ? in.data() : out.data();
            auto p = P::plan_many(c.n, 1, in.data(), c.is, 0, dst, c.os, 0, sign);
            ASSERT_NE(p, nullptr) << "n = " << c.n;
            P::execute(p, in.data(), dst);
            P::destroy(p);
            const auto w = roots(c.n, sign);
            const auto bins = bins_to_check(c.n, 600, 20);
            const long double err = max_rel_error(x.data(), c.is, dst, c.os, c.n, bins, w);
            EXPECT_LE(err, bound(P::eps, c.n)) << "n = " << c.n << " is " << c.is << " os " << c.os;
            for (int64_t e = 0; e < olen; ++e) {
                if (e % c.os == 0) continue;
                if (c.in_place) {
                    ASSERT_EQ(0, std::memcmp(&dst[e], &x[static_cast<size_t>(e)], sizeof(C))) << "gap " << e;
                } else {
                    ASSERT_EQ(0, std::memcmp(&dst[e], &sentinel, sizeof(C))) << "gap " << e;
                }
            }
        }
    }
}

// Two transforms interleaved element by element (batch of 2 at distance 1,
// element strides 2 or more): each is its own transform, they do not mix.
TYPED_TEST(Transform, InterleavedPairIsTwoIndependentTransforms)
{
    using P = TypeParam;
    using C = typename P::C;
    struct Case {
        int n, is, os;
    };
    const Case cases[] = {{100, 2, 2}, {48, 2, 3}, {1000, 3, 2}, {7, 2, 2}, {4 * 37, 2, 2}, {2, 2, 2}, {1024, 2, 2}};
    for (const Case& c : cases) {
        for (int sign : {-1, +1}) {
            const int64_t ilen = int64_t(c.n) * c.is + 1, olen = int64_t(c.n) * c.os + 1;
            auto x = random_signal<C>(ilen, 99u + static_cast<uint32_t>(c.n));
            std::vector<C> out(static_cast<size_t>(olen));
            auto p = P::plan_many(c.n, 2, x.data(), c.is, 1, out.data(), c.os, 1, sign);
            if (!P::has_pair && p == nullptr) continue;  // batches are a later solver's in the double build
            ASSERT_NE(p, nullptr) << "n = " << c.n;
            P::execute(p, x.data(), out.data());
            P::destroy(p);
            const auto w = roots(c.n, sign);
            const auto bins = bins_to_check(c.n, 600, 20);
            for (int t = 0; t < 2; ++t) {
                const long double err = max_rel_error(x.data() + t, c.is, out.data() + t, c.os, c.n, bins, w);
                EXPECT_LE(err, bound(P::eps, c.n)) << "n = " << c.n << " transform " << t;
            }
        }
    }
}

// Each length planned contiguous on two signals a, b (seeds seed + n and
// seed + 100 + n), both directions: a's result against the direct DFT on
// a sample of bins (count and spread as bins_to_check takes them, skipped
// on the emulated target from n = 10000 on, where long double is software
// arithmetic), both results hashed into h.  The strided plan of a and the
// pair plan of a and b (float build) run the same arithmetic through other
// kernels and twiddle layouts, so each of their transforms must give the
// contiguous result bit for bit.
template <class P>
void check_plans_and_layouts(const std::vector<int>& lengths, uint32_t seed, int bin_count, int spread, uint64_t& h)
{
    using C = typename P::C;
    struct Layout {
        int is, os;
        bool pair;
    };
    for (int n : lengths) {
        const size_t len = static_cast<size_t>(n);
        const auto bins = bins_to_check(n, bin_count, spread);
        const auto a = random_signal<C>(n, seed + static_cast<uint32_t>(n));
        const auto b = random_signal<C>(n, seed + 100u + static_cast<uint32_t>(n));
        for (int sign : {-1, +1}) {
            std::vector<C> A(len), B(len);
            for (auto [x, X] : {std::pair{&a, &A}, std::pair{&b, &B}}) {
                std::vector<C> in = *x;
                auto p = P::plan_1d(n, in.data(), X->data(), sign);
                ASSERT_NE(p, nullptr) << "n = " << n;
                P::execute(p, in.data(), X->data());
                P::destroy(p);
            }
            if (!kEmulated || n < 10000) {
                const auto w = roots(n, sign);
                EXPECT_LE(max_rel_error(a.data(), 1, A.data(), 1, n, bins, w), bound(P::eps, n))
                    << "n = " << n << " sign " << sign;
            }
            h = fnv1a(A.data(), len * sizeof(C), h);
            h = fnv1a(B.data(), len * sizeof(C), h);
            for (const Layout& l : {Layout{2, 3, false}, Layout{2, 2, true}}) {
                if (l.pair && !P::has_pair) continue;
                std::vector<C> in(len * size_t(l.is) + 1), out(len * size_t(l.os) + 1);
                for (size_t t = 0; t < len; ++t) {
                    in[t * size_t(l.is)] = a[t];
                    if (l.pair) in[t * size_t(l.is) + 1] = b[t];
                }
                const int howmany = l.pair ? 2 : 1;
                auto p = P::plan_many(n, howmany, in.data(), l.is, 1, out.data(), l.os, 1, sign);
                ASSERT_NE(p, nullptr) << "n = " << n;
                P::execute(p, in.data(), out.data());
                P::destroy(p);
                for (int tr = 0; tr < howmany; ++tr) {
                    const std::vector<C>& want = tr == 0 ? A : B;
                    for (size_t k = 0; k < len; ++k)
                        ASSERT_EQ(0, std::memcmp(&out[k * size_t(l.os) + size_t(tr)], &want[k], sizeof(C)))
                            << "n = " << n << " sign " << sign << " is " << l.is << " os " << l.os << " transform "
                            << tr << " k " << k;
                }
            }
        }
    }
}

// Plans whose stages include the radices 23, 29, 31 and 37: 4·F (F the first
// stage), 16·F (F last), 64·F (F between 16 and 4), F³ and 31·29·23, both
// directions, in every layout (check_plans_and_layouts).  The hash was
// recorded on x86-64 and the AArch64 build must reproduce it.
TYPED_TEST(Transform, LargePrimeRadixPlans)
{
    using P = TypeParam;
    std::vector<int> lengths;
    for (int F : {23, 29, 31, 37})
        for (int f : {4, 16, 64}) lengths.push_back(f * F);
    for (int n : {31 * 31 * 31, 37 * 37 * 37, 31 * 29 * 23}) lengths.push_back(n);
    uint64_t h = 1469598103934665603ull;
    check_plans_and_layouts<P>(lengths, 500u, kEmulated ? 64 : 600, kEmulated ? 6 : 24, h);
    EXPECT_EQ(h, P::prime_plan_golden) << std::hex << h;
}

// Powers of two whose stage strides are whole multiples of the cache's way
// size, where the contiguous radix-16 stages run in line blocks, in every
// layout (check_plans_and_layouts; the strided and pair plans never block).
// The hash was recorded before the line blocks, on x86-64; the AArch64 build
// reproduces it.
TYPED_TEST(Transform, PowerOfTwoPlansWithConflictingStrides)
{
    using P = TypeParam;
    // With one thread the double 16384 is a four-step plan.
    std::vector<int> lengths = {2048, 4096, 8192};
    if (P::has_pair) lengths.push_back(16384);
    uint64_t h = 1469598103934665603ull;
    check_plans_and_layouts<P>(lengths, 700u, kEmulated ? 16 : 200, kEmulated ? 4 : 12, h);
    EXPECT_EQ(h, P::power_of_two_golden) << std::hex << h;
}

// The lengths that one single-transform kernel computes, in every layout
// that reaches it through the public constructors: contiguous, strided with
// is != os, and (float) two adjacent transforms with element strides 2 and 3,
// out of place and in place, both directions, against the direct DFT.  The
// outputs are hashed as well (recorded on x86-64, reproduced on AArch64).
TYPED_TEST(Transform, TabledLengthsInEveryLayout)
{
    using P = TypeParam;
    using C = typename P::C;
    struct Layout {
        int is, os, howmany;
        bool in_place;
    };
    const Layout layouts[] = {{1, 1, 1, false}, {1, 1, 1, true}, {2, 3, 1, false}, {3, 3, 1, true},
                              {2, 2, 2, false}, {3, 3, 2, false}, {2, 2, 2, true}, {3, 3, 2, true}};
    uint64_t h = 1469598103934665603ull;
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 19, 23, 29, 31, 37, 30, 32, 60, 64, 120, 128, 256}) {
        const auto bins = bins_to_check(n, 600, 20);
        for (int sign : {-1, +1}) {
            const auto w = roots(n, sign);
            for (const Layout& l : layouts) {
                if (l.howmany == 2 && !P::has_pair) continue;
                const size_t ilen = size_t(n) * size_t(l.is) + 1, olen = size_t(n) * size_t(l.os) + 1;
                const auto x = random_signal<C>(int64_t(ilen), 4000u + uint32_t(n) * 8u + uint32_t(l.is));
                std::vector<C> in = x, out(olen);
                C* dst = l.in_place ? in.data() : out.data();
                auto p = P::plan_many(n, l.howmany, in.data(), l.is, 1, dst, l.os, 1, sign);
                ASSERT_NE(p, nullptr) << "n = " << n;
                P::execute(p, in.data(), dst);
                P::destroy(p);
                for (int t = 0; t < l.howmany; ++t) {
                    const long double err = max_rel_error(x.data() + t, l.is, dst + t, l.os, n, bins, w);
                    EXPECT_LE(err, bound(P::eps, n)) << "n = " << n << " sign " << sign << " is " << l.is << " os "
                                                     << l.os << " transforms " << l.howmany << " in place "
                                                     << l.in_place << " transform " << t;
                }
                h = fnv1a(dst, (l.in_place ? ilen : olen) * sizeof(C), h);
            }
        }
    }
    EXPECT_EQ(h, P::tabled_golden) << std::hex << h;
}

// Long transforms: a sample of outputs against the direct sum (natively),
// forward then backward gives n·x, Parseval, and linearity.
TYPED_TEST(Transform, LongLengthsRoundTripParsevalLinearity)
{
    using P = TypeParam;
    using C = typename P::C;
    const int lengths[] = {1 << 16, 1 << 20, 59049 /* 3^10 */, 32 * 27 * 25 * 7};
    for (int n : lengths) {
        const auto x = random_signal<C>(n, 4242u);
        const auto y = random_signal<C>(n, 4243u);
        std::vector<C> X(static_cast<size_t>(n)), Y(static_cast<size_t>(n)), back(static_cast<size_t>(n));
        auto fwd = P::plan_1d(n, nullptr, nullptr, -1);
        auto bwd = P::plan_1d(n, nullptr, nullptr, +1);
        ASSERT_NE(fwd, nullptr) << "n = " << n;
        ASSERT_NE(bwd, nullptr) << "n = " << n;
        std::vector<C> xin = x, yin = y;
        P::execute(fwd, xin.data(), X.data());
        P::execute(fwd, yin.data(), Y.data());
        P::execute(bwd, X.data(), back.data());
        const long double tol = bound(P::eps, n);
        const long double nx = norm2(x.data(), 1, n);

        // Round trip: back = n·x.
        long double rt = 0;
        for (int64_t i = 0; i < n; ++i) {
            const ldc d = ldc(back[i].re, back[i].im) / static_cast<long double>(n) - ldc(x[i].re, x[i].im);
            rt += std::norm(d);
        }
        EXPECT_LE(sqrtl(rt) / nx, 2 * tol) << "round trip, n = " << n;

        // Parseval: ||X||² = n·||x||².
        const long double nX = norm2(X.data(), 1, n);
        EXPECT_LE(fabsl(nX * nX / (n * nx * nx) - 1), 2 * tol) << "Parseval, n = " << n;

        // Linearity: F(a·x + b·y) = a·F(x) + b·F(y).
        const ldc a(0.75L, -0.5L), b(-0.25L, 1.0L);
        std::vector<C> z(static_cast<size_t>(n)), Z(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) {
            const ldc v = a * ldc(x[i].re, x[i].im) + b * ldc(y[i].re, y[i].im);
            z[i].re = static_cast<decltype(z[i].re)>(v.real());
            z[i].im = static_cast<decltype(z[i].im)>(v.imag());
        }
        std::vector<C> zin = z;
        P::execute(fwd, zin.data(), Z.data());
        long double lin = 0;
        for (int64_t i = 0; i < n; ++i) {
            const ldc d = ldc(Z[i].re, Z[i].im) - a * ldc(X[i].re, X[i].im) - b * ldc(Y[i].re, Y[i].im);
            lin += std::norm(d);
        }
        EXPECT_LE(sqrtl(lin) / (norm2(z.data(), 1, n) * sqrtl(n)), 4 * tol) << "linearity, n = " << n;

        // A few outputs against the direct sum (long double is software
        // arithmetic on the emulated target: keep it to the shorter lengths).
        if (!kEmulated || n < 100000) {
            const auto w = roots(n, -1);
            const auto bins = bins_to_check(n, 0, kEmulated ? 2 : 8);
            EXPECT_LE(max_rel_error(x.data(), 1, X.data(), 1, n, bins, w), tol) << "n = " << n;
        }
        P::destroy(fwd);
        P::destroy(bwd);
    }
}

}  // namespace
