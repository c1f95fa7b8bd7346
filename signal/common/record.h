// record.h - the one builder of the specification records and states that
// the Init functions of the transforms, filters and generators hand out.
//
// A record is one block from DAXO_Malloc: the record struct (whose first
// member is a rec::Header) followed by the areas it needs, each 64-byte
// aligned. The header carries a private tag (kind and precision) and the
// plans the record owns, each with its own destroy call, so one cleanup
// serves every failure path of an Init and every Release.
//
//   struct MySpec { rec::Header hdr; int32_t len; float* work; };
//
//   rec::Layout lay(sizeof(MySpec));
//   const auto work = lay.add<float>(n);          // sizes in 64 bits
//   if (DaxoStatus st = lay.check(kLimitBytes, DAXO_STS_OVERFLOW_ERR)) return st;
//   rec::Builder<MySpec> b(rec::Kind::Conv, rec::prec_of<float>);
//   if (DaxoStatus st = b.allocate(lay)) return st;   // 9, nothing kept
//   b->work = work.in(b.get());
//   if (DaxoStatus st = b.adopt(fftp::Plan<float>(...))) return st;  // 9, all freed
//   if (DaxoStatus st = b.adopt_block(DAXO_Malloc(bytes))) return st;  // a work buffer
//   *pSpec = b.finish();                           // nothing is freed any more
//
//   DaxoStatus Release(MySpec* s) { return rec::release(s, rec::prec_of<float>); }
//   const MySpec* s = rec::view<MySpec>(spec, Kind::Conv, prec_of<float>);  // NULL: 21
//
// A Builder that is destroyed before finish() destroys the plans adopted so
// far and frees the block. Release checks the tag (another precision gives
// 21 and frees nothing), clears it and frees everything.
//
// An Init that computes anything in floating point for its record (tables,
// plans, constants, and the argument checks that size them) opens a
// simd::ScopedNearest first: the record is then the same whatever rounding
// direction the caller has set, and the caller's direction comes back on
// every return.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "daxo_core.h"
#include "platform/fpcr.h"
#include "signal/common/fft_plan.h"

namespace daxo::sig::rec {

// What a record is for. FFT and DFT records of one kind share a kind. Later
// families append their own values.
enum class Kind : uint16_t {
    FftCToC = 1,    // complex-to-complex, interleaved
    FftCToCSplit,   // complex-to-complex, split arrays
    FftRToC,
    FftCToR,
    Hilbert,
    RandUniform,
    RandGauss,
    Conv,
    AutoCorr,
    CrossCorr,
    FirSR,
    FirMR,
    FirLMS,
    FirSparse,
    FirGen,
    Resample,
    ResampleFixed,
    FilterMedian,
    FirSRMixed,  // float taps for complex float data
    FirMRMixed,
};

// The element precision (or type) of a record.
enum class Prec : uint16_t { F32 = 1, F64, U8, S16, S32, F32C, F64C, S16C };

template <class T> inline constexpr Prec prec_of = Prec::F32;
template <> inline constexpr Prec prec_of<double> = Prec::F64;
template <> inline constexpr Prec prec_of<uint8_t> = Prec::U8;
template <> inline constexpr Prec prec_of<int16_t> = Prec::S16;
template <> inline constexpr Prec prec_of<int32_t> = Prec::S32;
template <> inline constexpr Prec prec_of<Daxo32fc> = Prec::F32C;
template <> inline constexpr Prec prec_of<Daxo64fc> = Prec::F64C;
template <> inline constexpr Prec prec_of<Daxo16sc> = Prec::S16C;

inline constexpr uint32_t kMagic = 0x53524458u;  // "XDRS"
inline constexpr int kMaxPlans = 4;

struct PlanSlot {
    void* plan;
    void (*destroy)(void*) noexcept;
};

// First member of every record.
struct Header {
    uint32_t magic;
    Kind kind;
    Prec prec;
    PlanSlot plans[kMaxPlans];
};

// The areas of a record, laid out in 64-bit arithmetic: the record struct,
// then each area at the next multiple of 64 bytes. A negative count or a
// size past 2^62 bytes marks the layout as overflowed.
template <class T> struct Area {
    uint64_t offset = 0;
    int64_t count = 0;
    T* in(void* base) const noexcept {
        return count > 0 ? reinterpret_cast<T*>(static_cast<unsigned char*>(base) + offset) : nullptr;
    }
};

class Layout {
public:
    static constexpr uint64_t kAlign = 64;
    static constexpr uint64_t kMaxBytes = uint64_t(1) << 62;

