// Every sort against a reference: std::stable_sort under an independent
// totalOrder comparison (for floats: the bit pattern as a signed integer,
// with the magnitude bits of negatives inverted). In-place results must equal
// the reference bit for bit; index results must reproduce the sorted data,
// and the stable radix index sorts must equal the stable order exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <type_traits>
#include <vector>

#include "daxo_signal.h"

namespace {

// ---- reference order -------------------------------------------------------
template <class T> int64_t ref_rank_bits(T v) {  // floats only
    // For a negative float the XOR inverts the 31 magnitude bits, so larger magnitudes get smaller
    // keys, while nonnegative patterns keep their value. For example, -0.0f is 0x80000000
    // (INT32_MIN as signed) and maps to -1, just below +0.0f at 0. Negative NaNs land below
    // -infinity and positive NaNs above +infinity, so every bit pattern has its own rank.
    if constexpr (sizeof(T) == 4) {
        int32_t s;
        std::memcpy(&s, &v, 4);
        return s < 0 ? int64_t(s ^ 0x7FFFFFFF) : int64_t(s);
    } else {
        // The same mapping for doubles: INT64_MAX is exactly the 63 magnitude bits.
        int64_t s;
        std::memcpy(&s, &v, 8);
        return s < 0 ? (s ^ INT64_MAX) : s;
    }
}
// Integers use their natural order. Only floats need the bit key, since operator< on floats leaves
// NaN unordered and treats -0.0 and 0.0 as equal.
template <class T> bool ref_less(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) return ref_rank_bits(a) < ref_rank_bits(b);
    else return a < b;
}
// Descending swaps the operands rather than negating the result. Equal keys therefore stay "not
// before" each other, and the stable sorts keep them in input order in both directions.
template <class T> bool ref_before(bool desc, T a, T b) { return desc ? ref_less(b, a) : ref_less(a, b); }

// Takes the vector by value and returns the sorted copy, so the caller's input is untouched.
template <class T> std::vector<T> ref_sorted(std::vector<T> v, bool desc) {
    std::stable_sort(v.begin(), v.end(), [desc](T a, T b) { return ref_before(desc, a, b); });
    return v;
}
// Positions 0..n-1 are sorted stably by their values, so equal keys keep increasing positions;
// this is the exact output the radix index sorts must match.
template <class T> std::vector<int32_t> ref_ranks(const std::vector<T>& v, bool desc) {
    std::vector<int32_t> p(v.size());
    std::iota(p.begin(), p.end(), 0);
    std::stable_sort(p.begin(), p.end(), [&](int32_t a, int32_t b) { return ref_before(desc, v[a], v[b]); });
    return p;
}

// Compares bytes, so NaN payloads and the sign of zero count; == would fail on NaN and would
// accept -0.0 for 0.0.
template <class T> bool same_bits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// ---- data ------------------------------------------------------------------
template <class T> T from_bits(uint64_t b) {
    T v;
    std::memcpy(&v, &b, sizeof v);  // little-endian: the low bytes
    return v;
}

// Boundary values of each type. For floats, min() is the smallest positive normal and lowest() the
// most negative finite value, hence both appear.
template <class T> std::vector<T> specials() {
    using L = std::numeric_limits<T>;
    std::vector<T> s = {L::min(), L::max(), T(0), T(1), L::lowest()};
    if constexpr (std::is_signed_v<T>) s.push_back(T(-1));
    if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        constexpr U sign = U(1) << (sizeof(T) * 8 - 1);
        const T qnan = L::quiet_NaN();
        // The quiet NaN's bit pattern is ORed with small payloads and then with the sign bit,
        // yielding distinct NaNs of both signs that the total order must place apart.
        U qb;
        std::memcpy(&qb, &qnan, sizeof qb);
        for (U payload : {U(0), U(1), U(5), U(0x1234)}) {
            s.push_back(from_bits<T>(qb | payload));
            s.push_back(from_bits<T>((qb | payload) | sign));
        }
        s.push_back(from_bits<T>((qb >> 1 | sign >> 1) | 1));  // signalling-NaN pattern
        s.insert(s.end(), {L::infinity(), -L::infinity(), T(-0.0), L::denorm_min(), -L::denorm_min(), T(-2.5), T(2.5)});
    }
    return s;
}

