// Linear convolution: the direct method and ConvBiased against a scalar model
// of the fused chain (bit for bit, infinities and NaN included), the FFT
// method against long-double brute force, the method choice and record reuse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "daxo_signal.h"
#include "signal_memory/guarded.h"

namespace {

// Draws n values uniformly from [-1, 1) in double and converts each to T, so a given seed always
// yields the same vector and every failing case can be replayed.
template <class T> std::vector<T> noise(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<T> v(n);
    for (auto& x : v) x = T(d(rng));
    return v;
}

// The chain of the definition: fused steps in increasing k, from +0.
template <class T> T chain(const std::vector<T>& a, const std::vector<T>& b, long n) {
    const long la = long(a.size()), lb = long(b.size());
    // Positions outside 0 .. la+lb-2 have an empty sum and give +0, which is the value ConvBiased
    // must write for window positions past either end of the full output.
    if (n < 0 || n > la + lb - 2) return T(0);
    T acc = T(0);
    // k covers only the indices where both a[k] and b[n-k] exist, folded in increasing k by fused
    // multiply-add from +0; e.g. la=3, lb=2, n=1 gives k=0..1, so fma(a[1], b[0], fma(a[0], b[1],
    // 0)).
    for (long k = std::max(0L, n - lb + 1); k <= std::min(n, la - 1); ++k) acc = std::fma(a[k], b[n - k], acc);
    return acc;
}

// Any two NaNs match whatever their payload or sign; every other pair is left to same_bits, so
// finite results and infinities must agree exactly.
template <class T> bool same(T x, T y) { return (std::isnan(x) && std::isnan(y)) || same_bits(x, y); }

// Maps the element type onto the 32f or 64f entry points, so each typed test body is written once
// for both precisions.
template <class T> struct Api;
template <> struct Api<float> {
    static DaxoStatus init(int a, int b, int alg, DaxoConvSpec** p) { return DAXOS_ConvInit_32f(a, b, alg, p); }
    static DaxoStatus conv(const float* a, int la, const float* b, int lb, float* d, DaxoConvSpec* s) { return DAXOS_Convolve_32f(a, la, b, lb, d, s); }
    static DaxoStatus release(DaxoConvSpec* s) { return DAXOS_ConvRelease_32f(s); }
};
template <> struct Api<double> {
    static DaxoStatus init(int a, int b, int alg, DaxoConvSpec** p) { return DAXOS_ConvInit_64f(a, b, alg, p); }
    static DaxoStatus conv(const double* a, int la, const double* b, int lb, double* d, DaxoConvSpec* s) { return DAXOS_Convolve_64f(a, la, b, lb, d, s); }
    static DaxoStatus release(DaxoConvSpec* s) { return DAXOS_ConvRelease_64f(s); }
};

template <class T> class ConvTyped : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ConvTyped, Types);

// Every direct output (short kernels 1..40 and long ones, either argument
// order) equals the chain, also with infinities and NaN in either source.
TYPED_TEST(ConvTyped, DirectEqualsChainBitForBit) {
    using T = TypeParam;
    DaxoConvSpec* spec = nullptr;
    // One direct record made for lengths 1 and 1 serves every size pair below, so the test also
    // relies on a direct record accepting any lengths.
    ASSERT_EQ(Api<T>::init(1, 1, DAXO_ALG_DIRECT, &spec), 0);
    std::vector<std::pair<int, int>> sizes;
    // Short kernels 1..40 against 97 in both argument orders, then equal sizes on either side of
    // 16 and long unequal pairs.
    for (int k = 1; k <= 40; ++k) sizes.push_back({97, k}), sizes.push_back({k, 97});
    sizes.insert(sizes.end(), {{1, 1}, {15, 15}, {16, 16}, {17, 17}, {33, 300}, {300, 33}, {257, 260}, {1000, 700}});
    unsigned seed = 1;
    for (auto [la, lb] : sizes) {
        for (int special = 0; special < 2; ++special) {
            auto a = noise<T>(la, seed++), b = noise<T>(lb, seed++);
            // When la is 1, a[0] first gets the infinity and then the NaN, and the chain model
            // sees the same final values.
            if (special) {  // an infinity and a NaN in each source
                a[la / 2] = std::numeric_limits<T>::infinity();
                a[la - 1] = std::numeric_limits<T>::quiet_NaN();
                b[lb / 3] = -std::numeric_limits<T>::infinity();
                b[0] = std::numeric_limits<T>::quiet_NaN();
            }
            // A full linear convolution has la+lb-1 outputs, and d is sized exactly to that.
            const int n = la + lb - 1;
            Guarded<T> d(n);
            ASSERT_EQ(Api<T>::conv(a.data(), la, b.data(), lb, d.data(), spec), 0);
            ASSERT_TRUE(d.guards_intact());
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE(same(d[i], chain(a, b, i))) << la << "x" << lb << " special " << special << " n=" << i << " " << d[i] << " vs " << chain(a, b, i);
        }
    }
    EXPECT_EQ(Api<T>::release(spec), 0);
}

