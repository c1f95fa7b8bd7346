// Hand-driven parts of the interface sweep: functions whose arguments are
// process state, callbacks, C strings, plans or records, which the generated
// descriptions do not cover (sweep_table.txt marks them "manual").
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sweep/sweep.h"

namespace sweep {
namespace {

// Bookkeeping for one hand-driven function at a time: start names the function under test and
// publishes it through g_current and g_current_case, count credits it to a library once, and
// expect tallies each check and files a fault under the current name when it fails. The part
// functions below call start before each group of checks, so every fault lands on the function
// that was started last.
struct Manual {
    // The caller's set. Every started name is inserted, including names the report had already
    // seen.
    std::set<std::string>& handled;
    // Only names that were not yet in g_report.called when first started, in first-start order;
    // sweep_manual returns this list.
    std::vector<std::string> names;
    std::string func;

    void start(const char* name) {
        func = name;
        g_current = name;
        g_current_case = name;
        handled.insert(name);
        // A name already counted as called, here or elsewhere, is not appended again, so repeated
        // starts inside the rep loops add each name at most once.
        if (!g_report.called.count(name)) {
            names.push_back(name);
            g_report.called.insert(name);
        }
    }
    // The set is keyed on func, so the many start/count pairs inside rep loops raise
    // called_per_lib by one per function, not once per rep.
    void count(const char* lib) {
        if (counted.insert(func).second) ++g_report.called_per_lib[lib];
    }
    std::set<std::string> counted;
    // Every check, passed or not, adds one to g_report.calls. A failure is reported as "func:
    // what".
    void expect(bool ok, const std::string& what) {
        ++g_report.calls;
        if (!ok) g_report.fault(func, func + ": " + what);
    }
};

// Loop body for DAXO_ParallelFor tests: it adds one to ctx[0] on each call, so a nonzero count
// shows the body ran. It returns 1 for a negative index and 0 otherwise.
int body_count(int index, void* ctx) {
    static_cast<int*>(ctx)[0] += 1;
    return index < 0 ? 1 : 0;
}

void core_part(Manual& m) {
    m.start("DAXO_GetStatusString");
    m.count("core");
    // The codes include both int extremes and unused values. Each must still give non-null text
    // shorter than 1000 characters.
    for (int code : {0, 1, -1, 7, 200, 999, INT_MAX, INT_MIN}) {
        const char* s = DAXO_GetStatusString(code);
        m.expect(s != nullptr && std::strlen(s) < 1000, "no text for status " + std::to_string(code));
    }
    m.start("DAXOS_GetStatusString");
    m.count("signal");
    for (int code : {0, 1, -1, 7, 200, 999, INT_MAX, INT_MIN}) {
        const char* s = DAXOS_GetStatusString(code);
        m.expect(s != nullptr && std::strlen(s) < 1000, "no text for status " + std::to_string(code));
    }

    m.start("DAXO_AlignPtr");
    m.count("core");
    // block is 64-aligned, so block + 3 sits 3 bytes past a boundary for every tested alignment.
    // The result must lie in [block + 3, block + 3 + a) and be a multiple of a. For a = 8, block +
    // 3 must become block + 8.
    alignas(64) static unsigned char block[256];
    for (int a : {1, 2, 4, 8, 16, 32, 64}) {
        auto* p = static_cast<unsigned char*>(DAXO_AlignPtr(block + 3, a));
        m.expect(p >= block + 3 && p < block + 3 + a && reinterpret_cast<uintptr_t>(p) % unsigned(a) == 0,
                 "align " + std::to_string(a));
    }
    // Non-power-of-two and non-positive alignments are only called, and their results are thrown
    // away.
    for (int a : {0, -1, 3, INT_MIN}) (void)DAXO_AlignPtr(block, a);  // must not fault

    m.start("DAXO_Free");
    m.count("core");
    // Each free function is only called with a null pointer; no check follows.
    DAXO_Free(nullptr);
    m.start("DAXOS_Free");
    m.count("signal");
    DAXOS_Free(nullptr);

    m.start("DAXO_SetCpuFeatures");
    m.count("core");
    // The current feature word is saved first so it can be put back after the forced values below,
    // leaving the other parts with the original features.
    uint64_t saved = 0;
    DAXO_GetCpuFeatures(&saved);
    for (uint64_t w : {~uint64_t(0), uint64_t(1) << 63}) {
        DaxoStatus st = DAXO_SetCpuFeatures(w);
        // The condition is true for any status, so this only counts the call.
        m.expect(st != DAXO_STS_NO_ERR || true, "");
    }
    DAXO_SetCpuFeatures(saved);
    uint64_t now = 0;
    DAXO_GetCpuFeatures(&now);
    // Reading the word back confirms that the restore took effect.
    m.expect(now == saved, "features not restored");

    m.start("DAXO_SetDenormAreZeros");
    m.count("core");
    // Out-of-range flags are only called. The final call with 0 must succeed, so the setting ends
    // at 0.
    for (int v : {-1, 2, INT_MIN}) (void)DAXO_SetDenormAreZeros(v);
    m.expect(DAXO_SetDenormAreZeros(0) == DAXO_STS_NO_ERR, "SetDenormAreZeros(0) failed");

    m.start("DAXO_ParallelFor");
    m.count("core");
    int ctx[1] = {0};
    // Both null arguments must be refused, and ctx[0] must still be 0 afterwards, which shows the
    // body never ran on a refused call.
    m.expect(DAXO_ParallelFor(4, nullptr, body_count) == DAXO_STS_NULL_PTR_ERR, "NULL context accepted");
    m.expect(DAXO_ParallelFor(4, ctx, nullptr) == DAXO_STS_NULL_PTR_ERR, "NULL body accepted");
    m.expect(ctx[0] == 0, "body run on failure");
    // Zero and negative counts may give any status, but the body must run zero times. ctx[0] is
    // reset before each count.
    for (int n : {0, -1, INT_MIN}) {
        ctx[0] = 0;
        (void)DAXO_ParallelFor(n, ctx, body_count);
        m.expect(ctx[0] == 0, "body run for count " + std::to_string(n));
    }

    m.start("DAXO_SetNumberThreads");
    m.count("core");
    // Each non-positive count must be refused. The final call asks for one thread and must
    // succeed.
    for (int n : {0, -1, INT_MIN}) m.expect(DAXO_SetNumberThreads(n) != DAXO_STS_NO_ERR, "thread count " + std::to_string(n) + " accepted");
    m.expect(DAXO_SetNumberThreads(1) == DAXO_STS_NO_ERR, "one thread refused");

    m.start("DAXO_GetCacheParams");
    m.count("core");
    m.expect(DAXO_GetCacheParams(nullptr) == DAXO_STS_NULL_PTR_ERR, "NULL list accepted");
    DaxoCacheParam* list = nullptr;
    // The list is only walked when the call succeeds. The empty loop reads each entry's type, up
    // to 64 entries or the first entry of type 0.
    if (DAXO_GetCacheParams(&list) == DAXO_STS_NO_ERR) {
        m.expect(list != nullptr, "no list");
        for (int i = 0; list && i < 64 && list[i].type != 0; ++i) {
        }
    }

    // Bounds-checked strings: 22 NULL destination, 34 bad size, 150 NULL
    // source or unterminated destination, 162 no room, 182 overlap; on a
    // failure with a usable destination, dest[0] becomes 0.
    using StrFn = int (*)(char*, uint64_t, const char*);
    // The three functions share one signature, so one loop sends each of them through the same
    // cases, each under its own name.
    struct { const char* name; StrFn fn; } strs[] = {
        {"strcpy_s", strcpy_s}, {"strcat_s", strcat_s}, {"strcpy_error", strcpy_error}};
    for (auto& s : strs) {
        m.start(s.name);
        m.count("core");
        // buf has a 0 only in its first byte, so buf + 8 starts a run of 40 'x' bytes with no
        // terminator in it.
        char buf[48];
        std::memset(buf, 'x', sizeof buf);
        buf[0] = 0;
        m.expect(s.fn(nullptr, 16, "abc") == 22, "NULL destination");
        m.expect(s.fn(buf + 8, 0, "abc") != 0, "size 0");
        // Any status passes here, so the huge size is only called.
        m.expect(s.fn(buf + 8, uint64_t(1) << 62, "abc") != 0 || true, "");
        char dst[8];
        std::memset(dst, 0, sizeof dst);
        m.expect(s.fn(dst, sizeof dst, nullptr) != 0, "NULL source");
        std::memset(dst, 0, sizeof dst);
        // The source needs 11 bytes with its terminator, but dst holds 8, so the call must fail.
        m.expect(s.fn(dst, sizeof dst, "0123456789") != 0, "too long a source");
        char ok[16] = "ab";
        // For strcpy_s and strcat_s a fitting call must return 0; strcpy_error is exempt from that
        // check. The resulting text is not compared.
        int r = s.fn(ok, sizeof ok, "cd");
        m.expect(r == 0 || std::string(s.name) == "strcpy_error", "valid call failed");
        (void)buf;
    }
}

// A guarded image for the hand-driven image parts: rows of `row` bytes at
// `step`, guard bytes around, and the row gaps checked.
struct Image {
    // Layout: front guard bytes, then rows rows of row bytes each starting step bytes apart, then
    // 32 more guard bytes after the last row.
    std::vector<unsigned char> mem;
    std::size_t front = 32, rows, row, step;
    Image(std::size_t rows_, std::size_t row_, std::size_t step_)
        : rows(rows_), row(row_), step(step_) {
        // The size is front + (rows - 1) * step + row + 32. For rows = 2, row = 8 and step = 12
        // that gives 32 + 12 + 8 + 32 = 84. Every byte starts as 0xA5, and row bytes are then
        // overwritten with the low byte of r * 31 + i * 7.
        mem.assign(front + (rows - 1) * step + row + 32, 0xA5);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t i = 0; i < row; ++i) mem[front + r * step + i] = static_cast<unsigned char>(r * 31 + i * 7);
    }
    // Address of byte `byte` of row r. No bounds check is made.
    unsigned char* at(std::size_t r, std::size_t byte) { return mem.data() + front + r * step + byte; }
    // Bytes outside the rows (guards and gaps) changed against `before`?
    bool outside_changed(const std::vector<unsigned char>& before) const {
        // before must be a snapshot of mem of the same size. Any changed byte that is not inside a
        // row makes the result true.
        for (std::size_t i = 0; i < mem.size(); ++i) {
            if (mem[i] == before[i]) continue;
            if (i < front) return true;
            std::size_t off = i - front;
            // With step 12 and row 8, offset 9 gives 9 % 12 = 9, which is at least 8, so it falls
            // in a row gap. Offsets at or past rows * step fall in the trailing guard.
            if (off / step >= rows || off % step >= row) return true;
        }
        return false;
    }
};

// One generator shared by every part. image_part reseeds it, and each pick_in and each direct draw
// advances it, so the sizes drawn depend on the order of the parts.
std::mt19937& mrng() {
    static std::mt19937 r;
    return r;
}
// Draws uniformly, up to modulo bias, from [lo, hi] inclusive. hi must be at least lo; pick_in(1,
// 6) gives 1 + r % 6.
int pick_in(int lo, int hi) { return lo + int(mrng()() % unsigned(hi - lo + 1)); }

// The alias pass of a hand-driven image export: call(a, b) makes the call
// with its source inside buffer a and its destination inside buffer b, at
// the same offsets. On one buffer it must give the status of the call on
// separate copies and the same bytes (the separate destination buffer starts
// with the shared one's bytes), or 625 with nothing written.
template <class Call> void alias_on_one_buffer(Manual& m, const std::string& what, std::vector<unsigned char> one, Call call) {
    // one is taken by value, so the caller's buffer serves unchanged for several calls. src and
    // sep are two equal copies, used as the separate source and destination.
    std::vector<unsigned char> src = one, sep = one;
    const std::vector<unsigned char> before = one;
    g_current_case = what;
    const DaxoStatus ss = call(src.data(), sep.data());
    // If the call fails even on separate buffers, there is no reference to compare against. The
    // pair is logged as unchecked, and the one-buffer call is skipped.
    if (ss != DAXO_STS_NO_ERR) {
        ++g_report.alias.unchecked;
        g_report.alias.unchecked_cases.push_back(what + ": separate arrays gave " + std::to_string(ss));
        return;
    }
    // The same buffer is passed as both a and b. The call adds its own offsets, so source and
    // destination can overlap.
    const DaxoStatus s1 = call(one.data(), one.data());
    ++g_report.alias.pairs;
    // A call that refuses the overlap with this status must leave every byte of the shared buffer
    // as it was.
    if (s1 == DAXO_STS_IN_PLACE_ERR) {
        ++g_report.alias.refused;
        m.expect(one == before, what + ": 625, but wrote");
    } else {
        // Otherwise both the status and all bytes must match the separate run. When the statuses
        // agree, the message adds that the bytes differ.
        m.expect(s1 == ss && one == sep, what + ": status " + std::to_string(s1) + ", separate arrays " + std::to_string(ss) +
                                             (s1 == ss ? ", other bytes" : ""));
    }
}

// Bytes of a shared buffer, from their own generator: the sizes the sweep
// draws stay those of the other parts.
std::vector<unsigned char> random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 g(seed);
    std::vector<unsigned char> v(n);
    // Each byte takes the low 8 bits of one draw from the local generator.
    for (auto& b : v) b = static_cast<unsigned char>(g());
    return v;
}