// Few and Equal produce many duplicates so that stability shows; Sorted is handed over already
// descending.
enum class Kind { Random, Few, Equal, Special, Sorted };

template <class T> std::vector<T> make(Kind kind, std::size_t n, uint64_t seed) {
    // All draws come from one generator seeded by the caller, so each (kind, n, seed) rebuilds the
    // same vector on every run.
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    const std::vector<T> sp = specials<T>();
    std::vector<T> pool;
    // Five random patterns plus, for floats, both zeros form the small pool that Few and Equal
    // draw from. Few can therefore mix -0.0 and 0.0, which the bit-exact check must order apart.
    for (int i = 0; i < 5; ++i) pool.push_back(from_bits<T>(g()));
    if constexpr (std::is_floating_point_v<T>) pool.push_back(T(-0.0)), pool.push_back(T(0.0));
    for (std::size_t i = 0; i < n; ++i) {
        switch (kind) {
        case Kind::Random:
            v[i] = from_bits<T>(g());
            if constexpr (std::is_floating_point_v<T>)
                if (g() % 4 == 0) v[i] = T(int(g() % 200) - 100) * T(0.25);  // also ordinary values
            break;
        case Kind::Few: v[i] = pool[g() % pool.size()]; break;
        case Kind::Equal: v[i] = pool[0]; break;
        // Half the elements are picked uniformly from specials; the rest are raw bit patterns.
        case Kind::Special: v[i] = (g() % 2) ? sp[g() % sp.size()] : from_bits<T>(g()); break;
        case Kind::Sorted: v[i] = from_bits<T>(g()); break;
        }
    }
    // ref_sorted with desc true orders the random data descending. Ascending runs then see fully
    // reversed input, and descending runs see already-sorted input.
    if (kind == Kind::Sorted) v = ref_sorted(v, true);  // descending input
    return v;
}

// Lengths run from one element up, with two on either side of 4096 and one above 65536.
const std::size_t kLens[] = {1, 2, 3, 17, 4095, 4096, 70001};
const Kind kKinds[] = {Kind::Random, Kind::Few, Kind::Equal, Kind::Special, Kind::Sorted};

// ---- the functions of each type --------------------------------------------
template <class T> struct Fn;
// Dispatches on the bool to the ascending or descending export of each type. dt is the type code
// passed to the matching Init calls, so each buffer is made for the element type it serves.
#define SORT_FNS(T, C, DT)                                                                                \
    template <> struct Fn<T> {                                                                            \
        static constexpr DaxoDataType dt = DT;                                                            \
        static DaxoStatus radix(bool d, T* v, int n, uint8_t* b) {                                        \
            return d ? DAXOS_SortRadixDescend_##C##_I(v, n, b) : DAXOS_SortRadixAscend_##C##_I(v, n, b); \
        }                                                                                                 \
        static DaxoStatus rank(bool d, const T* s, int st, int32_t* i, int n, uint8_t* b) {               \
            return d ? DAXOS_SortRadixIndexDescend_##C(s, st, i, n, b) : DAXOS_SortRadixIndexAscend_##C(s, st, i, n, b); \
        }                                                                                                 \
    };
// Nine element types have radix sorts and index sorts.
SORT_FNS(uint8_t, 8u, DAXO_DT_8U)
SORT_FNS(uint16_t, 16u, DAXO_DT_16U)
SORT_FNS(int16_t, 16s, DAXO_DT_16S)
SORT_FNS(uint32_t, 32u, DAXO_DT_32U)
SORT_FNS(int32_t, 32s, DAXO_DT_32S)
SORT_FNS(float, 32f, DAXO_DT_32F)
SORT_FNS(uint64_t, 64u, DAXO_DT_64U)
SORT_FNS(int64_t, 64s, DAXO_DT_64S)
SORT_FNS(double, 64f, DAXO_DT_64F)
#undef SORT_FNS

