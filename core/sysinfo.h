// Cache-size and frequency facts read from the kernel's own files, with the
// caching rules of the public queries. Nothing here runs another program.
//
// Every reader takes a SystemView whose root is prefixed to the absolute
// paths it opens, so the parsing and the caching can be exercised on a small
// directory tree that imitates /sys and /proc.
#pragma once

#include "daxo_core.h"

#include <atomic>
#include <mutex>
#include <cstdint>

namespace daxo::core::sysinfo {

struct SystemView {
    const char *root;              // "" for the running system
    long (*sysconf_fn)(int name);  // asked when sysfs does not describe a cache; may be null
};

// Which caches of a level count.
enum class CacheKind { data, instruction, unified_or_data };

// A size such as "512K" or "1M" (binary units), or a plain decimal number
// when units are not allowed, ended by the end of the text, a blank or a
// newline. Checked 64-bit arithmetic: -1 for anything malformed, and for a
// value that does not fit int32.
int32_t parse_number(const char *text, bool allow_unit);

// Size in bytes of the first cache of cpu0 at `level` of the given kind, or
// -1 when no such cache is described.
int32_t read_cache_size(const SystemView &view, int level, CacheKind kind);

// Current processor frequency in MHz (rounded to nearest), or -1.
int32_t read_cpu_mhz(const SystemView &view);

// Does the first "Features" line of /proc/cpuinfo list both half-precision
// vector arithmetic ("asimdhp") and the complex-number instructions
// ("fcma")? False when the file or the line is missing.
bool has_half_and_complex_arithmetic(const SystemView &view);

// The remembered answers of the size queries: 0 not asked yet, -1 failed
// for good, above 0 the answer.
// The cache list is filled once, under `fill`, and published by `params`
// (release): 0 not filled yet, 1 filled, -1 failed for good. Every caller
// is then handed the same list, which nobody writes again.
struct QueryState {
    std::atomic<int32_t> l2_size{0};
    std::atomic<int32_t> max_size{0};
    std::atomic<int32_t> params{0};
    std::mutex fill;
    DaxoCacheParam list[5] = {};
};

DaxoStatus query_l2_size(QueryState &state, const SystemView &view, int32_t *size);
DaxoStatus query_max_size(QueryState &state, const SystemView &view, int32_t *size);
DaxoStatus query_cache_params(QueryState &state, const SystemView &view, DaxoCacheParam **list);
DaxoStatus query_cpu_mhz(const SystemView &view, int32_t *mhz);

} // namespace daxo::core::sysinfo
