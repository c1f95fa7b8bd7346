// Addition and absolute value over the shared harness.
#include "harness.h"
#include "refs.h"

using namespace harness;
using namespace refs;

namespace {

// The wrappers fix the mode argument M at compile time, so each mode becomes its own function with
// the signature the table entries take. sc is passed through unchanged.
template <int M> DaxoStatus addc_64u(const uint64_t* s, uint64_t v, uint64_t* d, int n, double sc) { return DAXOS_AddC_64u_S(s, v, d, n, M, sc); }
template <int M> DaxoStatus addc_64s(const int64_t* s, int64_t v, int64_t* d, int n, double sc) { return DAXOS_AddC_64s_S(s, v, d, n, M, sc); }
// 0 truncates, 1 rounds ties to even, every other value ties toward +inf.
constexpr Mode mode_of(int m) { return m == 0 ? Mode::Zero : m == 1 ? Mode::Even : Mode::HalfUp; }
// The sum is formed in i128, so a + v cannot wrap before scaling. UINT64_MAX + 1 reaches scaled as
// 2^64.
template <class T, int M> T addc_64_ref(T a, T v, int k) { return scaled<T>(i128(a) + i128(v), k, mode_of(M)); }

// Each entry gives a name, two function forms and a reference. nullptr marks a form that does not
// exist, as in Add_16s32s_I, which has only its third slot.
const auto kAdd = std::make_tuple(
    Binary<uint8_t, uint8_t, uint16_t>{"Add_8u16u", DAXOS_Add_8u16u, nullptr, sat_sum<uint16_t>},
    Binary<uint16_t, uint16_t, uint16_t>{"Add_16u", DAXOS_Add_16u, nullptr, sat_sum<uint16_t>},
    Binary<uint32_t, uint32_t, uint32_t>{"Add_32u", DAXOS_Add_32u, DAXOS_Add_32u_I, sat_sum<uint32_t>},
    Binary<int16_t, int16_t, int16_t>{"Add_16s", DAXOS_Add_16s, DAXOS_Add_16s_I, sat_sum<int16_t>},
    Binary<int16_t, int16_t, float>{"Add_16s32f", DAXOS_Add_16s32f, nullptr, [](int16_t a, int16_t b) { return float(int(a) + int(b)); }},
    Binary<int16_t, int32_t, int32_t>{"Add_16s32s_I", nullptr, DAXOS_Add_16s32s_I,
                                      [](int16_t a, int32_t b) { return int32_t(uint32_t(int64_t(b) + a)); }},
    Binary<float, float, float>{"Add_32f", DAXOS_Add_32f, DAXOS_Add_32f_I, ieee_add},
    Binary<double, double, double>{"Add_64f", DAXOS_Add_64f, DAXOS_Add_64f_I, ieee_add},
    Binary<Daxo32fc, Daxo32fc, Daxo32fc>{"Add_32fc", DAXOS_Add_32fc, DAXOS_Add_32fc_I, cadd<Daxo32fc>},
    Binary<Daxo64fc, Daxo64fc, Daxo64fc>{"Add_64fc", DAXOS_Add_64fc, DAXOS_Add_64fc_I, cadd<Daxo64fc>},
    BinaryS<uint8_t, uint8_t, uint8_t>{"Add_8u_S", DAXOS_Add_8u_S, DAXOS_Add_8u_IS, sc_sum<uint8_t>},
    BinaryS<uint16_t, uint16_t, uint16_t>{"Add_16u_S", DAXOS_Add_16u_S, DAXOS_Add_16u_IS, sc_sum<uint16_t>},
    BinaryS<int16_t, int16_t, int16_t>{"Add_16s_S", DAXOS_Add_16s_S, DAXOS_Add_16s_IS, sc_sum<int16_t>},
    BinaryS<int32_t, int32_t, int32_t>{"Add_32s_S", DAXOS_Add_32s_S, DAXOS_Add_32s_IS, sc_sum<int32_t>},
    BinaryS<int64_t, int64_t, int64_t>{"Add_64s_S", DAXOS_Add_64s_S, nullptr, sc_sum<int64_t>},
    BinaryS<Daxo16sc, Daxo16sc, Daxo16sc>{"Add_16sc_S", DAXOS_Add_16sc_S, DAXOS_Add_16sc_IS, sc_csum<Daxo16sc>},
    BinaryS<Daxo32sc, Daxo32sc, Daxo32sc>{"Add_32sc_S", DAXOS_Add_32sc_S, DAXOS_Add_32sc_IS, sc_csum<Daxo32sc>});

// The 64-bit rows run modes 0, 1, 2 and 7 unsigned and 0, 1, 2 and -1 signed. By mode_of, 2, 7 and
// -1 all take the HalfUp path, so they check that every other mode value behaves the same.
const auto kAddC = std::make_tuple(
    Constant<float, float, float>{"AddC_32f", DAXOS_AddC_32f, DAXOS_AddC_32f_I, ieee_add},
    Constant<double, double, double>{"AddC_64f", DAXOS_AddC_64f, DAXOS_AddC_64f_I, ieee_add},
    Constant<Daxo32fc, Daxo32fc, Daxo32fc>{"AddC_32fc", DAXOS_AddC_32fc, DAXOS_AddC_32fc_I, cadd<Daxo32fc>},
    Constant<Daxo64fc, Daxo64fc, Daxo64fc>{"AddC_64fc", DAXOS_AddC_64fc, DAXOS_AddC_64fc_I, cadd<Daxo64fc>},
    Constant<int16_t, int16_t, int16_t>{"AddC_16s_I", nullptr, DAXOS_AddC_16s_I, sat_sum<int16_t>},
    ConstantS<uint8_t, uint8_t, uint8_t>{"AddC_8u_S", DAXOS_AddC_8u_S, DAXOS_AddC_8u_IS, sc_sum<uint8_t>},
    ConstantS<uint16_t, uint16_t, uint16_t>{"AddC_16u_S", DAXOS_AddC_16u_S, DAXOS_AddC_16u_IS, sc_sum<uint16_t>},
    ConstantS<int16_t, int16_t, int16_t>{"AddC_16s_S", DAXOS_AddC_16s_S, DAXOS_AddC_16s_IS, sc_sum<int16_t>},
    ConstantS<int32_t, int32_t, int32_t>{"AddC_32s_S", DAXOS_AddC_32s_S, DAXOS_AddC_32s_IS, sc_sum<int32_t>},
    ConstantS<Daxo16sc, Daxo16sc, Daxo16sc>{"AddC_16sc_S", DAXOS_AddC_16sc_S, DAXOS_AddC_16sc_IS, sc_csum<Daxo16sc>},
    ConstantS<Daxo32sc, Daxo32sc, Daxo32sc>{"AddC_32sc_S", DAXOS_AddC_32sc_S, DAXOS_AddC_32sc_IS, sc_csum<Daxo32sc>},
    ConstantS<uint64_t, uint64_t, uint64_t>{"AddC_64u_S mode 0", addc_64u<0>, nullptr, addc_64_ref<uint64_t, 0>},
    ConstantS<uint64_t, uint64_t, uint64_t>{"AddC_64u_S mode 1", addc_64u<1>, nullptr, addc_64_ref<uint64_t, 1>},
    ConstantS<uint64_t, uint64_t, uint64_t>{"AddC_64u_S mode 2", addc_64u<2>, nullptr, addc_64_ref<uint64_t, 2>},
    ConstantS<uint64_t, uint64_t, uint64_t>{"AddC_64u_S mode 7", addc_64u<7>, nullptr, addc_64_ref<uint64_t, 7>},
    ConstantS<int64_t, int64_t, int64_t>{"AddC_64s_S mode 0", addc_64s<0>, nullptr, addc_64_ref<int64_t, 0>},
    ConstantS<int64_t, int64_t, int64_t>{"AddC_64s_S mode 1", addc_64s<1>, nullptr, addc_64_ref<int64_t, 1>},
    ConstantS<int64_t, int64_t, int64_t>{"AddC_64s_S mode 2", addc_64s<2>, nullptr, addc_64_ref<int64_t, 2>},
    ConstantS<int64_t, int64_t, int64_t>{"AddC_64s_S mode -1", addc_64s<-1>, nullptr, addc_64_ref<int64_t, -1>});

// |x| with the most negative integer saturating, and the sign bit cleared
// for floating point (NaN payloads kept, -0 becomes +0).
template <class T> T abs_ref(T x) {
    // Floats are copied bit for bit into an unsigned integer of the same size, so only the sign
    // bit changes. NaN payloads and -0 are handled without arithmetic.
    if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        U u;
        std::memcpy(&u, &x, sizeof u);
        // For double the mask is ~(1 << 63), which clears only bit 63.
        u &= ~(U(1) << (8 * sizeof(T) - 1));
        std::memcpy(&x, &u, sizeof u);
        return x;
    } else {
        // The negation is done in i128 so the most negative value cannot overflow. For int16_t,
        // -(-32768) is 32768, which clamp brings to 32767.
        return clamp<T>(x < 0 ? -i128(x) : i128(x));
    }
}

