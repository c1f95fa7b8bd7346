// FFT and DFT wrappers: statuses in the library's order, records and tags,
// the scaling table bit for bit against the FFT library's own plans, and
// accuracy against a long-double DFT.
//
// Accuracy bound used throughout: the relative L2 error of a transform,
// ||y - ref|| / ||ref||, stays within 2 * eps * (1 + log2 n) of the element
// type (eps = 2^-23 or 2^-52), that is, it grows no faster than log n.
//
// Real-to-complex, complex-to-real, split-array plans and lengths with a
// prime factor above 37 come from solvers of the FFT library that may not
// be present in a build: where the library gives no plan the Init returns 9
// and the tests that need such a plan are skipped (with a message); the
// Init's status and its untouched out-pointer are checked still.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "daxo_signal.h"
#include "fft/dft_reference.h"
#include "signal_memory/guarded.h"
#include "zam_fft.h"

namespace {

using fft_test::ldc;

// ---- per-precision access to the exports and the bare library ----------------

template <class T> struct Api;
// Maps every export of one precision to the same static name, so each typed test runs unchanged
// for float and double. eps is the float machine epsilon, 2^-23, used by bound().
template <> struct Api<float> {
    using C = Daxo32fc;
    static constexpr long double eps = 1.1920928955078125e-07L;
    static DaxoStatus fft_c2c_init(int o, int d, int f, DaxoFftSpec** p) { return DAXOS_FFTCToCInit_32fc(o, d, f, p); }
    static DaxoStatus dft_c2c_init(int n, int d, int f, DaxoFftSpec** p) { return DAXOS_DFTCToCInit_32fc(n, d, f, p); }
    static DaxoStatus fft_split_init(int o, int d, int f, DaxoFftSpec** p) { return DAXOS_FFTCToCInit_32f(o, d, f, p); }
    static DaxoStatus dft_split_init(int n, int d, int f, DaxoFftSpec** p) { return DAXOS_DFTCToCInit_32f(n, d, f, p); }
    static DaxoStatus fft_r2c_init(int o, int f, DaxoFftSpec** p) { return DAXOS_FFTRToCInit_32f(o, f, p); }
    static DaxoStatus dft_r2c_init(int n, int f, DaxoFftSpec** p) { return DAXOS_DFTRToCInit_32f(n, f, p); }
    static DaxoStatus fft_c2r_init(int o, int f, DaxoFftSpec** p) { return DAXOS_FFTCToRInit_32f(o, f, p); }
    static DaxoStatus dft_c2r_init(int n, int f, DaxoFftSpec** p) { return DAXOS_DFTCToRInit_32f(n, f, p); }
    static DaxoStatus fft_c2c(const C* s, C* d, const DaxoFftSpec* p) { return DAXOS_FFTCToC_32fc(s, d, p); }
    static DaxoStatus fft_c2c_i(C* sd, const DaxoFftSpec* p) { return DAXOS_FFTCToC_32fc_I(sd, p); }
    static DaxoStatus dft_c2c(const C* s, C* d, const DaxoFftSpec* p) { return DAXOS_DFTCToC_32fc(s, d, p); }
    static DaxoStatus fft_split(const float* a, const float* b, float* c, float* d, const DaxoFftSpec* p) { return DAXOS_FFTCToC_32f(a, b, c, d, p); }
    static DaxoStatus dft_split(const float* a, const float* b, float* c, float* d, const DaxoFftSpec* p) { return DAXOS_DFTCToC_32f(a, b, c, d, p); }
    static DaxoStatus fft_r2c(const float* s, C* d, const DaxoFftSpec* p) { return DAXOS_FFTRToC_32f(s, d, p); }
    static DaxoStatus dft_r2c(const float* s, C* d, const DaxoFftSpec* p) { return DAXOS_DFTRToC_32f(s, d, p); }
    static DaxoStatus fft_c2r(const C* s, float* d, const DaxoFftSpec* p) { return DAXOS_FFTCToR_32f(s, d, p); }
    static DaxoStatus dft_c2r(const C* s, float* d, const DaxoFftSpec* p) { return DAXOS_DFTCToR_32f(s, d, p); }
    // Every kind is released through this one name. That relies on a release of one precision
    // accepting records of any kind in that precision, as the release test shows for two pairs.
    static DaxoStatus release(DaxoFftSpec* p) { return DAXOS_DFTCToCRelease_32fc(p); }
    // the bare library
    static void bare_c2c(int n, int sign, const C* s, C* d) {
        // Plans with no arrays and flag 0, then runs the plan on the given arrays; the const cast
        // only satisfies the library's non-const signature. Callers pass sign -1 for forward and
        // +1 for inverse.
        zam_fftf_plan p = zam_fftf_plan_dft_1d(n, nullptr, nullptr, sign, 0);
        zam_fftf_execute_dft(p, (zam_fftf_complex*)s, (zam_fftf_complex*)d);
        zam_fftf_destroy_plan(p);
    }
    static void bare_r2c(int n, const float* s, C* d) {
        // d must hold n/2 + 1 bins, which is what the callers allocate.
        zam_fftf_plan p = zam_fftf_plan_dft_r2c_1d(n, nullptr, nullptr, 0);
        zam_fftf_execute_dft_r2c(p, (float*)s, (zam_fftf_complex*)d);
        zam_fftf_destroy_plan(p);
    }
    static void bare_c2r(int n, const C* s, float* d) {
        zam_fftf_plan p = zam_fftf_plan_dft_c2r_1d(n, nullptr, nullptr, 0);
        zam_fftf_execute_dft_c2r(p, (zam_fftf_complex*)s, d);
        zam_fftf_destroy_plan(p);
    }
    // forward split transform (ri + i ii) -> (ro + i io); false when no plan
    static bool bare_split(int n, const float* ri, const float* ii, float* ro, float* io) {
        float dummy = 0;
        const zam_fftf_dim d{n, 1, 1};
        // A one-dimensional guru split plan: length n, input and output stride 1, no batch. The
        // dummy pointers stand in for the arrays at planning time, and the real arrays are given
        // at execution. A null plan means the build has no split solver.
        zam_fftf_plan p = zam_fftf_plan_guru_split_dft(1, &d, 0, nullptr, &dummy, &dummy, nullptr, nullptr, 0);
        if (!p) return false;
        zam_fftf_execute_split_dft(p, (float*)ri, (float*)ii, ro, io);
        zam_fftf_destroy_plan(p);
        return true;
    }
};
template <> struct Api<double> {
    using C = Daxo64fc;
    // The double machine epsilon, 2^-52.
    static constexpr long double eps = 2.220446049250313080847e-16L;
    static DaxoStatus fft_c2c_init(int o, int d, int f, DaxoFftSpec** p) { return DAXOS_FFTCToCInit_64fc(o, d, f, p); }
    static DaxoStatus dft_c2c_init(int n, int d, int f, DaxoFftSpec** p) { return DAXOS_DFTCToCInit_64fc(n, d, f, p); }
    static DaxoStatus fft_split_init(int o, int d, int f, DaxoFftSpec** p) { return DAXOS_FFTCToCInit_64f(o, d, f, p); }
    static DaxoStatus dft_split_init(int n, int d, int f, DaxoFftSpec** p) { return DAXOS_DFTCToCInit_64f(n, d, f, p); }
    static DaxoStatus fft_r2c_init(int o, int f, DaxoFftSpec** p) { return DAXOS_FFTRToCInit_64f(o, f, p); }
    static DaxoStatus dft_r2c_init(int n, int f, DaxoFftSpec** p) { return DAXOS_DFTRToCInit_64f(n, f, p); }
    static DaxoStatus fft_c2r_init(int o, int f, DaxoFftSpec** p) { return DAXOS_FFTCToRInit_64f(o, f, p); }
    static DaxoStatus dft_c2r_init(int n, int f, DaxoFftSpec** p) { return DAXOS_DFTCToRInit_64f(n, f, p); }
    static DaxoStatus fft_c2c(const C* s, C* d, const DaxoFftSpec* p) { return DAXOS_FFTCToC_64fc(s, d, p); }
    static DaxoStatus fft_c2c_i(C* sd, const DaxoFftSpec* p) { return DAXOS_FFTCToC_64fc_I(sd, p); }
    static DaxoStatus dft_c2c(const C* s, C* d, const DaxoFftSpec* p) { return DAXOS_DFTCToC_64fc(s, d, p); }
    static DaxoStatus fft_split(const double* a, const double* b, double* c, double* d, const DaxoFftSpec* p) { return DAXOS_FFTCToC_64f(a, b, c, d, p); }
    static DaxoStatus dft_split(const double* a, const double* b, double* c, double* d, const DaxoFftSpec* p) { return DAXOS_DFTCToC_64f(a, b, c, d, p); }
    static DaxoStatus fft_r2c(const double* s, C* d, const DaxoFftSpec* p) { return DAXOS_FFTRToC_64f(s, d, p); }
    static DaxoStatus dft_r2c(const double* s, C* d, const DaxoFftSpec* p) { return DAXOS_DFTRToC_64f(s, d, p); }
    static DaxoStatus fft_c2r(const C* s, double* d, const DaxoFftSpec* p) { return DAXOS_FFTCToR_64f(s, d, p); }
    static DaxoStatus dft_c2r(const C* s, double* d, const DaxoFftSpec* p) { return DAXOS_DFTCToR_64f(s, d, p); }
    static DaxoStatus release(DaxoFftSpec* p) { return DAXOS_DFTCToCRelease_64fc(p); }
    // Same helpers as the float ones, using the double entry points.
    static void bare_c2c(int n, int sign, const C* s, C* d) {
        zam_fft_plan p = zam_fft_plan_dft_1d(n, nullptr, nullptr, sign, 0);
        zam_fft_execute_dft(p, (zam_fft_complex*)s, (zam_fft_complex*)d);
        zam_fft_destroy_plan(p);
    }
    static void bare_r2c(int n, const double* s, C* d) {
        zam_fft_plan p = zam_fft_plan_dft_r2c_1d(n, nullptr, nullptr, 0);
        zam_fft_execute_dft_r2c(p, (double*)s, (zam_fft_complex*)d);
        zam_fft_destroy_plan(p);
    }
    static void bare_c2r(int n, const C* s, double* d) {
        zam_fft_plan p = zam_fft_plan_dft_c2r_1d(n, nullptr, nullptr, 0);
        zam_fft_execute_dft_c2r(p, (zam_fft_complex*)s, d);
        zam_fft_destroy_plan(p);
    }
    static bool bare_split(int n, const double* ri, const double* ii, double* ro, double* io) {
        double dummy = 0;
        const zam_fft_dim d{n, 1, 1};
        zam_fft_plan p = zam_fft_plan_guru_split_dft(1, &d, 0, nullptr, &dummy, &dummy, nullptr, nullptr, 0);
        if (!p) return false;
        zam_fft_execute_split_dft(p, (double*)ri, (double*)ii, ro, io);
        zam_fft_destroy_plan(p);
        return true;
    }
};

// Owner of a record made in a test.
struct SpecGuard {
    // Records made in a test are released when the guard leaves scope, including after a failed
    // ASSERT.
    DaxoFftSpec* p = nullptr;
    // The 32-bit release refuses a 64-bit record with a nonzero status, and || then tries the
    // 64-bit release; a null p returns 0 at the first call. Tests that put a sentinel in p reset
    // it to null before the guard is destroyed.
    ~SpecGuard() { DAXOS_FFTCToCRelease_32fc(p) == 0 || DAXOS_FFTCToCRelease_64fc(p) == 0; }
};

// The divisor the scaling table gives, independently: 0 for none.
long double divisor_of(int flag, bool forward, int n) {
    // Flag 1 divides only the forward transform by n and flag 2 only the inverse. Flag 3 divides
    // both by sqrt n (4 for n 16), and flag 4 or any other value divides neither.
    if (flag == 1) return forward ? n : 0;
    if (flag == 2) return forward ? 0 : n;
    if (flag == 3) return std::sqrt(double(n));
    return 0;
}
// The library's output times 1/d formed in T, as the wrappers must give it.
template <class T> T scaled(T v, long double d) {
    if (d == 0) return v;
    // The reciprocal is rounded in T before the multiply, so for n 45 the expected bin is v *
    // float(1/45), not v / 45. The two can differ in the last bit, which the bit-exact tests would
    // catch.
    const T r = T(1) / T(d);
    return v * r;
}

// Compares bit patterns, so +0 and -0 differ, and a NaN equals only an identical NaN.
template <class T> bool same(T a, T b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

template <class C> std::vector<C> signal(int n, unsigned seed) { return fft_test::random_signal<C>(n, seed); }

// Relative L2 error against the long-double DFT of x in direction sign,
// divided by div. Under emulation (long double in software) long transforms
// are checked on a spread of about 64 bins.
template <class C> long double rel_error(const std::vector<C>& x, const C* y, int n, int sign, long double div) {
    const auto w = fft_test::roots(n, sign);
    // With emulated long double and n above 256, only every (n/64 + 1)-th bin is checked: for n
    // 4096 the step is 65, giving 64 bins.
    const int step = (fft_test::kEmulated && n > 256) ? n / 64 + 1 : 1;
    long double e = 0, r = 0;
    for (int k = 0; k < n; k += step) {
        // The reference bin is divided by div, the same divisor the transform under test is
        // expected to apply.
        const ldc ref = fft_test::dft_bin(x.data(), 1, n, k, w) / div;
        e += std::norm(ldc(y[k].re, y[k].im) - ref);
        r += std::norm(ref);
    }
    // An all-zero reference yields an absolute error instead of a division by zero.
    return r == 0 ? std::sqrt(e) : std::sqrt(e / r);
}
// For float and n 1024 the bound is 2 * 2^-23 * 11, about 2.6e-6.
template <class T> long double bound(int n) { return 2 * Api<T>::eps * (1 + std::log2((long double)n)); }

// Typed suite: every TYPED_TEST below runs once with float and once with double.
template <class T> class FftWrap : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FftWrap, Precisions);

// ---- Init statuses --------------------------------------------------------------

TYPED_TEST(FftWrap, InitStatusesComeInOrder) {
    using A = Api<TypeParam>;
    // A non-null marker that is never dereferenced, so any write to the out-pointer on failure
    // shows up as a changed value.
    DaxoFftSpec* const sentinel = reinterpret_cast<DaxoFftSpec*>(uintptr_t(0x40));
    struct Case { int size, flag, fft, dft; };
    // Each case gives the size (an order for the FFT Init, a length for the DFT Init), the flag,
    // and the expected FFT and DFT statuses. Where a case breaks two rules, the expected status
    // shows which check fires first.
    const Case cases[] = {
        {28, 0, DAXO_STS_FFT_ORDER_ERR, DAXO_STS_FFT_FLAG_ERR},  // order before flag; DFT 28 fine, flag 0
        {-1, 1, DAXO_STS_FFT_ORDER_ERR, DAXO_STS_SIZE_ERR},
        {0, 1, 0, DAXO_STS_SIZE_ERR},
        {0, 0, DAXO_STS_FFT_FLAG_ERR, DAXO_STS_SIZE_ERR},        // DFT length before flag
        {3, 5, DAXO_STS_FFT_FLAG_ERR, DAXO_STS_FFT_FLAG_ERR},
        {134217729, 0, DAXO_STS_FFT_ORDER_ERR, DAXO_STS_MEM_ALLOC_ERR},
        {134217728, 0, DAXO_STS_FFT_ORDER_ERR, DAXO_STS_FFT_FLAG_ERR},  // 2^27 accepted, then the flag
        {int(0x80000000u), 4, DAXO_STS_FFT_ORDER_ERR, DAXO_STS_SIZE_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " flag " << c.flag);
        SpecGuard g;
        g.p = sentinel;
        // On failure the out-pointer must keep the sentinel.
        EXPECT_EQ(A::fft_c2c_init(c.size, 1, c.flag, &g.p), c.fft);
        if (c.fft) {
            EXPECT_EQ(g.p, sentinel);
        }
        // Only the success case (order 0, flag 1) reaches this with a new record, which is
        // released at once; p is set back to the sentinel just below.
        if (g.p != sentinel) {
            EXPECT_EQ(A::release(g.p), 0);
        }
        g.p = sentinel;
        EXPECT_EQ(A::dft_c2c_init(c.size, 0, c.flag, &g.p), c.dft);
        EXPECT_EQ(g.p, sentinel);  // every DFT case here fails
        // the other kinds share the rules
        if (c.fft) {
            EXPECT_EQ(A::fft_r2c_init(c.size, c.flag, &g.p), c.fft);
            EXPECT_EQ(A::fft_c2r_init(c.size, c.flag, &g.p), c.fft);
            EXPECT_EQ(A::fft_split_init(c.size, 1, c.flag, &g.p), c.fft);
        }
        // The real and split DFT kinds must give the same statuses as the complex DFT.
        EXPECT_EQ(A::dft_r2c_init(c.size, c.flag, &g.p), c.dft);
        EXPECT_EQ(A::dft_c2r_init(c.size, c.flag, &g.p), c.dft);
        EXPECT_EQ(A::dft_split_init(c.size, 1, c.flag, &g.p), c.dft);
        EXPECT_EQ(g.p, sentinel);
        // Clearing p stops the guard from releasing the sentinel.
        g.p = nullptr;
    }
    // pSpec NULL first of all.
    EXPECT_EQ(A::fft_c2c_init(99, 1, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::dft_c2c_init(0, 1, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::fft_r2c_init(99, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::dft_c2r_init(0, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::fft_split_init(99, 1, 0, nullptr), DAXO_STS_NULL_PTR_ERR);
}

// ---- execute statuses and tags ---------------------------------------------------

TYPED_TEST(FftWrap, ExecuteChecksPointersThenTheRecordAndWritesNothingOnFailure) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    SpecGuard c2c, other;
    // A valid forward DFT record of length 8 with flag 4. The record of the other precision made
    // below is valid too, so any failure with it comes from the precision check.
    ASSERT_EQ(A::dft_c2c_init(8, 1, 4, &c2c.p), 0);
    // A record of the other precision.
    if constexpr (std::is_same_v<T, float>) ASSERT_EQ(DAXOS_DFTCToCInit_64fc(8, 1, 4, &other.p), 0);
    else ASSERT_EQ(DAXOS_DFTCToCInit_32fc(8, 1, 4, &other.p), 0);

    std::vector<C> src = signal<C>(8, 1);
    std::vector<T> re(8, T(1)), im(8, T(2));
    Guarded<C> dst(8);
    Guarded<T> rdst(8), idst(8);
    EXPECT_EQ(A::dft_c2c(nullptr, dst.data(), c2c.p), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::dft_c2c(src.data(), nullptr, c2c.p), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::dft_c2c(src.data(), dst.data(), nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::fft_c2c_i(nullptr, c2c.p), DAXO_STS_NULL_PTR_ERR);
    // wrong precision, wrong kind: 21
    EXPECT_EQ(A::dft_c2c(src.data(), dst.data(), other.p), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(A::fft_c2c(src.data(), dst.data(), other.p), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(A::dft_r2c(re.data(), dst.data(), c2c.p), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(A::fft_c2r(src.data(), rdst.data(), c2c.p), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(A::dft_split(re.data(), im.data(), rdst.data(), idst.data(), c2c.p), DAXO_STS_SPEC_ID_ERR);
    // the split, real forms: any NULL array first
    EXPECT_EQ(A::dft_split(re.data(), nullptr, rdst.data(), idst.data(), c2c.p), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::fft_split(re.data(), im.data(), rdst.data(), nullptr, c2c.p), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::fft_split(re.data(), im.data(), rdst.data(), idst.data(), nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::fft_r2c(nullptr, dst.data(), c2c.p), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(A::dft_c2r(src.data(), nullptr, c2c.p), DAXO_STS_NULL_PTR_ERR);
    // None of the failed calls above may have written any destination element.
    EXPECT_TRUE(dst.untouched());
    EXPECT_TRUE(rdst.untouched());
    EXPECT_TRUE(idst.untouched());
    // An FFT and a DFT record of one kind are interchangeable: the DFT record
    // of length 8 runs under the FFT name.
    EXPECT_EQ(A::fft_c2c(src.data(), dst.data(), c2c.p), 0);
    // guards_intact checks that the length-8 write stayed within dst.
    EXPECT_TRUE(dst.guards_intact());
    // A DFT record of a length that is no power of two also runs (the FFT
    // guard only asks for 1..2^27).
    SpecGuard six;
    ASSERT_EQ(A::dft_c2c_init(6, 1, 4, &six.p), 0);
    // src holds 8 elements, more than the 6 this record reads.
    EXPECT_EQ(A::fft_c2c(src.data(), dst.data(), six.p), 0);
}

TEST(FftWrapRelease, NullAndPrecisionRule) {
    // Releasing null succeeds under any release name.
    EXPECT_EQ(DAXOS_FFTCToCRelease_32fc(nullptr), 0);
    EXPECT_EQ(DAXOS_DFTCToRRelease_64f(nullptr), 0);
    // Releases of one precision are interchangeable; another precision's
    // Release refuses the record (21) and leaves it to the right one.
    DaxoFftSpec* a = nullptr;
    ASSERT_EQ(DAXOS_DFTCToCInit_32fc(12, 1, 1, &a), 0);
    EXPECT_EQ(DAXOS_FFTCToCRelease_64fc(a), DAXO_STS_SPEC_ID_ERR);
    EXPECT_EQ(DAXOS_DFTCToRRelease_64f(a), DAXO_STS_SPEC_ID_ERR);
    // Another 32-bit release frees the 32-bit record, even though it was made by a
    // complex-to-complex DFT Init.
    EXPECT_EQ(DAXOS_FFTRToCRelease_32f(a), 0);
    DaxoFftSpec* b = nullptr;
    ASSERT_EQ(DAXOS_FFTCToCInit_64fc(3, 0, 2, &b), 0);
    EXPECT_EQ(DAXOS_FFTCToCRelease_32f(b), DAXO_STS_SPEC_ID_ERR);
    // Likewise, a 64-bit FFT record is freed by the 64-bit DFT complex-to-real release.
    EXPECT_EQ(DAXOS_DFTCToRRelease_64f(b), 0);
}

// ---- the scaling table, bit for bit -------------------------------------------

// Every direction argument (forward for > 0) and flag: the output equals the
// library's own unnormalised result times 1/d in the element type.
TYPED_TEST(FftWrap, ComplexOutputIsTheLibraryResultTimesTheReciprocal) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    // A mix of power-of-two and other lengths, down to n 1.
    for (int n : {1, 2, 12, 32, 45}) {
        const std::vector<C> x = signal<C>(n, 7 + n);
        // Any positive direction is forward: 7 and 1 are forward, 0 and -5 inverse.
        for (int direction : {7, 1, 0, -5}) {
            const bool forward = direction > 0;
            std::vector<C> bare(n);
            // One unnormalised library result per direction serves all four flags.
            A::bare_c2c(n, forward ? -1 : +1, x.data(), bare.data());
            for (int flag = 1; flag <= 4; ++flag) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " direction " << direction << " flag " << flag);
                SpecGuard s;
                ASSERT_EQ(A::dft_c2c_init(n, direction, flag, &s.p), 0);
                Guarded<C> y(n);
                ASSERT_EQ(A::dft_c2c(x.data(), y.data(), s.p), 0);
                EXPECT_TRUE(y.guards_intact());
                std::vector<C> inplace = x;
                // The in-place FFT name needs a power-of-two length (n 1 passes, since 1 & 0 is
                // 0). Other lengths run in place through the DFT name, with source and destination
                // the same array.
                if ((n & (n - 1)) == 0) ASSERT_EQ(A::fft_c2c_i(inplace.data(), s.p), 0);
                else ASSERT_EQ(A::dft_c2c(inplace.data(), inplace.data(), s.p), 0);
                const long double d = divisor_of(flag, forward, n);
                // Each bin must be the library's bin times the reciprocal in T, and the in-place
                // result must equal the out-of-place one bit for bit.
                for (int k = 0; k < n; ++k) {
                    EXPECT_TRUE(same(y[k].re, scaled(bare[k].re, d)) && same(y[k].im, scaled(bare[k].im, d))) << k;
                    EXPECT_TRUE(same(inplace[k].re, y[k].re) && same(inplace[k].im, y[k].im)) << k;
                }
            }
        }
    }
}

TYPED_TEST(FftWrap, RealFormsScaleExactlyTheirOutput) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    for (int n : {1, 2, 15, 16, 30}) {
        SpecGuard probe;
        // The flag-4 Init only probes whether the build has a real-to-complex plan of this length,
        // and the guard releases the probe record.
        if (A::dft_r2c_init(n, 4, &probe.p) == DAXO_STS_MEM_ALLOC_ERR) {
            GTEST_SKIP() << "the FFT library gives no real-to-complex plan of length " << n << " in this build";
        }
        // Size of the half spectrum: n 15 gives 8 bins and n 30 gives 16.
        const int h = n / 2 + 1;
        std::vector<T> x(n);
        // A fixed, nonrandom real input: sin(0.7 i) + 0.25 i.
        for (int i = 0; i < n; ++i) x[i] = T(std::sin(0.7 * i) + 0.25 * i);
        // spec is a random half spectrum fed to the complex-to-real form.
        std::vector<C> bare(h), spec = signal<C>(h, 3);
        A::bare_r2c(n, x.data(), bare.data());
        std::vector<T> bare_r(n);
        A::bare_c2r(n, spec.data(), bare_r.data());
        for (int flag = 1; flag <= 4; ++flag) {
            SCOPED_TRACE(::testing::Message() << "n " << n << " flag " << flag);
            SpecGuard f, b;
            ASSERT_EQ(A::dft_r2c_init(n, flag, &f.p), 0);
            ASSERT_EQ(A::dft_c2r_init(n, flag, &b.p), 0);
            Guarded<C> y(h);
            Guarded<T> z(n);
            ASSERT_EQ(A::dft_r2c(x.data(), y.data(), f.p), 0);
            ASSERT_EQ(A::dft_c2r(spec.data(), z.data(), b.p), 0);
            EXPECT_TRUE(y.guards_intact());  // exactly n/2+1 bins written
            EXPECT_TRUE(z.guards_intact());
            // The real-to-complex record scales as a forward transform and the complex-to-real one
            // as an inverse, so flag 1 divides only y by n and flag 2 only z.
            const long double df = divisor_of(flag, true, n), db = divisor_of(flag, false, n);
            for (int k = 0; k < h; ++k)
                EXPECT_TRUE(same(y[k].re, scaled(bare[k].re, df)) && same(y[k].im, scaled(bare[k].im, df))) << k;
            for (int j = 0; j < n; ++j) EXPECT_TRUE(same(z[j], scaled(bare_r[j], db))) << j;
        }
    }
}

// ---- accuracy against the long-double DFT ----------------------------------------

TYPED_TEST(FftWrap, PowerOfTwoOrdersMatchTheLongDoubleDft) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    // Orders 0 to 12 give lengths 1 to 4096. f is forward with no scaling and b is inverse
    // dividing by n, so the references use divisors 1 and n.
    for (int order = 0; order <= 12; ++order) {
        const int n = 1 << order;
        const std::vector<C> x = signal<C>(n, 100 + order);
        SpecGuard f, b;
        ASSERT_EQ(A::fft_c2c_init(order, 1, 4, &f.p), 0);
        ASSERT_EQ(A::fft_c2c_init(order, 0, 2, &b.p), 0);
        std::vector<C> y(n), z(n);
        ASSERT_EQ(A::fft_c2c(x.data(), y.data(), f.p), 0);
        ASSERT_EQ(A::fft_c2c(x.data(), z.data(), b.p), 0);
        EXPECT_LE(rel_error(x, y.data(), n, -1, 1), bound<T>(n)) << "order " << order;
        EXPECT_LE(rel_error(x, z.data(), n, +1, n), bound<T>(n)) << "order " << order;
    }
}

TYPED_TEST(FftWrap, DftLengthsOneToThreeHundredMatchTheLongDoubleDft) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    std::vector<int> missing;
    for (int n = 1; n <= 300; ++n) {
        // Under emulation a spread of lengths: every prime and every 7th.
        bool prime = n > 1;
        for (int p = 2; p * p <= n; ++p) prime = prime && n % p != 0;
        // Under emulation every length up to 16 runs; above that, only primes and multiples of 7.
        if (fft_test::kEmulated && !prime && n % 7 != 0 && n > 16) continue;
        SpecGuard f, b;
        const DaxoStatus st = A::dft_c2c_init(n, 1, 1, &f.p);
        // A missing plan is accepted only where smooth37(n) is false; any other failure stops the
        // test at the next assertion.
        if (st == DAXO_STS_MEM_ALLOC_ERR && !fft_test::smooth37(n)) {
            missing.push_back(n);
            continue;
        }
        ASSERT_EQ(st, 0) << n;
        // Direction -1 counts as inverse, and flag 3 divides it by sqrt n, as the second reference
        // does.
        ASSERT_EQ(A::dft_c2c_init(n, -1, 3, &b.p), 0);
        const std::vector<C> x = signal<C>(n, n);
        std::vector<C> y(n), z(n);
        ASSERT_EQ(A::dft_c2c(x.data(), y.data(), f.p), 0);
        ASSERT_EQ(A::dft_c2c(x.data(), z.data(), b.p), 0);
        // Flag 1 divides the forward transform by n.
        EXPECT_LE(rel_error(x, y.data(), n, -1, n), bound<T>(n)) << n;
        EXPECT_LE(rel_error(x, z.data(), n, +1, std::sqrt((long double)n)), bound<T>(n)) << n;
    }
    if (!missing.empty())
        std::printf("note: %zu DFT lengths with a prime factor above 37 have no plan in this build\n", missing.size());
}

// Primes above 37 and lengths with such factors, through every kind.
TYPED_TEST(FftWrap, LargePrimeFactorsMatchTheLongDoubleDft) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    // The primes 41, 257, 1009 and 4099, and 2026 = 2 * 1013.
    for (int n : {41, 257, 1009, 2 * 1013, 4099}) {
        SpecGuard f, r;
        const DaxoStatus st = A::dft_c2c_init(n, 1, 4, &f.p);
        if (st == DAXO_STS_MEM_ALLOC_ERR) {
            std::printf("note: no complex plan of length %d in this build\n", n);
            continue;
        }
        ASSERT_EQ(st, 0) << n;
        const std::vector<C> x = signal<C>(n, 77 + n);
        std::vector<C> y(n);
        ASSERT_EQ(A::dft_c2c(x.data(), y.data(), f.p), 0);
        EXPECT_LE(rel_error(x, y.data(), n, -1, 1), bound<T>(n)) << n;
        // the real-to-complex form of the real parts, against the same bins
        if (A::dft_r2c_init(n, 1, &r.p) != 0) continue;
        std::vector<C> xr = x;
        std::vector<T> re(n);
        // xr keeps only the real parts, so its DFT is the reference for the real-to-complex
        // output.
        for (int i = 0; i < n; ++i) xr[i].im = 0, re[i] = x[i].re;
        std::vector<C> h(n / 2 + 1), full(n);
        ASSERT_EQ(A::dft_r2c(re.data(), h.data(), r.p), 0);
        // The spectrum of a real input is conjugate symmetric, so each bin above n/2 is rebuilt
        // from its mirror n - k. For n 41, the 21 computed bins 0..20 give bin 21 as the conjugate
        // of bin 20.
        for (int k = 0; k < n; ++k) full[k] = k <= n / 2 ? h[k] : C{h[n - k].re, -h[n - k].im};
        // Flag 1 divides the forward output by n, hence the divisor n.
        EXPECT_LE(rel_error(xr, full.data(), n, -1, n), bound<T>(n)) << n;
    }
}

TYPED_TEST(FftWrap, RealTransformsMatchTheLongDoubleDft) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    for (int n : {1, 2, 3, 8, 15, 64, 100, 101, 256, 299}) {
        SpecGuard f, b;
        // Flag 4 leaves the forward output unscaled and flag 2 divides the inverse by n, so the
        // round trip should return x.
        const DaxoStatus st = A::dft_r2c_init(n, 4, &f.p);
        if (st == DAXO_STS_MEM_ALLOC_ERR && !fft_test::smooth37(n)) {
            std::printf("note: no real-to-complex plan of length %d in this build\n", n);
            continue;
        }
        ASSERT_EQ(st, 0) << n;
        ASSERT_EQ(A::dft_c2r_init(n, 2, &b.p), 0);
        std::vector<C> xc = signal<C>(n, 5 * n);
        std::vector<T> x(n);
        // The complex copy with zero imaginary parts feeds the long-double reference.
        for (int i = 0; i < n; ++i) xc[i].im = 0, x[i] = xc[i].re;
        const int h = n / 2 + 1;
        std::vector<C> y(h);
        ASSERT_EQ(A::dft_r2c(x.data(), y.data(), f.p), 0);
        // compare the half spectrum with the first h bins of the full DFT
        const auto w = fft_test::roots(n, -1);
        long double e = 0, r = 0;
        for (int k = 0; k < h; ++k) {
            const ldc ref = fft_test::dft_bin(xc.data(), 1, n, k, w);
            e += std::norm(ldc(y[k].re, y[k].im) - ref);
            r += std::norm(ref);
        }
        // Only the h computed bins are compared, all unscaled.
        EXPECT_LE(std::sqrt(e / r), bound<T>(n)) << n;
        // and back: normFlag 2 on the inverse gives the input
        std::vector<T> z(n);
        ASSERT_EQ(A::dft_c2r(y.data(), z.data(), b.p), 0);
        long double ez = 0, rz = 0;
        for (int i = 0; i < n; ++i) ez += (z[i] - (long double)x[i]) * (z[i] - (long double)x[i]), rz += (long double)x[i] * x[i];
        // Two transforms contribute error, hence twice the bound.
        EXPECT_LE(std::sqrt(ez / rz), 2 * bound<T>(n)) << n;
    }
}

// 2^20: round trip with normFlag 3 both ways, and Parseval.
TEST(FftWrapLarge, OrderTwentyRoundTripAndParseval) {
    // n is 2^20 = 1048576. Flag 3 divides each direction by sqrt n = 1024, so the forward
    // transform keeps the norm and the inverse restores x.
    const int order = 20, n = 1 << order;
    const std::vector<Daxo32fc> x = signal<Daxo32fc>(n, 20);
    DaxoFftSpec *f = nullptr, *b = nullptr;
    ASSERT_EQ(DAXOS_FFTCToCInit_32fc(order, 1, 3, &f), 0);
    ASSERT_EQ(DAXOS_FFTCToCInit_32fc(order, 0, 3, &b), 0);
    std::vector<Daxo32fc> y(n);
    ASSERT_EQ(DAXOS_FFTCToC_32fc(x.data(), y.data(), f), 0);
    const long double nx = fft_test::norm2(x.data(), 1, n), ny = fft_test::norm2(y.data(), 1, n);
    // Parseval: with this unitary scaling, the norms before and after must match within the bound.
    EXPECT_LE(std::fabs(ny - nx) / nx, bound<float>(n));
    ASSERT_EQ(DAXOS_FFTCToC_32fc_I(y.data(), b), 0);
    long double e = 0;
    for (int i = 0; i < n; ++i) e += std::norm(ldc(y[i].re, y[i].im) - ldc(x[i].re, x[i].im));
    // Error of the in-place inverse, relative to the input norm.
    EXPECT_LE(std::sqrt(e) / nx, 2 * bound<float>(n));
    EXPECT_EQ(DAXOS_FFTCToCRelease_32fc(f), 0);
    EXPECT_EQ(DAXOS_FFTCToCRelease_32fc(b), 0);
}

// normFlag 4 forward then inverse gives n times the input; flags 1 and 2
// used both ways give the input back.
TYPED_TEST(FftWrap, RoundTripsFollowTheFlags) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    const int n = 64;
    const std::vector<C> x = signal<C>(n, 9);
    for (int flag : {1, 2, 4}) {
        SpecGuard f, b;
        // Order 6 is n 64. Flag 4 scales neither way, so the round trip returns 64 times x. Flag 1
        // divides the forward and flag 2 the inverse by 64, and both return x.
        ASSERT_EQ(A::fft_c2c_init(6, 1, flag, &f.p), 0);
        ASSERT_EQ(A::fft_c2c_init(6, 0, flag, &b.p), 0);
        std::vector<C> y = x;
        ASSERT_EQ(A::fft_c2c_i(y.data(), f.p), 0);
        ASSERT_EQ(A::fft_c2c_i(y.data(), b.p), 0);
        const long double factor = flag == 4 ? n : 1;
        for (int i = 0; i < n; ++i) {
            // The tolerance is absolute and grows with the factor.
            EXPECT_NEAR(y[i].re, factor * x[i].re, 16 * factor * Api<T>::eps) << flag;
            EXPECT_NEAR(y[i].im, factor * x[i].im, 16 * factor * Api<T>::eps) << flag;
        }
    }
}

// ---- split arrays -----------------------------------------------------------------

// Split forms: the forward plan on (re, im), the inverse on the exchanged
// parts, then 1/d, bit for bit, for every direction and flag.
TYPED_TEST(FftWrap, SplitOutputIsTheForwardPlanOnExchangedPartsTimesTheReciprocal) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    for (int n : {1, 16, 12, 45}) {
        const std::vector<C> x = signal<C>(n, 61 + n);
        std::vector<T> re(n), im(n), fr(n), fi(n), br(n), bi(n);
        for (int i = 0; i < n; ++i) re[i] = x[i].re, im[i] = x[i].im;
        // If no split plan exists, the whole test is skipped for this precision.
        if (!A::bare_split(n, re.data(), im.data(), fr.data(), fi.data()))
            GTEST_SKIP() << "the FFT library gives no split-array plan in this build";
        // Exchanging real and imaginary parts on both sides turns the forward transform into the
        // unnormalised inverse, so br and bi hold the inverse of (re, im).
        A::bare_split(n, im.data(), re.data(), bi.data(), br.data());  // inverse: parts exchanged
        for (int direction : {1, 0}) {
            const bool forward = direction > 0;
            for (int flag = 1; flag <= 4; ++flag) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " direction " << direction << " flag " << flag);
                SpecGuard s;
                ASSERT_EQ(A::dft_split_init(n, direction, flag, &s.p), 0);
                Guarded<T> orr(n), oi(n);
                ASSERT_EQ(A::dft_split(re.data(), im.data(), orr.data(), oi.data(), s.p), 0);
                EXPECT_TRUE(orr.guards_intact() && oi.guards_intact());
                const long double d = divisor_of(flag, forward, n);
                for (int k = 0; k < n; ++k) {
                    // A forward record must match the bare forward result, and an inverse record
                    // the exchanged-parts result, each times the reciprocal in T.
                    EXPECT_TRUE(same(orr[k], scaled(forward ? fr[k] : br[k], d))) << k;
                    EXPECT_TRUE(same(oi[k], scaled(forward ? fi[k] : bi[k], d))) << k;
                }
                if ((n & (n - 1)) == 0) {  // the FFT names on a power of two
                    SpecGuard f;
                    // Finds the smallest order with 2^order >= n: 16 gives 4 and 1 gives 0.
                    int order = 0;
                    while ((1 << order) < n) ++order;
                    ASSERT_EQ(A::fft_split_init(order, direction, flag, &f.p), 0);
                    std::vector<T> gr(n), gi(n);
                    ASSERT_EQ(A::fft_split(re.data(), im.data(), gr.data(), gi.data(), f.p), 0);
                    // The FFT-named split transform must equal the DFT-named one bit for bit.
                    for (int k = 0; k < n; ++k) EXPECT_TRUE(same(gr[k], orr[k]) && same(gi[k], oi[k])) << k;
                }
            }
        }
    }
}

