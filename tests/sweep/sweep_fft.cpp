// The FFT planner interface in the sweep: every constructor with each of its
// sizes, strides, ranks and kinds wrong in turn (the result must be NULL and
// the arrays untouched), then valid plans executed on guarded arrays (the
// guards must survive), the new-array executes with NULL arrays, the
// allocator with sizes it cannot serve, and the thread and version calls.
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "sweep/sweep.h"

namespace sweep {
namespace {

// Pad bytes hold this value; any other value found in a pad after a call means the call wrote
// outside its array.
constexpr unsigned char kFill = 0xA5;
// Bytes of pad before and after each array, so a write up to this many bytes past either end is
// caught.
constexpr std::size_t kPad = 32;

// A guarded array: kPad bytes on each side inside one exact allocation.
struct Arr {
    // The whole allocation: front pad, payload, back pad. Comparing two copies of it checks pads
    // and payload at once.
    std::vector<unsigned char> mem;
    // Payload size in bytes, without the pads; it may be 0, which still leaves both pads to check.
    std::size_t bytes;
    // The payload gets a small repeating pattern of values 0..63 (bytes 3, 10, 17, ...), so arrays
    // are not all zero and any changed byte shows up when copies are compared.
    explicit Arr(std::size_t n) : mem(n + 2 * kPad, kFill), bytes(n) {
        for (std::size_t i = 0; i < n; ++i) mem[kPad + i] = static_cast<unsigned char>((i * 7 + 3) & 0x3F);
    }
    // Pointer to the first payload byte, cast to the element type the call expects.
    template <class T> T* as() { return reinterpret_cast<T*>(mem.data() + kPad); }
    // Checks both pads byte by byte; true only if all 2*kPad pad bytes still hold kFill.
    bool guards() const {
        for (std::size_t i = 0; i < kPad; ++i)
            if (mem[i] != kFill || mem[kPad + bytes + i] != kFill) return false;
        return true;
    }
};

// Per-run state shared by every planner: the set of exports this sweep handled and the random
// source that picks shapes and batch counts.
struct Ctx {
    // Borrowed from the caller, which uses it to tell which exports were swept and so are not
    // listed as undescribed.
    std::set<std::string>& handled;
    // Seeded once from the run's seed, so the same seed gives the same shapes in every run.
    std::mt19937 rng;
    // Records one call before it is made: marks the export handled, counts it once under "fft" the
    // first time, names the current case for crash messages and bumps the total call count.
    // Callers wanting a finer case name set g_current_case after this.
    void call(const std::string& name) {
        handled.insert(name);
        if (!g_report.called.count(name)) {
            g_report.called.insert(name);
            ++g_report.called_per_lib["fft"];
        }
        g_current_case = name;
        ++g_report.calls;
    }
    // Files the text under the export's name, with that name as prefix.
    void fault(const std::string& name, const std::string& text) { g_report.fault(name, name + ": " + text); }
};

// Table of one precision's entry points, so a single run_fft body sweeps both libraries; sweep_fft
// fills it once with the float types and once with the double types.
template <class R, class C, class P, class D, class D64, class K> struct Api {
    const char* pre;  // "zam_fftf_" or "zam_fft_"
    // The _1d/_2d/_3d and rank forms take lengths, arrays, a sign and flags; the sweep passes sign
    // -1 or 1 and flags 0.
    P (*dft_1d)(int, C*, C*, int, unsigned);
    P (*dft_2d)(int, int, C*, C*, int, unsigned);
    P (*dft_3d)(int, int, int, C*, C*, int, unsigned);
    P (*dft)(int, const int*, C*, C*, int, unsigned);
    P (*r2c_1d)(int, R*, C*, unsigned);
    P (*r2c_2d)(int, int, R*, C*, unsigned);
    P (*r2c_3d)(int, int, int, R*, C*, unsigned);
    P (*r2c)(int, const int*, R*, C*, unsigned);
    P (*c2r_1d)(int, C*, R*, unsigned);
    P (*c2r_2d)(int, int, C*, R*, unsigned);
    P (*c2r_3d)(int, int, int, C*, R*, unsigned);
    P (*c2r)(int, const int*, C*, R*, unsigned);
    P (*r2r_1d)(int, R*, R*, K, unsigned);
    P (*r2r_2d)(int, int, R*, R*, K, K, unsigned);
    P (*r2r_3d)(int, int, int, R*, R*, K, K, K, unsigned);
    P (*r2r)(int, const int*, R*, R*, const K*, unsigned);
    // Batched forms: rank, lengths, howmany, then for input and for output an embed pointer, a
    // stride and a distance; many_dft adds a sign before the flags.
    P (*many_dft)(int, const int*, int, C*, const int*, int, int, C*, const int*, int, int, int, unsigned);
    P (*many_r2c)(int, const int*, int, R*, const int*, int, int, C*, const int*, int, int, unsigned);
    P (*many_c2r)(int, const int*, int, C*, const int*, int, int, R*, const int*, int, int, unsigned);
    P (*many_r2r)(int, const int*, int, R*, const int*, int, int, R*, const int*, int, int, const K*, unsigned);
    // Guru forms take rank and dims, then the batch rank and its dims, then the arrays; the split
    // forms take separate real and imaginary arrays.
    P (*guru_dft)(int, const D*, int, const D*, C*, C*, int, unsigned);
    P (*guru_r2c)(int, const D*, int, const D*, R*, C*, unsigned);
    P (*guru_c2r)(int, const D*, int, const D*, C*, R*, unsigned);
    P (*guru_r2r)(int, const D*, int, const D*, R*, R*, const K*, unsigned);
    P (*guru_split)(int, const D*, int, const D*, R*, R*, R*, R*, unsigned);
    P (*guru_split_r2c)(int, const D*, int, const D*, R*, R*, R*, unsigned);
    P (*guru_split_c2r)(int, const D*, int, const D*, R*, R*, R*, unsigned);
    // The same layouts as the guru forms, with dims copied through to64.
    P (*g64_dft)(int, const D64*, int, const D64*, C*, C*, int, unsigned);
    P (*g64_r2c)(int, const D64*, int, const D64*, R*, C*, unsigned);
    P (*g64_c2r)(int, const D64*, int, const D64*, C*, R*, unsigned);
    P (*g64_r2r)(int, const D64*, int, const D64*, R*, R*, const K*, unsigned);
    P (*g64_split)(int, const D64*, int, const D64*, R*, R*, R*, R*, unsigned);
    P (*g64_split_r2c)(int, const D64*, int, const D64*, R*, R*, R*, unsigned);
    P (*g64_split_c2r)(int, const D64*, int, const D64*, R*, R*, R*, unsigned);
    // Thread controls, swept after the planners for their return values.
    int (*init_threads)();
    int (*cleanup_threads)();
    void (*with_nthreads)(int);
    // execute runs a plan on the arrays it was made with; the exec_ forms run it on other arrays
    // of the same layout.
    void (*execute)(const P);
    void (*exec_dft)(const P, C*, C*);
    void (*exec_r2c)(const P, R*, C*);
    void (*exec_c2r)(const P, C*, R*);
    void (*exec_r2r)(const P, R*, R*);
    void (*exec_split)(const P, R*, R*, R*, R*);
    void (*exec_split_r2c)(const P, R*, R*, R*);
    void (*exec_split_c2r)(const P, R*, R*, R*);
    void (*destroy)(P);
    // The allocator pair, swept with sizes from 0 up to the top of the 64-bit range.
    void* (*malloc_)(uint64_t);
    void (*free_)(void*);
    void (*cleanup)();
};

// One planner: how to call it with a shape (n[0..rank), a batch count), the
// element counts of its two arrays, and how to execute a plan of it.
enum class Fam { C2C, R2C, C2R, R2R, SPLIT, SPLIT_R2C, SPLIT_C2R };

// Sweeps one precision: every planner with wrong arguments and then with valid random shapes, then
// NULL plans, the allocator and the thread calls, filing faults through ctx.
template <class R, class C, class P, class D, class D64, class K>
void run_fft(Ctx& ctx, const Api<R, C, P, D, D64, K>& a) {
    // Kept as a string so export names can be built by concatenation.
    const std::string pre = a.pre;
    // elements of the input and output arrays (in R units for real arrays, C for complex)
    auto counts = [](Fam fam, const std::vector<int>& n, int howmany, std::size_t& in, std::size_t& out) {
        // Example: n={4,6}, howmany 2 gives full=2*4*6=48 and half=2*4*(6/2+1)=32, so an r2c plan
        // has 48 real inputs and 32 complex outputs.
        std::size_t full = std::size_t(howmany), half = std::size_t(howmany);
        for (std::size_t i = 0; i < n.size(); ++i) {
            full *= std::size_t(n[i]);
            // Only the last dimension is cut to n/2+1, the length the complex side of a real
            // transform keeps along it.
            half *= (i + 1 == n.size()) ? std::size_t(n[i] / 2 + 1) : std::size_t(n[i]);
        }
        // Split families size each of their real and imaginary arrays like the interleaved
        // family's array, so they share its counts.
        switch (fam) {
        case Fam::C2C: case Fam::R2R: case Fam::SPLIT: in = out = full; break;
        case Fam::R2C: case Fam::SPLIT_R2C: in = full; out = half; break;
        case Fam::C2R: case Fam::SPLIT_C2R: in = half; out = full; break;
        }
    };
    // Split arrays are real arrays, so only C2C and C2R inputs and C2C and R2C outputs are sized
    // in complex elements.
    auto is_complex_in = [](Fam f) { return f == Fam::C2C || f == Fam::C2R; };
    auto is_complex_out = [](Fam f) { return f == Fam::C2C || f == Fam::R2C; };

    // Makes a plan through `make` on guarded arrays; checks nothing was
    // written, then (when a plan came) executes it and the new-array form.
    struct Planner {
        // Full export name, prefix included.
        std::string name;
        Fam fam;
        int rank_fixed;  // 1, 2, 3 for the _1d/_2d/_3d forms, 0: takes a rank
        // Gets the shape, the batch count, input, output, second input and second output (the last
        // two used only by split forms) and the variant, and returns the plan or NULL.
        std::function<P(const std::vector<int>&, int, void*, void*, void*, void*, int)> make;  // variant: 0 valid
        int variants;    // number of wrong-argument variants (1..variants)
    };
    std::vector<Planner> planners;
    const K kinds3[3] = {K(0), K(2), K(5)};
    (void)kinds3;
    // The initializer order matches the Planner fields: name, fam, rank_fixed, make, variants.
    auto add = [&](std::string name, Fam fam, int rank_fixed, int variants,
                   std::function<P(const std::vector<int>&, int, void*, void*, void*, void*, int)> make) {
        planners.push_back({pre + name, fam, rank_fixed, make, variants});
    };
    // variants: 1 a length of 0, 2 a length of -1, 3 rank 0 / -1, 4 rank 4, 5 NULL lengths,
    // 6 howmany 0, 7 stride 0, 8 kind out of range
    auto bad_n = [](std::vector<int> n, int v) {
        // n comes by value, so the caller's shape stays valid for sizing the arrays; variants
        // other than 1 and 2 return it unchanged.
        if (v == 1) n.back() = 0;
        if (v == 2) n.front() = -1;
        return n;
    };
    // Fixed-rank forms get only variants 1 and 2, as they take no rank, length array or batch.
    add("plan_dft_1d", Fam::C2C, 1, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.dft_1d(n[0], (C*)i, (C*)o, -1, 0); });
    add("plan_dft_2d", Fam::C2C, 2, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.dft_2d(n[0], n[1], (C*)i, (C*)o, 1, 0); });
    add("plan_dft_3d", Fam::C2C, 3, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.dft_3d(n[0], n[1], n[2], (C*)i, (C*)o, -1, 0); });
    // Variant 3 passes rank -1, variant 4 rank 4, any other the shape's real rank.
    auto rank_of = [](const std::vector<int>& n, int v) { return v == 3 ? -1 : v == 4 ? 4 : int(n.size()); };
    // Variant 5 passes NULL for the length array.
    auto n_of = [](const std::vector<int>& n, int v) { return v == 5 ? nullptr : n.data(); };
    add("plan_dft", Fam::C2C, 0, 5, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.dft(rank_of(n, v), n_of(n, v), (C*)i, (C*)o, -1, 0); });
    add("plan_dft_r2c_1d", Fam::R2C, 1, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.r2c_1d(n[0], (R*)i, (C*)o, 0); });
    add("plan_dft_r2c_2d", Fam::R2C, 2, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.r2c_2d(n[0], n[1], (R*)i, (C*)o, 0); });
    add("plan_dft_r2c_3d", Fam::R2C, 3, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.r2c_3d(n[0], n[1], n[2], (R*)i, (C*)o, 0); });
    add("plan_dft_r2c", Fam::R2C, 0, 5, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.r2c(rank_of(n, v), n_of(n, v), (R*)i, (C*)o, 0); });
    add("plan_dft_c2r_1d", Fam::C2R, 1, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.c2r_1d(n[0], (C*)i, (R*)o, 0); });
    add("plan_dft_c2r_2d", Fam::C2R, 2, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.c2r_2d(n[0], n[1], (C*)i, (R*)o, 0); });
    add("plan_dft_c2r_3d", Fam::C2R, 3, 2, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.c2r_3d(n[0], n[1], n[2], (C*)i, (R*)o, 0); });
    add("plan_dft_c2r", Fam::C2R, 0, 5, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v); return a.c2r(rank_of(n, v), n_of(n, v), (C*)i, (R*)o, 0); });
    // Variant 8 gets kind 11; every other variant gets the same kind K(3).
    auto kind_of = [](int v) { return v == 8 ? K(11) : K(1 + 2); };
    add("plan_r2r_1d", Fam::R2R, 1, 8, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        // Variants 3 to 7 fall back to the valid arguments here, which leaves the two length
        // variants and the kind variant.
        if (v >= 3 && v < 8) v = 0;
        n = bad_n(n, v);
        return a.r2r_1d(n[0], (R*)i, (R*)o, kind_of(v), 0); });
    add("plan_r2r_2d", Fam::R2R, 2, 8, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        if (v >= 3 && v < 8) v = 0;
        n = bad_n(n, v);
        // Only the last dimension's kind varies; the first stays K(2).
        return a.r2r_2d(n[0], n[1], (R*)i, (R*)o, K(2), kind_of(v), 0); });
    add("plan_r2r_3d", Fam::R2R, 3, 8, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        if (v >= 3 && v < 8) v = 0;
        n = bad_n(n, v);
        return a.r2r_3d(n[0], n[1], n[2], (R*)i, (R*)o, K(0), K(2), kind_of(v), 0); });
    add("plan_r2r", Fam::R2R, 0, 8, [&](auto n, int, void* i, void* o, void*, void*, int v) {
        n = bad_n(n, v);
        // Four kinds, so the rank-4 variant still has one per dimension; the first carries the
        // varied kind.
        std::vector<K> k(4, K(2));
        k[0] = kind_of(v);
        return a.r2r(rank_of(n, v), n_of(n, v), (R*)i, (R*)o, v == 5 ? k.data() : k.data(), 0); });
    // batched forms: howmany transforms, unit strides, distances of one transform
    auto dists = [&](Fam fam, const std::vector<int>& n, int& idist, int& odist) {
        // Counts with howmany 1 on the unmodified shape, so the distances stay those of one valid
        // transform even when a variant spoils the lengths; e.g. n={8} for R2C gives idist 8 and
        // odist 5.
        std::size_t in = 0, out = 0;
        counts(fam, n, 1, in, out);
        idist = int(in);
        odist = int(out);
    };
    add("plan_many_dft", Fam::C2C, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        int id, od; dists(Fam::C2C, n, id, od); n = bad_n(n, v);
        // NULL embeds mean packed arrays; variant 6 passes howmany 0 and variant 7 an input stride
        // of 0, while the output stride stays 1.
        return a.many_dft(rank_of(n, v), n_of(n, v), v == 6 ? 0 : h, (C*)i, nullptr, v == 7 ? 0 : 1, id, (C*)o, nullptr, 1, od, -1, 0); });
    add("plan_many_dft_r2c", Fam::R2C, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        int id, od; dists(Fam::R2C, n, id, od); n = bad_n(n, v);
        return a.many_r2c(rank_of(n, v), n_of(n, v), v == 6 ? 0 : h, (R*)i, nullptr, v == 7 ? 0 : 1, id, (C*)o, nullptr, 1, od, 0); });
    add("plan_many_dft_c2r", Fam::C2R, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        int id, od; dists(Fam::C2R, n, id, od); n = bad_n(n, v);
        // For c2r the stride variant goes on the output side instead.
        return a.many_c2r(rank_of(n, v), n_of(n, v), v == 6 ? 0 : h, (C*)i, nullptr, 1, id, (R*)o, nullptr, v == 7 ? 0 : 1, od, 0); });
    add("plan_many_r2r", Fam::R2R, 0, 8, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        int id, od; dists(Fam::R2R, n, id, od); n = bad_n(n, v);
        std::vector<K> k(4, K(2)); k[0] = kind_of(v);
        return a.many_r2r(rank_of(n, v), n_of(n, v), v == 6 ? 0 : h, (R*)i, nullptr, v == 7 ? 0 : 1, id, (R*)o, nullptr, 1, od, k.data(), 0); });
    // guru forms: row-major dims, one batch dimension
    auto guru_dims = [&](Fam fam, const std::vector<int>& n, int h, int v, std::vector<D>& dims, std::vector<D>& hm) {
        // Dimensions are filled from the last to the first, so each stride is the product of the
        // inner lengths (row-major).
        dims.assign(n.size(), D{});
        int is = 1, os = 1;
        for (std::size_t k = n.size(); k-- > 0;) {
            dims[k].n = n[k];
            dims[k].is = is;
            dims[k].os = os;
            bool last = k + 1 == n.size();
            int half = n[k] / 2 + 1;
            is *= (last && (fam == Fam::C2R || fam == Fam::SPLIT_C2R)) ? half : n[k];
            os *= (last && (fam == Fam::R2C || fam == Fam::SPLIT_R2C)) ? half : n[k];
        }
        // One batch dimension whose strides are the size of one whole transform on each side.
        hm.assign(1, D{h, is, os});
        // Variants are applied after the strides, so a wrong length or batch leaves the other
        // strides as for the valid shape; variant 7 sets the innermost input stride to 0.
        if (v == 1) dims.back().n = 0;
        if (v == 2) dims.front().n = -1;
        if (v == 6) hm[0].n = 0;
        if (v == 7) dims.back().is = 0;
    };
    // Like rank_of and n_of, with variant 5 putting NULL in place of the dims array.
    auto g_rank = [](const std::vector<int>& n, int v) { return v == 3 ? -1 : v == 4 ? 4 : int(n.size()); };
    auto g_dims = [](std::vector<D>& d, int v) { return v == 5 ? nullptr : d.data(); };
    add("plan_guru_dft", Fam::C2C, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::C2C, n, h, v, d, hm);
        return a.guru_dft(g_rank(n, v), g_dims(d, v), 1, hm.data(), (C*)i, (C*)o, -1, 0); });
    add("plan_guru_dft_r2c", Fam::R2C, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::R2C, n, h, v, d, hm);
        return a.guru_r2c(g_rank(n, v), g_dims(d, v), 1, hm.data(), (R*)i, (C*)o, 0); });
    add("plan_guru_dft_c2r", Fam::C2R, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::C2R, n, h, v, d, hm);
        return a.guru_c2r(g_rank(n, v), g_dims(d, v), 1, hm.data(), (C*)i, (R*)o, 0); });
    add("plan_guru_r2r", Fam::R2R, 0, 8, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::R2R, n, h, v, d, hm);
        std::vector<K> k(4, K(2)); k[0] = kind_of(v);
        return a.guru_r2r(g_rank(n, v), g_dims(d, v), 1, hm.data(), (R*)i, (R*)o, k.data(), 0); });
    // Split arrays go real part first, then imaginary part: i and i2 for input, o and o2 for
    // output.
    add("plan_guru_split_dft", Fam::SPLIT, 0, 7, [&](auto n, int h, void* i, void* o, void* i2, void* o2, int v) {
        std::vector<D> d, hm; guru_dims(Fam::SPLIT, n, h, v, d, hm);
        return a.guru_split(g_rank(n, v), g_dims(d, v), 1, hm.data(), (R*)i, (R*)i2, (R*)o, (R*)o2, 0); });
    add("plan_guru_split_dft_r2c", Fam::SPLIT_R2C, 0, 7, [&](auto n, int h, void* i, void* o, void*, void* o2, int v) {
        std::vector<D> d, hm; guru_dims(Fam::SPLIT_R2C, n, h, v, d, hm);
        return a.guru_split_r2c(g_rank(n, v), g_dims(d, v), 1, hm.data(), (R*)i, (R*)o, (R*)o2, 0); });
    add("plan_guru_split_dft_c2r", Fam::SPLIT_C2R, 0, 7, [&](auto n, int h, void* i, void* o, void* i2, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::SPLIT_C2R, n, h, v, d, hm);
        return a.guru_split_c2r(g_rank(n, v), g_dims(d, v), 1, hm.data(), (R*)i, (R*)i2, (R*)o, 0); });
    // Copies each dimension's length and strides, so guru64 gets the same layout and the same
    // variants as guru.
    auto to64 = [](const std::vector<D>& d) {
        std::vector<D64> r(d.size());
        for (std::size_t k = 0; k < d.size(); ++k) r[k] = D64{d[k].n, d[k].is, d[k].os};
        return r;
    };
    auto g64_dims = [](std::vector<D64>& d, int v) { return v == 5 ? nullptr : d.data(); };
    add("plan_guru64_dft", Fam::C2C, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::C2C, n, h, v, d, hm); auto d6 = to64(d), h6 = to64(hm);
        return a.g64_dft(g_rank(n, v), g64_dims(d6, v), 1, h6.data(), (C*)i, (C*)o, -1, 0); });
    add("plan_guru64_dft_r2c", Fam::R2C, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::R2C, n, h, v, d, hm); auto d6 = to64(d), h6 = to64(hm);
        return a.g64_r2c(g_rank(n, v), g64_dims(d6, v), 1, h6.data(), (R*)i, (C*)o, 0); });
    add("plan_guru64_dft_c2r", Fam::C2R, 0, 7, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::C2R, n, h, v, d, hm); auto d6 = to64(d), h6 = to64(hm);
        return a.g64_c2r(g_rank(n, v), g64_dims(d6, v), 1, h6.data(), (C*)i, (R*)o, 0); });
    add("plan_guru64_r2r", Fam::R2R, 0, 8, [&](auto n, int h, void* i, void* o, void*, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::R2R, n, h, v, d, hm); auto d6 = to64(d), h6 = to64(hm);
        std::vector<K> k(4, K(2)); k[0] = kind_of(v);
        return a.g64_r2r(g_rank(n, v), g64_dims(d6, v), 1, h6.data(), (R*)i, (R*)o, k.data(), 0); });
    add("plan_guru64_split_dft", Fam::SPLIT, 0, 7, [&](auto n, int h, void* i, void* o, void* i2, void* o2, int v) {
        std::vector<D> d, hm; guru_dims(Fam::SPLIT, n, h, v, d, hm); auto d6 = to64(d), h6 = to64(hm);
        return a.g64_split(g_rank(n, v), g64_dims(d6, v), 1, h6.data(), (R*)i, (R*)i2, (R*)o, (R*)o2, 0); });
    add("plan_guru64_split_dft_r2c", Fam::SPLIT_R2C, 0, 7, [&](auto n, int h, void* i, void* o, void*, void* o2, int v) {
        std::vector<D> d, hm; guru_dims(Fam::SPLIT_R2C, n, h, v, d, hm); auto d6 = to64(d), h6 = to64(hm);
        return a.g64_split_r2c(g_rank(n, v), g64_dims(d6, v), 1, h6.data(), (R*)i, (R*)o, (R*)o2, 0); });
    add("plan_guru64_split_dft_c2r", Fam::SPLIT_C2R, 0, 7, [&](auto n, int h, void* i, void* o, void* i2, void*, int v) {
        std::vector<D> d, hm; guru_dims(Fam::SPLIT_C2R, n, h, v, d, hm); auto d6 = to64(d), h6 = to64(hm);
        return a.g64_split_c2r(g_rank(n, v), g64_dims(d6, v), 1, h6.data(), (R*)i, (R*)i2, (R*)o, 0); });

    // Rank 1 draws from all 12 lengths, higher ranks only from the first six (1 to 6), keeping a
    // transform at most 6*6*6 elements.
    const std::vector<int> lens = {1, 2, 3, 4, 5, 6, 8, 9, 12, 16, 17, 32};
    for (const Planner& pl : planners) {
        if (!selected_name(pl.name)) continue;
        // g_opt.calls+1 rounds per planner; only the first also runs the wrong-argument variants.
        for (int rep = 0; rep <= g_opt.calls; ++rep) {
            int rank = pl.rank_fixed ? pl.rank_fixed : 1 + int(ctx.rng() % 3);
            std::vector<int> n(static_cast<std::size_t>(rank), 1);
            for (auto& x : n) x = lens[ctx.rng() % (rank == 1 ? lens.size() : 6)];
            int h = 1 + int(ctx.rng() % 3);
            // Fixed-rank forms plan a single transform, so their arrays hold just one.
            if (pl.rank_fixed) h = 1;
            std::size_t in = 0, out = 0;
            counts(pl.fam, n, h, in, out);
            bool split = pl.fam == Fam::SPLIT || pl.fam == Fam::SPLIT_R2C || pl.fam == Fam::SPLIT_C2R;
            // Example: C2R with n={8} and h 1 gives 5 complex input elements and 8 real output
            // elements.
            std::size_t ib = in * (is_complex_in(pl.fam) ? sizeof(C) : sizeof(R));
            std::size_t ob = out * (is_complex_out(pl.fam) ? sizeof(C) : sizeof(R));
            // Second arrays get a payload only for split families; otherwise they are empty but
            // still guarded and passed along.
            Arr ai(ib), ao(ob), ai2(split ? ib : 0), ao2(split ? ob : 0);
            // the wrong-argument variants: NULL, arrays untouched
            if (rep == 0) {
                for (int v = 1; v <= pl.variants; ++v) {
                    // Variants 3 to 7 concern rank, length array, batch or stride, none of which
                    // the fixed-rank forms take.
                    if (pl.rank_fixed && v >= 3 && v <= 7) continue;
                    // A name ending in plan_r2r is the rank form, which takes no batch count or
                    // strides.
                    bool unbatched = pl.name.size() >= 8 && pl.name.compare(pl.name.size() - 8, 8, "plan_r2r") == 0;
                    if (unbatched && (v == 6 || v == 7)) continue;  // no batch count or strides
                    // Whole copies, pads included, taken before the call and compared after it.
                    auto bi = ai.mem, bo = ao.mem;
                    ctx.call(pl.name);
                    // Set after ctx.call, which would otherwise leave just the bare name as the
                    // case.
                    g_current_case = pl.name + " variant " + std::to_string(v);
                    P p = pl.make(n, h, ai.as<void>(), ao.as<void>(), ai2.as<void>(), ao2.as<void>(), v);
                    if (p) {
                        ctx.fault(pl.name, "a plan for wrong arguments (variant " + std::to_string(v) +
                                               ": 1 length 0, 2 length -1, 3 rank -1, 4 rank 4, 5 NULL sizes, 6 no batch, 7 stride 0, 8 kind 11)");
                        // A plan made for wrong arguments is still destroyed, so it does not carry
                        // into later cases.
                        a.destroy(p);
                    }
                    if (bi != ai.mem || bo != ao.mem) ctx.fault(pl.name, "a refused plan wrote to its arrays");
                }
            }
            ctx.call(pl.name);
            g_current_case = pl.name + " valid";
            P p = pl.make(n, h, ai.as<void>(), ao.as<void>(), ai2.as<void>(), ao2.as<void>(), 0);
            // The valid r2r calls put REDFT00 on the last dimension (the _1d,
            // _2d and _3d forms) or on the first (the others). Of length 1
            // it has no definition and no plan, except where the guru form
            // (not guru64) drops a single dimension of length 1 and copies.
            bool redft00_unit = false;
            if (pl.fam == Fam::R2R) {
                const bool drops_unit = pl.name == pre + "plan_guru_r2r";
                // Example: plan_r2r with n={1,4} puts REDFT00 on length 1 and must give no plan;
                // plan_guru_r2r with n={1} must give one, plan_guru64_r2r with n={1} must not.
                redft00_unit = n[pl.rank_fixed ? n.size() - 1 : 0] == 1 && !(drops_unit && n.size() == 1);
            }
            std::string shape;
            // Shape text such as "4x6" for the reports.
            for (std::size_t k = 0; k < n.size(); ++k) shape += (k ? "x" : "") + std::to_string(n[k]);
            if (redft00_unit) {
                if (p) {
                    ctx.fault(pl.name, "a plan for REDFT00 of length 1 (shape " + shape + ")");
                    a.destroy(p);
                }
                // Nothing is left to execute, so the round ends here either way.
                continue;
            }
            if (!p) {
                // Not a fault: noted in the unmade report keyed by export, so a later round
                // overwrites an earlier reason.
                g_report.unmade[pl.name] = "no plan for a valid shape (" + shape + ", batch " + std::to_string(h) + ")";
                continue;
            }
            ctx.call(pre + "execute");
            g_current_case = pl.name + " executed";
            // Runs on the arrays the plan was made with; afterwards all four guards must hold.
            a.execute(p);
            if (!ai.guards() || !ao.guards() || !ai2.guards() || !ao2.guards())
                ctx.fault(pl.name, "execute wrote outside its arrays");
            // the new-array form on other arrays of the shape, and with NULL arrays
            Arr bi(ib), bo(ob), bi2(split ? ib : 0), bo2(split ? ob : 0);
            // Runs the plan through its family's new-array execute on the fresh arrays; with_null
            // replaces only the first input array by NULL.
            auto run_new = [&](bool with_null) {
                auto I = with_null ? nullptr : bi.as<void>();
                switch (pl.fam) {
                case Fam::C2C: ctx.call(pre + "execute_dft"); a.exec_dft(p, (C*)I, bo.as<C>()); break;
                case Fam::R2C: ctx.call(pre + "execute_dft_r2c"); a.exec_r2c(p, (R*)I, bo.as<C>()); break;
                case Fam::C2R: ctx.call(pre + "execute_dft_c2r"); a.exec_c2r(p, (C*)I, bo.as<R>()); break;
                case Fam::R2R: ctx.call(pre + "execute_r2r"); a.exec_r2r(p, (R*)I, bo.as<R>()); break;
                case Fam::SPLIT: ctx.call(pre + "execute_split_dft"); a.exec_split(p, (R*)I, bi2.as<R>(), bo.as<R>(), bo2.as<R>()); break;
                case Fam::SPLIT_R2C: ctx.call(pre + "execute_split_dft_r2c"); a.exec_split_r2c(p, (R*)I, bo.as<R>(), bo2.as<R>()); break;
                case Fam::SPLIT_C2R: ctx.call(pre + "execute_split_dft_c2r"); a.exec_split_c2r(p, (R*)I, bi2.as<R>(), bo.as<R>()); break;
                }
            };
            // Snapshot of the output with its pads; the call with a NULL input must leave it
            // unchanged.
            auto before = bo.mem;
            run_new(true);
            if (bo.mem != before) ctx.fault(pl.name, "new-array execute with a NULL array wrote");
            // Then the real call, which must stay within the fresh arrays.
            run_new(false);
            if (!bi.guards() || !bo.guards() || !bi2.guards() || !bo2.guards())
                ctx.fault(pl.name, "new-array execute wrote outside its arrays");
            ctx.call(pre + "destroy_plan");
            // Each plan made is destroyed once, after both execute forms.
            a.destroy(p);
        }
    }
    // NULL plans: nothing happens
    ctx.call(pre + "execute");
    // Both calls must return without effect on a NULL plan; a crash here is named by the case
    // ctx.call set.
    a.execute(nullptr);
    ctx.call(pre + "destroy_plan");
    a.destroy(nullptr);
    {
        // 64 complex elements each, reused as x for inputs and y for outputs by all seven calls
        // below.
        Arr x(64 * sizeof(C)), y(64 * sizeof(C));
        auto bx = x.mem, by = y.mem;
        ctx.call(pre + "execute_dft"); a.exec_dft(nullptr, x.as<C>(), y.as<C>());
        ctx.call(pre + "execute_dft_r2c"); a.exec_r2c(nullptr, x.as<R>(), y.as<C>());
        ctx.call(pre + "execute_dft_c2r"); a.exec_c2r(nullptr, x.as<C>(), y.as<R>());
        ctx.call(pre + "execute_r2r"); a.exec_r2r(nullptr, x.as<R>(), y.as<R>());
        ctx.call(pre + "execute_split_dft"); a.exec_split(nullptr, x.as<R>(), x.as<R>(), y.as<R>(), y.as<R>());
        ctx.call(pre + "execute_split_dft_r2c"); a.exec_split_r2c(nullptr, x.as<R>(), y.as<R>(), y.as<R>());
        ctx.call(pre + "execute_split_dft_c2r"); a.exec_split_c2r(nullptr, x.as<R>(), x.as<R>(), y.as<R>());
        // One check covers all seven calls and is filed under execute_dft.
        if (x.mem != bx || y.mem != by) ctx.fault(pre + "execute_dft", "an execute with a NULL plan wrote");
    }
    // the allocator: blocks that cannot be had are NULL, the others hold their size
    for (uint64_t bytes : {uint64_t(0), uint64_t(1), uint64_t(63), uint64_t(1000), ~uint64_t(0), ~uint64_t(0) - 70,
                           uint64_t(1) << 62, uint64_t(INT64_MAX)}) {
        // The sizes mix 0, small blocks, and sizes no allocator can serve: the top of the 64-bit
        // range, 2^62 and INT64_MAX.
        ctx.call(pre + "malloc");
        g_current_case = pre + "malloc(" + std::to_string(bytes) + ")";
        void* p = a.malloc_(bytes);
        // Any block over 2^40 bytes counts as one that should have been refused.
        if (p && bytes > (uint64_t(1) << 40)) ctx.fault(pre + "malloc", "a block for " + std::to_string(bytes) + " bytes");
        // Small blocks must be 64-byte aligned and zero-filled; the memset then writes every byte,
        // so a block shorter than asked shows under a memory checker.
        if (p && bytes <= 1000) {
            if (reinterpret_cast<uintptr_t>(p) % 64) ctx.fault(pre + "malloc", "block not 64-byte aligned");
            for (uint64_t i = 0; i < bytes; ++i)
                if (static_cast<unsigned char*>(p)[i] != 0) { ctx.fault(pre + "malloc", "block not zero-filled"); break; }
            std::memset(p, 0x5A, bytes);
        }
        ctx.call(pre + "free");
        // p is NULL here when the request was refused.
        a.free_(p);
    }
    ctx.call(pre + "free");
    // A NULL pointer must be accepted.
    a.free_(nullptr);
    // threads: counts outside 1..512 are clamped; the pool comes back after cleanup
    ctx.call(pre + "init_threads");
    // Threads are initialized before plan_with_nthreads; the call must return 1.
    if (a.init_threads() != 1) ctx.fault(pre + "init_threads", "did not return 1");
    // Out-of-range counts first, then 2 and 1, so the sweep leaves the count at 1.
    for (int t : {0, -1, INT_MIN, 513, INT_MAX, 2, 1}) {
        ctx.call(pre + "plan_with_nthreads");
        a.with_nthreads(t);
    }
    ctx.call(pre + "cleanup_threads");
    // Must return 0; cleanup comes last, after every plan of this precision was destroyed.
    if (a.cleanup_threads() != 0) ctx.fault(pre + "cleanup_threads", "did not return 0");
    ctx.call(pre + "cleanup");
    a.cleanup();
}

}  // namespace