const auto kAbs = std::make_tuple(
    Unary<int16_t, int16_t>{"Abs_16s", DAXOS_Abs_16s, DAXOS_Abs_16s_I, abs_ref<int16_t>},
    Unary<int32_t, int32_t>{"Abs_32s", DAXOS_Abs_32s, DAXOS_Abs_32s_I, abs_ref<int32_t>},
    Unary<float, float>{"Abs_32f", DAXOS_Abs_32f, DAXOS_Abs_32f_I, abs_ref<float>},
    Unary<double, double>{"Abs_64f", DAXOS_Abs_64f, DAXOS_Abs_64f_I, abs_ref<double>});

} // namespace

// Each operation group gets two tests: one compares results with the references, the other runs
// check_all_errors on the same table.
TEST(SignalAdd, MatchesModel) { run_all(kAdd); }
TEST(SignalAdd, Statuses) { check_all_errors(kAdd); }
TEST(SignalAddC, MatchesModel) { run_all(kAddC); }
TEST(SignalAddC, Statuses) { check_all_errors(kAddC); }
TEST(SignalAbs, MatchesModel) { run_all(kAbs); }
TEST(SignalAbs, Statuses) { check_all_errors(kAbs); }

// Abs must keep a NaN's payload and only clear its sign bit.
TEST(SignalAbs, NaNPayloadKept) {
    // The input has the sign bit set, and the expected output differs from it only in bit 63.
    const uint64_t in = 0xFFF4000000000123ull;
    double x, y;
    std::memcpy(&x, &in, 8);
    // A one-element call must return status 0 before the output bits are examined.
    ASSERT_EQ(DAXOS_Abs_64f(&x, &y, 1), 0);
    uint64_t out;
    std::memcpy(&out, &y, 8);
    EXPECT_EQ(out, 0x7FF4000000000123ull);
}