// An infinite first-source element reaches only the outputs whose sums
// contain it; the rest stay finite.
TYPED_TEST(ConvTyped, InfinityStaysInItsOutputs) {
    using T = TypeParam;
    DaxoConvSpec* spec = nullptr;
    // Lengths 200 and 40 give 239 outputs. a[100] enters output n only when 0 <= n-100 <= 39, so
    // outputs 100..139 must be non-finite and all others finite, because the noise itself is
    // finite.
    ASSERT_EQ(Api<T>::init(200, 40, DAXO_ALG_DIRECT, &spec), 0);
    auto a = noise<T>(200, 5), b = noise<T>(40, 6);
    a[100] = std::numeric_limits<T>::infinity();
    std::vector<T> d(239);
    ASSERT_EQ(Api<T>::conv(a.data(), 200, b.data(), 40, d.data(), spec), 0);
    for (int n = 0; n < 239; ++n) EXPECT_EQ(std::isfinite(d[n]), n < 100 || n > 139) << n;
    Api<T>::release(spec);
}

// The reference sums run in long double. The allowed error is 4 (log2 fl + 1) eps times sqrt(|a|^2
// |b|^2); for fl = 1024 that is 44 eps times the product of the norms.
template <class T> void check_fft_bound(const std::vector<T>& a, const std::vector<T>& b, const T* d, long fl) {
    long double na = 0, nb = 0;
    for (T x : a) na += (long double)x * x;
    for (T x : b) nb += (long double)x * x;
    const long double eps = std::numeric_limits<T>::epsilon();
    const long double bound = 4 * (std::log2((long double)fl) + 1) * eps * std::sqrt(na * nb);
    const long la = long(a.size()), lb = long(b.size());
    for (long n = 0; n < la + lb - 1; ++n) {
        long double s = 0;
        for (long k = std::max(0L, n - lb + 1); k <= std::min(n, la - 1); ++k) s += (long double)a[k] * b[n - k];
        ASSERT_LE(std::fabs((long double)d[n] - s), bound) << "n=" << n << " fftLen " << fl;
    }
}

TYPED_TEST(ConvTyped, FftMethodWithinBoundAndReusable) {
    using T = TypeParam;
    DaxoConvSpec* spec = nullptr;
    // Each of the four pairs below has la+lb-1 between 513 and 1024 (599, 799, 1024, 513), so all
    // of them reuse this record. 100 and 200 give 299 outputs, which the record refuses.
    ASSERT_EQ(Api<T>::init(300, 300, DAXO_ALG_FFT, &spec), 0);  // fftLen 1024
    for (auto [la, lb] : std::vector<std::pair<int, int>>{{300, 300}, {400, 400}, {1, 1024}, {513, 1}}) {
        auto a = noise<T>(la, la), b = noise<T>(lb, lb + 7);
        Guarded<T> d(la + lb - 1);
        ASSERT_EQ(Api<T>::conv(a.data(), la, b.data(), lb, d.data(), spec), 0);
        ASSERT_TRUE(d.guards_intact());
        check_fft_bound(a, b, d.data(), 1024);
    }
    // FFT length 512: refused, nothing written.
    auto a = noise<T>(100, 1), b = noise<T>(200, 2);
    Guarded<T> d(299);
    EXPECT_EQ(Api<T>::conv(a.data(), 100, b.data(), 200, d.data(), spec), DAXO_STS_SPEC_LEN_MISMATCH_ERR);
    EXPECT_TRUE(d.untouched());
    Api<T>::release(spec);

    // Lengths 1 and 1: fftLen 1, the single product.
    ASSERT_EQ(Api<T>::init(1, 1, DAXO_ALG_FFT, &spec), 0);
    // 1.5 * -2.25 = -3.375 is exact in both precisions, so the single output can be compared with
    // ==.
    const T x = T(1.5), y = T(-2.25);
    T r = 0;
    ASSERT_EQ(Api<T>::conv(&x, 1, &y, 1, &r, spec), 0);
    EXPECT_EQ(r, x * y);
    Api<T>::release(spec);

    // A long odd pair.
    ASSERT_EQ(Api<T>::init(3001, 1777, DAXO_ALG_FFT, &spec), 0);
    auto c = noise<T>(3001, 9), e = noise<T>(1777, 10);
    // 3001 + 1777 - 1 = 4777 outputs, which is why the bound below uses 8192.
    std::vector<T> out(3001 + 1776);
    ASSERT_EQ(Api<T>::conv(c.data(), 3001, e.data(), 1777, out.data(), spec), 0);
    check_fft_bound(c, e, out.data(), 8192);
    Api<T>::release(spec);
}

