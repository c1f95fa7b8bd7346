// Bitwise logic, shifts and byte swaps against plain integer models.
#include "harness.h"

using namespace harness;

namespace {

// The cast back to the operand type matters: `a & b` on uint8_t or uint16_t promotes to int, and a
// lambda returning int would not convert to the `D (*)(S1, S2)` reference pointer that Binary and
// Constant hold.
constexpr auto bit_and = [](auto a, auto b) { return decltype(a)(a & b); };
constexpr auto bit_or = [](auto a, auto b) { return decltype(a)(a | b); };
constexpr auto bit_xor = [](auto a, auto b) { return decltype(a)(a ^ b); };
// `~a` also promotes first, so for uint8_t 0x0F it yields the int 0xFFFFFFF0; the conversion to T
// keeps 0xF0.
template <class T> T bit_not(T a) { return T(~a); }

// The bytes in reverse order, one at a time.
template <class T> T reversed_bytes(T x) {
    // Reversing a byte array taken by memcpy swaps the byte order on any host endianness; for
    // uint16_t 0x1234 it gives 0x3412.
    unsigned char b[sizeof(T)], r[sizeof(T)];
    std::memcpy(b, &x, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) r[i] = b[sizeof(T) - 1 - i];
    std::memcpy(&x, r, sizeof(T));
    return x;
}

// Every entry has same-typed sources and destination, so run() also exercises each in-place
// pointer. None is scaled, so each export sees lengths 1 to 70 and 4099 at the single pseudo-scale
// 1.0.
const auto kLogic = std::make_tuple(
    Binary<uint8_t, uint8_t, uint8_t>{"And_8u", DAXOS_And_8u, DAXOS_And_8u_I, bit_and},
    Binary<uint16_t, uint16_t, uint16_t>{"And_16u", DAXOS_And_16u, DAXOS_And_16u_I, bit_and},
    Binary<uint32_t, uint32_t, uint32_t>{"And_32u", DAXOS_And_32u, DAXOS_And_32u_I, bit_and},
    Binary<uint8_t, uint8_t, uint8_t>{"Or_8u", DAXOS_Or_8u, DAXOS_Or_8u_I, bit_or},
    Binary<uint16_t, uint16_t, uint16_t>{"Or_16u", DAXOS_Or_16u, DAXOS_Or_16u_I, bit_or},
    Binary<uint32_t, uint32_t, uint32_t>{"Or_32u", DAXOS_Or_32u, DAXOS_Or_32u_I, bit_or},
    Binary<uint8_t, uint8_t, uint8_t>{"Xor_8u", DAXOS_Xor_8u, DAXOS_Xor_8u_I, bit_xor},
    Binary<uint16_t, uint16_t, uint16_t>{"Xor_16u", DAXOS_Xor_16u, DAXOS_Xor_16u_I, bit_xor},
    Binary<uint32_t, uint32_t, uint32_t>{"Xor_32u", DAXOS_Xor_32u, DAXOS_Xor_32u_I, bit_xor},
    Constant<uint8_t, uint8_t, uint8_t>{"AndC_8u", DAXOS_AndC_8u, DAXOS_AndC_8u_I, bit_and},
    Constant<uint16_t, uint16_t, uint16_t>{"AndC_16u", DAXOS_AndC_16u, DAXOS_AndC_16u_I, bit_and},
    Constant<uint32_t, uint32_t, uint32_t>{"AndC_32u", DAXOS_AndC_32u, DAXOS_AndC_32u_I, bit_and},
    Constant<uint8_t, uint8_t, uint8_t>{"OrC_8u", DAXOS_OrC_8u, DAXOS_OrC_8u_I, bit_or},
    Constant<uint16_t, uint16_t, uint16_t>{"OrC_16u", DAXOS_OrC_16u, DAXOS_OrC_16u_I, bit_or},
    Constant<uint32_t, uint32_t, uint32_t>{"OrC_32u", DAXOS_OrC_32u, DAXOS_OrC_32u_I, bit_or},
    Constant<uint8_t, uint8_t, uint8_t>{"XorC_8u", DAXOS_XorC_8u, DAXOS_XorC_8u_I, bit_xor},
    Constant<uint16_t, uint16_t, uint16_t>{"XorC_16u", DAXOS_XorC_16u, DAXOS_XorC_16u_I, bit_xor},
    Constant<uint32_t, uint32_t, uint32_t>{"XorC_32u", DAXOS_XorC_32u, DAXOS_XorC_32u_I, bit_xor},
    Unary<uint8_t, uint8_t>{"Not_8u", DAXOS_Not_8u, DAXOS_Not_8u_I, bit_not<uint8_t>},
    Unary<uint16_t, uint16_t>{"SwapBytes_16u", DAXOS_SwapBytes_16u, DAXOS_SwapBytes_16u_I, reversed_bytes<uint16_t>},
    Unary<uint32_t, uint32_t>{"SwapBytes_32u", DAXOS_SwapBytes_32u, DAXOS_SwapBytes_32u_I, reversed_bytes<uint32_t>},
    Unary<uint64_t, uint64_t>{"SwapBytes_64u", DAXOS_SwapBytes_64u, DAXOS_SwapBytes_64u_I, reversed_bytes<uint64_t>});

// Each export is seeded from its own name, so its inputs are reproducible and differ from those of
// the others.
TEST(SignalLogic, MatchesModel) { run_all(kLogic); }
// Being unscaled, these entries are checked only for status 1 (each pointer NULL) and 2 (len 0 or
// -5), with the destination left unwritten.
TEST(SignalLogic, Statuses) { check_all_errors(kLogic); }

// Not_16u and Not_32u have no in-place form.
TEST(SignalLogic, NotWide) {
    // Handled by hand because run() for Unary calls fn_i unconditionally, and these two exports
    // have no in-place form.
    Rng g(7);
    for (int len : {1, 7, 8, 15, 16, 33, 70}) {
        const auto a = random_vector<uint16_t>(g, len);
        const auto b = random_vector<uint32_t>(g, len);
        Guarded<uint16_t> d16(len);
        Guarded<uint32_t> d32(len);
        ASSERT_EQ(DAXOS_Not_16u(a.data(), d16.data(), len), 0);
        ASSERT_EQ(DAXOS_Not_32u(b.data(), d32.data(), len), 0);
        for (int i = 0; i < len; ++i) {
            EXPECT_EQ(d16.v[i], uint16_t(~a[i]));
            EXPECT_EQ(d32.v[i], uint32_t(~b[i]));
        }
        EXPECT_TRUE(d16.guard_intact() && d32.guard_intact());
    }
    // y holds a byte pattern that a failed call must leave as it is.
    uint16_t x = 1, y = 0xA5A5;
    EXPECT_EQ(DAXOS_Not_16u(nullptr, &y, 1), 1);
    // Both pointers NULL with len 0 still gives 1, so the pointer check comes before the length
    // check.
    EXPECT_EQ(DAXOS_Not_32u(nullptr, nullptr, 0), 1);
    EXPECT_EQ(DAXOS_Not_16u(&x, &y, 0), 2);
    EXPECT_EQ(y, 0xA5A5);
}

// Xor with 0xFF flips every bit, so the result must match Not element for element, for example
// 0x5A to 0xA5; two exports are compared directly, with no model.
TEST(SignalLogic, XorWithAllOnesIsNot) {
    std::vector<uint8_t> a = {0, 1, 0x80, 0xFF, 0x5A}, b = a;
    ASSERT_EQ(DAXOS_XorC_8u_I(0xFF, a.data(), 5), 0);
    ASSERT_EQ(DAXOS_Not_8u_I(b.data(), 5), 0);
    EXPECT_EQ(a, b);
}

// ---- shifts: the count rules, for every count from -1 to w + 1 ------------------

// Left: x * 2^n modulo 2^w (0 from n = w on). Right: floor(x / 2^n), the
// count clamped to w - 1 for signed elements and 0 from n = w for unsigned.
template <class T> T shift_model(T x, int n, bool left) {
    // The left shift uses an exact 128-bit product, so nothing overflows for w up to 32. The C++
    // remainder keeps the sign of the dividend, so the next step adds 2^w back; for int16_t -1 and
    // n = 15, -32768 % 65536 is -32768, which becomes 32768 and then, as two's complement, -32768.
    constexpr int w = 8 * sizeof(T);
    if (left) {
        if (n >= w) return 0;
        const i128 m = (i128(x) * pow2(n)) % pow2(w);
        const i128 wrapped = m < 0 ? m + pow2(w) : m;
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(wrapped)); // two's complement
    }
    // For a signed value, a count of w - 1 leaves -1 for negatives and 0 for the rest.
    if (n >= w) {
        if (std::is_unsigned_v<T>) return 0;
        n = w - 1;
    }
    // The i128 division truncates toward zero; the correction turns it into floor. For -5 and n =
    // 1, q = -2 and -2 * 2 != -5, so q becomes -3.
    i128 q = i128(x) / pow2(n);
    if (i128(x) < 0 && q * pow2(n) != i128(x)) q -= 1;
    return static_cast<T>(q);
}