void image_part(Manual& m) {
    // The seed comes from g_opt.seed, so runs with the same seed draw the same sizes.
    mrng().seed(uint32_t(g_opt.seed * 7 + 1));
    // ---- wrapped borders ----
    struct Wrap {
        // Out-of-place and in-place forms of one wrap-border export, with typed pointers turned
        // into void*. One loop drives both the 32s and the 32f variants through it.
        const char* name;
        DaxoStatus (*out)(const void*, int, DaxoiSize, void*, int, DaxoiSize, int, int);
        DaxoStatus (*in)(void*, int, DaxoiSize, DaxoiSize, int, int);
        const char* in_name;
    };
    // The captureless lambdas turn into the plain function pointers that Wrap stores.
    const Wrap wraps[] = {
        {"DAXOI_CopyWrapBorder_32s_C1R",
         [](const void* s, int ss, DaxoiSize sr, void* d, int ds, DaxoiSize dr, int t, int l) {
             return DAXOI_CopyWrapBorder_32s_C1R(static_cast<const int32_t*>(s), ss, sr, static_cast<int32_t*>(d), ds, dr, t, l); },
         [](void* sd, int st, DaxoiSize sr, DaxoiSize dr, int t, int l) {
             return DAXOI_CopyWrapBorder_32s_C1IR(static_cast<int32_t*>(sd), st, sr, dr, t, l); },
         "DAXOI_CopyWrapBorder_32s_C1IR"},
        {"DAXOI_CopyWrapBorder_32f_C1R",
         [](const void* s, int ss, DaxoiSize sr, void* d, int ds, DaxoiSize dr, int t, int l) {
             return DAXOI_CopyWrapBorder_32f_C1R(static_cast<const float*>(s), ss, sr, static_cast<float*>(d), ds, dr, t, l); },
         [](void* sd, int st, DaxoiSize sr, DaxoiSize dr, int t, int l) {
             return DAXOI_CopyWrapBorder_32f_C1IR(static_cast<float*>(sd), st, sr, dr, t, l); },
         "DAXOI_CopyWrapBorder_32f_C1IR"},
    };
    for (const Wrap& w : wraps) {
        // An entry is skipped only when neither form is selected. Each form is then tested even if
        // just the other one was selected.
        if (!selected_name(w.name) && !selected_name(w.in_name)) continue;
        if (selected_name(w.name)) ++g_report.alias.exports;  // the out-of-place form, on one array as well (below)
        // Runs g_opt.calls + 3 reps. Rep 0 also sends the wrong arguments, and reps 0 to 2 also
        // run the alias pass.
        for (int rep = 0; rep <= g_opt.calls + 2; ++rep) {
            int sw = pick_in(1, 20), sh = pick_in(1, 6), top = pick_in(0, 4), left = pick_in(0, 9);
            // dw is at least sw + left and dh at least sh + top, so the placed source fits in the
            // destination.
            int dw = sw + left + pick_in(0, 9), dh = sh + top + pick_in(0, 4);
            // Steps are 4 bytes per element times the width plus 0 to 2 spare elements. With dw =
            // 10 and 1 spare, dstep = 44.
            int sstep = 4 * (sw + pick_in(0, 2)), dstep = 4 * (dw + pick_in(0, 2));
            DaxoiSize sr{sw, sh}, dr{dw, dh};
            // out of place: wrong arguments, then the valid call
            m.start(w.name);
            m.count("image");
            Image src(std::size_t(sh), std::size_t(sw) * 4, std::size_t(sstep));
            Image dst(std::size_t(dh), std::size_t(dw) * 4, std::size_t(dstep));
            // Snapshots of both whole buffers, guards included, to detect any write.
            const auto sb = src.mem, db = dst.mem;
            // Each case changes one argument of the valid call. want holds the status values that
            // are accepted.
            struct Bad { const char* what; const void* s; int ss; DaxoiSize sr; void* d; int ds; DaxoiSize dr; int t, l; std::set<int> want; };
            // "past the destination" makes sw + left or sh + top exceed the destination size by
            // one. The short step is one element below 4 * dw.
            const Bad bads[] = {
                {"NULL source", nullptr, sstep, sr, dst.at(0, 0), dstep, dr, top, left, {1}},
                {"NULL destination", src.at(0, 0), sstep, sr, nullptr, dstep, dr, top, left, {1}},
                {"source width 0", src.at(0, 0), sstep, {0, sh}, dst.at(0, 0), dstep, dr, top, left, {2}},
                {"destination height -1", src.at(0, 0), sstep, sr, dst.at(0, 0), dstep, {dw, -1}, top, left, {2}},
                {"top border -1", src.at(0, 0), sstep, sr, dst.at(0, 0), dstep, dr, -1, left, {2}},
                {"left border past the destination", src.at(0, 0), sstep, sr, dst.at(0, 0), dstep, dr, top, dw - sw + 1, {2}},
                {"top border past the destination", src.at(0, 0), sstep, sr, dst.at(0, 0), dstep, dr, dh - sh + 1, left, {2}},
                {"source step 0", src.at(0, 0), 0, sr, dst.at(0, 0), dstep, dr, top, left, {600}},
                {"destination step -1", src.at(0, 0), sstep, sr, dst.at(0, 0), -1, dr, top, left, {600}},
                {"source step not a multiple of 4", src.at(0, 0), sstep + 1, sr, dst.at(0, 0), dstep, dr, top, left, {602}},
                {"destination step short", src.at(0, 0), sstep, sr, dst.at(0, 0), 4 * dw - 4, dr, top, left, {603}},
            };
            if (rep == 0) {
                for (const Bad& b : bads) {
                    g_current_case = std::string(w.name) + " " + b.what;
                    DaxoStatus st = w.out(b.s, b.ss, b.sr, b.d, b.ds, b.dr, b.t, b.l);
                    m.expect(b.want.count(st) == 1, std::string(b.what) + ": status " + std::to_string(st));
                    // A refused call must leave both buffers byte for byte unchanged, guards
                    // included.
                    m.expect(src.mem == sb && dst.mem == db, std::string(b.what) + ": wrote on failure");
                }
            }
            g_current_case = std::string(w.name) + " valid";
            // The valid call reuses the same buffers on every rep, one fresh pair per rep.
            DaxoStatus st = w.out(src.at(0, 0), sstep, sr, dst.at(0, 0), dstep, dr, top, left);
            m.expect(st == 0, "valid call: status " + std::to_string(st));
            m.expect(src.mem == sb, "wrote to its source");
            // Changes inside the destination rows are allowed; guard and gap bytes must stay as
            // they were.
            m.expect(!dst.outside_changed(db), "wrote outside the destination");
            if (rep < 3 && selected_name(w.name)) {
                // The alias pass, on the destination's step: the source at the
                // destination's address, then where the in-place form keeps it.
                const std::size_t front = 16, inPlace = std::size_t(top) * std::size_t(dstep) + std::size_t(left) * 4;
                // The shared buffer has 16 bytes before the image and 16 after dh rows of dstep.
                // Its bytes come from the seed rep, so both element types see the same bytes at
                // each rep.
                const auto one = random_bytes(front + std::size_t(dh) * std::size_t(dstep) + 16, unsigned(rep));
                // inPlace is the byte offset of (left, top) in the destination. With top = 2,
                // dstep = 44 and left = 3 it is 88 + 12 = 100. When top and left are both 0 the
                // two offsets are equal, and both passes get the "[pDst = pSrc]" label.
                for (std::size_t at : {std::size_t(0), inPlace})
                    alias_on_one_buffer(m, std::string(w.name) + (at ? " [pSrc at (left, top) of pDst]" : " [pDst = pSrc]"), one,
                                        [&](unsigned char* a, unsigned char* b) {
                                            // The source uses the destination's step too, which
                                            // holds its rows because dstep is at least 4 * dw and
                                            // so at least 4 * sw.
                                            return w.out(a + front + at, dstep, sr, b + front, dstep, dr, top, left);
                                        });
            }
            // in place: the source lies at (left, top) of the destination
            m.start(w.in_name);
            m.count("image");
            // For the in-place form the destination image holds the source, starting at pixel
            // (left, top).
            Image img(std::size_t(dh), std::size_t(dw) * 4, std::size_t(dstep));
            const auto ib = img.mem;
            void* sd = img.at(std::size_t(top), std::size_t(left) * 4);
            if (rep == 0) {
                g_current_case = std::string(w.in_name) + " wrong arguments";
                // Each wrong argument must give exactly the listed status, and none may write.
                m.expect(w.in(nullptr, dstep, sr, dr, top, left) == 1, "NULL accepted");
                m.expect(w.in(sd, 0, sr, dr, top, left) == 600, "step 0");
                m.expect(w.in(sd, dstep, sr, dr, top, dw - sw + 1) == 2, "left border past the destination");
                m.expect(w.in(sd, dstep, {sw, 0}, dr, top, left) == 2, "source height 0");
                m.expect(w.in(sd, dstep, sr, dr, -1, left) == 2, "top border -1");
                m.expect(img.mem == ib, "wrote on failure");
            }
            g_current_case = std::string(w.in_name) + " valid";
            // The in-place call must succeed and may change only bytes inside the destination
            // rows.
            st = w.in(sd, dstep, sr, dr, top, left);
            m.expect(st == 0, "valid in-place call: status " + std::to_string(st));
            m.expect(!img.outside_changed(ib), "wrote outside the destination");
        }
    }

    // ---- bilinear resize ----
    struct Rs { const char* name; int ch; DaxoStatus (*fn)(const uint8_t*, int, uint8_t*, int, DaxoiPoint, DaxoiSize, DaxoiBorderType, const uint8_t*, const DaxoiResizeLinearSpec*); };
    // ch is the number of bytes per pixel that each export uses in its row and offset arithmetic.
    const Rs resizes[] = {{"DAXOI_ResizeLinear_8u_C3R", 3, DAXOI_ResizeLinear_8u_C3R}, {"DAXOI_ResizeLinear_8u_C4R", 4, DAXOI_ResizeLinear_8u_C4R}};
    // One of these border values is drawn for each rep's valid calls.
    const int borders[] = {0x01, 0x11, 0x21, 0x41, 0x81, 0x51, 0x61, 0x91, 0xA1, 0x71, 0xB1, 0xD1, 0xE1, 0xF1, 0xF0};
    for (const Rs& r : resizes) {
        if (!selected_name(r.name)) continue;
        m.start(r.name);
        m.count("image");
        ++g_report.alias.exports;  // on one array as well (below)
        for (int rep = 0; rep <= g_opt.calls + 2; ++rep) {
            // The source is at least 2 by 2 pixels. The destination may be 1 pixel wide or high,
            // and larger or smaller than the source.
            int sw = pick_in(2, 40), sh = pick_in(2, 9), dw = pick_in(1, 70), dh = pick_in(1, 12);
            DaxoiResizeLinearSpec* spec = nullptr;
            // A new record is made for each rep. If it cannot be made, the function is logged in
            // unmade and the rep is skipped.
            if (DAXOI_ResizeLinearInit_8u({sw, sh}, {dw, dh}, &spec) != 0 || !spec) {
                g_report.unmade[r.name] = "no resize record";
                continue;
            }
            // the source with one pixel of memory around it (read for sides flagged in memory)
            std::size_t srow = std::size_t(sw + 2) * std::size_t(r.ch);
            Image src(std::size_t(sh + 2), srow, srow + std::size_t(pick_in(0, 5)));
            // The destination step adds 0 to 5 spare bytes, so it need not be a multiple of the
            // pixel size.
            Image dst(std::size_t(dh), std::size_t(dw * r.ch), std::size_t(dw * r.ch + pick_in(0, 5)));
            const uint8_t* s0 = src.at(1, std::size_t(r.ch));
            const auto sb = src.mem, db = dst.mem;
            // Border value of up to 4 zero channels, used for every border type.
            const uint8_t bv[4] = {0, 0, 0, 0};
            int sstep = int(src.step), dstep = int(dst.step);
            if (rep == 0) {
                // Each case changes one argument of the whole-destination call. The source step is
                // always the valid one.
                struct Bad { const char* what; const uint8_t* s; uint8_t* d; DaxoiPoint o; DaxoiSize t; int b; const uint8_t* v; const DaxoiResizeLinearSpec* p; int ds; std::set<int> want; };
                const Bad bads[] = {
                    {"NULL source", nullptr, dst.at(0, 0), {0, 0}, {dw, dh}, 1, bv, spec, dstep, {1}},
                    {"NULL destination", s0, nullptr, {0, 0}, {dw, dh}, 1, bv, spec, dstep, {1}},
                    {"NULL border value", s0, dst.at(0, 0), {0, 0}, {dw, dh}, 1, nullptr, spec, dstep, {1}},
                    {"NULL record", s0, dst.at(0, 0), {0, 0}, {dw, dh}, 1, bv, nullptr, dstep, {1}},
                    {"tile width 0", s0, dst.at(0, 0), {0, 0}, {0, dh}, 1, bv, spec, dstep, {606}},
                    {"tile height -1", s0, dst.at(0, 0), {0, 0}, {dw, -1}, 1, bv, spec, dstep, {2}},
                    {"border 0x31", s0, dst.at(0, 0), {0, 0}, {dw, dh}, 0x31, bv, spec, dstep, {610}},
                    {"border 2", s0, dst.at(0, 0), {0, 0}, {dw, dh}, 2, bv, spec, dstep, {610}},
                    {"destination step short", s0, dst.at(0, 0), {0, 0}, {dw, dh}, 1, bv, spec, dw * r.ch - 1, {600}},
                    {"offset -1", s0, dst.at(0, 0), {-1, 0}, {dw, dh}, 1, bv, spec, dstep, {607}},
                    {"offset past the destination", s0, dst.at(0, 0), {0, dh}, {dw, dh}, 1, bv, spec, dstep, {607}},
                    {"tile larger than the destination", s0, dst.at(0, 0), {0, 0}, {dw + 1, dh}, 1, bv, spec, dstep, {309}},
                };
                for (const Bad& b : bads) {
                    g_current_case = std::string(r.name) + " " + b.what;
                    DaxoStatus st = r.fn(b.s, sstep, b.d, b.ds, b.o, b.t, b.b, b.v, b.p);
                    m.expect(b.want.count(st) == 1, std::string(b.what) + ": status " + std::to_string(st));
                    m.expect(src.mem == sb && dst.mem == db, std::string(b.what) + ": wrote on failure");
                }
            }
            // the whole destination, then a tile
            int border = borders[mrng()() % (sizeof borders / sizeof borders[0])];
            g_current_case = std::string(r.name) + " valid, border " + std::to_string(border);
            DaxoStatus st = r.fn(s0, sstep, dst.at(0, 0), dstep, {0, 0}, {dw, dh}, border, bv, spec);
            m.expect(st == 0, "valid call: status " + std::to_string(st));
            // The tile starts at (ox, oy), and its source pointer is moved to the matching scaled
            // pixel. For ox = 10, sw = 20 and dw = 40 that gives tx = 5. The +1 steps past the
            // margin.
            int ox = pick_in(0, dw - 1), oy = pick_in(0, dh - 1);
            int tx = int(double(ox) * sw / dw), ty = int(double(oy) * sh / dh);
            st = r.fn(src.at(std::size_t(1 + ty), std::size_t((1 + tx) * r.ch)), sstep, dst.at(std::size_t(oy), std::size_t(ox * r.ch)), dstep,
                      {ox, oy}, {pick_in(1, dw), pick_in(1, dh)}, border, bv, spec);
            // The tile check accepts the same status that the oversized-tile case above must give.
            m.expect(st == 0 || st == 309, "valid tile: status " + std::to_string(st));
            m.expect(src.mem == sb, "wrote to its source");
            m.expect(!dst.outside_changed(db), "wrote outside the destination");
            if (rep < 3) {
                // The alias pass: the whole destination at the source's address,
                // one step (the larger row, one pixel more every other time),
                // the source with one pixel of memory around it.
                const std::size_t step = std::max(srow, std::size_t(dw * r.ch)) + std::size_t(rep % 2 * r.ch);
                // at is one row and one pixel into the buffer, the same as the source's margin.
                // The buffer holds max(sh, dh) + 3 rows.
                const std::size_t at = step + std::size_t(r.ch);
                const auto one = random_bytes(std::size_t(std::max(sh, dh) + 3) * step, unsigned(rep));
                alias_on_one_buffer(m, std::string(r.name) + " [pDst = pSrc]", one, [&](unsigned char* a, unsigned char* b) {
                    // Source and destination start at the same offset with the same step, so on
                    // one buffer the destination lies exactly over the source.
                    return r.fn(a + at, int(step), b + at, int(step), {0, 0}, {dw, dh}, border, bv, spec);
                });
            }
            // The record is released at the end of the rep, after both the valid and the alias
            // calls.
            DAXOI_ResizeLinearRelease_8u(spec);
        }
    }

    // ---- histogram specifications from levels ----
    if (selected_name("DAXOI_HistogramInit") || selected_name("DAXOI_HistogramUniformInit")) {
        for (int rep = 0; rep <= g_opt.calls + 2; ++rep) {
            const int types[] = {DAXO_DT_8U, DAXO_DT_16U, DAXO_DT_16S, DAXO_DT_32F};
            const int chans[] = {1, 3, 4};
            // Each rep draws a data type and a channel count with the shared generator.
            int dt = types[mrng()() % 4], ch = chans[mrng()() % 3];
            std::vector<std::vector<float>> lv(static_cast<std::size_t>(ch));
            std::vector<const float*> lp;
            std::vector<int> nl;
            // Each channel gets 2 to 30 strictly increasing levels 0, 3, 6 and so on. lv is not
            // resized afterwards, so the pointers in lp stay valid.
            for (auto& l : lv) {
                int n = pick_in(2, 30);
                for (int k = 0; k < n; ++k) l.push_back(float(k * 3));
                lp.push_back(l.data());
                nl.push_back(n);
            }
            // Every channel's bounds are 0 to 200 for the uniform form.
            std::vector<float> lower(static_cast<std::size_t>(ch), 0.0f), upper(static_cast<std::size_t>(ch), 200.0f);
            // spec starts as a non-null marker value, not a real record. A failing call that
            // leaves it alone can then be told apart from one that writes null or a new record.
            DaxoiHistogramSpec* spec = reinterpret_cast<DaxoiHistogramSpec*>(uintptr_t(0x10));
            DaxoiHistogramSpec* const marker = spec;
            m.start("DAXOI_HistogramInit");
            m.count("image");
            if (rep == 0) {
                // Checks the status, accepts spec only if it is still the marker or null, releases
                // any record a failure made, and resets the marker for the next case.
                auto bad = [&](const char* what, DaxoStatus st, std::set<int> want) {
                    m.expect(want.count(st) == 1, std::string(what) + ": status " + std::to_string(st));
                    m.expect(spec == marker || spec == nullptr, std::string(what) + ": a record on failure");
                    if (spec != marker && spec != nullptr) DAXOI_HistogramRelease(spec);
                    spec = marker;
                };
                bad("type 0", DAXOI_HistogramInit(0, lp.data(), nl.data(), ch, &spec), {22});
                bad("no channel", DAXOI_HistogramInit(dt, lp.data(), nl.data(), 0, &spec), {611});
                bad("5 channels", DAXOI_HistogramInit(dt, lp.data(), nl.data(), 5, &spec), {611});
                bad("NULL levels", DAXOI_HistogramInit(dt, nullptr, nl.data(), ch, &spec), {1});
                bad("NULL counts", DAXOI_HistogramInit(dt, lp.data(), nullptr, ch, &spec), {1});
                bad("NULL record", DAXOI_HistogramInit(dt, lp.data(), nl.data(), ch, nullptr), {1});
                // lp2 is a copy of lp with the last channel's level pointer set to null.
                auto lp2 = lp;
                lp2.back() = nullptr;
                bad("a NULL level array", DAXOI_HistogramInit(dt, lp2.data(), nl.data(), ch, &spec), {1});
                auto nl2 = nl;
                // The last channel is given a count of one level.
                nl2.back() = 1;
                bad("one level", DAXOI_HistogramInit(dt, lp.data(), nl2.data(), ch, &spec), {612});
                // A copy of the last channel's levels with the first and last swapped. 0, 3, 6
                // becomes 6, 3, 0, which is not increasing.
                auto lv2 = lv.back();
                std::swap(lv2.front(), lv2.back());
                lp2 = lp;
                lp2.back() = lv2.data();
                bad("decreasing levels", DAXOI_HistogramInit(dt, lp2.data(), nl.data(), ch, &spec), {18});
                // The uniform-form cases reuse the counts and the one-level counts built above.
                m.start("DAXOI_HistogramUniformInit");
                m.count("image");
                bad("type 0", DAXOI_HistogramUniformInit(0, lower.data(), upper.data(), nl.data(), ch, &spec), {22});
                bad("no channel", DAXOI_HistogramUniformInit(dt, lower.data(), upper.data(), nl.data(), 0, &spec), {611});
                bad("NULL lower", DAXOI_HistogramUniformInit(dt, nullptr, upper.data(), nl.data(), ch, &spec), {1});
                bad("NULL upper", DAXOI_HistogramUniformInit(dt, lower.data(), nullptr, nl.data(), ch, &spec), {1});
                bad("NULL counts", DAXOI_HistogramUniformInit(dt, lower.data(), upper.data(), nullptr, ch, &spec), {1});
                bad("NULL record", DAXOI_HistogramUniformInit(dt, lower.data(), upper.data(), nl.data(), ch, nullptr), {1});
                bad("one level", DAXOI_HistogramUniformInit(dt, lower.data(), upper.data(), nl2.data(), ch, &spec), {612});
                // The arguments are passed in swapped order, so every channel's lower bound is 200
                // and its upper bound is 0.
                bad("lower above upper", DAXOI_HistogramUniformInit(dt, upper.data(), lower.data(), nl.data(), ch, &spec), {18});
                // The name is switched back so that faults in the valid HistogramInit call below
                // are filed under HistogramInit.
                m.start("DAXOI_HistogramInit");
            }
            // spec is set to null, so a success must store a record.
            spec = nullptr;
            DaxoStatus st = DAXOI_HistogramInit(dt, lp.data(), nl.data(), ch, &spec);
            // A success needs both status 0 and a non-null record. Every record is released right
            // away.
            m.expect(st == 0 && spec, "valid levels: status " + std::to_string(st));
            if (spec) DAXOI_HistogramRelease(spec);
            m.start("DAXOI_HistogramUniformInit");
            spec = nullptr;
            st = DAXOI_HistogramUniformInit(dt, lower.data(), upper.data(), nl.data(), ch, &spec);
            m.expect(st == 0 && spec, "valid bounds: status " + std::to_string(st));
            if (spec) DAXOI_HistogramRelease(spec);
        }
    }
}

