// sort_keys.h - the pieces every sort of the signal library is built from.
//
// Keys: each element type maps onto an unsigned integer of its width whose
// unsigned order is the wanted order of the elements: unsigned values as
// they are, signed values with the sign bit toggled, floating-point values by
// their totalOrder key (sign bit set: all bits inverted; else the sign bit
// set), so -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN and elements
// with equal keys have equal bit patterns.
//
// Radix: a stable least-significant-digit sort with 8-bit digits over keys,
// either direction, optionally carrying int32 positions. Passes alternate
// between the home array and a scratch array; a digit that is the same for
// every key is skipped. Counting: the 8-bit and 16-bit forms, in place or
// producing positions.
//
// Partition: the randomised three-way partition of the index sorts and of
// top-k, with a generator private to the call.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <type_traits>
#include <utility>

#include "daxo_signal.h"
#include "signal/common/frame.h"

namespace daxo::sig::sorting {

using idx = std::ptrdiff_t;

template <std::size_t N> struct KeyOfSize;
template <> struct KeyOfSize<1> { using type = uint8_t; };
template <> struct KeyOfSize<2> { using type = uint16_t; };
template <> struct KeyOfSize<4> { using type = uint32_t; };
template <> struct KeyOfSize<8> { using type = uint64_t; };

template <class T> using key_t = typename KeyOfSize<sizeof(T)>::type;
template <class K> inline constexpr K top_bit = K(K(1) << (sizeof(K) * 8 - 1));

template <class T> inline key_t<T> to_key(T v) noexcept {
    using K = key_t<T>;
    K b;
    std::memcpy(&b, &v, sizeof b);
    if constexpr (std::is_floating_point_v<T>) return (b & top_bit<K>) ? K(~b) : K(b ^ top_bit<K>);
    else if constexpr (std::is_signed_v<T>) return K(b ^ top_bit<K>);
    else return b;
}

template <class T> inline T from_key(key_t<T> k) noexcept {
    using K = key_t<T>;
    K b;
    if constexpr (std::is_floating_point_v<T>) b = (k & top_bit<K>) ? K(k ^ top_bit<K>) : K(~k);
    else if constexpr (std::is_signed_v<T>) b = K(k ^ top_bit<K>);
    else b = k;
    T v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// The order of the sorts: a before b.
template <bool Desc, class T> inline bool before(T a, T b) noexcept {
    return Desc ? to_key(b) < to_key(a) : to_key(a) < to_key(b);
}

// Element i of a strided source, at any alignment.
template <class T> inline T load_strided(const void* src, idx i, int stride) noexcept {
    T v;
    std::memcpy(&v, static_cast<const uint8_t*>(src) + i * idx(stride), sizeof v);
    return v;
}

// ---------------------------------------------------------------------------
// Counting (8-bit and 16-bit elements)
// ---------------------------------------------------------------------------

// Bytes: the histogram reads eight bytes at a time into four counter tables
// in turn (a run of equal bytes does not increment one counter back to back),
// and each value's run is written by 16-byte stores that may run past its
// end into the next runs, which overwrite them; only a run too close to the
// end of the vector is written exactly.
template <bool Desc, class T> inline void counting_sort_bytes(T* v, idx n) noexcept {
    static_assert(sizeof(T) == 1, "bytes");
    uint32_t c[4][256] = {};
    idx i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, v + i, sizeof w);
        if constexpr (std::is_signed_v<T>) w ^= 0x8080808080808080ull;  // the keys
        ++c[0][w & 0xFF];
        ++c[1][(w >> 8) & 0xFF];
        ++c[2][(w >> 16) & 0xFF];
        ++c[3][(w >> 24) & 0xFF];
        ++c[0][(w >> 32) & 0xFF];
        ++c[1][(w >> 40) & 0xFF];
        ++c[2][(w >> 48) & 0xFF];
        ++c[3][w >> 56];
    }
    for (; i < n; ++i) ++c[0][to_key(v[i])];
    for (int k = 0; k < 256; ++k) c[0][k] += c[1][k] + c[2][k] + c[3][k];
    idx at = 0;
    for (int r = 0; r < 256; ++r) {
        const int k = Desc ? 255 - r : r;
        const idx cnt = c[0][k];
        if (cnt == 0) continue;
        const T x = from_key<T>(uint8_t(k));
        if (at + ((cnt + 15) & ~idx(15)) <= n) {
            const uint64_t pattern = uint64_t(uint8_t(x)) * 0x0101010101010101ull;
            for (idx j = 0; j < cnt; j += 16) {
                std::memcpy(v + at + j, &pattern, sizeof pattern);
                std::memcpy(v + at + j + 8, &pattern, sizeof pattern);
            }
        } else {
            std::memset(v + at, uint8_t(x), size_t(cnt));
        }
        at += cnt;
    }
}

