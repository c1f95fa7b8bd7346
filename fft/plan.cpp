// Plan records, their aligned blocks and the plan-tree helpers.
#include "fft/plan.h"

#include <cstdlib>
#include <cstring>

// The bytes kept in front of an aligned block: at most 64 to reach the next
// multiple of 64, plus the 8-byte word holding the allocator's address.
static constexpr uint64_t kAlignSlack = 72;

// Worked example: if calloc returns raw = 0x1008, then p = (0x1048 & ~63) = 0x1040. That is 56
// bytes above raw, so raw is stored at 0x1038 and 16 slack bytes remain past p + bytes. If raw is
// already 64-aligned, p is a full 64 bytes above it.
void* aligned_calloc(uint64_t bytes)
{
    // This keeps bytes + 72 from wrapping to a small request.
    if (bytes > UINT64_MAX - kAlignSlack)
        return nullptr;  // the request plus its header cannot be expressed
    void* raw = std::calloc(bytes + kAlignSlack, 1);
    if (!raw)
        return nullptr;
    // (raw + 64) rounded down to 64: 1..64 bytes above raw, so at least 8
    // bytes for the stored address and bytes + 8 bytes behind p.
    uintptr_t p = (reinterpret_cast<uintptr_t>(raw) + 64) & ~uintptr_t(63);
    // The word sits directly below p, so aligned_free can find the C allocator's address from p
    // alone. memcpy avoids a typed store.
    std::memcpy(reinterpret_cast<void*>(p - sizeof(void*)), &raw, sizeof(void*));
    return reinterpret_cast<void*>(p);
}

void aligned_free(void* p)
{
    if (!p)
        return;
    void* raw;
    std::memcpy(&raw, static_cast<char*>(p) - sizeof(void*), sizeof(void*));
    uintptr_t r = reinterpret_cast<uintptr_t>(raw), q = reinterpret_cast<uintptr_t>(p);
    // The block is freed only when the stored word points into the slack below p, as
    // aligned_calloc placed it.
    if (r < q && q - r <= kAlignSlack)
        std::free(raw);
}

// The fields are set only after the allocation succeeds, so on failure the record keeps its
// earlier work and work_size.
bool attach_work(FftPlan* plan, uint64_t bytes)
{
    void* w = aligned_calloc(bytes);
    if (!w)
        return false;
    plan->work = w;
    plan->work_size = bytes;
    return true;
}

// The aux_owned value written here decides how release_plan_tree later frees the block.
static void* set_aux(FftPlan* plan, void* block, uint64_t bytes, int32_t owned)
{
    plan->aux = block;
    plan->aux_size = bytes;
    plan->aux_owned = owned;
    return block;
}

void* attach_aux(FftPlan* plan, uint64_t bytes)
{
    void* a = aligned_calloc(bytes);
    return a ? set_aux(plan, a, bytes, kAuxOwned) : nullptr;
}

namespace plan_detail {

// A shared block: this header in the first 64 bytes of an aligned block,
// the table after it.
struct SharedHeader {
    // One count per record holding the table, plus one for the session entry that published it.
    uint64_t refs;
};
// A 64-byte header keeps the table that follows it 64-byte aligned, like the block start.
constexpr uint64_t kSharedHead = 64;

// Each thread has its own session pointer, which is what lets the reference counts stay
// non-atomic.
thread_local TableSession* open_session = nullptr;

SharedHeader* header_of(void* table)
{
    return reinterpret_cast<SharedHeader*>(static_cast<unsigned char*>(table) - kSharedHead);
}

// For bytes = 1000, this allocates 1064 bytes with the header at the base and the table at base +
// 64. refs starts at 1, counting the requesting record.
void* new_shared_block(uint64_t bytes)
{
    if (bytes > UINT64_MAX - kSharedHead)
        return nullptr;
    auto* base = static_cast<unsigned char*>(aligned_calloc(bytes + kSharedHead));
    if (!base)
        return nullptr;
    reinterpret_cast<SharedHeader*>(base)->refs = 1;
    return base + kSharedHead;
}

void hold_shared(void* table)
{
    ++header_of(table)->refs;
}

void drop_shared(void* table)
{
    SharedHeader* h = header_of(table);
    // h is the address aligned_calloc returned, so it is freed at its start.
    if (--h->refs == 0)
        aligned_free(h);
}

// All six words are compared, including parameter slots that a table kind leaves unused.
bool same_key(const TableKey& a, const TableKey& b)
{
    for (int i = 0; i < 6; ++i)
        if (a.v[i] != b.v[i])
            return false;
    return true;
}

}  // namespace plan_detail

// The block the session published under `key`, or NULL.
void* TableSession::find(const TableKey& key) const
{
    // A linear search over at most kCapacity (64) entries.
    for (int i = 0; i < count_; ++i)
        if (plan_detail::same_key(entries_[i].key, key))
            return entries_[i].block;
    return nullptr;
}

TableSession::TableSession()
{
    // An inner session leaves opened_ false, so its destructor does nothing and the outer session
    // keeps serving.
    if (plan_detail::open_session)
        return;
    plan_detail::open_session = this;
    opened_ = true;
}

TableSession::~TableSession()
{
    if (!opened_)
        return;
    // Only the session's own reference is dropped; records still holding a block keep it alive.
    for (int i = 0; i < count_; ++i)
        plan_detail::drop_shared(entries_[i].block);
    plan_detail::open_session = nullptr;
}

