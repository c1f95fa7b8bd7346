// Top-k against a stable descending totalOrder reference over the elements
// that exist (offsets below 4 * srcLen bytes), NaN left out: the radix
// algorithm exactly, the partition algorithm in values with valid indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "daxo_signal.h"
#include "signal/stats/topk_choice.h"

namespace {

// The same key as the sort tests: negative floats get their magnitude bits inverted, so -0.0 ranks
// just below 0.0 and the signed NaNs sit at the two ends.
int64_t order_key(float v) {
    int32_t s;
    std::memcpy(&s, &v, 4);
    return s < 0 ? int64_t(s ^ 0x7FFFFFFF) : int64_t(s);
}
int64_t order_key(int32_t v) { return v; }
template <class T> bool bits_equal(T a, T b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Only NaN compares unequal to itself; for int32_t this is never true.
template <class T> bool nan_value(T v) { return v != v; }

// The fill Init writes into every value slot, and the value unused slots hold after a run; its
// index partner is -1.
template <class T> T sentinel() {
    if constexpr (std::is_same_v<T, float>) {
        return -std::numeric_limits<float>::max();
    } else {
        return INT32_MIN;
    }
}

// Binds each element type to its exports, so check and the other templates call one name for both
// types.
template <class T> struct Api;
template <> struct Api<int32_t> {
    static DaxoStatus init(int l, int32_t* v, int32_t* i, int d, int a, uint8_t** b) { return DAXOS_TopKInit_32s(l, v, i, d, a, b); }
    static DaxoStatus run(const int32_t* s, int si, int st, int l, int32_t* v, int32_t* i, int d, int a, uint8_t* b) { return DAXOS_TopK_32s(s, si, st, l, v, i, d, a, b); }
};
template <> struct Api<float> {
    static DaxoStatus init(int l, float* v, int32_t* i, int d, int a, uint8_t** b) { return DAXOS_TopKInit_32f(l, v, i, d, a, b); }
    static DaxoStatus run(const float* s, int si, int st, int l, float* v, int32_t* i, int d, int a, uint8_t* b) { return DAXOS_TopK_32f(s, si, st, l, v, i, d, a, b); }
};

// A source of srcLen words with stride `stride` bytes: element i at byte i * stride.
template <class T> struct Source {
    // Raw bytes rather than T, so strides that are not multiples of 4, and overlapping elements,
    // can be modelled.
    std::vector<uint8_t> bytes;
    int srcLen, stride;
    std::size_t n;  // elements that exist
    // memcpy reads 4 bytes at any byte offset, avoiding misaligned loads of T.
    T at(std::size_t i) const { T v; std::memcpy(&v, &bytes[i * stride], sizeof v); return v; }
};

template <class T> Source<T> make_source(int srcLen, int stride, int distinct, uint64_t seed) {
    std::mt19937_64 g(seed);
    // srcLen * 4 bytes of data plus stride + 8 bytes of slack, all 0xEE, so filler shows between
    // and after the elements.
    Source<T> s{std::vector<uint8_t>(std::size_t(srcLen) * 4 + stride + 8, 0xEE), srcLen, stride, 0};
    // An element exists where its offset is below 4 * srcLen. For example, srcLen 100 with stride
    // 6 gives ceil(400 / 6) = 67 elements, the last at byte 396. With stride 3 all srcLen elements
    // exist, and each one's last byte is overwritten by the next one's first.
    s.n = std::min<std::size_t>(srcLen, (4 * std::size_t(srcLen) + stride - 1) / stride);
    const float fs[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN(), -0.0f, 0.0f, -std::numeric_limits<float>::quiet_NaN()};
    for (std::size_t i = 0; i < s.n; ++i) {
        T v;
        // distinct > 0 gives values from -distinct/2 upward (3 gives -1, 0 and 1), so ties are
        // plentiful.
        if (distinct > 0) v = T(int(g() % distinct) - distinct / 2);
        else {
            // Otherwise any 32-bit pattern; for floats, one element in eight is swapped for an
            // infinity, a NaN of either sign or a signed zero.
            const uint32_t b = uint32_t(g());
            std::memcpy(&v, &b, 4);
            if constexpr (std::is_same_v<T, float>) {
                if (g() % 8 == 0) v = fs[g() % 6];
            }
        }
        // Writes go in increasing order and at() reads the final bytes, so the reference sees
        // overlapped elements exactly as the export does.
        std::memcpy(&s.bytes[i * stride], &v, 4);
    }
    return s;
}

// Stable descending order of the candidates' positions.
template <class T> std::vector<int32_t> reference(const Source<T>& s) {
    // NaNs are not candidates. stable_sort keeps equal keys in increasing position, the order the
    // radix algorithm must reproduce.
    std::vector<int32_t> p;
    for (std::size_t i = 0; i < s.n; ++i)
        if (!nan_value(s.at(i))) p.push_back(int32_t(i));
    std::stable_sort(p.begin(), p.end(), [&](int32_t a, int32_t b) { return order_key(s.at(a)) > order_key(s.at(b)); });
    return p;
}

// Values are compared with the reference for every algorithm. Only with exact set must the
// positions match the reference too; otherwise each position must merely be distinct, existing and
// hold the reported value.
template <class T> void check(const Source<T>& s, int srcIndex, int dstLen, int alg, bool exact) {
    SCOPED_TRACE(testing::Message() << "srcLen " << s.srcLen << " stride " << s.stride << " dstLen " << dstLen << " alg " << alg);
    std::vector<T> val(dstLen);
    std::vector<int32_t> idx(dstLen, 77);
    uint8_t* buf = nullptr;
    // Init must fill all dstLen slots with the sentinel and -1.
    ASSERT_EQ(Api<T>::init(s.srcLen, val.data(), idx.data(), dstLen, alg, &buf), 0);
    for (int i = 0; i < dstLen; ++i) ASSERT_TRUE(bits_equal(val[i], sentinel<T>()) && idx[i] == -1);
    // Stale contents from an earlier call must not survive.
    std::fill(val.begin(), val.end(), T(5));
    std::fill(idx.begin(), idx.end(), 5);
    const T* src = reinterpret_cast<const T*>(s.bytes.data());
    // srcIndex offsets the reported positions: element p is reported as srcIndex + p.
    ASSERT_EQ(Api<T>::run(src, srcIndex, s.stride, s.srcLen, val.data(), idx.data(), dstLen, alg, buf), 0);
    const std::vector<int32_t> ref = reference(s);
    // c is the number of real results: dstLen, or fewer when fewer non-NaN elements exist, as with
    // 5 elements and 10 slots.
    const std::size_t c = std::min<std::size_t>(dstLen, ref.size());
    std::vector<char> seen(s.n, 0);
    for (std::size_t r = 0; r < c; ++r) {
        ASSERT_TRUE(bits_equal(val[r], s.at(ref[r]))) << r;
        if (exact) {
            ASSERT_EQ(idx[r], srcIndex + ref[r]) << r;
        }
        const int32_t p = idx[r] - srcIndex;
        ASSERT_TRUE(p >= 0 && std::size_t(p) < s.n && !seen[p]) << r;
        seen[p] = 1;
        ASSERT_TRUE(bits_equal(s.at(p), val[r])) << r;
    }
    // Slots past c must be reset to the sentinel and -1 by the run itself, since the 5s written
    // above replaced Init's fill.
    for (std::size_t r = c; r < std::size_t(dstLen); ++r) ASSERT_TRUE(bits_equal(val[r], sentinel<T>()) && idx[r] == -1) << r;
    EXPECT_EQ(DAXOS_TopKRelease(buf), 0);
}

template <class T> void sweep() {
    struct Shape { int srcLen, stride, dstLen, distinct; };
    // The shapes cover fewer elements than slots, strides from 3 to 12, heavy ties and a dstLen
    // close to srcLen.
    const Shape shapes[] = {
        {1, 4, 1, 0}, {5, 4, 10, 0}, {4, 8, 4, 0}, {100, 5, 7, 0}, {100, 6, 200, 3}, {1000, 4, 1000, 0},
        {3000, 4, 10, 0}, {3000, 4, 100, 4}, {3000, 7, 50, 0}, {3000, 12, 40, 5}, {20000, 4, 1, 0},
        {20000, 4, 33, 0}, {20000, 4, 5000, 0}, {20000, 4, 19999, 50}, {20000, 3, 300, 0},
    };
    for (const Shape& sh : shapes) {
        const Source<T> s = make_source<T>(sh.srcLen, sh.stride, sh.distinct, sh.srcLen * 31 + sh.stride);
        // Algorithm 2 must match the stable reference exactly, with a non-zero start index.
        // Algorithm 1 and the automatic choice 0 are checked only in values and valid positions.
        check(s, 100, sh.dstLen, 2, true);
        check(s, 0, sh.dstLen, 1, false);
        check(s, 7, sh.dstLen, 0, false);
    }
}

TEST(TopK, Sweep32s) { sweep<int32_t>(); }
TEST(TopK, Sweep32f) { sweep<float>(); }

// The source is read whole before anything is written, so the values or the
// positions written over the source's own words come out as with separate
// arrays, for both algorithms and strides of whole and of split words.
template <class T> void results_over_source() {
    const int srcLen = 300, dstLen = 40;
    for (int alg : {1, 2})
        for (int stride : {4, 6}) {
            SCOPED_TRACE(testing::Message() << "alg " << alg << " stride " << stride);
            const Source<T> s = make_source<T>(srcLen, stride, 0, 991 + stride * 3 + alg);
            std::vector<T> val(dstLen);
            std::vector<int32_t> idx(dstLen);
            uint8_t* buf = nullptr;
            ASSERT_EQ(Api<T>::init(srcLen, val.data(), idx.data(), dstLen, alg, &buf), 0);
            // A run with separate arrays gives the expected val and idx for this algorithm and
            // stride.
            ASSERT_EQ(Api<T>::run(reinterpret_cast<const T*>(s.bytes.data()), 3, stride, srcLen, val.data(), idx.data(), dstLen, alg, buf), 0);
            for (bool values_over : {true, false}) {
                // A fresh copy of the source for each placement, whose first bytes the run may
                // overwrite with its output.
                std::vector<uint8_t> one = s.bytes;
                std::vector<T> v2(dstLen);
                std::vector<int32_t> i2(dstLen);
                T* pv = values_over ? reinterpret_cast<T*>(one.data()) : v2.data();
                int32_t* pi = values_over ? i2.data() : reinterpret_cast<int32_t*>(one.data());
                // Outputs aimed at one.data() cover its first 4 * 40 bytes, where the early source
                // elements live, and must still equal the separate-array results.
                ASSERT_EQ(Api<T>::run(reinterpret_cast<const T*>(one.data()), 3, stride, srcLen, pv, pi, dstLen, alg, buf), 0);
                for (int r = 0; r < dstLen; ++r) {
                    T got;
                    int32_t at;
                    // memcpy reads the results bytewise, whether they sit in v2 or i2 or in the
                    // source copy.
                    std::memcpy(&got, reinterpret_cast<const uint8_t*>(pv) + 4 * r, 4);
                    std::memcpy(&at, reinterpret_cast<const uint8_t*>(pi) + 4 * r, 4);
                    ASSERT_TRUE(bits_equal(got, val[r])) << (values_over ? "values" : "positions") << " over the source, " << r;
                    ASSERT_EQ(at, idx[r]) << (values_over ? "values" : "positions") << " over the source, " << r;
                }
            }
            EXPECT_EQ(DAXOS_TopKRelease(buf), 0);
        }
}

TEST(TopK, ResultsOverTheSource) {
    results_over_source<int32_t>();
    results_over_source<float>();
}

TEST(TopK, InfinitiesStayNaNLeaves) {
    const float inf = std::numeric_limits<float>::infinity();
    // Stride 4, six elements and seven slots: the NaN is dropped, leaving five candidates, so
    // slots 5 and 6 keep the sentinel and -1.
    const float src[] = {inf, 1.0f, inf, std::numeric_limits<float>::quiet_NaN(), -inf, -inf};
    for (int alg : {1, 2}) {
        float v[7];
        int32_t i[7];
        uint8_t* b = nullptr;
        ASSERT_EQ(DAXOS_TopKInit_32f(6, v, i, 7, alg, &b), 0);
        ASSERT_EQ(DAXOS_TopK_32f(src, 0, 4, 6, v, i, 7, alg, b), 0);
        EXPECT_EQ(v[0], inf);
        EXPECT_EQ(v[1], inf);
        EXPECT_EQ(v[2], 1.0f);
        // Only the index of 1.0f is unique. The infinities' positions are checked only for the
        // radix algorithm, where ties come out in increasing position.
        EXPECT_EQ(i[2], 1);
        EXPECT_EQ(v[3], -inf);
        EXPECT_EQ(v[4], -inf);
        // -inf ranks below -FLT_MAX yet appears as a real result; the index -1 is what marks an
        // empty slot.
        EXPECT_EQ(v[5], -std::numeric_limits<float>::max());
        EXPECT_EQ(i[5], -1);
        EXPECT_EQ(i[6], -1);
        if (alg == 2) {
            EXPECT_TRUE(i[0] == 0 && i[1] == 2 && i[3] == 4 && i[4] == 5);
        }
        DAXOS_TopKRelease(b);
    }
}

TEST(TopK, StrideBeyondFourReadsOnlyExistingElements) {
    const int32_t src[4] = {-5, 99, -7, 99};  // stride 8, srcLen 4: elements 0 and 2 exist
    int32_t v[4], i[4];
    uint8_t* b = nullptr;
    ASSERT_EQ(DAXOS_TopKInit_32s(4, v, i, 4, 2, &b), 0);
    // srcLen 4 means 16 bytes, and stride 8 reads bytes 0 and 8, so elements 0 and 1 are -5 and -7
    // and the 99s never enter. Positions count elements from 100, not array subscripts, so -7 is
    // reported as 101.
    ASSERT_EQ(DAXOS_TopK_32s(src, 100, 8, 4, v, i, 4, 2, b), 0);
    EXPECT_EQ(std::vector<int32_t>(v, v + 4), (std::vector<int32_t>{-5, -7, INT32_MIN, INT32_MIN}));
    EXPECT_EQ(std::vector<int32_t>(i, i + 4), (std::vector<int32_t>{100, 101, -1, -1}));
    DAXOS_TopKRelease(b);
}

TEST(TopK, AutomaticChoice) {
    using daxo::sig::sorting::topk_detail::Alg;
    using daxo::sig::sorting::topk_detail::choose;
    // The rule: the partition for short outputs, short or vast sources,
    // the radix pass otherwise; 1 and 2 force one; anything else is refused.
    struct Case { int type, srcLen, dstLen; bool ok; Alg alg; };
    // Per the table, the automatic choice picks radix only when srcLen exceeds 2048, dstLen
    // exceeds 32 and srcLen stays below 134217728; codes 3 and -1 are refused.
    const Case cases[] = {
        {0, 2049, 33, true, Alg::Radix},       {0, 100000, 100, true, Alg::Radix},
        {0, 2048, 100, true, Alg::Partition},  {0, 100000, 32, true, Alg::Partition},
        {0, 134217727, 33, true, Alg::Radix},  {0, 134217728, 33, true, Alg::Partition},
        {0, 20, 100, true, Alg::Partition},    {1, 100000, 100, true, Alg::Partition},
        {2, 10, 1, true, Alg::Radix},          {3, 100000, 100, false, Alg::Radix},
        {-1, 100000, 100, false, Alg::Radix},
    };
    for (const Case& c : cases) {
        // alg is preset before each call, and on success only whether Partition was chosen is
        // compared.
        Alg alg = Alg::Radix;
        EXPECT_EQ(choose(c.type, c.srcLen, c.dstLen, &alg), c.ok) << c.type << " " << c.srcLen << " " << c.dstLen;
        if (c.ok) { EXPECT_EQ(alg == Alg::Partition, c.alg == Alg::Partition) << c.type << " " << c.srcLen << " " << c.dstLen; }
    }
    // And through the export: where the radix pass runs, equal values come
    // out in increasing position (the partition's order of equal values
    // follows its random pivots, so it is not asserted).
    auto stable = [](int srcLen, int dstLen) {
        std::vector<int32_t> src(srcLen);
        std::mt19937 g(5);
        // The values 0..3 are spread over thousands of elements, so the top 33 or 100 are ties of
        // the largest value, and stable output shows as positions in increasing order.
        for (auto& x : src) x = int32_t(g() % 4);
        std::vector<int32_t> v(dstLen), i(dstLen);
        uint8_t* b = nullptr;
        EXPECT_EQ(DAXOS_TopKInit_32s(srcLen, v.data(), i.data(), dstLen, 0, &b), 0);
        EXPECT_EQ(DAXOS_TopK_32s(src.data(), 0, 4, srcLen, v.data(), i.data(), dstLen, 0, b), 0);
        DAXOS_TopKRelease(b);
        return std::is_sorted(i.begin(), i.end());
    };
    EXPECT_TRUE(stable(2049, 33));
    EXPECT_TRUE(stable(100000, 100));
}

TEST(TopK, Checks) {
    int32_t v[2] = {3, 3}, i[2] = {3, 3}, src[2] = {1, 2};
    uint8_t* b = nullptr;
    uint8_t* const none = reinterpret_cast<uint8_t*>(uintptr_t(0x10));
    // out holds a non-null marker that every failing Init must leave in place.
    uint8_t* out = none;
    EXPECT_EQ(DAXOS_TopKInit_32s(2, v, nullptr, 2, 1, &out), 1);
    EXPECT_EQ(DAXOS_TopKInit_32s(2, v, i, 2, 1, nullptr), 1);
    // A null values pointer wins over srcLen 0, and a zero dstLen wins over the unknown algorithm
    // 3, which alone gives its own status.
    EXPECT_EQ(DAXOS_TopKInit_32s(0, nullptr, i, 2, 1, &out), 1);
    EXPECT_EQ(DAXOS_TopKInit_32s(0, v, i, 2, 1, &out), 2);
    EXPECT_EQ(DAXOS_TopKInit_32s(2, v, i, 0, 3, &out), 2);
    EXPECT_EQ(DAXOS_TopKInit_32s(2, v, i, 2, 3, &out), 7);
    EXPECT_EQ(DAXOS_TopKInit_32s(268435454, v, i, 2, 1, &out), 202);
    EXPECT_EQ(DAXOS_TopKInit_32s(134217663, v, i, 100, 2, &out), 202);
    EXPECT_EQ(DAXOS_TopKInit_32f(134217599, reinterpret_cast<float*>(v), i, 100, 2, &out), 202);
    // No failed Init touched out or the arrays.
    EXPECT_EQ(out, none);
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(i[0], 3);
    ASSERT_EQ(DAXOS_TopKInit_32s(2, v, i, 2, 1, &b), 0);
    // Init filled v and i with the sentinel and -1, so they are reset to 3 to reveal any write by
    // the refused runs.
    v[0] = v[1] = i[0] = i[1] = 3;
    EXPECT_EQ(DAXOS_TopK_32s(nullptr, 0, 4, 2, v, i, 2, 1, b), 1);
    EXPECT_EQ(DAXOS_TopK_32s(src, 0, 4, 2, v, i, 2, 1, nullptr), 1);
    // A negative start index gets the length status; a start index of INT32_MAX gets the same
    // status.
    EXPECT_EQ(DAXOS_TopK_32s(src, -1, 0, 2, v, i, 2, 1, b), 2);
    EXPECT_EQ(DAXOS_TopK_32s(src, 2147483647, 4, 1, v, i, 2, 1, b), 2);
    EXPECT_EQ(DAXOS_TopK_32s(src, 0, 0, 0, v, i, 2, 1, b), 600);
    // With srcLen 0, the length status comes before the unknown algorithm's status.
    EXPECT_EQ(DAXOS_TopK_32s(src, 0, 4, 0, v, i, 2, 3, b), 2);
    EXPECT_EQ(DAXOS_TopK_32s(src, 0, 4, 2, v, i, 0, 1, b), 2);
    EXPECT_EQ(DAXOS_TopK_32s(src, 0, 4, 2, v, i, 2, 3, b), 7);
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(i[1], 3);
    EXPECT_EQ(DAXOS_TopKRelease(b), 0);
    // Releasing null succeeds.
    EXPECT_EQ(DAXOS_TopKRelease(nullptr), 0);
}

}  // namespace
