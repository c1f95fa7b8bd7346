// Entry point of the interface sweep: options, the run over every export,
// and the summary (exports called per library, functions not described,
// faults).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include <unistd.h>

#include "sweep/sweep.h"

// Weak declaration: its address is null when no sanitizer runtime is linked, which main checks
// before registering say_where.
extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

// Under AddressSanitizer a request the allocator cannot serve returns NULL,
// as the C library's does, instead of stopping the run: the allocators are
// asked for sizes they must refuse.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

namespace sweep {
namespace {

// Exports whose faults are known and reported to their owners: their
// failures are printed but do not fail the run. Keep this list short and
// name the fault.
const std::map<std::string, std::string> kKnownFaults = {};

// Uses write() on descriptor 1, bypassing stdio buffers, so the line appears from a signal handler
// or a sanitizer's death callback.
void say_where() {
    const char* a = "\nsweep: stopped in ";
    ssize_t r = write(1, a, std::strlen(a));
    r = write(1, g_current_case.data(), g_current_case.size());
    r = write(1, "\n", 1);
    (void)r;
}

// Names the case, then restores the default action and raises the signal again, so the process
// still ends by that signal.
void on_signal(int sig) {
    say_where();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

// An empty --only selects everything; otherwise the pattern may match anywhere in the name. The
// regex is compiled on every call.
bool selected_name(const std::string& name) {
    if (g_opt.only.empty()) return true;
    return std::regex_search(name, std::regex(g_opt.only));
}

// Frees a block from an export with its own library's free; a library not listed leaves the block
// as it is.
void free_block(const FuncDesc& f, void* p) {
    std::string lib = f.lib;
    std::string name = f.name;
    if (lib == "signal") DAXOS_Free(p);
    else if (lib == "core") DAXO_Free(p);
    else if (name.rfind("zam_fftf_", 0) == 0) zam_fftf_free(p);
    else if (lib == "fft") zam_fft_free(p);
}

}  // namespace sweep

using namespace sweep;

// Sweeps every generated descriptor, then the hand-written sweeps, then prints the summary; it
// fails only if an export outside kKnownFaults has faults.
TEST(Sweep, EveryExportSurvivesBadArguments) {
    std::printf("sweep: seed %llu, %d valid calls per export%s\n", (unsigned long long)g_opt.seed, g_opt.calls,
                g_opt.only.empty() ? "" : (", only " + g_opt.only).c_str());
    std::set<std::string> handled;
    for (const FuncDesc* f = generated_begin(); f != generated_end(); ++f) {
        if (!selected_name(f->name)) continue;
        sweep_described(*f);
        sweep_alias(*f);
        // Described exports are counted here once each, after their sweeps.
        g_report.called.insert(f->name);
        ++g_report.called_per_lib[f->lib];
        handled.insert(f->name);
    }
    // handled tells the hand-written sweeps and the undescribed list which exports are already
    // covered.
    std::vector<std::string> manual = sweep_manual(handled);
    std::vector<std::string> undescribed;
    // The list ends at an entry with a null name; a noalias reason is kept for handled exports.
    for (const Undescribed* u = generated_undescribed(); u->name; ++u) {
        if (u->noalias && handled.count(u->name)) g_report.alias.listed[u->name] = u->noalias;
        if (handled.count(u->name) || !selected_name(u->name)) continue;
        undescribed.push_back(std::string(u->name) + " (" + u->lib + ": " + u->why + ")");
    }
    std::printf("sweep: %zu exports called in %ld calls:", g_report.called.size(), g_report.calls);
    for (auto& [lib, n] : g_report.called_per_lib) std::printf(" %s %ld", lib.c_str(), n);
    std::printf("\n");
    std::printf("sweep: %zu exports not described%s\n", undescribed.size(), undescribed.empty() ? "" : ":");
    for (auto& u : undescribed) std::printf("  %s\n", u.c_str());
    if (!g_report.unmade.empty()) {
        std::printf("sweep: %zu exports had calls skipped because a record could not be made:\n", g_report.unmade.size());
        for (auto& [func, why] : g_report.unmade) std::printf("  %s: %s\n", func.c_str(), why.c_str());
    }
    const AliasReport& al = g_report.alias;
    std::printf("sweep: alias pass: %ld exports, %ld pairs and sizes checked (%ld refused with 625), %zu exports listed with a reason%s\n",
                al.exports, al.pairs, al.refused, al.listed.size(),
                al.unchecked ? (", " + std::to_string(al.unchecked) + " cases not checked (--verbose lists them)").c_str() : "");
    if (g_opt.verbose) {
        std::printf("sweep: alias pass: pairs not called on one array:\n");
        for (auto& [func, why] : al.listed) std::printf("  %s: %s\n", func.c_str(), why.c_str());
        std::printf("sweep: alias pass: cases not checked:\n");
        for (auto& c : al.unchecked_cases) std::printf("  %s\n", c.c_str());
        std::printf("sweep: exports called:\n");
        for (auto& n : g_report.called) std::printf("  called %s\n", n.c_str());
        std::printf("sweep: described exports whose valid calls never succeeded:\n");
        // Non-void exports that were called but never entered accepted.
        for (const FuncDesc* f = generated_begin(); f != generated_end(); ++f)
            if (f->ret != R_VOID && g_report.called.count(f->name) && !g_report.accepted.count(f->name))
                std::printf("  %s\n", f->name);
    }
    // Counts exports, not fault texts; known ones are printed but not counted.
    long counted = 0;
    for (auto& [func, texts] : g_report.faults) {
        auto known = kKnownFaults.find(func);
        for (auto& t : texts) std::printf("%s %s\n", known != kKnownFaults.end() ? "KNOWN FAULT" : "FAULT", t.c_str());
        if (known == kKnownFaults.end()) ++counted;
    }
    if (!kKnownFaults.empty()) {
        std::printf("sweep: known faults (reported, not failing):\n");
        for (auto& [func, why] : kKnownFaults) std::printf("  %s: %s\n", func.c_str(), why.c_str());
    }
    EXPECT_EQ(counted, 0) << counted << " exports with faults (listed above)";
}

int main(int argc, char** argv) {
    // Google Test removes its own flags from argv first, so anything left must be a sweep option,
    // or the usage line is printed and the exit code is 2.
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Base 0, so hex with 0x and octal with a leading 0 are accepted.
        if (a.rfind("--seed=", 0) == 0) g_opt.seed = std::strtoull(a.c_str() + 7, nullptr, 0);
        else if (a.rfind("--calls=", 0) == 0) g_opt.calls = std::atoi(a.c_str() + 8);
        else if (a.rfind("--only=", 0) == 0) g_opt.only = a.substr(7);
        else if (a == "--verbose") g_opt.verbose = true;
        else {
            std::fprintf(stderr, "usage: %s [--seed=N] [--calls=N] [--only=REGEX] [--verbose]\n", argv[0]);
            return 2;
        }
    }
    // Seeded before any test runs.
    sweep::seed_rng(g_opt.seed);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(sweep::say_where);
    // On these signals the handler prints the current case before the process ends.
    std::signal(SIGSEGV, on_signal);
    std::signal(SIGBUS, on_signal);
    std::signal(SIGFPE, on_signal);
    std::signal(SIGABRT, on_signal);
    return RUN_ALL_TESTS();
}