// With no session, the block is plainly owned. A published key yields the existing block.
// Otherwise a fresh block with refs 1 is returned, which the caller fills and then passes to
// publish_table.
void* attach_table(FftPlan* plan, const TableKey& key, uint64_t bytes, bool* filled)
{
    using namespace plan_detail;
    *filled = false;
    TableSession* s = open_session;
    if (!s)
        return attach_aux(plan, bytes);
    void* table = s->find(key);
    if (table) {
        // This adds the new record's reference; the session's reference from publishing stays.
        hold_shared(table);
        *filled = true;
    } else {
        table = new_shared_block(bytes);
        if (!table)
            return nullptr;
    }
    return set_aux(plan, table, bytes, kAuxShared);
}

void publish_table(const FftPlan* plan, const TableKey& key)
{
    using namespace plan_detail;
    TableSession* s = open_session;
    // Blocks that are owned, arrive after the session is full, or duplicate a published key stay
    // with their record alone.
    if (!s || plan->aux_owned != kAuxShared || s->count_ == TableSession::kCapacity || s->find(key))
        return;
    // The session's reference, so a published block holds refs 2 until the session closes.
    hold_shared(plan->aux);
    s->entries_[s->count_++] = {key, plan->aux};
}

void kind_element_sizes(FftKind kind, uint64_t* in_bytes, uint64_t* out_bytes)
{
    const uint64_t r = sizeof(fft_real), c = sizeof(fft_complex);
    switch (kind) {
    case FFT_KIND_R2C: *in_bytes = r; *out_bytes = c; break;
    case FFT_KIND_R2R: *in_bytes = r; *out_bytes = r; break;
    case FFT_KIND_C2R: *in_bytes = c; *out_bytes = r; break;
    // Complex kinds, C2C_ROTATE included, and any unlisted value use complex elements on both
    // sides.
    default:           *in_bytes = c; *out_bytes = c; break;
    }
}

FftPlan* alloc_child_plans(int32_t count)
{
    if (count <= 0)
        return nullptr;
    // calloc zero-fills, so the pointer and size fields that release_plan_tree tests start at
    // zero.
    return static_cast<FftPlan*>(std::calloc(size_t(count), sizeof(FftPlan)));
}

FftPlan* new_child_plan(const FftPlan* parent)
{
    auto* child = static_cast<FftPlan*>(std::calloc(1, sizeof(FftPlan)));
    if (child)
        copy_problem(parent, child);
    return child;
}

FftPlan* attach_problem_copies(FftPlan* plan, int32_t count)
{
    FftPlan* c = alloc_child_plans(count);
    if (!c)
        return nullptr;
    plan->children = c;
    plan->child_count = count;
    // Each child gets the parent's array pointers as well as its dimensions.
    for (int32_t i = 0; i < count; ++i)
        copy_problem(plan, &c[i]);
    return c;
}

void copy_problem(const FftPlan* src, FftPlan* dst)
{
    if (!src || !dst)
        return;
    dst->kind = src->kind;
    dst->rank = src->rank;
    dst->sign = src->sign;
    dst->layout = src->layout;
    dst->howmany_rank = src->howmany_rank;
    // The i < 3 bound keeps the copy inside the three-entry arrays whatever rank holds.
    for (int i = 0; i < src->rank && i < 3; ++i) {
        dst->dims[i] = src->dims[i];
        dst->r2r_kind[i] = src->r2r_kind[i];
    }
    for (int i = 0; i < src->howmany_rank && i < 3; ++i)
        dst->howmany_dims[i] = src->howmany_dims[i];
    // The buf_ fields and arrays_distinct are not part of the copy.
    dst->nthreads = src->nthreads;
    dst->in = src->in;
    dst->ii = src->ii;
    dst->out = src->out;
    dst->io = src->io;
}

void copy_dim_records(FftDim* dst, const FftDim* src, int32_t count)
{
    if (!dst || !src)
        return;
    for (int32_t i = 0; i < count; ++i)
        dst[i] = src[i];
}

void update_child_dims(int32_t* dst, const int32_t* src, int32_t count)
{
    if (!dst || !src)
        return;
    for (int32_t i = 0; i < count; ++i)
        dst[i] = src[i];
}

void release_plan_tree(FftPlan* plan)
{
    if (!plan)
        return;
    // Each child is released before the block holding them all is freed.
    if (plan->children) {
        for (int32_t i = 0; i < plan->child_count; ++i)
            release_plan_tree(&plan->children[i]);
        std::free(plan->children);
        plan->children = nullptr;
        plan->child_count = 0;
    }
    // A work pointer with work_size 0 is lent and is left alone.
    if (plan->work && plan->work_size) {
        aligned_free(plan->work);
        plan->work = nullptr;
        plan->work_size = 0;
    }
    // aux_owned 0 marks a lent block, which is not freed.
    if (plan->aux && plan->aux_size && plan->aux_owned) {
        if (plan->aux_owned == kAuxShared)
            plan_detail::drop_shared(plan->aux);
        else
            aligned_free(plan->aux);
        plan->aux = nullptr;
        plan->aux_size = 0;
        plan->aux_owned = 0;
    }
}

// This adds to the caller's totals rather than resetting them, so callers zero both first.
void plan_tree_bytes(const FftPlan* plan, uint64_t* work, uint64_t* tables)
{
    if (plan->work && plan->work_size)
        *work += plan->work_size;
    if (plan->aux && plan->aux_size && plan->aux_owned)
        *tables += plan->aux_size;
    for (int32_t i = 0; i < plan->child_count; ++i)
        plan_tree_bytes(&plan->children[i], work, tables);
}
