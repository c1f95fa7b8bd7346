// Subtraction over the shared harness: Sub is src2 - src1, SubC src - val,
// SubCRev val - src.
#include "harness.h"
#include "refs.h"

using namespace harness;
using namespace refs;

namespace {

// Builds three tables of subtraction entry points and hands each table to the shared harness
// twice. In each entry, a display name is paired with an out-of-place function, an in-place
// function and a per-element reference model taken from refs.h. Binary and BinaryS entries take
// two arrays. Constant and ConstantS entries take an array and one value. The ...S templates carry
// the integer and integer-complex functions whose names end in _S. The same model families
// (sat_diff, ieee_sub, csub, sc_diff, sc_cdiff) serve every table, and the tables differ only in
// whether a model is used bare or wrapped in flip or flip_k.
const auto kSub = std::make_tuple(
    Binary<int16_t, int16_t, int16_t>{"Sub_16s", DAXOS_Sub_16s, DAXOS_Sub_16s_I, flip<sat_diff<int16_t>>},
    Binary<int16_t, int16_t, float>{"Sub_16s32f", DAXOS_Sub_16s32f, nullptr, [](int16_t a, int16_t b) { return float(int(b) - int(a)); }},
    Binary<float, float, float>{"Sub_32f", DAXOS_Sub_32f, DAXOS_Sub_32f_I, flip<ieee_sub>},
    Binary<double, double, double>{"Sub_64f", DAXOS_Sub_64f, DAXOS_Sub_64f_I, flip<ieee_sub>},
    Binary<Daxo32fc, Daxo32fc, Daxo32fc>{"Sub_32fc", DAXOS_Sub_32fc, DAXOS_Sub_32fc_I, flip<csub<Daxo32fc>>},
    Binary<Daxo64fc, Daxo64fc, Daxo64fc>{"Sub_64fc", DAXOS_Sub_64fc, DAXOS_Sub_64fc_I, flip<csub<Daxo64fc>>},
    BinaryS<uint8_t, uint8_t, uint8_t>{"Sub_8u_S", DAXOS_Sub_8u_S, DAXOS_Sub_8u_IS, flip_k<sc_diff<uint8_t>>},
    BinaryS<uint16_t, uint16_t, uint16_t>{"Sub_16u_S", DAXOS_Sub_16u_S, DAXOS_Sub_16u_IS, flip_k<sc_diff<uint16_t>>},
    BinaryS<int16_t, int16_t, int16_t>{"Sub_16s_S", DAXOS_Sub_16s_S, DAXOS_Sub_16s_IS, flip_k<sc_diff<int16_t>>},
    BinaryS<int32_t, int32_t, int32_t>{"Sub_32s_S", DAXOS_Sub_32s_S, DAXOS_Sub_32s_IS, flip_k<sc_diff<int32_t>>},
    BinaryS<Daxo16sc, Daxo16sc, Daxo16sc>{"Sub_16sc_S", DAXOS_Sub_16sc_S, DAXOS_Sub_16sc_IS, flip_k<sc_cdiff<Daxo16sc>>},
    BinaryS<Daxo32sc, Daxo32sc, Daxo32sc>{"Sub_32sc_S", DAXOS_Sub_32sc_S, DAXOS_Sub_32sc_IS, flip_k<sc_cdiff<Daxo32sc>>});

// SubC passes its models unwrapped, while kSub and kSubCRev wrap the same models in flip or
// flip_k. SubC_16s_I has only an in-place function, so its out-of-place slot is null.
const auto kSubC = std::make_tuple(
    Constant<int16_t, int16_t, int16_t>{"SubC_16s_I", nullptr, DAXOS_SubC_16s_I, sat_diff<int16_t>},
    Constant<float, float, float>{"SubC_32f", DAXOS_SubC_32f, DAXOS_SubC_32f_I, ieee_sub},
    Constant<double, double, double>{"SubC_64f", DAXOS_SubC_64f, DAXOS_SubC_64f_I, ieee_sub},
    Constant<Daxo32fc, Daxo32fc, Daxo32fc>{"SubC_32fc", DAXOS_SubC_32fc, DAXOS_SubC_32fc_I, csub<Daxo32fc>},
    Constant<Daxo64fc, Daxo64fc, Daxo64fc>{"SubC_64fc", DAXOS_SubC_64fc, DAXOS_SubC_64fc_I, csub<Daxo64fc>},
    ConstantS<uint8_t, uint8_t, uint8_t>{"SubC_8u_S", DAXOS_SubC_8u_S, DAXOS_SubC_8u_IS, sc_diff<uint8_t>},
    ConstantS<uint16_t, uint16_t, uint16_t>{"SubC_16u_S", DAXOS_SubC_16u_S, DAXOS_SubC_16u_IS, sc_diff<uint16_t>},
    ConstantS<int16_t, int16_t, int16_t>{"SubC_16s_S", DAXOS_SubC_16s_S, DAXOS_SubC_16s_IS, sc_diff<int16_t>},
    ConstantS<int32_t, int32_t, int32_t>{"SubC_32s_S", DAXOS_SubC_32s_S, DAXOS_SubC_32s_IS, sc_diff<int32_t>},
    ConstantS<Daxo16sc, Daxo16sc, Daxo16sc>{"SubC_16sc_S", DAXOS_SubC_16sc_S, DAXOS_SubC_16sc_IS, sc_cdiff<Daxo16sc>},
    ConstantS<Daxo32sc, Daxo32sc, Daxo32sc>{"SubC_32sc_S", DAXOS_SubC_32sc_S, DAXOS_SubC_32sc_IS, sc_cdiff<Daxo32sc>});

// Every entry here is the matching kSubC model wrapped in flip or flip_k. Changing a SubC model
// therefore changes the expected reversed results as well. This table has no 16-bit signed entry
// without the _S suffix.
const auto kSubCRev = std::make_tuple(
    Constant<float, float, float>{"SubCRev_32f", DAXOS_SubCRev_32f, DAXOS_SubCRev_32f_I, flip<ieee_sub>},
    Constant<double, double, double>{"SubCRev_64f", DAXOS_SubCRev_64f, DAXOS_SubCRev_64f_I, flip<ieee_sub>},
    Constant<Daxo32fc, Daxo32fc, Daxo32fc>{"SubCRev_32fc", DAXOS_SubCRev_32fc, DAXOS_SubCRev_32fc_I, flip<csub<Daxo32fc>>},
    Constant<Daxo64fc, Daxo64fc, Daxo64fc>{"SubCRev_64fc", DAXOS_SubCRev_64fc, DAXOS_SubCRev_64fc_I, flip<csub<Daxo64fc>>},
    ConstantS<uint8_t, uint8_t, uint8_t>{"SubCRev_8u_S", DAXOS_SubCRev_8u_S, DAXOS_SubCRev_8u_IS, flip_k<sc_diff<uint8_t>>},
    ConstantS<uint16_t, uint16_t, uint16_t>{"SubCRev_16u_S", DAXOS_SubCRev_16u_S, DAXOS_SubCRev_16u_IS, flip_k<sc_diff<uint16_t>>},
    ConstantS<int16_t, int16_t, int16_t>{"SubCRev_16s_S", DAXOS_SubCRev_16s_S, DAXOS_SubCRev_16s_IS, flip_k<sc_diff<int16_t>>},
    ConstantS<int32_t, int32_t, int32_t>{"SubCRev_32s_S", DAXOS_SubCRev_32s_S, DAXOS_SubCRev_32s_IS, flip_k<sc_diff<int32_t>>},
    ConstantS<Daxo16sc, Daxo16sc, Daxo16sc>{"SubCRev_16sc_S", DAXOS_SubCRev_16sc_S, DAXOS_SubCRev_16sc_IS, flip_k<sc_cdiff<Daxo16sc>>},
    ConstantS<Daxo32sc, Daxo32sc, Daxo32sc>{"SubCRev_32sc_S", DAXOS_SubCRev_32sc_S, DAXOS_SubCRev_32sc_IS, flip_k<sc_cdiff<Daxo32sc>>});

} // namespace

// Each table goes through run_all, which compares against the models, and through
// check_all_errors, which covers status returns, so a table entry is exercised by both tests of
// its family.
TEST(SignalSub, MatchesModel) { run_all(kSub); }
TEST(SignalSub, Statuses) { check_all_errors(kSub); }
TEST(SignalSubC, MatchesModel) { run_all(kSubC); }
TEST(SignalSubC, Statuses) { check_all_errors(kSubC); }
TEST(SignalSubCRev, MatchesModel) { run_all(kSubCRev); }
TEST(SignalSubCRev, Statuses) { check_all_errors(kSubCRev); }
