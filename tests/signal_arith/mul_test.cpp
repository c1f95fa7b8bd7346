// Multiplication of two vectors over the shared harness.
#include "harness.h"
#include "refs.h"

using namespace harness;
using namespace refs;

namespace {

// re = fma(a.re, b.re, -r(a.im*b.im)), im = fma(a.im, b.re, r(a.re*b.im))
template <class C> C cmul_ref(C a, C b) {
    // The real part rounds a.im*b.im once and then the fused multiply-add rounds once more; the
    // imaginary part likewise rounds only a.re*b.im. A rule written as a.re*b.re - a.im*b.im would
    // round both products and can differ in the last bit.
    return C{std::fma(a.re, b.re, -(a.im * b.im)), std::fma(a.im, b.re, a.re * b.im)};
}

// Each entry holds the variant name, the out-of-place function, the in-place function (nullptr
// where none is tested) and the element rule; Binary rules take (a, b) and BinaryS rules take (a,
// b, k), with k handed on to scaled<D> in refs.h.
const auto kMul = std::make_tuple(
    Binary<uint8_t, uint8_t, uint16_t>{"Mul_8u16u", DAXOS_Mul_8u16u, nullptr, sat_prod<uint16_t>},
    Binary<int16_t, int16_t, int16_t>{"Mul_16s", DAXOS_Mul_16s, DAXOS_Mul_16s_I, sat_prod<int16_t>},
    // the exact product (31 bits) rounded once to single precision
    Binary<int16_t, int16_t, float>{"Mul_16s32f", DAXOS_Mul_16s32f, nullptr,
                                    [](int16_t a, int16_t b) { return float(double(to53(i128(a) * b))); }},
    Binary<float, float, float>{"Mul_32f", DAXOS_Mul_32f, DAXOS_Mul_32f_I, ieee_mul},
    Binary<double, double, double>{"Mul_64f", DAXOS_Mul_64f, DAXOS_Mul_64f_I, ieee_mul},
    Binary<float, Daxo32fc, Daxo32fc>{"Mul_32f32fc", DAXOS_Mul_32f32fc, DAXOS_Mul_32f32fc_I,
                                      [](float a, Daxo32fc b) { return Daxo32fc{a * b.re, a * b.im}; }},
    Binary<Daxo32fc, Daxo32fc, Daxo32fc>{"Mul_32fc", DAXOS_Mul_32fc, DAXOS_Mul_32fc_I, cmul_ref<Daxo32fc>},
    Binary<Daxo64fc, Daxo64fc, Daxo64fc>{"Mul_64fc", DAXOS_Mul_64fc, DAXOS_Mul_64fc_I, cmul_ref<Daxo64fc>},
    BinaryS<uint8_t, uint8_t, uint8_t>{"Mul_8u_S", DAXOS_Mul_8u_S, DAXOS_Mul_8u_IS, sc_prod<uint8_t>},
    BinaryS<uint16_t, uint16_t, uint16_t>{"Mul_16u_S", DAXOS_Mul_16u_S, DAXOS_Mul_16u_IS, sc_prod<uint16_t>},
    BinaryS<uint16_t, int16_t, int16_t>{"Mul_16u16s_S", DAXOS_Mul_16u16s_S, nullptr, sc_prod<int16_t>},
    BinaryS<int16_t, int16_t, int16_t>{"Mul_16s_S", DAXOS_Mul_16s_S, DAXOS_Mul_16s_IS, sc_prod<int16_t>},
    BinaryS<int16_t, int16_t, int32_t>{"Mul_16s32s_S", DAXOS_Mul_16s32s_S, nullptr, sc_prod<int32_t>},
    // the 62-bit product goes through double (53 bits) before scaling
    BinaryS<int32_t, int32_t, int32_t>{"Mul_32s_S", DAXOS_Mul_32s_S, DAXOS_Mul_32s_IS, sc_prod53<int32_t>},
    BinaryS<Daxo16sc, Daxo16sc, Daxo16sc>{"Mul_16sc_S", DAXOS_Mul_16sc_S, DAXOS_Mul_16sc_IS, sc_cprod<Daxo16sc>},
    BinaryS<Daxo32sc, Daxo32sc, Daxo32sc>{"Mul_32sc_S", DAXOS_Mul_32sc_S, DAXOS_Mul_32sc_IS, sc_cprod<Daxo32sc>});

} // namespace

// Both tests walk the same tuple, so an entry added to kMul is covered by each of them.
TEST(SignalMul, MatchesModel) { run_all(kMul); }
TEST(SignalMul, Statuses) { check_all_errors(kMul); }