template <class T> struct Plain;  // the types with buffer-free sorts
// The same dispatch for the sorts that need no work buffer. Only the six types below have them, so
// check_plain is instantiated just for those.
#define PLAIN_FNS(T, C)                                                                                     \
    template <> struct Plain<T> {                                                                           \
        static DaxoStatus sort(bool d, T* v, int n) { return d ? DAXOS_SortDescend_##C##_I(v, n) : DAXOS_SortAscend_##C##_I(v, n); } \
        static DaxoStatus index(bool d, T* v, int32_t* i, int n) {                                          \
            return d ? DAXOS_SortIndexDescend_##C##_I(v, i, n) : DAXOS_SortIndexAscend_##C##_I(v, i, n);    \
        }                                                                                                   \
    };
PLAIN_FNS(uint8_t, 8u)
PLAIN_FNS(uint16_t, 16u)
PLAIN_FNS(int16_t, 16s)
PLAIN_FNS(int32_t, 32s)
PLAIN_FNS(float, 32f)
PLAIN_FNS(double, 64f)
#undef PLAIN_FNS

// ---- checks ---------------------------------------------------------------
template <class T> void check_plain() {
    for (Kind kind : kKinds)
        for (std::size_t n : kLens)
            for (bool desc : {false, true}) {
                // Every failure message names the kind, length and direction, since the assertions
                // inside the loops do not.
                SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " n " << n << " desc " << desc);
                // The seed n * 7 + kind gives each (kind, length) pair its own data, rebuilt
                // identically for both directions.
                const std::vector<T> in = make<T>(kind, n, n * 7 + int(kind));
                const std::vector<T> want = ref_sorted(in, desc);

                std::vector<T> v = in;
                // The sort must return status 0 and leave exactly the reference's bytes.
                ASSERT_EQ(Plain<T>::sort(desc, v.data(), int(n)), 0);
                ASSERT_TRUE(same_bits(v, want));

                v = in;
                // -7 fills the index array, so an entry the sort never writes fails the range
                // check below.
                std::vector<int32_t> idx(n, -7);
                ASSERT_EQ(Plain<T>::index(desc, v.data(), idx.data(), int(n)), 0);
                // The index sort also sorts the vector in place. The positions it writes are
                // checked only as a permutation that maps back to the input, not for any
                // particular order of ties.
                ASSERT_TRUE(same_bits(v, want));
                std::vector<char> seen(n, 0);
                for (std::size_t i = 0; i < n; ++i) {
                    // seen rejects a position written twice; together with the n range checks,
                    // this proves idx is a permutation of 0..n-1.
                    ASSERT_TRUE(idx[i] >= 0 && std::size_t(idx[i]) < n && !seen[idx[i]]) << i;
                    seen[idx[i]] = 1;
                    // in[idx[i]] must carry the same bytes as the sorted v[i]: the position names
                    // where that value came from.
                    ASSERT_EQ(std::memcmp(&in[idx[i]], &v[i], sizeof(T)), 0) << i;
                }
            }
}

template <class T> void check_radix() {
    for (Kind kind : kKinds)
        for (std::size_t n : kLens) {
            const std::vector<T> in = make<T>(kind, n, n * 11 + int(kind));
            // Both buffers are made once per length and reused for both directions and for the
            // contiguous and strided index runs.
            uint8_t* buf = nullptr;
            uint8_t* ibuf = nullptr;
            ASSERT_EQ(DAXOS_SortRadixInit(int(n), Fn<T>::dt, &buf), 0);
            ASSERT_EQ(DAXOS_SortRadixIndexInit(int(n), Fn<T>::dt, &ibuf), 0);
            // A strided, unaligned copy: element i at byte 1 + i * stride.
            const int stride = int(sizeof(T)) + 3;
            // The stride is sizeof(T) + 3, e.g. 4 bytes for uint8_t and 11 for double. The 0x5A
            // filler between elements and the 8 trailing bytes must not influence the ranks.
            std::vector<uint8_t> rec(1 + n * stride + 8, 0x5A);
            for (std::size_t i = 0; i < n; ++i) std::memcpy(&rec[1 + i * stride], &in[i], sizeof(T));
            // A copy of the record bytes, compared after each strided run to show the index sort
            // only reads its source.
            const std::vector<uint8_t> rec0 = rec;
            for (bool desc : {false, true}) {
                SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " n " << n << " desc " << desc);
                std::vector<T> v = in;
                ASSERT_EQ(Fn<T>::radix(desc, v.data(), int(n), buf), 0);
                ASSERT_TRUE(same_bits(v, ref_sorted(in, desc)));

                // The index sort must match the stable order exactly, ties included, not just any
                // valid permutation.
                const std::vector<int32_t> want = ref_ranks(in, desc);
                std::vector<int32_t> idx(n, -7);
                // The stride is given in bytes, so sizeof(T) means a plain contiguous array.
                ASSERT_EQ(Fn<T>::rank(desc, in.data(), int(sizeof(T)), idx.data(), int(n), ibuf), 0);
                ASSERT_EQ(idx, want);
                // Refilled so the strided run cannot pass on entries left by the contiguous one.
                std::fill(idx.begin(), idx.end(), -7);
                // &rec[1] is misaligned for every T wider than one byte; the cast pointer is only
                // passed on, never dereferenced here.
                ASSERT_EQ(Fn<T>::rank(desc, reinterpret_cast<const T*>(&rec[1]), stride, idx.data(), int(n), ibuf), 0);
                ASSERT_EQ(idx, want);
                ASSERT_EQ(rec, rec0);
            }
            // Release statuses are EXPECTs rather than ASSERTs, so a failure here does not stop
            // the remaining lengths and kinds.
            EXPECT_EQ(DAXOS_SortRadixRelease(buf), 0);
            EXPECT_EQ(DAXOS_SortRadixIndexRelease(ibuf), 0);
        }
}

