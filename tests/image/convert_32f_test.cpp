// 32f to 8u/8s/16u/16s with a rounding mode: boundary and random floats
// (signed zeros, infinities, NaNs, halfway values, saturation edges) in every
// mode and layout against a double-precision model, the examples of the
// conversion rules as literal cases, and the argument checks.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "image_harness.h"

using image_test::Plane;

namespace {

using Erased = DaxoStatus (*)(const float*, int, void*, int, DaxoiSize, int);
// Adapts each typed conversion to one signature with an untyped destination, so the whole table
// can hold all four destination types.
template <class D, DaxoStatus (*F)(const float*, int, D*, int, DaxoiSize, int)>
DaxoStatus erased(const float* s, int ss, void* d, int ds, DaxoiSize roi, int mode) {
    return F(s, ss, static_cast<D*>(d), ds, roi, mode);
}

// One function under test, with enough type facts to model and decode its output.
struct F32Case {
    const char* name;
    Erased fn;
    int size;          // destination element size
    bool isSigned;     // destination signedness
    // Elements per pixel in the source and destination.
    int ch;
    // AC4 form: element 3 of each pixel is excluded from the written set through moved().
    bool alpha;
    // Smallest destination value: -(1 << 7) = -128 for signed bytes, and 0 for any unsigned type.
    std::int64_t lo() const { return isSigned ? -(std::int64_t{1} << (8 * size - 1)) : 0; }
    // Largest destination value: 65535 for unsigned 16-bit, 32767 for signed 16-bit.
    std::int64_t hi() const {
        return isSigned ? (std::int64_t{1} << (8 * size - 1)) - 1 : (std::int64_t{1} << (8 * size)) - 1;
    }
    int moved() const { return alpha ? 3 : ch; }
};

// Sixteen cases: four destination types, each as C1, C3, C4 and AC4.
const F32Case kCases[] = {
    {"DAXOI_Convert_32f8u_C1R", erased<std::uint8_t, DAXOI_Convert_32f8u_C1R>, sizeof(std::uint8_t), false, 1, false},
    {"DAXOI_Convert_32f8u_C3R", erased<std::uint8_t, DAXOI_Convert_32f8u_C3R>, sizeof(std::uint8_t), false, 3, false},
    {"DAXOI_Convert_32f8u_C4R", erased<std::uint8_t, DAXOI_Convert_32f8u_C4R>, sizeof(std::uint8_t), false, 4, false},
    {"DAXOI_Convert_32f8u_AC4R", erased<std::uint8_t, DAXOI_Convert_32f8u_AC4R>, sizeof(std::uint8_t), false, 4, true},
    {"DAXOI_Convert_32f8s_C1R", erased<std::int8_t, DAXOI_Convert_32f8s_C1R>, sizeof(std::int8_t), true, 1, false},
    {"DAXOI_Convert_32f8s_C3R", erased<std::int8_t, DAXOI_Convert_32f8s_C3R>, sizeof(std::int8_t), true, 3, false},
    {"DAXOI_Convert_32f8s_C4R", erased<std::int8_t, DAXOI_Convert_32f8s_C4R>, sizeof(std::int8_t), true, 4, false},
    {"DAXOI_Convert_32f8s_AC4R", erased<std::int8_t, DAXOI_Convert_32f8s_AC4R>, sizeof(std::int8_t), true, 4, true},
    {"DAXOI_Convert_32f16u_C1R", erased<std::uint16_t, DAXOI_Convert_32f16u_C1R>, sizeof(std::uint16_t), false, 1, false},
    {"DAXOI_Convert_32f16u_C3R", erased<std::uint16_t, DAXOI_Convert_32f16u_C3R>, sizeof(std::uint16_t), false, 3, false},
    {"DAXOI_Convert_32f16u_C4R", erased<std::uint16_t, DAXOI_Convert_32f16u_C4R>, sizeof(std::uint16_t), false, 4, false},
    {"DAXOI_Convert_32f16u_AC4R", erased<std::uint16_t, DAXOI_Convert_32f16u_AC4R>, sizeof(std::uint16_t), false, 4, true},
    {"DAXOI_Convert_32f16s_C1R", erased<std::int16_t, DAXOI_Convert_32f16s_C1R>, sizeof(std::int16_t), true, 1, false},
    {"DAXOI_Convert_32f16s_C3R", erased<std::int16_t, DAXOI_Convert_32f16s_C3R>, sizeof(std::int16_t), true, 3, false},
    {"DAXOI_Convert_32f16s_C4R", erased<std::int16_t, DAXOI_Convert_32f16s_C4R>, sizeof(std::int16_t), true, 4, false},
    {"DAXOI_Convert_32f16s_AC4R", erased<std::int16_t, DAXOI_Convert_32f16s_AC4R>, sizeof(std::int16_t), true, 4, true},
};

// Model: round the exact value in double precision by the mode (the test runs
// in the default floating-point environment, so nearbyint ties to even),
// then clamp; NaN gives 0.
std::int64_t model(float x, int mode, const F32Case& c) {
    // NaN of either sign maps to 0 in every mode, before any rounding.
    if (std::isnan(x)) return 0;
    const double v = x;
    // Mode 0 truncates and mode 1 ties to even. Every other mode, including 3, -1 and 1000, rounds
    // halves away from zero. For 2.5 that gives 2, 2 and 3.
    const double r = mode == 0 ? std::trunc(v) : mode == 1 ? std::nearbyint(v) : std::round(v);
    // Clamping in double before the integer cast keeps infinities and huge values out of the int64
    // conversion. For example, 255.5 in mode 2 rounds to 256 and returns 255 here.
    if (r >= double(c.hi())) return c.hi();
    if (r <= double(c.lo())) return c.lo();
    return std::int64_t(r);
}

// Reads an element with the destination's signedness, for failure messages.
std::int64_t read_dst(const Plane& p, int r, std::int64_t i, const F32Case& c) {
    if (c.size == 1) return c.isSigned ? std::int64_t(p.get<std::int8_t>(r, i)) : p.get<std::uint8_t>(r, i);
    return c.isSigned ? std::int64_t(p.get<std::int16_t>(r, i)) : p.get<std::uint16_t>(r, i);
}
// Stores the low bits of v through an unsigned type. Since the model already clamped v, -1 becomes
// 0xFF, which reads back as int8 -1.
void write_dst(Plane& p, int r, std::int64_t i, const F32Case& c, std::int64_t v) {
    if (c.size == 1) p.set<std::uint8_t>(r, i, std::uint8_t(v));
    else p.set<std::uint16_t>(r, i, std::uint16_t(v));
}

// memcpy reinterprets the bit pattern without breaking aliasing rules.
float from_bits(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

// Boundary values: signed zeros, infinities, NaNs of both signs, subnormals,
// the largest float below one half, every half and quarter over the 8-bit
// ranges, halves and neighbours around every 16-bit limit, huge values, then
// random bit patterns, random in-range values and random halfway values.
std::vector<float> test_values() {
    // Fixed literals first. Slot order matters because run_f32 hands the values out cyclically
    // from its starting index.
    std::vector<float> v = {0.0f, -0.0f, INFINITY, -INFINITY, from_bits(0x7fc00000u), from_bits(0xffc00000u),
                            from_bits(0x7f800001u), from_bits(0xffffffffu), from_bits(0x00000001u),
                            from_bits(0x80000001u), 0.49999997f, -0.49999997f, 0.50000006f, 1e10f, -1e10f,
                            3e38f, -3e38f, 2147483648.0f, -2147483904.0f, 4294967296.0f, 8388607.5f, 16777216.0f};
    // Every quarter from -300 to 300, which covers each half and tie case across both 8-bit
    // ranges.
    for (int k = -1200; k <= 1200; ++k) v.push_back(float(k) / 4.0f);
    // For each 16-bit limit: halves within ±10, then the nearest floats on either side of the
    // limit and of limit ± 0.5.
    for (float edge : {65535.0f, 32767.0f, -32768.0f, 65536.0f, -32769.0f}) {
        for (int k = -20; k <= 20; ++k) v.push_back(edge + float(k) / 2.0f);
        v.push_back(std::nextafter(edge, INFINITY));
        v.push_back(std::nextafter(edge, -INFINITY));
        v.push_back(std::nextafter(edge + 0.5f, INFINITY));
        v.push_back(std::nextafter(edge + 0.5f, -INFINITY));
        v.push_back(std::nextafter(edge - 0.5f, INFINITY));
        v.push_back(std::nextafter(edge - 0.5f, -INFINITY));
    }
    // Halves near the 8-bit limits are already in the quarter sweep, so only their one-ulp
    // neighbours are added here.
    for (float edge : {255.0f, 127.0f, -128.0f, 0.0f, 256.0f, -129.0f}) {
        for (float d : {-0.5f, 0.5f}) {
            v.push_back(std::nextafter(edge + d, INFINITY));
            v.push_back(std::nextafter(edge + d, -INFINITY));
        }
    }
    // A fixed seed makes the list identical in every test and run.
    std::mt19937 rng(13102);
    std::uniform_real_distribution<float> wide(-70000.0f, 70000.0f);
    for (int i = 0; i < 3000; ++i) {
        v.push_back(from_bits(rng()));
        v.push_back(wide(rng));
        // Exact halves from -70000 to 69999.5. Every one is representable, because these
        // magnitudes stay below 2^24.
        v.push_back(float(int(rng() % 140000) - 70000) + 0.5f);
    }
    return v;
}

// Built once on first use and shared by all tests.
const std::vector<float>& values() {
    static const std::vector<float> v = test_values();
    return v;
}

// `fenvRound` is the processor rounding mode in force during the call only;
// the model is always evaluated in the default mode.
void run_f32(const F32Case& c, int mode, DaxoiSize roi, int ss, int ds, std::mt19937& rng, std::size_t first,
             int fenvRound = FE_TONEAREST) {
    Plane src(ss, roi.height, rng), dst(ds, roi.height, rng);
    const auto& vals = values();
    // k starts at first and wraps modulo the list size, so consecutive written slots take
    // consecutive values.
    std::size_t k = first;
    image_test::for_each_moved(roi, c.ch, c.moved(),
                               [&](int r, std::int64_t i) { src.set<float>(r, i, vals[k++ % vals.size()]); });
    const Plane srcBefore = src;
    // want starts as a copy of dst, so row gaps and AC4 alpha bytes are expected to stay as they
    // were.
    Plane want = dst;
    image_test::for_each_moved(roi, c.ch, c.moved(), [&](int r, std::int64_t i) {
        write_dst(want, r, i, c, model(src.get<float>(r, i), mode, c));
    });
    // Only the call runs under fenvRound. The mode is reset before the ASSERT, because a failing
    // ASSERT returns and would otherwise leave the changed mode active for later tests.
    std::fesetround(fenvRound);
    const DaxoStatus st = c.fn(reinterpret_cast<const float*>(src.origin()), ss, dst.origin(), ds, roi, mode);
    std::fesetround(FE_TONEAREST);
    ASSERT_EQ(st, DAXO_STS_NO_ERR) << c.name;
    const auto diff = image_test::first_difference(dst, want);
    // Non-negative differences are turned into a row and an element for the message. Any other
    // non-kSame result goes to the plain EXPECT below.
    if (diff != image_test::kSame && diff >= 0) {
        const int r = int(diff / ds);
        const std::int64_t i = (diff % ds) / c.size;
        // The source value is printed only when the element lies inside the row's width times
        // channels; gap bytes print NaN.
        ADD_FAILURE() << c.name << " mode " << mode << " row " << r << " element " << i << ": got "
                      << read_dst(dst, r, i, c) << ", want " << read_dst(want, r, i, c) << " for "
                      << (i < std::int64_t(roi.width) * c.ch ? src.get<float>(r, i) : NAN);
    } else {
        EXPECT_EQ(diff, image_test::kSame) << c.name << " mode " << mode;
    }
    EXPECT_EQ(image_test::first_difference(src, srcBefore), image_test::kSame) << c.name;
}

// The last three modes exercise the model's away-from-zero branch with out-of-range mode numbers.
const int kModes[] = {0, 1, 2, 3, -1, 1000};

// Every value in every mode through every layout, in long rows.
TEST(ImageConvert32f, AllValuesAllModesLongRows) {
    std::mt19937 rng(1);
    for (const auto& c : kCases)
        for (int mode : kModes) {
            const int width = 331;
            // Enough rows that every value is used at least once. For example, a C3 case needs
            // values().size() / 993 + 1 rows.
            const int height = int(values().size() / std::size_t(width * c.moved())) + 1;
            // Source rows get 8 spare bytes and destination rows two spare elements, so writes
            // into the gap show up as differences.
            run_f32(c, mode, {width, height}, width * c.ch * 4 + 8, width * c.ch * c.size + 2 * c.size, rng, 0);
        }
}

// Short rows: widths 1 to 19 put different values into the block and the
// remainder part of each row.
TEST(ImageConvert32f, ShortRowsAllModes) {
    std::mt19937 rng(2);
    for (const auto& c : kCases)
        for (int mode : kModes)
            for (int width = 1; width <= 19; ++width) {
                const int ss = image_test::random_step(std::int64_t(width) * c.ch * 4, 4, rng);
                const int ds = image_test::random_step(std::int64_t(width) * c.ch * c.size, c.size, rng);
                // A random start index gives each short width a different stretch of the value
                // list.
                run_f32(c, mode, {width, 40}, ss, ds, rng, std::size_t(rng() % values().size()));
            }
}

// The rounding modes are the function's own: the processor's rounding mode
// at the time of the call has no effect.
TEST(ImageConvert32f, IndependentOfProcessorRoundingMode) {
    std::mt19937 rng(4);
    for (const auto& c : kCases)
        for (int mode : {0, 1, 2})
            for (int env : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
                // Tight steps; the model stays in the default mode while the call runs under each
                // directed mode.
                const int width = 257;
                const int height = int(values().size() / std::size_t(width * c.moved())) + 1;
                run_f32(c, mode, {width, height}, width * c.ch * 4, width * c.ch * c.size, rng, 0, env);
            }
}

// Buffers that end exactly with the last row's region: any read or write
// past it leaves the allocation (the sanitizer build reports it).
TEST(ImageConvert32f, ExactlySizedBuffersAreNotOverrun) {
    for (const auto& c : kCases)
        for (int mode : {0, 1, 2})
            for (int width = 1; width <= 17; ++width) {
                const int srow = width * c.ch * 4, drow = width * c.ch * c.size;
                std::vector<float> src(std::size_t(2 * width * c.ch), 1.5f);
                std::vector<std::uint8_t> dst(std::size_t(2 * drow), 0);
                // Two rows exactly filling the vectors: the second row ends at the allocation's
                // last byte.
                ASSERT_EQ(c.fn(src.data(), srow, dst.data(), drow, {width, 2}, mode), DAXO_STS_NO_ERR) << c.name;
            }
}

// Literal examples of the rounding rules: results for modes 0, 1 and 2.
struct Example {
    const char* fn;
    float x;
    // Expected results for modes 0, 1 and 2.
    std::int64_t m0, m1, m2;
};
const Example kExamples[] = {
    {"DAXOI_Convert_32f8u_C1R", 254.5f, 254, 254, 255},
    {"DAXOI_Convert_32f8u_C1R", 255.0f, 255, 255, 255},
    {"DAXOI_Convert_32f8u_C1R", 255.5f, 255, 255, 255},
    {"DAXOI_Convert_32f8u_C1R", 1e10f, 255, 255, 255},
    {"DAXOI_Convert_32f8u_C1R", -0.3f, 0, 0, 0},
    {"DAXOI_Convert_32f8u_C1R", -0.5f, 0, 0, 0},
    {"DAXOI_Convert_32f8u_C1R", -1e10f, 0, 0, 0},
    {"DAXOI_Convert_32f8u_C1R", 0.5f, 0, 0, 1},
    {"DAXOI_Convert_32f8u_C1R", NAN, 0, 0, 0},
    {"DAXOI_Convert_32f8u_C1R", INFINITY, 255, 255, 255},
    {"DAXOI_Convert_32f8u_C1R", -INFINITY, 0, 0, 0},
    {"DAXOI_Convert_32f8u_C1R", 0.49999997f, 0, 0, 0},
    {"DAXOI_Convert_32f8u_C1R", 1.5f, 1, 2, 2},
    {"DAXOI_Convert_32f8u_C1R", 2.5f, 2, 2, 3},
    {"DAXOI_Convert_32f8u_C1R", 2.7f, 2, 3, 3},
    {"DAXOI_Convert_32f8s_C1R", -127.5f, -127, -128, -128},
    {"DAXOI_Convert_32f8s_C1R", 126.5f, 126, 126, 127},
    {"DAXOI_Convert_32f8s_C1R", -0.5f, 0, 0, -1},
    {"DAXOI_Convert_32f8s_C1R", -0.0f, 0, 0, 0},
    {"DAXOI_Convert_32f8s_C1R", -1.5f, -1, -2, -2},
    {"DAXOI_Convert_32f8s_C1R", -2.5f, -2, -2, -3},
    {"DAXOI_Convert_32f8s_C1R", -2.7f, -2, -3, -3},
    {"DAXOI_Convert_32f8s_C1R", -128.7f, -128, -128, -128},
    {"DAXOI_Convert_32f8s_C1R", -1e10f, -128, -128, -128},
    {"DAXOI_Convert_32f8s_C1R", 127.0f, 127, 127, 127},
    {"DAXOI_Convert_32f8s_C1R", 300.0f, 127, 127, 127},
    {"DAXOI_Convert_32f8s_C1R", NAN, 0, 0, 0},
    {"DAXOI_Convert_32f16u_C1R", 65534.5f, 65534, 65534, 65535},
    {"DAXOI_Convert_32f16u_C1R", 65535.9f, 65535, 65535, 65535},
    {"DAXOI_Convert_32f16u_C1R", 70000.0f, 65535, 65535, 65535},
    {"DAXOI_Convert_32f16u_C1R", -5.0f, 0, 0, 0},
    {"DAXOI_Convert_32f16s_C1R", 32766.5f, 32766, 32766, 32767},
    {"DAXOI_Convert_32f16s_C1R", -32767.5f, -32767, -32768, -32768},
    {"DAXOI_Convert_32f16s_C1R", 40000.0f, 32767, 32767, 32767},
    {"DAXOI_Convert_32f16s_C1R", -40000.0f, -32768, -32768, -32768},
    {"DAXOI_Convert_32f16s_C1R", 0.49999997f, 0, 0, 0},
};

const F32Case& find_case(const std::string& name) { return image_test::find_named(kCases, name); }

TEST(ImageConvert32f, RoundingExamples) {
    for (const auto& ex : kExamples) {
        const F32Case& c = find_case(ex.fn);
        // Ten copies of the value: the first eight fill a vector block, the
        // rest take the remainder path of the row.
        float src[10];
        for (float& s : src) s = ex.x;
        for (int mode : kModes) {
            // Modes other than 0 and 1 expect m2, matching the model's fallback.
            const std::int64_t want = mode == 0 ? ex.m0 : mode == 1 ? ex.m1 : ex.m2;
            // Room for ten 16-bit elements; byte destinations use only the first ten bytes.
            std::uint8_t dst[20];
            // Source step 40 is ten floats of 4 bytes.
            ASSERT_EQ(c.fn(src, 40, dst, 10 * c.size, {10, 1}, mode), DAXO_STS_NO_ERR);
            for (int i = 0; i < 10; ++i) {
                std::int64_t got;
                if (c.size == 1) got = c.isSigned ? std::int64_t(std::int8_t(dst[i])) : dst[i];
                else {
                    std::uint16_t u;
                    // memcpy reads the 16-bit element without an unaligned access into the byte
                    // array.
                    std::memcpy(&u, dst + 2 * i, 2);
                    got = c.isSigned ? std::int64_t(std::int16_t(u)) : u;
                }
                EXPECT_EQ(got, want) << ex.fn << " x=" << ex.x << " mode " << mode << " element " << i;
            }
        }
    }
}

// ---- argument checks ----------------------------------------------------

TEST(ImageConvert32f, ChecksInOrderAndNothingWrittenOnFailure) {
    for (const auto& c : kCases) {
        // Reseeded for each case, so each case starts from the same plane contents.
        std::mt19937 rng(3);
        Plane src(512, 1, rng), dst(512, 1, rng);
        const Plane before = dst;
        const float* s = reinterpret_cast<const float*>(src.origin());
        // Tight steps for width 4: 16 source bytes per element and c.size bytes per destination
        // element.
        const int srow = 4 * 4 * c.ch, drow = 4 * c.ch * c.size;  // width 4
        // A null source with a zero-sized region still reports the null pointer, so pointers are
        // checked before size.
        EXPECT_EQ(c.fn(nullptr, 0, dst.origin(), 0, {0, 0}, 1), DAXO_STS_NULL_PTR_ERR) << c.name;
        EXPECT_EQ(c.fn(s, srow, nullptr, drow, {4, 1}, 1), DAXO_STS_NULL_PTR_ERR) << c.name;
        // Height 0 gives the size error even with zero steps, so size is checked before steps.
        EXPECT_EQ(c.fn(s, 0, dst.origin(), 0, {4, 0}, 1), DAXO_STS_SIZE_ERR) << c.name;
        EXPECT_EQ(c.fn(s, 0, dst.origin(), drow, {-1, 1}, 1), DAXO_STS_SIZE_ERR) << c.name;
        // Source step 0 wins over the misaligned destination step 3, so the step error comes
        // before alignment.
        EXPECT_EQ(c.fn(s, 0, dst.origin(), 3, {4, 1}, 1), DAXO_STS_STEP_ERR) << c.name;
        EXPECT_EQ(c.fn(s, srow, dst.origin(), 0, {4, 1}, 1), DAXO_STS_STEP_ERR) << c.name;
        // Source step 6 is not a multiple of 4 bytes.
        EXPECT_EQ(c.fn(s, 6, dst.origin(), drow, {4, 1}, 1), DAXO_STS_STEP_ALIGN_ERR) << c.name;
        // Step 3 is misaligned only for 16-bit destinations. For byte destinations it passes
        // alignment and fails because it is shorter than the row.
        EXPECT_EQ(c.fn(s, srow, dst.origin(), 3, {4, 1}, 1),
                  c.size == 2 ? DAXO_STS_STEP_ALIGN_ERR : DAXO_STS_STEP_SIZE_ERR) << c.name;
        // Each step is one element short of the row.
        EXPECT_EQ(c.fn(s, srow - 4, dst.origin(), drow, {4, 1}, 1), DAXO_STS_STEP_SIZE_ERR) << c.name;
        EXPECT_EQ(c.fn(s, srow, dst.origin(), drow - c.size, {4, 1}, 1), DAXO_STS_STEP_SIZE_ERR) << c.name;
        // A huge width must not wrap the row length.
        EXPECT_EQ(c.fn(s, INT32_MAX & ~3, dst.origin(), INT32_MAX & ~3, {1 << 30, 1}, 1), DAXO_STS_STEP_SIZE_ERR)
            << c.name;
        // None of the failed calls above may have written the destination.
        EXPECT_EQ(image_test::first_difference(dst, before), image_test::kSame) << c.name;
        // Tight steps and an unusual mode are accepted.
        EXPECT_EQ(c.fn(s, srow, dst.origin(), drow, {4, 1}, -7), DAXO_STS_NO_ERR) << c.name;
    }
}

}  // namespace