// The fixed-ratio resampler's runs and filter banks: records of random rates
// and lengths, valid calls on guarded buffers and each wrong argument alone.
template <class S> struct FixedApi;
// Binds the export names and calls for one sample type. The extra arguments of init and run are
// the same fixed values on every call, so the template body needs only one set of signatures.
template <> struct FixedApi<float> {
    static constexpr const char* run_name = "DAXOS_ResamplePolyphaseFixed_32f";
    static constexpr const char* set_name = "DAXOS_ResamplePolyphaseSetFixedFilter_32f";
    static constexpr const char* get_name = "DAXOS_ResamplePolyphaseGetFixedFilter_32f";
    // n and P are outputs of the record's creation. The part uses them to size the source, the
    // time offset and the filter banks.
    static DaxoStatus init(int i, int o, int l, int h, int* n, int* p, DaxoResamplingPolyphaseFixedSpec** s) {
        return DAXOS_ResamplePolyphaseFixedInit_32f(i, o, l, h, n, p, s, 0.9f, 6.0f);
    }
    static DaxoStatus run(const float* a, int l, float* d, double* t, int* n, const DaxoResamplingPolyphaseFixedSpec* s) {
        return DAXOS_ResamplePolyphaseFixed_32f(a, l, d, t, n, s, 1.0f);
    }
    static DaxoStatus set(const float* b, int st, int h, DaxoResamplingPolyphaseFixedSpec* s) { return DAXOS_ResamplePolyphaseSetFixedFilter_32f(b, st, h, s); }
    static DaxoStatus get(float* b, int st, int h, const DaxoResamplingPolyphaseFixedSpec* s) { return DAXOS_ResamplePolyphaseGetFixedFilter_32f(b, st, h, s); }
    static void release(DaxoResamplingPolyphaseFixedSpec* s) { DAXOS_ResamplePolyphaseFixedRelease_32f(s); }
};
template <> struct FixedApi<int16_t> {
    static constexpr const char* run_name = "DAXOS_ResamplePolyphaseFixed_16s";
    static constexpr const char* set_name = "DAXOS_ResamplePolyphaseSetFixedFilter_16s";
    static constexpr const char* get_name = "DAXOS_ResamplePolyphaseGetFixedFilter_16s";
    static DaxoStatus init(int i, int o, int l, int h, int* n, int* p, DaxoResamplingPolyphaseFixedSpec** s) {
        return DAXOS_ResamplePolyphaseFixedInit_16s(i, o, l, h, n, p, s, 0.9f, 6.0f);
    }
    static DaxoStatus run(const int16_t* a, int l, int16_t* d, double* t, int* n, const DaxoResamplingPolyphaseFixedSpec* s) {
        return DAXOS_ResamplePolyphaseFixed_16s(a, l, d, t, n, s, 1.0f);
    }
    static DaxoStatus set(const int16_t* b, int st, int h, DaxoResamplingPolyphaseFixedSpec* s) { return DAXOS_ResamplePolyphaseSetFixedFilter_16s(b, st, h, s); }
    static DaxoStatus get(int16_t* b, int st, int h, const DaxoResamplingPolyphaseFixedSpec* s) { return DAXOS_ResamplePolyphaseGetFixedFilter_16s(b, st, h, s); }
    static void release(DaxoResamplingPolyphaseFixedSpec* s) { DAXOS_ResamplePolyphaseFixedRelease_16s(s); }
};