template <class T>
using ShiftFn = DaxoStatus (*)(const T*, int, T*, int);
template <class T>
using ShiftFnI = DaxoStatus (*)(int, T*, int);

// Each count is applied both out of place and in place to the same random input, and both results
// must equal shift_model.
template <class T> void check_shift(const char* name, ShiftFn<T> fn, ShiftFnI<T> fn_i, bool left) {
    constexpr int w = 8 * sizeof(T);
    Rng g(seed_of(name));
    std::vector<int> lens;
    for (int n = 1; n <= 70; ++n) lens.push_back(n);
    lens.push_back(4099);
    // Counts run from -1 (invalid) through 0 and every in-range count to w and w + 1, where the
    // saturating rules apply.
    for (int count = -1; count <= w + 1; ++count) {
        for (int len : lens) {
            // The 4099-element vector runs only for counts divisible by 5, which keeps the run
            // time down.
            if (len > 70 && count % 5 != 0) continue;
            const auto a = random_vector<T>(g, len);
            Guarded<T> d(len), io(len);
            std::copy(a.begin(), a.end(), io.v.begin());
            const DaxoStatus st = fn(a.data(), count, d.data(), len);
            const DaxoStatus st_i = fn_i(count, io.data(), len);
            // A negative count must give 19 and write nothing: d keeps its fill pattern and io
            // still equals the input.
            if (count < 0) {
                EXPECT_EQ(st, 19) << name;
                EXPECT_EQ(st_i, 19) << name;
                EXPECT_TRUE(d.untouched()) << name;
                EXPECT_TRUE(std::equal(a.begin(), a.end(), io.v.begin())) << name;
                continue;
            }
            ASSERT_EQ(st, 0) << name;
            ASSERT_EQ(st_i, 0) << name;
            for (int i = 0; i < len; ++i) {
                const T want = shift_model(a[i], count, left);
                if (d.v[i] != want || io.v[i] != want) {
                    ADD_FAILURE() << name << " count " << count << " len " << len << " element " << i << ": "
                                  << str(a[i]) << " -> " << str(d.v[i]) << " / in place " << str(io.v[i])
                                  << ", want " << str(want);
                    // Only the first wrong element for each (count, len) pair is reported.
                    break;
                }
            }
            EXPECT_TRUE(d.guard_intact() && io.guard_intact()) << name << " wrote beyond len";
        }
    }
    // statuses: pointers, then length, then the count
    T x[2] = {1, 2}, y[2] = {5, 5};
    // The expectations fix the check order. A NULL pointer wins even with len 0, len 0 wins over a
    // negative count, and the count is checked last.
    EXPECT_EQ(fn(nullptr, 1, y, 2), 1);
    EXPECT_EQ(fn(x, 1, nullptr, 0), 1);
    EXPECT_EQ(fn(x, -1, y, 0), 2);
    EXPECT_EQ(fn(x, -1, y, 2), 19);
    EXPECT_EQ(fn_i(0, nullptr, 2), 1);
    EXPECT_EQ(fn_i(-1, nullptr, 2), 1);
    EXPECT_EQ(fn_i(-1, y, 0), 2);
    // A zero count on a valid buffer succeeds and leaves the values as they are, so y[0] must
    // still be 5.
    EXPECT_EQ(fn_i(0, y, 2), 0);
    EXPECT_EQ(y[0], 5);
}

