// Cache and frequency facts from sysfs and procfs (see sysinfo.h).
#include "core/sysinfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace daxo::core::sysinfo {
namespace {

// Ceiling for every parsed number and every sysconf answer, so each accepted size or frequency
// fits int32_t.
constexpr int64_t int32_max = 0x7FFFFFFF;
// Upper bound on the index directories tried per lookup.
constexpr int max_cache_index = 64;
constexpr size_t line_capacity = 1024;      // a first line of up to 1023 bytes
constexpr size_t cpuinfo_capacity = 16384;  // the first processor's block is far shorter

// Reads up to cap - 1 bytes of a file and terminates them. Returns the
// number of bytes read, or -1 when the file cannot be opened or read.
ssize_t read_text(const char *path, char *buf, size_t cap)
{
    // O_CLOEXEC keeps the descriptor out of any program started by exec in another thread while
    // the file is open.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    size_t got = 0;
    // Short reads are repeated until end of file or until one byte is left for the terminator. A
    // longer file is cut, e.g. cap 1024 keeps the first 1023 bytes.
    while (got + 1 < cap) {
        const ssize_t r = ::read(fd, buf + got, cap - 1 - got);
        // A read error discards any bytes already read.
        if (r < 0) {
            ::close(fd);
            return -1;
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    buf[got] = '\0';
    return static_cast<ssize_t>(got);
}

// Fields of sysfs files end in a newline; a blank or the end of the text also ends a field.
bool ends_field(char c) { return c == '\0' || c == ' ' || c == '\n'; }

// Shift of a binary unit letter, or -1.
int unit_shift(char c)
{
    // Only upper-case letters count; "512k" fails in parse_number because 'k' does not end the
    // field.
    switch (c) {
    case 'K': return 10;
    case 'M': return 20;
    case 'G': return 30;
    default: return -1;
    }
}

bool cache_path(char *out, size_t cap, const SystemView &view, int index, const char *leaf)
{
    // An empty root yields the absolute system path.
    const int n = std::snprintf(out, cap, "%s/sys/devices/system/cpu/cpu0/cache/index%d/%s",
                                view.root, index, leaf);
    // A failed or truncated format counts as failure, so a shortened path is never opened.
    return n > 0 && static_cast<size_t>(n) < cap;
}

bool kind_matches(CacheKind kind, const char *type_text)
{
    // The word must be a prefix that ends at a field boundary: "Data\n" matches "Data", "Database"
    // does not.
    auto is = [type_text](const char *word) {
        const size_t n = std::strlen(word);
        return std::strncmp(type_text, word, n) == 0 && ends_field(type_text[n]);
    };
    switch (kind) {
    case CacheKind::data: return is("Data");
    case CacheKind::instruction: return is("Instruction");
    case CacheKind::unified_or_data: return is("Unified") || is("Data");
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

int sysconf_name(int level, CacheKind kind)
{
    switch (level) {
    // Level 1 separates instruction from data caches; any level other than 1 to 3 yields -1, so
    // sysconf is never asked for it.
    case 1: return kind == CacheKind::instruction ? _SC_LEVEL1_ICACHE_SIZE : _SC_LEVEL1_DCACHE_SIZE;
    case 2: return _SC_LEVEL2_CACHE_SIZE;
    case 3: return _SC_LEVEL3_CACHE_SIZE;
    default: return -1;
    }
}

int32_t cache_size_from_sysconf(const SystemView &view, int level, CacheKind kind)
{
    const int name = sysconf_name(level, kind);
    // The load-time view passes no sysconf function, which turns the fallback off.
    if (view.sysconf_fn == nullptr || name < 0) return -1;
    const long v = view.sysconf_fn(name);
    // sysconf answers 0 or -1 when it does not know; those and values beyond int32 all become -1.
    return (v > 0 && v <= int32_max) ? static_cast<int32_t>(v) : -1;
}

// Reads a kHz value from a cpufreq file and rounds it to MHz.
int32_t mhz_from_cpufreq(const SystemView &view, const char *leaf)
{
    char path[512];
    const int n = std::snprintf(path, sizeof path, "%s/sys/devices/system/cpu/cpu0/cpufreq/%s",
                                view.root, leaf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return -1;
    char text[line_capacity];
    if (read_text(path, text, sizeof text) < 0) return -1;
    // cpufreq files hold a plain kHz number, so unit letters are refused.
    const int32_t khz = parse_number(text, false);
    if (khz < 0) return -1;
    // Rounds to nearest in 64 bits: 2400500 kHz gives (2400500 + 500) / 1000 = 2401 MHz, 2400499
    // gives 2400, and any value under 500 kHz gives 0.
    return static_cast<int32_t>((static_cast<int64_t>(khz) + 500) / 1000);
}

// "cpu MHz<blanks>: 2400.123" -> 2400 (rounded to nearest); -1 if malformed.
int32_t mhz_from_cpuinfo_line(const char *p)
{
    while (*p == ' ' || *p == '\t') ++p;
    // The colon is required after the key and any blanks.
    if (*p++ != ':') return -1;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p < '0' || *p > '9') return -1;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Checked after each digit, so v stops before it can overflow.
        if (v > int32_max) return -1;
    }
    if (*p == '.') {
        ++p;
        // Only the first fraction digit rounds: "2400.5" gives 2401, "2400.49" gives 2400. The
        // increment can push v one past int32_max, which the final check catches.
        if (*p >= '5' && *p <= '9') ++v;
        while (*p >= '0' && *p <= '9') ++p;
    }
    // Anything else after the number, such as a unit, makes the line malformed.
    if (!ends_field(*p)) return -1;
    return v > int32_max ? -1 : static_cast<int32_t>(v);
}

int32_t mhz_from_cpuinfo(const SystemView &view)
{
    char path[512];
    const int n = std::snprintf(path, sizeof path, "%s/proc/cpuinfo", view.root);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return -1;
    static_assert(cpuinfo_capacity <= 65536, "kept on the stack");
    char text[cpuinfo_capacity];
    if (read_text(path, text, sizeof text) < 0) return -1;
    static constexpr char key[] = "cpu MHz";
    // A last line without a newline ends at the terminator, which stops the loop.
    for (const char *line = text; *line != '\0';) {
        if (std::strncmp(line, key, sizeof key - 1) == 0) {
            return mhz_from_cpuinfo_line(line + sizeof key - 1);  // the first such line decides
        }
        const char *next = std::strchr(line, '\n');
        if (next == nullptr) break;
        line = next + 1;
    }
    return -1;
}

// type is the code placed in DaxoCacheParam::type; level and kind choose the cache.
struct CacheRow {
    int32_t type;
    int32_t level;
    CacheKind kind;
};

// The entries of the cache list, in list order: level-1 data and
// instruction caches, then the level-2 and level-3 caches.
constexpr CacheRow cache_rows[] = {
    {1, 1, CacheKind::data},
    {2, 1, CacheKind::instruction},
    {3, 2, CacheKind::unified_or_data},
    {3, 3, CacheKind::unified_or_data},
};

} // namespace

int32_t parse_number(const char *text, bool allow_unit)
{
    const char *p = text;
    // An empty text, a sign or a leading blank is malformed.
    if (*p < '0' || *p > '9') return -1;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > int32_max) return -1;
    }
    if (allow_unit) {
        const int shift = unit_shift(*p);
        if (shift >= 0) {
            // Tested before the shift: with K, 2097151K (2147482624 bytes) fits, 2097152K returns
            // -1.
            if (v > (int32_max >> shift)) return -1;
            v <<= shift;
            ++p;
        }
    }
    // For example "512K\n" gives 524288 and "1M" gives 1048576.
    return ends_field(*p) ? static_cast<int32_t>(v) : -1;
}

int32_t read_cache_size(const SystemView &view, int level, CacheKind kind)
{
    char path[512];
    char text[line_capacity];
    int index = 0;
    for (; index < max_cache_index; ++index) {
        if (!cache_path(path, sizeof path, view, index, "level")) return -1;
        if (read_text(path, text, sizeof text) < 0) break;  // the indices are contiguous
        // A malformed level file parses as -1 and is skipped like any other level.
        if (parse_number(text, false) != level) continue;
        if (!cache_path(path, sizeof path, view, index, "type")) return -1;
        // An unreadable type file or a kind that does not match skips this index.
        if (read_text(path, text, sizeof text) < 0 || !kind_matches(kind, text)) continue;
        // The first cache that matches decides, well-formed or not.
        if (!cache_path(path, sizeof path, view, index, "size")) return -1;
        if (read_text(path, text, sizeof text) < 0) return -1;
        // A malformed size returns -1 here; later matching caches are not tried.
        return parse_number(text, true);
    }
    // Only when sysfs describes no cache at all is the C library asked.
    return index == 0 ? cache_size_from_sysconf(view, level, kind) : -1;
}

int32_t read_cpu_mhz(const SystemView &view)
{
    // Tried in this order, /proc/cpuinfo last.
    for (const char *leaf : {"scaling_cur_freq", "cpuinfo_cur_freq"}) {
        const int32_t v = mhz_from_cpufreq(view, leaf);
        // Zero is accepted here, so a reading under 500 kHz ends the search and query_cpu_mhz
        // reports it as not supported.
        if (v >= 0) return v;
    }
    return mhz_from_cpuinfo(view);
}

bool has_half_and_complex_arithmetic(const SystemView &view)
{
    char path[512];
    const int n = std::snprintf(path, sizeof path, "%s/proc/cpuinfo", view.root);
    // A path that cannot be formed counts as missing features.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return false;
    char text[cpuinfo_capacity];
    if (read_text(path, text, sizeof text) < 0) return false;
    static constexpr char key[] = "Features";
    for (const char *line = text; *line != '\0';) {
        const char *end = std::strchr(line, '\n');
        // A last line without a newline ends at the terminator.
        if (end == nullptr) end = line + std::strlen(line);
        if (std::strncmp(line, key, sizeof key - 1) == 0) {
            // Whole words between the colon and the end of the line.
            const char *p = static_cast<const char *>(std::memchr(line, ':', size_t(end - line)));
            bool half = false, complex = false;
            while (p != nullptr && p < end) {
                while (p < end && (*p == ':' || *p == ' ' || *p == '\t')) ++p;
                const char *word = p;
                while (p < end && *p != ' ' && *p != '\t') ++p;
                // At the end of the line len can be 0, which matches neither word.
                const size_t len = size_t(p - word);
                half = half || (len == 7 && std::strncmp(word, "asimdhp", 7) == 0);
                complex = complex || (len == 4 && std::strncmp(word, "fcma", 4) == 0);
            }
            return half && complex;  // the first such line decides
        }
        // The last line leaves line at the terminator, which ends the loop.
        line = *end == '\n' ? end + 1 : end;
    }
    return false;
}

DaxoStatus query_l2_size(QueryState &state, const SystemView &view, int32_t *size)
{
    if (size == nullptr) return DAXO_STS_NULL_PTR_ERR;
    const int32_t known = state.l2_size.load(std::memory_order_relaxed);
    // A remembered failure is answered without reading sysfs again.
    if (known < 0) return DAXO_STS_NOT_SUPPORTED_ERR;
    if (known > 0) {
        *size = known;
        return DAXO_STS_NO_ERR;
    }
    const int32_t v = read_cache_size(view, 2, CacheKind::unified_or_data);
    // Zero and -1 are both remembered as failure for good.
    if (v <= 0) {
        state.l2_size.store(-1, std::memory_order_relaxed);
        return DAXO_STS_NOT_SUPPORTED_ERR;
    }
    state.l2_size.store(v, std::memory_order_relaxed);
    *size = v;
    return DAXO_STS_NO_ERR;
}

DaxoStatus query_max_size(QueryState &state, const SystemView &view, int32_t *size)
{
    if (size == nullptr) return DAXO_STS_NULL_PTR_ERR;
    const int32_t known = state.max_size.load(std::memory_order_relaxed);
    if (known < 0) return DAXO_STS_NOT_SUPPORTED_ERR;
    if (known > 0) {
        *size = known;
        return DAXO_STS_NO_ERR;
    }
    // Reads its own level-2 value, whatever the level-2 query remembers.
    const int32_t l2 = read_cache_size(view, 2, CacheKind::unified_or_data);
    const int32_t l3 = read_cache_size(view, 3, CacheKind::unified_or_data);
    // The larger of the two wins, so a missing level 3 (-1) leaves the level-2 value, e.g.
    // 1048576.
    const int32_t v = l3 > l2 ? l3 : l2;
    if (v <= 0) {
        state.max_size.store(-1, std::memory_order_relaxed);
        return DAXO_STS_NOT_SUPPORTED_ERR;
    }
    state.max_size.store(v, std::memory_order_relaxed);
    *size = v;
    return DAXO_STS_NO_ERR;
}

DaxoStatus query_cache_params(QueryState &state, const SystemView &view, DaxoCacheParam **list)
{
    if (list == nullptr) return DAXO_STS_NULL_PTR_ERR;
    // Acquire pairs with the release store below, so a caller that sees 1 without the lock also
    // sees the filled list.
    int32_t filled = state.params.load(std::memory_order_acquire);
    if (filled == 0) {
        std::lock_guard<std::mutex> lock(state.fill);
        // Checked again under the lock, because another thread may have filled the list between
        // the first load and the lock.
        filled = state.params.load(std::memory_order_relaxed);
        if (filled == 0) {
            int count = 0;
            for (const CacheRow &row : cache_rows) {
                const int32_t v = read_cache_size(view, row.level, row.kind);
                // Caches not found are skipped, so entries stay packed; at most four are written,
                // which always leaves list[4] for the terminator.
                if (v <= 0) continue;
                state.list[count].type = row.type;
                state.list[count].level = row.level;
                state.list[count].size = v;
                ++count;
            }
            state.list[count].type = 0;  // the terminator; its other fields are not written
            // An empty list is remembered as failure; later calls never retry.
            filled = count == 0 ? -1 : 1;
            state.params.store(filled, std::memory_order_release);
        }
    }
    if (filled < 0) return DAXO_STS_NOT_SUPPORTED_ERR;
    *list = state.list;
    return DAXO_STS_NO_ERR;
}

DaxoStatus query_cpu_mhz(const SystemView &view, int32_t *mhz)
{
    if (mhz == nullptr) return DAXO_STS_NULL_PTR_ERR;
    // Not remembered: every call reads the files again.
    const int32_t v = read_cpu_mhz(view);
    *mhz = v;  // written whatever it is
    // Zero MHz counts as not supported.
    return v <= 0 ? DAXO_STS_NOT_SUPPORTED_ERR : DAXO_STS_NO_ERR;
}

} // namespace daxo::core::sysinfo