// The automatic choice, seen through what a record accepts: an FFT record
// refuses lengths of another FFT length, a direct record takes any.
TYPED_TEST(ConvTyped, MethodChoice) {
    using T = TypeParam;
    // fft records whether init is expected to have picked the FFT method. The 5-by-5 call (9
    // outputs) is taken by a direct record and refused with SPEC_LEN_MISMATCH by an FFT record of
    // these sizes, so the return code shows which method was chosen.
    struct Case { int a, b, alg; bool fft; };
    // 17x496 and 17x495 fall on either side of the automatic choice, with 496 also tried in the
    // swapped order. Method codes 7 and -1 must still give a working direct record.
    for (Case c : {Case{17, 496, DAXO_ALG_AUTO, true}, Case{496, 17, DAXO_ALG_AUTO, true}, Case{17, 495, DAXO_ALG_AUTO, false},
                   Case{16, 1000, DAXO_ALG_AUTO, false}, Case{1000, 16, DAXO_ALG_AUTO, false}, Case{600, 600, 7, false},
                   Case{600, 600, -1, false}, Case{600, 600, DAXO_ALG_DIRECT, false}, Case{2, 2, DAXO_ALG_FFT, true}}) {
        DaxoConvSpec* spec = nullptr;
        ASSERT_EQ(Api<T>::init(c.a, c.b, c.alg, &spec), 0);
        const T one[5] = {1, 2, 3, 4, 5};
        T d[9];
        EXPECT_EQ(Api<T>::conv(one, 5, one, 5, d, spec), c.fft ? DAXO_STS_SPEC_LEN_MISMATCH_ERR : 0) << c.a << " " << c.b << " " << c.alg;
        Api<T>::release(spec);
    }
}