TEST(Sort, PlainAndIndex8u) { check_plain<uint8_t>(); }
TEST(Sort, PlainAndIndex16u) { check_plain<uint16_t>(); }
TEST(Sort, PlainAndIndex16s) { check_plain<int16_t>(); }
TEST(Sort, PlainAndIndex32s) { check_plain<int32_t>(); }
TEST(Sort, PlainAndIndex32f) { check_plain<float>(); }
TEST(Sort, PlainAndIndex64f) { check_plain<double>(); }

TEST(SortRadix, Types8u16u16s) {
    check_radix<uint8_t>();
    check_radix<uint16_t>();
    check_radix<int16_t>();
}
TEST(SortRadix, Types32) {
    check_radix<uint32_t>();
    check_radix<int32_t>();
    check_radix<float>();
}
TEST(SortRadix, Types64) {
    check_radix<uint64_t>();
    check_radix<int64_t>();
    check_radix<double>();
}

// ---- fixed examples ---------------------------------------------------------
TEST(SortRadix, SignedZerosAndNegativeRuns) {
    uint8_t* buf = nullptr;
    ASSERT_EQ(DAXOS_SortRadixInit(5, DAXO_DT_32F, &buf), 0);
    // -0.0 and 0.0 are different keys in the total order: ascending puts -0.0 first, descending
    // puts 0.0 first, and memcmp checks the sign bits.
    float a[5] = {2.0f, -0.0f, -1.0f, 0.0f, -3.0f};
    ASSERT_EQ(DAXOS_SortRadixAscend_32f_I(a, 5, buf), 0);
    const float up[5] = {-3.0f, -1.0f, -0.0f, 0.0f, 2.0f};
    EXPECT_EQ(std::memcmp(a, up, sizeof a), 0);
    ASSERT_EQ(DAXOS_SortRadixDescend_32f_I(a, 5, buf), 0);
    const float down[5] = {2.0f, 0.0f, -0.0f, -1.0f, -3.0f};
    EXPECT_EQ(std::memcmp(a, down, sizeof a), 0);
    // All values are negative, so the inverted magnitude bits must yield -4 < -3 < -2 < -1, not
    // the reverse order of their raw patterns.
    float neg[4] = {-1.0f, -4.0f, -2.0f, -3.0f};
    ASSERT_EQ(DAXOS_SortRadixAscend_32f_I(neg, 4, buf), 0);
    const float negUp[4] = {-4.0f, -3.0f, -2.0f, -1.0f};
    EXPECT_EQ(std::memcmp(neg, negUp, sizeof neg), 0);
    // The buffer made for five elements also serves four and one, and a single element must come
    // back unchanged.
    float one = -5.0f;
    ASSERT_EQ(DAXOS_SortRadixAscend_32f_I(&one, 1, buf), 0);
    EXPECT_EQ(one, -5.0f);
    DAXOS_SortRadixRelease(buf);

    ASSERT_EQ(DAXOS_SortRadixInit(3, DAXO_DT_32S, &buf), 0);
    // The signed extremes must swap ends, so signed keys cannot be ordered by their raw unsigned
    // bits.
    int32_t s[3] = {INT32_MAX, 0, INT32_MIN};
    ASSERT_EQ(DAXOS_SortRadixAscend_32s_I(s, 3, buf), 0);
    EXPECT_EQ(s[0], INT32_MIN);
    EXPECT_EQ(s[2], INT32_MAX);
    DAXOS_SortRadixRelease(buf);
}