// Runs the float table and then the double table through run_fft, then checks the version call.
void sweep_fft(std::set<std::string>& handled) {
    // The seed is cut to 32 bits; one generator serves both precisions, so the double shapes
    // follow on from the float ones.
    Ctx ctx{handled, std::mt19937(uint32_t(g_opt.seed))};
    // Entries in the order of the Api fields; built once and reused on later calls.
    static const Api<float, zam_fftf_complex, zam_fftf_plan, zam_fftf_dim, zam_fftf_dim64, zam_fftf_r2r_kind> f = {
        "zam_fftf_",
        zam_fftf_plan_dft_1d, zam_fftf_plan_dft_2d, zam_fftf_plan_dft_3d, zam_fftf_plan_dft,
        zam_fftf_plan_dft_r2c_1d, zam_fftf_plan_dft_r2c_2d, zam_fftf_plan_dft_r2c_3d, zam_fftf_plan_dft_r2c,
        zam_fftf_plan_dft_c2r_1d, zam_fftf_plan_dft_c2r_2d, zam_fftf_plan_dft_c2r_3d, zam_fftf_plan_dft_c2r,
        zam_fftf_plan_r2r_1d, zam_fftf_plan_r2r_2d, zam_fftf_plan_r2r_3d, zam_fftf_plan_r2r,
        zam_fftf_plan_many_dft, zam_fftf_plan_many_dft_r2c, zam_fftf_plan_many_dft_c2r, zam_fftf_plan_many_r2r,
        zam_fftf_plan_guru_dft, zam_fftf_plan_guru_dft_r2c, zam_fftf_plan_guru_dft_c2r, zam_fftf_plan_guru_r2r,
        zam_fftf_plan_guru_split_dft, zam_fftf_plan_guru_split_dft_r2c, zam_fftf_plan_guru_split_dft_c2r,
        zam_fftf_plan_guru64_dft, zam_fftf_plan_guru64_dft_r2c, zam_fftf_plan_guru64_dft_c2r, zam_fftf_plan_guru64_r2r,
        zam_fftf_plan_guru64_split_dft, zam_fftf_plan_guru64_split_dft_r2c, zam_fftf_plan_guru64_split_dft_c2r,
        zam_fftf_init_threads, zam_fftf_cleanup_threads, zam_fftf_plan_with_nthreads,
        zam_fftf_execute, zam_fftf_execute_dft, zam_fftf_execute_dft_r2c, zam_fftf_execute_dft_c2r, zam_fftf_execute_r2r,
        zam_fftf_execute_split_dft, zam_fftf_execute_split_dft_r2c, zam_fftf_execute_split_dft_c2r,
        zam_fftf_destroy_plan, zam_fftf_malloc, zam_fftf_free, zam_fftf_cleanup};
    static const Api<double, zam_fft_complex, zam_fft_plan, zam_fft_dim, zam_fft_dim64, zam_fft_r2r_kind> d = {
        "zam_fft_",
        zam_fft_plan_dft_1d, zam_fft_plan_dft_2d, zam_fft_plan_dft_3d, zam_fft_plan_dft,
        zam_fft_plan_dft_r2c_1d, zam_fft_plan_dft_r2c_2d, zam_fft_plan_dft_r2c_3d, zam_fft_plan_dft_r2c,
        zam_fft_plan_dft_c2r_1d, zam_fft_plan_dft_c2r_2d, zam_fft_plan_dft_c2r_3d, zam_fft_plan_dft_c2r,
        zam_fft_plan_r2r_1d, zam_fft_plan_r2r_2d, zam_fft_plan_r2r_3d, zam_fft_plan_r2r,
        zam_fft_plan_many_dft, zam_fft_plan_many_dft_r2c, zam_fft_plan_many_dft_c2r, zam_fft_plan_many_r2r,
        zam_fft_plan_guru_dft, zam_fft_plan_guru_dft_r2c, zam_fft_plan_guru_dft_c2r, zam_fft_plan_guru_r2r,
        zam_fft_plan_guru_split_dft, zam_fft_plan_guru_split_dft_r2c, zam_fft_plan_guru_split_dft_c2r,
        zam_fft_plan_guru64_dft, zam_fft_plan_guru64_dft_r2c, zam_fft_plan_guru64_dft_c2r, zam_fft_plan_guru64_r2r,
        zam_fft_plan_guru64_split_dft, zam_fft_plan_guru64_split_dft_r2c, zam_fft_plan_guru64_split_dft_c2r,
        zam_fft_init_threads, zam_fft_cleanup_threads, zam_fft_plan_with_nthreads,
        zam_fft_execute, zam_fft_execute_dft, zam_fft_execute_dft_r2c, zam_fft_execute_dft_c2r, zam_fft_execute_r2r,
        zam_fft_execute_split_dft, zam_fft_execute_split_dft_r2c, zam_fft_execute_split_dft_c2r,
        zam_fft_destroy_plan, zam_fft_malloc, zam_fft_free, zam_fft_cleanup};
    run_fft(ctx, f);
    run_fft(ctx, d);
    // The version call is only checked when its name is selected.
    if (selected_name("XFFTGetVersion")) {
        ctx.call("XFFTGetVersion");
        // NULL must be refused with 0.
        if (XFFTGetVersion(nullptr) != 0) ctx.fault("XFFTGetVersion", "NULL accepted");
        XFFTVersion v;
        // Zeroed first, so only text written without a terminator fails the check below.
        std::memset(&v, 0, sizeof v);
        if (XFFTGetVersion(&v) != 1) ctx.fault("XFFTGetVersion", "did not return 1");
        // Each text must hold a NUL within its first 100 bytes.
        for (const char* s : {v.product_name, v.component_version})
            if (!std::memchr(s, 0, 100)) ctx.fault("XFFTGetVersion", "unterminated text");
    }
}

}  // namespace sweep