template <class S> void fixed_resampler_part(Manual& m) {
    using A = FixedApi<S>;
    // The part runs if any of its three exports is selected. The alias export is counted for the
    // run.
    if (!selected_name(A::run_name) && !selected_name(A::set_name) && !selected_name(A::get_name)) return;
    ++g_report.alias.exports;  // the run, on one array as well (below)
    constexpr int kGuard = 16;
    // Checks that every element from index from onward still holds the 0x5a fill. It compares
    // sizeof(S) bytes, so it works for both 2-byte and 4-byte samples.
    auto untouched = [](const std::vector<S>& v, size_t from) {
        for (size_t i = from; i < v.size(); ++i)
            if (std::memcmp(&v[i], "\x5a\x5a\x5a\x5a", sizeof(S)) != 0) return false;
        return true;
    };
    for (int rep = 0; rep <= g_opt.calls + 2; ++rep) {
        // The two rates are each 1 to 12, the taps 1 to 16, and the hint either 0 or 2.
        const int in = pick_in(1, 12), out = pick_in(1, 12), taps = pick_in(1, 16), hint = pick_in(0, 1) * 2;
        int n = 0, P = 0;
        DaxoResamplingPolyphaseFixedSpec* spec = nullptr;
        // Unlike the resize part, a record that cannot be made is reported as a fault of the run
        // export.
        if (A::init(in, out, taps, hint, &n, &P, &spec) != 0 || !spec) {
            m.start(A::run_name);
            m.expect(false, "could not make a record");
            continue;
        }
        const int len = pick_in(1, 40);
        // The start time is n / 2, using integer division, plus a fraction in sixteenths. For n =
        // 7 and a draw of 4 it is 3 + 0.25 = 3.25.
        const double t0 = n / 2 + pick_in(0, 15) / 16.0;
        // The source has 2n + 8 elements beyond len. Its values cycle through -18 to 18.
        std::vector<S> src(size_t(len) + 2 * n + 8);
        for (size_t i = 0; i < src.size(); ++i) src[i] = S(int(i % 37) - 18);
        // cap bounds the accepted output count. For len = 10, out = 3 and in = 4 it is 7 + 2 = 9.
        const size_t cap = size_t(len) * size_t(out) / size_t(in) + 2;  // ceil(len * P / Q) at most
        // Each call gets a new destination of cap + kGuard elements, filled with 0x5a, so any
        // write past the reported count shows.
        auto fresh = [&] {
            std::vector<S> d(cap + kGuard);
            std::memset(d.data(), 0x5a, d.size() * sizeof(S));
            return d;
        };
        m.start(A::run_name);
        m.count("signal");
        {
            auto d = fresh();
            double t = t0;
            int cnt = -1;
            const DaxoStatus st = A::run(src.data(), len, d.data(), &t, &cnt, spec);
            // The count starts at -1, so it must be set: non-negative and at most cap. Elements
            // from the count onward must still hold the fill.
            m.expect(st == 0 && cnt >= 0 && size_t(cnt) <= cap, "valid call: status " + std::to_string(st));
            m.expect(untouched(d, size_t(std::max(cnt, 0))), "wrote past the outputs it counted");
        }
        if (rep < 2) {
            // The alias pass: dst on the source's array (the source, then the
            // destination's bytes beyond it) against separate arrays whose
            // destination starts with the same bytes.
            std::vector<S> one = fresh();
            if (one.size() < src.size()) one.resize(src.size());
            std::copy(src.begin(), src.end(), one.begin());
            // sep is one's first cap + kGuard elements. The separate run then writes into an array
            // that starts with the same bytes as the shared one.
            std::vector<S> sep(one.begin(), one.begin() + std::ptrdiff_t(cap + kGuard));
            const std::vector<S> before = one;
            double ts = t0, t1 = t0;
            // -7 marks counts that the call never wrote.
            int cs = -7, c1 = -7;
            g_current_case = std::string(A::run_name) + " [dst = src]";
            // The separate run reads src, whose contents equal one's first src.size() elements.
            const DaxoStatus ss = A::run(src.data(), len, sep.data(), &ts, &cs, spec);
            const DaxoStatus s1 = A::run(one.data(), len, one.data(), &t1, &c1, spec);
            ++g_report.alias.pairs;
            if (s1 == DAXO_STS_IN_PLACE_ERR) {
                ++g_report.alias.refused;
                // A refused call must leave the array, the count and the time exactly as they
                // were.
                m.expect(one == before && c1 == -7 && t1 == t0, "dst = src: 625, but wrote");
            } else {
                // The time is compared bit for bit, so matching NaNs count as equal. Elements past
                // sep's length must match the snapshot, because the separate run had none there.
                bool same = s1 == ss && c1 == cs && std::memcmp(&t1, &ts, sizeof ts) == 0 &&
                            std::memcmp(one.data(), sep.data(), sep.size() * sizeof(S)) == 0 &&
                            std::equal(one.begin() + std::ptrdiff_t(sep.size()), one.end(), before.begin() + std::ptrdiff_t(sep.size()));
                m.expect(same, "dst = src: status " + std::to_string(s1) + ", separate arrays " + std::to_string(ss) +
                                   (s1 == ss ? ", other results" : ""));
            }
        }
        // Each flag chooses whether that argument is passed or replaced by null. len and time
        // replace the valid ones.
        struct Bad { const char* what; bool s, d, t, c, r; int len; double time; std::vector<int> want; };
        const Bad bads[] = {
            {"NULL src", false, true, true, true, true, len, t0, {1}},
            {"NULL dst", true, false, true, true, true, len, t0, {1}},
            {"NULL time", true, true, false, true, true, len, t0, {1}},
            {"NULL count", true, true, true, false, true, len, t0, {1}},
            {"NULL record", true, true, true, true, false, len, t0, {1}},
            {"len 0", true, true, true, true, true, 0, t0, {2}},
            {"len -1", true, true, true, true, true, -1, t0, {2}},
            {"NaN time", true, true, true, true, true, len, NAN, {7}},
            {"infinite time", true, true, true, true, true, len, INFINITY, {7}},
            {"no history", true, true, true, true, true, len, -1.0, {7}},
        };
        // Each case gets a new destination. The call must give a listed status, leave the
        // destination's fill in place and leave the count at -7.
        for (const Bad& b : bads) {
            auto d = fresh();
            double t = b.time;
            int cnt = -7;
            const DaxoStatus st = A::run(b.s ? src.data() : nullptr, b.len, b.d ? d.data() : nullptr, b.t ? &t : nullptr,
                                         b.c ? &cnt : nullptr, b.r ? spec : nullptr);
            bool ok = false;
            for (int w : b.want) ok |= st == w;
            m.expect(ok, std::string(b.what) + ": status " + std::to_string(st));
            m.expect(untouched(d, 0) && cnt == -7, std::string(b.what) + ": wrote on failure");
        }
        // Filter banks: Get writes stride x height elements, Set reads them.
        const int stride = n + 4 + pick_in(0, 3), height = pick_in(1, P);
        std::vector<S> bank(size_t(stride) * height + kGuard);
        std::memset(bank.data(), 0x5a, bank.size() * sizeof(S));
        m.start(A::get_name);
        m.count("signal");
        // Get must succeed and leave the kGuard elements past stride * height untouched.
        DaxoStatus st = A::get(bank.data(), stride, height, spec);
        m.expect(st == 0, "valid call: status " + std::to_string(st));
        m.expect(untouched(bank, size_t(stride) * height), "wrote past the bank");
        struct BankBad { const char* what; bool b, r; int stride, height, want; };
        // The same wrong cases serve both Get and Set. A height above P must give 7, and the other
        // cases give 1 or 2.
        const BankBad bb[] = {{"NULL bank", false, true, stride, height, 1}, {"NULL record", true, false, stride, height, 1},
                              {"stride 0", true, true, 0, height, 2},          {"height 0", true, true, stride, 0, 2},
                              {"height -1", true, true, stride, -1, 2},        {"height above P", true, true, stride, P + 1, 7}};
        for (const BankBad& b : bb) {
            // Each wrong Get writes into a new filled array, which must stay filled.
            std::vector<S> other(bank.size());
            std::memset(other.data(), 0x5a, other.size() * sizeof(S));
            st = A::get(b.b ? other.data() : nullptr, b.stride, b.height, b.r ? spec : nullptr);
            m.expect(st == b.want, std::string(b.what) + ": status " + std::to_string(st));
            m.expect(untouched(other, 0), std::string(b.what) + ": wrote on failure");
        }
        m.start(A::set_name);
        m.count("signal");
        // Set reads the bank that Get has just filled, so the record gets its own filter back.
        st = A::set(bank.data(), stride, height, spec);
        m.expect(st == 0, "valid call: status " + std::to_string(st));
        for (const BankBad& b : bb) {
            // The wrong Set cases reuse the bank and check only the status, because Set only reads
            // the bank.
            st = A::set(b.b ? bank.data() : nullptr, b.stride, b.height, b.r ? spec : nullptr);
            m.expect(st == b.want, std::string(b.what) + ": status " + std::to_string(st));
        }
        // The record is released after all Get and Set calls of the rep.
        A::release(spec);
    }
}

}  // namespace

// The core part runs only when it is selected. The image and resampler parts check their own
// selection. image_part reseeds the shared generator before the resampler parts draw from it. The
// returned list holds only names first started by the parts in this file.
std::vector<std::string> sweep_manual(std::set<std::string>& handled) {
    // counted starts empty, and so does func.
    Manual m{handled, {}, {}, {}};
    if (selected_name("DAXO_core") || selected_name("strcpy_s")) core_part(m);
    image_part(m);
    fixed_resampler_part<float>(m);
    fixed_resampler_part<int16_t>(m);
    // sweep_fft receives the handled set, but its names are not part of the returned list.
    sweep_fft(handled);
    return m.names;
}

}  // namespace sweep
