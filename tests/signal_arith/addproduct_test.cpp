// Accumulating products over the shared harness.
#include "harness.h"
#include "refs.h"

using namespace harness;
using namespace refs;

namespace {

// Every element, whatever its position:
//   32fc: re = d.re + fma(-a.im, b.im, r(a.re*b.re)), im = d.im + fma(a.im, b.re, r(a.re*b.im))
//   64fc: re = d.re + fma(a.re, b.re, -r(a.im*b.im)), im = d.im + fma(a.im, b.re, r(a.re*b.im))
Daxo32fc acc32fc(Daxo32fc a, Daxo32fc b, Daxo32fc d) {
    // Only the real part differs from the 64fc model: a.re*b.re is rounded alone and the fma then
    // takes -a.im*b.im exactly, while the imaginary part rounds a.re*b.im and fuses a.im*b.re.
    // Adding d is a separate, third rounding, so the model never folds d into the fused step.
    return {d.re + std::fma(-a.im, b.im, a.re * b.re), d.im + std::fma(a.im, b.re, a.re * b.im)};
}
// Here the rounded product is a.im*b.im, negated before it enters the fma, so a.re*b.re is the
// product kept exact; swapping the operands of either fma would change the last bit of some
// results.
Daxo64fc acc64fc(Daxo64fc a, Daxo64fc b, Daxo64fc d) {
    return {d.re + std::fma(a.re, b.re, -(a.im * b.im)), d.im + std::fma(a.im, b.re, a.re * b.im)};
}

// Each entry pairs an export with a per-element model. The real forms fold d into one fma, so
// srcDst + src1*src2 is rounded once. The scaled integer models form the sum in i128, so
// 32767*32767 + 32767 cannot overflow before it reaches scaled.
const auto kAddProduct = std::make_tuple(
    Accumulate<float, float, float>{"AddProduct_32f", DAXOS_AddProduct_32f, [](float a, float b, float d) { return std::fma(a, b, d); }},
    Accumulate<double, double, double>{"AddProduct_64f", DAXOS_AddProduct_64f, [](double a, double b, double d) { return std::fma(a, b, d); }},
    Accumulate<Daxo32fc, Daxo32fc, Daxo32fc>{"AddProduct_32fc", DAXOS_AddProduct_32fc, acc32fc},
    Accumulate<Daxo64fc, Daxo64fc, Daxo64fc>{"AddProduct_64fc", DAXOS_AddProduct_64fc, acc64fc},
    // v = srcDst + src1 * src2 exactly; 32s rounds v to double first
    AccumulateS<int16_t, int16_t, int16_t>{"AddProduct_16s_S", DAXOS_AddProduct_16s_S,
                                           [](int16_t a, int16_t b, int16_t d, int k) { return scaled<int16_t>(i128(a) * b + d, k); }},
    AccumulateS<int16_t, int16_t, int32_t>{"AddProduct_16s32s_S", DAXOS_AddProduct_16s32s_S,
                                           [](int16_t a, int16_t b, int32_t d, int k) { return scaled<int32_t>(i128(a) * b + d, k); }},
    AccumulateS<int32_t, int32_t, int32_t>{"AddProduct_32s_S", DAXOS_AddProduct_32s_S,
                                           [](int32_t a, int32_t b, int32_t d, int k) { return scaled<int32_t>(to53(i128(a) * b + d), k); }});

} // namespace

TEST(SignalAddProduct, MatchesModel) { run_all(kAddProduct); }
TEST(SignalAddProduct, Statuses) { check_all_errors(kAddProduct); }

// The constant forms: every element is fma(src, val, srcDst).
TEST(SignalAddProductC, MatchesModel) {
    Rng g(7);
    for (int len = 1; len <= 70; ++len) {
        const auto s = random_vector<float>(g, len);
        const auto acc = random_vector<float>(g, len);
        const float val = random<float>(g);
        // The export overwrites its third argument, so the accumulator is copied and acc keeps the
        // starting values the model reads.
        std::vector<float> io = acc;
        ASSERT_EQ(DAXOS_AddProductC_32f(s.data(), val, io.data(), len), 0);
        compare("AddProductC_32f", "accumulate", io.data(), len, 1.0, [&](int i) { return std::fma(s[i], val, acc[i]); });
        const auto sd = random_vector<double>(g, len);
        const auto accd = random_vector<double>(g, len);
        const double vald = random<double>(g);
        std::vector<double> iod = accd;
        ASSERT_EQ(DAXOS_AddProductC_64f(sd.data(), vald, iod.data(), len), 0);
        compare("AddProductC_64f", "accumulate", iod.data(), len, 1.0, [&](int i) { return std::fma(sd[i], vald, accd[i]); });
    }
}

TEST(SignalAddProductC, Statuses) {
    // A null source gives 1 with a valid length, and a null destination gives 1 even at length 0,
    // so pointers are checked before the length; lengths 0 and -1 give 2. The last two checks show
    // that the failed calls left d and dd untouched.
    float s[2] = {1, 2}, d[2] = {3, 4};
    EXPECT_EQ(DAXOS_AddProductC_32f(nullptr, 1.0f, d, 2), 1);
    EXPECT_EQ(DAXOS_AddProductC_32f(s, 1.0f, nullptr, 0), 1);
    EXPECT_EQ(DAXOS_AddProductC_32f(s, 1.0f, d, 0), 2);
    double sd[1] = {1}, dd[1] = {2};
    EXPECT_EQ(DAXOS_AddProductC_64f(nullptr, 1.0, dd, 1), 1);
    EXPECT_EQ(DAXOS_AddProductC_64f(sd, 1.0, dd, -1), 2);
    EXPECT_EQ(d[0], 3.0f);
    EXPECT_EQ(dd[0], 2.0);
}