TEST(SortRadixIndex, EqualKeysKeepIncreasingPositions) {
    uint8_t* buf = nullptr;
    ASSERT_EQ(DAXOS_SortRadixIndexInit(4, DAXO_DT_32S, &buf), 0);
    const int32_t k[4] = {3, 1, 3, 2};
    int32_t idx[4];
    // A stride of 4 is the element size. Ascending gives 1 from position 1, 2 from position 3,
    // then the 3s from positions 0 and 2 in that order.
    ASSERT_EQ(DAXOS_SortRadixIndexAscend_32s(k, 4, idx, 4, buf), 0);
    EXPECT_EQ(std::vector<int32_t>(idx, idx + 4), (std::vector<int32_t>{1, 3, 0, 2}));
    // Descending is not the reverse of ascending: the tied 3s still come out as positions 0 then
    // 2, followed by 2 from position 3 and 1 from position 1.
    ASSERT_EQ(DAXOS_SortRadixIndexDescend_32s(k, 4, idx, 4, buf), 0);
    EXPECT_EQ(std::vector<int32_t>(idx, idx + 4), (std::vector<int32_t>{0, 2, 3, 1}));
    DAXOS_SortRadixIndexRelease(buf);

    // Every eighth byte of a record array.
    ASSERT_EQ(DAXOS_SortRadixIndexInit(3, DAXO_DT_8U, &buf), 0);
    uint8_t rec[24] = {};
    // A stride of 8 reads only bytes 0, 8 and 16, which hold 9, 255 and 2, so ascending gives {2,
    // 0, 1}; the zeros between them never enter the result.
    rec[0] = 9, rec[8] = 0xFF, rec[16] = 2;
    ASSERT_EQ(DAXOS_SortRadixIndexAscend_8u(rec, 8, idx, 3, buf), 0);
    EXPECT_EQ(std::vector<int32_t>(idx, idx + 3), (std::vector<int32_t>{2, 0, 1}));
    DAXOS_SortRadixIndexRelease(buf);
}

