// The plan record shared by every solver of the FFT libraries, and the
// helpers with which solvers build and release plan trees.
//
// The same source is compiled twice: DAXO_FFT_DOUBLE selects the element type
// (0: float, names zam_fftf_...; 1: double, names zam_fft_...).  The record
// itself is identical in both builds; only the element sizes differ.
#pragma once

#include <cstddef>
#include <cstdint>

#ifndef DAXO_FFT_DOUBLE
#  error "DAXO_FFT_DOUBLE must be defined (0: single precision, 1: double precision)"
#endif

#if DAXO_FFT_DOUBLE
using fft_real = double;
#else
using fft_real = float;
#endif

// One complex element as the interleaved arrays store it.
struct fft_complex {
    fft_real re;
    fft_real im;
};
static_assert(sizeof(fft_complex) == 2 * sizeof(fft_real));

// Kind of a problem (stored as int32).
enum FftKind : int32_t {
    FFT_KIND_C2C = 0,         // complex -> complex
    FFT_KIND_C2R = 1,         // complex half spectrum -> real
    FFT_KIND_R2C = 2,         // real -> complex half spectrum
    FFT_KIND_R2R = 3,         // real -> real, kind per dimension in r2r_kind
    FFT_KIND_C2C_ROTATE = 7,  // first child of the four-step solver only
};

// Array layout (stored as int64).
enum FftLayout : int64_t {
    FFT_LAYOUT_INTERLEAVED = -1,  // arrays of {re, im}
    FFT_LAYOUT_SPLIT = 1,         // separate real and imaginary arrays
};

// One transform dimension {length, input stride, output stride}, or one batch
// dimension {count, input distance, output distance}; always counted in
// elements of the array's own element type.
struct FftDim {
    int64_t n;
    int64_t is;
    int64_t os;
};

struct FftPlan;

// Executors: the arrays are passed exactly as the caller gave them.
using FftExecuteFn = void (*)(FftPlan* plan, void* in, void* out);
using FftExecuteSplitFn = void (*)(FftPlan* plan, fft_real* ri, fft_real* ii, fft_real* ro,
                                   fft_real* io);

// A node of a plan tree.  Fields kind..io and nthreads describe the problem;
// buf_idist..children are what the accepting solver built for it.
struct FftPlan {
    FftKind kind;
    int64_t sign;  // -1 forward, +1 backward (unnormalised); 0 for real-to-real
    FftLayout layout;
    int32_t rank;  // 0..3 transform dimensions, dims[0] outermost
    FftDim dims[3];
    int32_t r2r_kind[3];
    int32_t howmany_rank;  // 0..3 batch dimensions; 0 is a single transform
    FftDim howmany_dims[3];
    void* in;  // split layout: real parts of the input
    void* ii;  // split layout: imaginary parts of the input, else NULL
    void* out; // split layout: real parts of the output
    void* io;  // split layout: imaginary parts of the output, else NULL

    // Scratch of the bufferized batch solver's child; zero everywhere else.
    int32_t buf_idist;
    int32_t buf_odist;
    int32_t buf_total;
    int32_t buf_rest;
    int32_t buf_pitch;
    int32_t buf_child;

    FftExecuteFn execute;
    FftExecuteSplitFn execute_split;
    const char* executor_name;
    void* work;
    uint64_t work_size;  // non-zero: work is owned by this record
    void* aux;
    uint64_t aux_size;
    int32_t aux_owned;   // aux is owned only when aux, aux_size and aux_owned are non-zero:
                         // kAuxOwned alone, kAuxShared with other records (see attach_table)
    int32_t child_count;
    FftPlan* children;   // child_count records in one calloc block, or NULL

    int64_t nthreads;

    // 1 when the parent solver only ever runs this record's executor with
    // distinct input and output arrays (the four-step solver's second
    // child): planned in place, it lends its input as scratch but is never
    // executed in place, so its transforms may run at once.  Not copied to
    // children.
    int32_t arrays_distinct;
};

// 64-byte aligned, zero-filled block of at least `bytes` bytes; NULL when the
// allocator fails or bytes + 72 does not fit in 64 bits.  The address the C
// allocator returned is kept in the 8 bytes below the result.
void* aligned_calloc(uint64_t bytes);
// An owned, zero-filled work buffer of `bytes` bytes for the record (work
// and work_size set); false when it cannot be made, the record unchanged.
bool attach_work(FftPlan* plan, uint64_t bytes);
// An owned, zero-filled auxiliary block of `bytes` bytes (aux, aux_size and
// aux_owned set); the block, or NULL with the record unchanged.
void* attach_aux(FftPlan* plan, uint64_t bytes);
// Values of FftPlan::aux_owned besides 0 (lent).
inline constexpr int32_t kAuxOwned = 1;
inline constexpr int32_t kAuxShared = 2;