// Sorts v in place with 2^(8·sizeof(T)) counters (contents ignored; bytes
// use counters of their own).
template <bool Desc, class T> inline void counting_sort(T* v, idx n, int32_t* counters) noexcept {
    if constexpr (sizeof(T) == 1) {
        counting_sort_bytes<Desc>(v, n);
        return;
    }
    constexpr idx range = idx(1) << (8 * sizeof(T));
    std::memset(counters, 0, sizeof(int32_t) * range);
    for (idx i = 0; i < n; ++i) ++counters[to_key(v[i])];
    idx at = 0;
    for (idx r = 0; r < range; ++r) {
        const idx k = Desc ? range - 1 - r : r;
        const idx c = counters[k];
        if (c == 0) continue;
        const T x = from_key<T>(key_t<T>(k));
        if (sizeof(T) > 1 && c == 1) v[at] = x;  // the common run of 16-bit keys: one store
        else std::fill_n(v + at, c, x);  // a longer run as one block fill
        at += c;
    }
}

// Positions of a strided source in stable sorted order.
template <bool Desc, class T>
inline void counting_rank(const void* src, int stride, int32_t* dstIdx, idx n, int32_t* counters) noexcept {
    constexpr idx range = idx(1) << (8 * sizeof(T));
    std::memset(counters, 0, sizeof(int32_t) * range);
    for (idx i = 0; i < n; ++i) ++counters[to_key(load_strided<T>(src, i, stride))];
    int32_t at = 0;  // counters become start positions
    for (idx r = 0; r < range; ++r) {
        const idx k = Desc ? range - 1 - r : r;
        const int32_t c = counters[k];
        counters[k] = at;
        at += c;
    }
    for (idx i = 0; i < n; ++i) dstIdx[counters[to_key(load_strided<T>(src, i, stride))]++] = int32_t(i);
}

// ---------------------------------------------------------------------------
// LSD radix over keys
// ---------------------------------------------------------------------------

// One stable scatter by the digit at `shift`. start[v]: first slot of digit
// v. Keys are written unless WriteKeys is false; positions when pin != null.
template <bool WriteKeys, class K>
inline void lsd_pass(const K* kin, K* kout, const int32_t* pin, int32_t* pout, idx n, int shift,
                     idx* start) noexcept {
    if (pin) {
        for (idx i = 0; i < n; ++i) {
            const K k = kin[i];
            const idx s = start[(k >> shift) & 0xFF]++;
            if constexpr (WriteKeys) kout[s] = k;
            pout[s] = pin[i];
        }
    } else {
        for (idx i = 0; i < n; ++i) {
            const K k = kin[i];
            kout[start[(k >> shift) & 0xFF]++] = k;
        }
    }
}

// Sorts the n keys of `home` (ascending or descending unsigned order),
// stably; `scratch` holds n keys. With positions (`phome` non-null, and
// `pscratch` of n entries), the positions move with their keys and end in
// `phome`; the keys then need not end anywhere unless KeepKeys, which sorts
// them into `home` as well. Without, the keys end in `home`.
template <bool Desc, class K, bool KeepKeys = false>
inline void radix_sort(K* home, K* scratch, int32_t* phome, int32_t* pscratch, idx n) noexcept {
    constexpr int digits = int(sizeof(K));
    idx hist[digits][256];
    std::memset(hist, 0, sizeof hist);
    for (idx i = 0; i < n; ++i) {
        const K k = home[i];
        for (int d = 0; d < digits; ++d) ++hist[d][(k >> (8 * d)) & 0xFF];
    }
    int live[digits];
    int nlive = 0;
    for (int d = 0; d < digits; ++d)
        if (hist[d][(home[0] >> (8 * d)) & 0xFF] != n) live[nlive++] = d;

    K* ks = home;
    K* kd = scratch;
    int32_t* ps = phome;
    int32_t* pd = pscratch;
    for (int t = 0; t < nlive; ++t) {
        const int d = live[t];
        idx start[256];
        idx at = 0;
        for (int r = 0; r < 256; ++r) {
            const int v = Desc ? 255 - r : r;
            start[v] = at;
            at += hist[d][v];
        }
        if (phome && !KeepKeys && t == nlive - 1) lsd_pass<false>(ks, kd, ps, pd, n, 8 * d, start);
        else lsd_pass<true>(ks, kd, ps, pd, n, 8 * d, start);
        std::swap(ks, kd);
        std::swap(ps, pd);
    }
    if (phome) {
        if (ps != phome) std::memcpy(phome, ps, sizeof(int32_t) * n);
        if (KeepKeys && ks != home) std::memcpy(home, ks, sizeof(K) * n);
    } else if (ks != home) {
        std::memcpy(home, ks, sizeof(K) * n);
    }
}