TEST(SortIndex, EqualValuesKeepIdentity) {
    // With every value equal, the plain index sort must return the identity, so ties keep their
    // input order at least in this case.
    std::vector<int32_t> v(1000, 42), idx(1000, -1);
    ASSERT_EQ(DAXOS_SortIndexAscend_32s_I(v.data(), idx.data(), 1000), 0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(idx[i], i);
    uint16_t u = 7;
    // 99 must be overwritten: a single element still gets its position 0.
    int32_t i0 = 99;
    ASSERT_EQ(DAXOS_SortIndexDescend_16u_I(&u, &i0, 1), 0);
    EXPECT_EQ(i0, 0);
}

TEST(SortIndex, LeavesRandStreamAlone) {
    // The first draw of seed 12345 is read, then the generator is reseeded. The next std::rand
    // after the sort equals that draw only if the sort leaves the C library generator where it
    // was; make uses its own mt19937_64.
    std::srand(12345);
    const int first = std::rand();
    std::srand(12345);
    std::vector<double> v = make<double>(Kind::Random, 5000, 3);
    std::vector<int32_t> idx(v.size());
    ASSERT_EQ(DAXOS_SortIndexAscend_64f_I(v.data(), idx.data(), int(v.size())), 0);
    EXPECT_EQ(std::rand(), first);
}

// The positions are written along with the vector: an index array sharing a
// byte with it gives 625 and leaves both as they were; one that only touches
// it is served.
template <class T> void index_over_vector() {
    // vb and ib are the vector's and the index array's sizes in bytes; each case offset is
    // relative to the vector's start.
    constexpr int n = 12;
    constexpr std::ptrdiff_t vb = n * sizeof(T), ib = n * 4;
    struct Case { std::ptrdiff_t at; bool refused; };  // the index array's start, in bytes from the vector's
    // The cases start on the vector, overlap its last four bytes, sit directly after it, end
    // exactly where it starts, and overlap its first four bytes. Only the two adjacent placements
    // must run.
    const Case cases[] = {{0, true}, {vb - 4, true}, {vb, false}, {-ib, false}, {-ib + 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << sizeof(T) << "-byte elements, index array at byte " << c.at);
        // The whole 256-byte block gets a known pattern, so a refused call can be checked for
        // writing nothing anywhere, not just in v and idx. The vector at byte 64 keeps every index
        // array, from byte 16 up to byte 208 for doubles, inside the block.
        alignas(8) unsigned char mem[256];
        for (int i = 0; i < 256; ++i) mem[i] = static_cast<unsigned char>(i * 37 + 11);
        // alignas(8) and the offset 64 keep v aligned for every T; each offset is a multiple of 4,
        // so idx stays aligned too.
        T* v = reinterpret_cast<T*>(mem + 64);
        // Because 7 and 12 share no factor, (i * 7) % 12 is a permutation of 0..11, so each value
        // appears once and the sorted vector is 0..11.
        for (int i = 0; i < n; ++i) v[i] = T((i * 7) % n);
        int32_t* idx = reinterpret_cast<int32_t*>(mem + 64 + c.at);
        unsigned char before[256];
        std::memcpy(before, mem, sizeof mem);
        const DaxoStatus st = Plain<T>::index(false, v, idx, n);
        if (c.refused) {
            EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR);
            EXPECT_EQ(std::memcmp(before, mem, sizeof mem), 0);
            continue;
        }
        ASSERT_EQ(st, 0);
        // For example, value 1 sits at position 7, since 49 % 12 is 1, and (1 * 7) % 12 is 7.
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(v[i], T(i));
            EXPECT_EQ(idx[i], (i * 7) % n);  // 7 is its own inverse modulo 12
        }
    }
}

TEST(SortIndex, IndexArrayOverTheVector) {
    index_over_vector<uint8_t>();
    index_over_vector<int16_t>();
    index_over_vector<int32_t>();
    index_over_vector<float>();
    index_over_vector<double>();
}

// ---- argument checks ---------------------------------------------------------
TEST(SortChecks, PointersThenLengthNothingWritten) {
    // v and idx hold known contents that every refused call below must leave as they are.
    float v[2] = {2, 1};
    int32_t idx[2] = {-5, -5};
    uint8_t* buf = nullptr;
    // A valid buffer, so the calls that pass buf can fail only on the argument under test.
    ASSERT_EQ(DAXOS_SortRadixIndexInit(2, DAXO_DT_32F, &buf), 0);
    // A null pointer wins over a zero length, so pointers are checked first.
    EXPECT_EQ(DAXOS_SortAscend_32f_I(nullptr, 0), 1);
    // Zero and negative lengths are both refused with the length status.
    EXPECT_EQ(DAXOS_SortAscend_32f_I(v, 0), 2);
    EXPECT_EQ(DAXOS_SortDescend_8u_I(reinterpret_cast<uint8_t*>(v), -1), 2);
    EXPECT_EQ(DAXOS_SortIndexAscend_32f_I(v, nullptr, 2), 1);
    EXPECT_EQ(DAXOS_SortIndexAscend_32f_I(nullptr, idx, 2), 1);
    EXPECT_EQ(DAXOS_SortIndexDescend_32f_I(v, idx, 0), 2);
    EXPECT_EQ(DAXOS_SortRadixAscend_32f_I(v, 2, nullptr), 1);
    EXPECT_EQ(DAXOS_SortRadixAscend_32f_I(nullptr, 2, buf), 1);
    EXPECT_EQ(DAXOS_SortRadixDescend_32f_I(v, 0, buf), 2);
    EXPECT_EQ(DAXOS_SortRadixIndexAscend_32f(v, 4, idx, 2, nullptr), 1);
    EXPECT_EQ(DAXOS_SortRadixIndexAscend_32f(v, 4, nullptr, 2, buf), 1);
    // A null source with length and stride 0 still gives the pointer status, not the length one.
    EXPECT_EQ(DAXOS_SortRadixIndexAscend_32f(nullptr, 0, idx, 0, buf), 1);
    EXPECT_EQ(DAXOS_SortRadixIndexAscend_32f(v, 4, idx, 0, buf), 2);
    // Strides below the element size (3 for floats, 1 for uint16_t, 0 for uint8_t, 4 for doubles)
    // get the same status as a bad length.
    EXPECT_EQ(DAXOS_SortRadixIndexAscend_32f(v, 3, idx, 2, buf), 2);
    EXPECT_EQ(DAXOS_SortRadixIndexAscend_16u(reinterpret_cast<uint16_t*>(v), 1, idx, 2, buf), 2);
    EXPECT_EQ(DAXOS_SortRadixIndexAscend_8u(reinterpret_cast<uint8_t*>(v), 0, idx, 2, buf), 2);
    EXPECT_EQ(DAXOS_SortRadixIndexDescend_64f(reinterpret_cast<double*>(v), 4, idx, 1, buf), 2);
    // No refused call wrote into the vector or the index array.
    EXPECT_EQ(v[0], 2.0f);
    EXPECT_EQ(v[1], 1.0f);
    EXPECT_EQ(idx[0], -5);
    EXPECT_EQ(idx[1], -5);
    DAXOS_SortRadixIndexRelease(buf);
}