TEST(SignalShift, CountsAndStatuses) {
    check_shift<uint8_t>("LShiftC_8u", DAXOS_LShiftC_8u, DAXOS_LShiftC_8u_I, true);
    check_shift<uint16_t>("LShiftC_16u", DAXOS_LShiftC_16u, DAXOS_LShiftC_16u_I, true);
    check_shift<int16_t>("LShiftC_16s", DAXOS_LShiftC_16s, DAXOS_LShiftC_16s_I, true);
    check_shift<int32_t>("LShiftC_32s", DAXOS_LShiftC_32s, DAXOS_LShiftC_32s_I, true);
    check_shift<uint8_t>("RShiftC_8u", DAXOS_RShiftC_8u, DAXOS_RShiftC_8u_I, false);
    check_shift<uint16_t>("RShiftC_16u", DAXOS_RShiftC_16u, DAXOS_RShiftC_16u_I, false);
    check_shift<int16_t>("RShiftC_16s", DAXOS_RShiftC_16s, DAXOS_RShiftC_16s_I, false);
    check_shift<int32_t>("RShiftC_32s", DAXOS_RShiftC_32s, DAXOS_RShiftC_32s_I, false);
}

// These cases pin the rules: -5 >> 1 is -3 (floor, not -2), a count of 40 on int16_t acts as 15
// (-1 stays -1, 1 becomes 0), and an unsigned count of 16 gives 0. On the left side, 0x4000 << 1
// and -1 << 15 both wrap to -32768, and -1 << 16 gives 0.
TEST(SignalShift, NamedCases) {
    int16_t s[3] = {-5, -1, 1000}, d[3];
    ASSERT_EQ(DAXOS_RShiftC_16s(s, 1, d, 1), 0);
    EXPECT_EQ(d[0], -3);
    ASSERT_EQ(DAXOS_RShiftC_16s(s + 1, 40, d, 2), 0);
    EXPECT_EQ(d[0], -1);
    EXPECT_EQ(d[1], 0);
    uint16_t u = 0x8000, r;
    ASSERT_EQ(DAXOS_RShiftC_16u(&u, 15, &r, 1), 0);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(DAXOS_RShiftC_16u(&u, 16, &r, 1), 0);
    EXPECT_EQ(r, 0);
    int16_t l[2] = {0x4000, -1}, o[2];
    ASSERT_EQ(DAXOS_LShiftC_16s(l, 1, o, 1), 0);
    EXPECT_EQ(o[0], -32768);
    ASSERT_EQ(DAXOS_LShiftC_16s(l + 1, 15, o, 1), 0);
    EXPECT_EQ(o[0], -32768);
    ASSERT_EQ(DAXOS_LShiftC_16s(l + 1, 16, o, 1), 0);
    EXPECT_EQ(o[0], 0);
}