TYPED_TEST(FftWrap, SplitTransformsEqualTheInterleavedOnes) {
    using T = TypeParam;
    using A = Api<T>;
    using C = typename A::C;
    for (int n : {1, 8, 12, 64}) {
        for (int direction : {1, 0}) {
            SpecGuard s, c;
            // The sentinel shows whether a failing Init writes its out-pointer.
            DaxoFftSpec* const sentinel = reinterpret_cast<DaxoFftSpec*>(uintptr_t(0x40));
            s.p = sentinel;
            const DaxoStatus st = A::dft_split_init(n, direction, 3, &s.p);
            if (st == DAXO_STS_MEM_ALLOC_ERR) {
                EXPECT_EQ(s.p, sentinel);  // untouched when no plan can be made
                // Cleared so the guard does not release the sentinel when the test is skipped.
                s.p = nullptr;
                GTEST_SKIP() << "the FFT library gives no split-array plan in this build";
            }
            ASSERT_EQ(st, 0);
            // Both records use flag 3 and the same direction, so the two outputs should agree up
            // to rounding.
            ASSERT_EQ(A::dft_c2c_init(n, direction, 3, &c.p), 0);
            const std::vector<C> x = signal<C>(n, 31 + n);
            std::vector<T> re(n), im(n);
            for (int i = 0; i < n; ++i) re[i] = x[i].re, im[i] = x[i].im;
            Guarded<T> ore(n), oim(n);
            std::vector<C> y(n);
            ASSERT_EQ(A::dft_split(re.data(), im.data(), ore.data(), oim.data(), s.p), 0);
            ASSERT_EQ(A::dft_c2c(x.data(), y.data(), c.p), 0);
            EXPECT_TRUE(ore.guards_intact() && oim.guards_intact());
            for (int k = 0; k < n; ++k) {
                // The split and interleaved forms are compared within a rounding tolerance of 8
                // eps sqrt n, not bit for bit.
                EXPECT_NEAR(ore[k], y[k].re, 8 * Api<T>::eps * std::sqrt(double(n))) << k;
                EXPECT_NEAR(oim[k], y[k].im, 8 * Api<T>::eps * std::sqrt(double(n))) << k;
            }
        }
    }
}

}  // namespace