TEST(SortChecks, InitLimits) {
    // An arbitrary non-null address that is never dereferenced; finding it still in b after each
    // call shows that a failing Init leaves the out-parameter alone.
    uint8_t* const sentinel = reinterpret_cast<uint8_t*>(uintptr_t(0x10));
    struct Case { bool index; int len; DaxoDataType dt; DaxoStatus want; };
    // Raw type codes 0, 2, 3 and 21 share one status. The refused plain lengths are the first
    // where len * 4 (32-bit) or len * 8 (64-bit) reaches 2^31; the refused index lengths are the
    // first where len * 12 or len * 24 passes INT32_MAX.
    const Case cases[] = {
        {false, 5, 3, 405}, {false, 5, 0, 405}, {false, 5, 21, 405}, {false, 0, 3, 2}, {false, -1, DAXO_DT_8U, 2},
        {false, 536870912, DAXO_DT_32F, 9}, {false, 268435456, DAXO_DT_64S, 9}, {false, INT32_MAX, DAXO_DT_32U, 9},
        {true, 178956971, DAXO_DT_32S, 9}, {true, 89478486, DAXO_DT_64F, 9}, {true, INT32_MAX, DAXO_DT_64U, 9},
        {true, 0, DAXO_DT_16S, 2}, {true, 7, 2, 405},
    };
    for (const Case& c : cases) {
        uint8_t* b = sentinel;
        const DaxoStatus st = c.index ? DAXOS_SortRadixIndexInit(c.len, c.dt, &b) : DAXOS_SortRadixInit(c.len, c.dt, &b);
        EXPECT_EQ(st, c.want) << c.index << " " << c.len << " " << c.dt;
        EXPECT_EQ(b, sentinel);
    }
    // A null out-parameter is reported before the bad length in the same call.
    EXPECT_EQ(DAXOS_SortRadixInit(0, 3, nullptr), 1);
    EXPECT_EQ(DAXOS_SortRadixIndexInit(0, 3, nullptr), 1);
    // Releasing null succeeds, so cleanup needs no check.
    EXPECT_EQ(DAXOS_SortRadixRelease(nullptr), 0);
    EXPECT_EQ(DAXOS_SortRadixIndexRelease(nullptr), 0);
    // Small-type buffers do not depend on the length: one 8u buffer for len 1
    // sorts a long vector.
    uint8_t* b = nullptr;
    ASSERT_EQ(DAXOS_SortRadixInit(1, DAXO_DT_8U, &b), 0);
    std::vector<uint8_t> v = make<uint8_t>(Kind::Random, 10000, 9);
    ASSERT_EQ(DAXOS_SortRadixDescend_8u_I(v.data(), int(v.size()), b), 0);
    // Reverse iterators make is_sorted check for non-increasing order.
    EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
    DAXOS_SortRadixRelease(b);
}

}  // namespace