// Read-only tables shared by the records of one plan.
//
// Records of one plan tree that solve the same problem (the chunks of the
// multithread batch solver, and everything below them) would build the same
// tables: twiddles, stage descriptors, Rader and Bluestein sequences.  While
// a TableSession is open on the planning thread, a solver asks attach_table
// for its table block under a key naming the table and every value its
// contents depend on; the first record of a key allocates and fills the
// block and then publishes it, the later ones get the same block, already
// filled.  A shared block carries a reference count (one per record, one for
// the session while it is open) and is freed with its last reference, so
// release_plan_tree frees it exactly once whatever order the records go in.
// The count is not atomic: a plan tree is made and released by one thread,
// and the session is local to the planning thread, so plans made at once on
// several threads never meet.  A shared block is never written after it was
// published: whatever an execution writes lives in the record's work buffer.
struct TableKey {
    int64_t v[6];  // v[0] the kind of table (a TableKind), the rest its parameters
};

enum TableKind : int64_t {
    TABLE_STAGE_PLAN = 1,  // mixed-radix stage plan: n, sign, is, os, pair
    TABLE_RADER = 2,       // Rader plan: n, sign, is, os
    TABLE_BLUESTEIN = 3,   // Bluestein plan: n, sign, is, os
    TABLE_FOUR_STEP = 4,   // four-step twiddle matrix: n, sign
    TABLE_DIRECT = 5,      // single-kernel plan: n, sign, is, os, pair
};

// Opens a session on the calling thread unless one is open already (then
// the outer one serves, and this object does nothing); closing the session
// that opened drops its references, the blocks live on in their records.
class TableSession {
public:
    TableSession();
    ~TableSession();
    TableSession(const TableSession&) = delete;
    TableSession& operator=(const TableSession&) = delete;

    static constexpr int kCapacity = 64;  // keys per session; later ones are not shared
    struct Entry {
        TableKey key;
        void* block;
    };

private:
    void* find(const TableKey& key) const;
    Entry entries_[kCapacity];
    int count_ = 0;
    bool opened_ = false;
    friend void* attach_table(FftPlan*, const TableKey&, uint64_t, bool*);
    friend void publish_table(const FftPlan*, const TableKey&);
};

// The table block of `bytes` bytes for the record under `key`: with an open
// session that published the key, its block (*filled = true, nothing to
// write); else a new zero-filled block (*filled = false), shared-counted
// when a session is open, owned as by attach_aux when none is.  aux,
// aux_size and aux_owned are set; NULL with the record unchanged when the
// block cannot be had.
void* attach_table(FftPlan* plan, const TableKey& key, uint64_t bytes, bool* filled);
// Offers the record's freshly filled table block to the open session under
// `key` (nothing without a session, for an owned block, or when the session
// is full).  Call it only once the block holds its final contents.
void publish_table(const FftPlan* plan, const TableKey& key);

// Releases a block of aligned_calloc; NULL and pointers whose stored address
// does not lie 1 to 72 bytes below them are ignored.
void aligned_free(void* p);

// Element sizes in bytes of the input and output arrays of a kind.
void kind_element_sizes(FftKind kind, uint64_t* in_bytes, uint64_t* out_bytes);

// `count` zero-filled records in one calloc block (not attached); NULL when
// count <= 0 or the allocation fails.
FftPlan* alloc_child_plans(int32_t count);
// One zero-filled record (not attached) holding a copy of the parent's
// problem (as copy_problem); NULL when the allocation fails.
FftPlan* new_child_plan(const FftPlan* parent);
// `count` children attached to the record, each holding a copy of its
// problem (as copy_problem); NULL when the allocation fails.
FftPlan* attach_problem_copies(FftPlan* plan, int32_t count);
// Copies the problem part of src into dst; the result part of dst and the
// dimension entries beyond src's ranks keep their values.
void copy_problem(const FftPlan* src, FftPlan* dst);
// Copy helpers that ignore NULL pointers and counts <= 0.
void copy_dim_records(FftDim* dst, const FftDim* src, int32_t count);
void update_child_dims(int32_t* dst, const int32_t* src, int32_t count);
// Frees the children, the owned work buffer and the owned auxiliary block of
// a record, clearing each field it frees; the record itself stays.
void release_plan_tree(FftPlan* plan);

// Bytes of a plan tree: its owned work buffers, and its owned or shared
// table blocks (each record's block counted once per record that holds it).
void plan_tree_bytes(const FftPlan* plan, uint64_t* work, uint64_t* tables);

// Thread count given to plans made from now on (1 at load; set by
// plan_with_nthreads, see pool.h).
int64_t get_nthreads();