TYPED_TEST(ConvTyped, Failures) {
    using T = TypeParam;
    // A non-null sentinel, so the check after the failing inits can show that none of them wrote
    // to the out pointer.
    DaxoConvSpec* spec = reinterpret_cast<DaxoConvSpec*>(0x1);
    EXPECT_EQ(Api<T>::init(1, 1, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<T>::init(0, 1, 0, &spec), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(Api<T>::init(1, -3, 0, &spec), DAXO_STS_SIZE_ERR);
    const int limit = sizeof(T) == 4 ? (1 << 27) : (1 << 26);
    // (limit-100) + 101 - 1 equals limit exactly, one output count per precision that must be
    // refused with OVERFLOW.
    EXPECT_EQ(Api<T>::init(limit - 100, 101, DAXO_ALG_FFT, &spec), DAXO_STS_OVERFLOW_ERR);
    EXPECT_EQ(Api<T>::init(INT32_MAX, INT32_MAX, DAXO_ALG_FFT, &spec), DAXO_STS_OVERFLOW_ERR);
    EXPECT_EQ(spec, reinterpret_cast<DaxoConvSpec*>(0x1));
    EXPECT_EQ(Api<T>::release(nullptr), 0);

    ASSERT_EQ(Api<T>::init(4, 4, DAXO_ALG_DIRECT, &spec), 0);
    const T a[4] = {1, 2, 3, 4};
    Guarded<T> d(7);
    EXPECT_EQ(Api<T>::conv(nullptr, 4, a, 4, d.data(), spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<T>::conv(a, 4, nullptr, 4, d.data(), spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<T>::conv(a, 4, a, 4, nullptr, spec), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<T>::conv(a, 4, a, 4, d.data(), nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(Api<T>::conv(a, 0, a, 4, d.data(), spec), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(Api<T>::conv(a, 4, a, -1, d.data(), spec), DAXO_STS_SIZE_ERR);
    // A record of the other precision, or of another family, gives 21.
    DaxoConvSpec* other = nullptr;
    // Creates a valid record of the other precision, which every Api<T> entry point below must
    // refuse.
    ASSERT_EQ((sizeof(T) == 4 ? DAXOS_ConvInit_64f : DAXOS_ConvInit_32f)(4, 4, DAXO_ALG_DIRECT, &other), 0);
    EXPECT_EQ(Api<T>::conv(a, 4, a, 4, d.data(), other), DAXO_STS_SPEC_ID_ERR);
    // Because the wrong-precision release is refused, other is still live here and is freed by its
    // own release two lines below.
    EXPECT_EQ(Api<T>::release(other), DAXO_STS_SPEC_ID_ERR);
    EXPECT_TRUE(d.untouched());
    (sizeof(T) == 4 ? DAXOS_ConvRelease_64f : DAXOS_ConvRelease_32f)(other);
    Api<T>::release(spec);
}

// Output i must equal the chain at n = i + bias. Biases run from well before the start to past the
// end, and lengths run from 1 to 45 past the full count, so the window crosses both ends of the
// full convolution.
TEST(ConvBiased, WindowOfTheChain) {
    unsigned seed = 50;
    for (auto [la, lb] : std::vector<std::pair<int, int>>{{1, 1}, {5, 3}, {40, 9}, {9, 40}, {100, 17}, {64, 64}, {300, 31}}) {
        auto a = noise<float>(la, seed++), b = noise<float>(lb, seed++);
        // An infinity sits in every case, so the window's non-finite outputs must land where the
        // chain's do.
        a[la / 2] = std::numeric_limits<float>::infinity();
        const int total = la + lb - 1;
        for (int bias : {-40, -17, -2, 0, 1, 7, total - 3, total, total + 5}) {
            for (int dl : {1, 3, 16, 17, total, total + 45}) {
                Guarded<float> d(dl);
                ASSERT_EQ(DAXOS_ConvBiased_32f(a.data(), la, b.data(), lb, d.data(), dl, bias), 0);
                ASSERT_TRUE(d.guards_intact());
                for (int i = 0; i < dl; ++i)
                    ASSERT_TRUE(same(d[i], chain(a, b, long(i) + bias))) << la << "x" << lb << " bias " << bias << " i " << i;
            }
        }
    }
    // bias -2: two zeros, then src1[0] * src2[0].
    const float a[3] = {2, 3, 4}, b[2] = {5, 7};
    float d[4];
    // With a = {2,3,4} and b = {5,7}: n = 0 gives 2*5 = 10, and n = 1 gives fma(3, 5, fma(2, 7,
    // 0)) = 29.
    ASSERT_EQ(DAXOS_ConvBiased_32f(a, 3, b, 2, d, 4, -2), 0);
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_EQ(d[1], 0.0f);
    EXPECT_EQ(d[2], 10.0f);
    EXPECT_EQ(d[3], 29.0f);
    // An extreme bias: all zeros, no overflow in the index arithmetic.
    ASSERT_EQ(DAXOS_ConvBiased_32f(a, 3, b, 2, d, 4, INT32_MAX), 0);
    for (float x : d) EXPECT_EQ(x, 0.0f);
    ASSERT_EQ(DAXOS_ConvBiased_32f(a, 3, b, 2, d, 4, INT32_MIN), 0);
    for (float x : d) EXPECT_EQ(x, 0.0f);

    Guarded<float> g(4);
    EXPECT_EQ(DAXOS_ConvBiased_32f(nullptr, 3, b, 2, g.data(), 4, 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_ConvBiased_32f(a, 3, nullptr, 2, g.data(), 4, 0), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXOS_ConvBiased_32f(a, 3, b, 2, nullptr, 4, 0), DAXO_STS_NULL_PTR_ERR);
    // A zero destination length or a zero source length is a size error, and none of these
    // failures may write g.
    EXPECT_EQ(DAXOS_ConvBiased_32f(a, 3, b, 2, g.data(), 0, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_ConvBiased_32f(a, 3, b, 0, g.data(), 4, 0), DAXO_STS_SIZE_ERR);
    EXPECT_EQ(DAXOS_ConvBiased_32f(a, 0, b, 2, g.data(), 4, 0), DAXO_STS_SIZE_ERR);
    EXPECT_TRUE(g.untouched());
}

}  // namespace