    explicit Layout(uint64_t head_bytes) noexcept : bytes_(head_bytes) {}

    // count elements of T (count 0 reserves nothing and gives a NULL area).
    template <class T> Area<T> add(int64_t count) noexcept {
        Area<T> a;
        if (count < 0 || uint64_t(count) > kMaxBytes / sizeof(T)) {
            overflow_ = true;
            return a;
        }
        if (count == 0) return a;
        const uint64_t start = (bytes_ + kAlign - 1) / kAlign * kAlign;
        const uint64_t size = uint64_t(count) * sizeof(T);
        if (start > kMaxBytes || size > kMaxBytes - start) {
            overflow_ = true;
            return a;
        }
        a.offset = start;
        a.count = count;
        bytes_ = start + size;
        return a;
    }

    uint64_t bytes() const noexcept { return bytes_; }
    bool overflowed() const noexcept { return overflow_; }

    // `over` when the record would exceed max_bytes (or overflowed), else 0.
    // Whatever the limit, a block must fit DAXO_Malloc's int argument with its
    // bookkeeping; beyond that the status is 9.
    DaxoStatus check(uint64_t max_bytes, DaxoStatus over) const noexcept {
        if (overflow_ || bytes_ > max_bytes) return over;
        if (bytes_ > kMallocMax) return DAXO_STS_MEM_ALLOC_ERR;
        return DAXO_STS_NO_ERR;
    }