// In-place sort of a vector of 32-bit or 64-bit elements, `scratch` holding
// len elements. The vector is turned into keys and back through byte copies,
// so between them it is only ever accessed as keys.
template <bool Desc, class T> inline void radix_sort_inplace(T* v, idx n, void* scratch) noexcept {
    using K = key_t<T>;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(v);
    for (idx i = 0; i < n; ++i) {
        T x;
        std::memcpy(&x, bytes + i * idx(sizeof(T)), sizeof x);
        const K k = to_key(x);
        std::memcpy(bytes + i * idx(sizeof(T)), &k, sizeof k);
    }
    radix_sort<Desc, K>(reinterpret_cast<K*>(bytes), static_cast<K*>(scratch), nullptr, nullptr, n);
    for (idx i = 0; i < n; ++i) {
        K k;
        std::memcpy(&k, bytes + i * idx(sizeof(T)), sizeof k);
        const T x = from_key<T>(k);
        std::memcpy(bytes + i * idx(sizeof(T)), &x, sizeof x);
    }
}

// ---------------------------------------------------------------------------
// Randomised three-way partition
// ---------------------------------------------------------------------------

// A generator private to one call (the process-wide rand stream is left
// alone), seeded from the calendar time.
struct PivotRng {
    uint64_t s;
    explicit PivotRng(uint64_t seed) noexcept : s(seed) {}
    static PivotRng from_clock() noexcept { return PivotRng(uint64_t(std::time(nullptr))); }
    uint64_t next() noexcept {  // splitmix64
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// Elements with positions riding along (positions may be null).
template <class T> struct Paired {
    T* v;
    int32_t* p;
    void swap(idx a, idx b) const noexcept {
        std::swap(v[a], v[b]);
        if (p) std::swap(p[a], p[b]);
    }
};

struct Split {
    idx k, j;  // [lo, k): before the pivot, [k, j): equal, [j, hi]: after
};

// Partitions [lo, hi] (hi > lo) around the value at a random position of
// lo .. hi - 1. Elements equal to the pivot are never moved among
// themselves, so a run of equal values keeps its positions.
template <bool Desc, class T>
inline Split partition3(const Paired<T>& a, idx lo, idx hi, PivotRng& rng) noexcept {
    const T pivot = a.v[lo + idx(rng.next() % uint64_t(hi - lo))];
    idx k = lo, i = lo, j = hi + 1;
    while (i < j) {
        const T x = a.v[i];
        if (before<Desc>(x, pivot)) {
            if (k != i) a.swap(k, i);
            ++k, ++i;
        } else if (before<Desc>(pivot, x)) {
            a.swap(i, --j);
        } else {
            ++i;
        }
    }
    return {k, j};
}

// Sorts [lo, hi]: recursion into the smaller side only, so the depth stays
// below log2(n).
template <bool Desc, class T> void quicksort3(const Paired<T>& a, idx lo, idx hi, PivotRng& rng) noexcept {
    while (hi - lo > 16) {
        const Split s = partition3<Desc>(a, lo, hi, rng);
        if (s.k - lo < hi - s.j) {
            quicksort3<Desc>(a, lo, s.k - 1, rng);
            lo = s.j;
        } else {
            quicksort3<Desc>(a, s.j, hi, rng);
            hi = s.k - 1;
        }
    }
    for (idx i = lo + 1; i <= hi; ++i)  // short ranges: insertion
        for (idx m = i; m > lo && before<Desc>(a.v[m], a.v[m - 1]); --m) a.swap(m, m - 1);
}

}  // namespace daxo::sig::sorting

namespace daxo::sig::sorting {

// Work buffers of the radix sorts: 1024 bytes for bytes, 262144 for 16-bit
// elements, bytesPer32 or bytesPer64 per element for the wider types. The
// size is formed in 64 bits; a block the allocator cannot describe (above
// INT_MAX bytes) is refused with 9 before any allocation.
inline DaxoStatus init_work_buffer(int len, DaxoDataType type, uint8_t** pBuffer, int64_t bytesPer32,
                                   int64_t bytesPer64) noexcept {
    if (!pBuffer) return DAXO_STS_NULL_PTR_ERR;
    if (len <= 0) return DAXO_STS_SIZE_ERR;
    int64_t bytes;
    switch (type) {
    case DAXO_DT_8U: bytes = 256 * 4; break;
    case DAXO_DT_16U:
    case DAXO_DT_16S: bytes = 65536 * 4; break;
    case DAXO_DT_32U:
    case DAXO_DT_32S:
    case DAXO_DT_32F: bytes = bytesPer32 * len; break;
    case DAXO_DT_64U:
    case DAXO_DT_64S:
    case DAXO_DT_64F: bytes = bytesPer64 * len; break;
    default: return DAXO_STS_DATA_TYPE_NOT_SUPPORTED_ERR;
    }
    if (bytes > INT32_MAX) return DAXO_STS_MEM_ALLOC_ERR;
    uint8_t* b = DAXOS_Malloc_8u(int(bytes));
    if (!b) return DAXO_STS_MEM_ALLOC_ERR;
    *pBuffer = b;
    return DAXO_STS_NO_ERR;
}

inline DaxoStatus release_work_buffer(uint8_t* buffer) noexcept {
    DAXOS_Free(buffer);
    return DAXO_STS_NO_ERR;
}

}  // namespace daxo::sig::sorting
