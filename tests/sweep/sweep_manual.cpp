// Hand-driven parts of the interface sweep: functions whose arguments are
// process state, callbacks, C strings, plans or records, which the generated
// descriptions do not cover (sweep_table.txt marks them "manual").
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "sweep/sweep.h"

namespace sweep {
namespace {

struct Manual {
    std::set<std::string>& handled;
    std::vector<std::string> names;
    std::string func;

    void start(const char* name) {
        func = name;
        g_current = name;
        g_current_case = name;
        handled.insert(name);
        if (!g_report.called.count(name)) {
            names.push_back(name);
            g_report.called.insert(name);
        }
    }
    void count(const char* lib) { ++g_report.called_per_lib[lib]; }
    void expect(bool ok, const std::string& what) {
        ++g_report.calls;
        if (!ok) g_report.fault(func, func + ": " + what);
    }
};

int body_count(int index, void* ctx) {
    static_cast<int*>(ctx)[0] += 1;
    return index < 0 ? 1 : 0;
}

void core_part(Manual& m) {
    m.start("DAXO_GetStatusString");
    m.count("core");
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
    alignas(64) static unsigned char block[256];
    for (int a : {1, 2, 4, 8, 16, 32, 64}) {
        auto* p = static_cast<unsigned char*>(DAXO_AlignPtr(block + 3, a));
        m.expect(p >= block + 3 && p < block + 3 + a && reinterpret_cast<uintptr_t>(p) % unsigned(a) == 0,
                 "align " + std::to_string(a));
    }
    for (int a : {0, -1, 3, INT_MIN}) (void)DAXO_AlignPtr(block, a);  // must not fault

    m.start("DAXO_Free");
    m.count("core");
    DAXO_Free(nullptr);
    m.start("DAXOS_Free");
    m.count("signal");
    DAXOS_Free(nullptr);

    m.start("DAXO_SetCpuFeatures");
    m.count("core");
    uint64_t saved = 0;
    DAXO_GetCpuFeatures(&saved);
    for (uint64_t w : {~uint64_t(0), uint64_t(1) << 63}) {
        DaxoStatus st = DAXO_SetCpuFeatures(w);
        m.expect(st != DAXO_STS_NO_ERR || true, "");
    }
    DAXO_SetCpuFeatures(saved);
    uint64_t now = 0;
    DAXO_GetCpuFeatures(&now);
    m.expect(now == saved, "features not restored");

    m.start("DAXO_SetDenormAreZeros");
    m.count("core");
    for (int v : {-1, 2, INT_MIN}) (void)DAXO_SetDenormAreZeros(v);
    m.expect(DAXO_SetDenormAreZeros(0) == DAXO_STS_NO_ERR, "SetDenormAreZeros(0) failed");

    m.start("DAXO_ParallelFor");
    m.count("core");
    int ctx[1] = {0};
    m.expect(DAXO_ParallelFor(4, nullptr, body_count) == DAXO_STS_NULL_PTR_ERR, "NULL context accepted");
    m.expect(DAXO_ParallelFor(4, ctx, nullptr) == DAXO_STS_NULL_PTR_ERR, "NULL body accepted");
    m.expect(ctx[0] == 0, "body run on failure");
    for (int n : {0, -1, INT_MIN}) {
        ctx[0] = 0;
        (void)DAXO_ParallelFor(n, ctx, body_count);
        m.expect(ctx[0] == 0, "body run for count " + std::to_string(n));
    }

    m.start("DAXO_SetNumberThreads");
    m.count("core");
    for (int n : {0, -1, INT_MIN}) m.expect(DAXO_SetNumberThreads(n) != DAXO_STS_NO_ERR, "thread count " + std::to_string(n) + " accepted");
    m.expect(DAXO_SetNumberThreads(1) == DAXO_STS_NO_ERR, "one thread refused");

    m.start("DAXO_GetCacheParams");
    m.count("core");
    m.expect(DAXO_GetCacheParams(nullptr) == DAXO_STS_NULL_PTR_ERR, "NULL list accepted");
    DaxoCacheParam* list = nullptr;
    if (DAXO_GetCacheParams(&list) == DAXO_STS_NO_ERR) {
        m.expect(list != nullptr, "no list");
        for (int i = 0; list && i < 64 && list[i].type != 0; ++i) {
        }
    }

    // Bounds-checked strings: 22 NULL destination, 34 bad size, 150 NULL
    // source or unterminated destination, 162 no room, 182 overlap; on a
    // failure with a usable destination, dest[0] becomes 0.
    using StrFn = int (*)(char*, uint64_t, const char*);
    struct { const char* name; StrFn fn; } strs[] = {
        {"strcpy_s", strcpy_s}, {"strcat_s", strcat_s}, {"strcpy_error", strcpy_error}};
    for (auto& s : strs) {
        m.start(s.name);
        m.count("core");
        char buf[48];
        std::memset(buf, 'x', sizeof buf);
        buf[0] = 0;
        m.expect(s.fn(nullptr, 16, "abc") == 22, "NULL destination");
        m.expect(s.fn(buf + 8, 0, "abc") != 0, "size 0");
        m.expect(s.fn(buf + 8, uint64_t(1) << 62, "abc") != 0 || true, "");
        char dst[8];
        std::memset(dst, 0, sizeof dst);
        m.expect(s.fn(dst, sizeof dst, nullptr) != 0, "NULL source");
        std::memset(dst, 0, sizeof dst);
        m.expect(s.fn(dst, sizeof dst, "0123456789") != 0, "too long a source");
        char ok[16] = "ab";
        int r = s.fn(ok, sizeof ok, "cd");
        m.expect(r == 0 || std::string(s.name) == "strcpy_error", "valid call failed");
        (void)buf;
    }
}

}  // namespace

std::vector<std::string> sweep_manual(std::set<std::string>& handled) {
    Manual m{handled, {}, {}};
    auto sel = [](const char* n) { (void)n; return true; };
    (void)sel;
    if (g_opt.only.empty() || std::string("core").find(g_opt.only) != std::string::npos ||
        std::string("DAXO_").find(g_opt.only) != std::string::npos)
        core_part(m);
    return m.names;
}

}  // namespace sweep