// ---- 24-bit byte swap -------------------------------------------------------------

TEST(SignalSwap24, EveryLengthInAndOutOfPlace) {
    // Three forms are tested: separate buffers, in place, and out of place with dst equal to src.
    Rng g(24);
    std::vector<int> lens;
    for (int n = 1; n <= 70; ++n) lens.push_back(n);
    lens.push_back(4099);
    for (int len : lens) {
        std::vector<Daxo24u> a(len);
        for (auto& e : a)
            for (auto& b : e.b) b = uint8_t(g());
        Guarded<Daxo24u> d(len), io(len), same(len);
        std::copy(a.begin(), a.end(), io.v.begin());
        std::copy(a.begin(), a.end(), same.v.begin());
        ASSERT_EQ(DAXOS_SwapBytes_24u(a.data(), d.data(), len), 0);
        ASSERT_EQ(DAXOS_SwapBytes_24u_I(io.data(), len), 0);
        ASSERT_EQ(DAXOS_SwapBytes_24u(same.data(), same.data(), len), 0);
        for (int i = 0; i < len; ++i) {
            // The expected element has its first and last bytes exchanged and the middle byte
            // kept. The check compares just those three bytes.
            const Daxo24u w{{a[i].b[2], a[i].b[1], a[i].b[0]}};
            ASSERT_EQ(std::memcmp(&d.v[i], &w, 3), 0) << "len " << len << " element " << i;
            ASSERT_EQ(std::memcmp(&io.v[i], &w, 3), 0) << "in place, len " << len << " element " << i;
            ASSERT_EQ(std::memcmp(&same.v[i], &w, 3), 0) << "dst = src, len " << len << " element " << i;
        }
        EXPECT_TRUE(d.guard_intact() && io.guard_intact() && same.guard_intact()) << len;
    }
    // Reading six contiguous bytes as two elements works only if elements are packed three bytes
    // apart; the expected {3, 2, 1, 6, 5, 4} swaps each triple on its own.
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    Daxo24u two[2];
    ASSERT_EQ(DAXOS_SwapBytes_24u(reinterpret_cast<const Daxo24u*>(bytes), two, 2), 0);
    const uint8_t want[6] = {3, 2, 1, 6, 5, 4};
    EXPECT_EQ(std::memcmp(two, want, 6), 0);
    EXPECT_EQ(DAXOS_SwapBytes_24u(nullptr, two, 1), 1);
    EXPECT_EQ(DAXOS_SwapBytes_24u_I(nullptr, 0), 1);
    EXPECT_EQ(DAXOS_SwapBytes_24u_I(two, 0), 2);
}

TEST(SignalSwap, SixtyFourBitNamedCase) {
    // The values are compared as integers, so the result does not depend on host byte order.
    const uint64_t x = 0x0102030405060708ull;
    uint64_t y = 0;
    ASSERT_EQ(DAXOS_SwapBytes_64u(&x, &y, 1), 0);
    EXPECT_EQ(y, 0x0807060504030201ull);
}

} // namespace