    static constexpr uint64_t kMallocMax = uint64_t(std::numeric_limits<int>::max()) - 128;

private:
    uint64_t bytes_;
    bool overflow_ = false;
};

// Destroys the plans of a record and frees its block (NULL accepted).
inline void destroy_record(Header* h) noexcept {
    if (!h) return;
    for (PlanSlot& s : h->plans) {
        if (s.plan && s.destroy) s.destroy(s.plan);
        s.plan = nullptr;
    }
    h->magic = 0;
    DAXO_Free(h);
}

template <class R> class Builder {
    static_assert(std::is_standard_layout_v<R> && std::is_trivially_default_constructible_v<R>,
                  "a record is a plain struct whose first member is a rec::Header");

public:
    Builder(Kind kind, Prec prec) noexcept : kind_(kind), prec_(prec) {}
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() {
        if (rec_) destroy_record(header());
    }

    // One block for the whole layout, zero-filled up to the end of the record
    // struct (the areas are not cleared). 9 when the layout does not fit or
    // the allocation fails.
    DaxoStatus allocate(const Layout& lay) noexcept {
        if (lay.overflowed() || lay.bytes() > Layout::kMallocMax || lay.bytes() < sizeof(R))
            return DAXO_STS_MEM_ALLOC_ERR;
        void* p = DAXO_Malloc(static_cast<int>(lay.bytes()));
        if (!p) return DAXO_STS_MEM_ALLOC_ERR;
        rec_ = ::new (p) R;
        std::memset(static_cast<void*>(rec_), 0, sizeof(R));
        Header* h = header();
        h->kind = kind_;
        h->prec = prec_;
        return DAXO_STS_NO_ERR;
    }

    R* get() const noexcept { return rec_; }
    R* operator->() const noexcept { return rec_; }

    // Takes a plan over; 9 when it is NULL (the caller returns the status
    // and the Builder cleans up).
    template <class T> DaxoStatus adopt(fftp::Plan<T>&& plan, fftp::plan_t<T>* slot = nullptr) noexcept {
        if (!plan) return DAXO_STS_MEM_ALLOC_ERR;
        for (PlanSlot& s : header()->plans) {
            if (!s.plan) {
                if (slot) *slot = plan.get();
                s.destroy = &fftp::destroy_erased<T>;
                s.plan = plan.release();
                return DAXO_STS_NO_ERR;
            }
        }
        return DAXO_STS_MEM_ALLOC_ERR;
    }

    // Takes over a second block from DAXO_Malloc (a work buffer the record
    // points to), freed with the record; 9 when it is NULL.
    DaxoStatus adopt_block(void* block) noexcept {
        if (!block) return DAXO_STS_MEM_ALLOC_ERR;
        for (PlanSlot& s : header()->plans) {
            if (!s.plan) {
                s.destroy = &free_block;
                s.plan = block;
                return DAXO_STS_NO_ERR;
            }
        }
        DAXO_Free(block);
        return DAXO_STS_MEM_ALLOC_ERR;
    }

    // The finished record: tagged and handed out, no longer freed here.
    R* finish() noexcept {
        header()->magic = kMagic;
        return std::exchange(rec_, nullptr);
    }

private:
    static void free_block(void* p) noexcept { DAXO_Free(p); }
    Header* header() const noexcept { return reinterpret_cast<Header*>(rec_); }
    R* rec_ = nullptr;
    Kind kind_;
    Prec prec_;
};

// The record behind a caller's pointer when it carries this tag, else NULL.
template <class R> inline const R* view(const void* spec, Kind kind, Prec prec) noexcept {
    const Header* h = static_cast<const Header*>(spec);
    if (!h || h->magic != kMagic || h->kind != kind || h->prec != prec) return nullptr;
    return static_cast<const R*>(spec);
}

// Status of an execute call's record after the NULL checks: 21 when the tag
// is not the one expected.
inline DaxoStatus check_tag(const void* spec, Kind kind, Prec prec) noexcept {
    return view<Header>(spec, kind, prec) ? DAXO_STS_NO_ERR : DAXO_STS_SPEC_ID_ERR;
}

// Release: NULL gives 0; a record of another precision (or no record) gives
// 21 and is left alone; otherwise its plans are destroyed and it is freed.
inline DaxoStatus release(void* spec, Prec prec) noexcept {
    if (!spec) return DAXO_STS_NO_ERR;
    Header* h = static_cast<Header*>(spec);
    if (h->magic != kMagic || h->prec != prec) return DAXO_STS_SPEC_ID_ERR;
    destroy_record(h);
    return DAXO_STS_NO_ERR;
}

// The same for a release that accepts records of any of several kinds of
// one precision, but only those kinds.
template <class... K> inline DaxoStatus release_kinds(void* spec, Prec prec, K... kinds) noexcept {
    if (!spec) return DAXO_STS_NO_ERR;
    Header* h = static_cast<Header*>(spec);
    if (h->magic != kMagic || h->prec != prec || !((h->kind == kinds) || ...)) return DAXO_STS_SPEC_ID_ERR;
    destroy_record(h);
    return DAXO_STS_NO_ERR;
}

// A working block of a call (not a record): count elements from DAXO_Malloc,
// 64-byte aligned, freed when the holder goes out of scope. Empty (false)
// when count < 1, when the block would not fit DAXO_Malloc, or when the
// allocation fails.
template <class T> class Scratch {
public:
    explicit Scratch(int64_t count) noexcept {
        if (count > 0 && uint64_t(count) <= Layout::kMallocMax / sizeof(T))
            p_ = static_cast<T*>(DAXO_Malloc(static_cast<int>(uint64_t(count) * sizeof(T))));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() { DAXO_Free(p_); }
    T* get() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace daxo::sig::rec
