// Bounds-checked copy and append of zero-terminated byte strings.
//
// Result codes: 0 success; 22 NULL destination and 34 bad size (destination
// untouched); 128 + 22 NULL source or unterminated destination, 128 + 34 no
// room, 128 + 54 overlapping ranges (each of these empties the destination
// by writing a zero byte at its start).
#include "daxo_core.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int res_ok = 0;
constexpr int res_null_dest = 22;          // EINVAL
constexpr int res_bad_size = 34;           // ERANGE
constexpr int res_null_src = 128 + 22;     // also: destination not terminated
constexpr int res_no_room = 128 + 34;
constexpr int res_overlap = 128 + 54;
constexpr uint64_t max_size = 0x7FFFFFFF;

// Ranges are compared as plain addresses: the two pointers need not belong
// to the same object.
uintptr_t addr(const char *p) { return reinterpret_cast<uintptr_t>(p); }

bool bad_size(uint64_t destMax) { return destMax == 0 || destMax > max_size; }

// Copies n bytes (1 <= n) between non-overlapping ranges. Texts of up to 32
// bytes move as two fixed-size pieces that may overlap each other but never
// reach past the n-th byte, which avoids the call into memcpy for the short
// names this is mostly used for.
template <size_t K>
inline void move_pair(char *d, const char *s, size_t n)
{
    char a[K], b[K];
    std::memcpy(a, s, K);
    std::memcpy(b, s + n - K, K);
    std::memcpy(d, a, K);
    std::memcpy(d + n - K, b, K);
}

void copy_bytes(char *d, const char *s, size_t n)
{
    if (n >= 16) {
        if (n <= 32) move_pair<16>(d, s, n);
        else std::memcpy(d, s, n);
    } else if (n >= 8) {
        move_pair<8>(d, s, n);
    } else if (n >= 4) {
        move_pair<4>(d, s, n);
    } else if (n >= 2) {
        move_pair<2>(d, s, n);
    } else {
        d[0] = s[0];
    }
}

// Length of the text at s, looking at no more than bound bytes.
size_t bounded_length(const char *s, size_t bound) { return strnlen(s, bound); }

} // namespace

extern "C" DAXO_API int strcpy_error(char *dest, uint64_t destMax, const char *src)
{
    if (bad_size(destMax)) return res_bad_size;
    if (dest == nullptr) return res_null_dest;
    if (src == nullptr) {
        dest[0] = '\0';
        return res_null_src;
    }
    if (bounded_length(src, destMax) < destMax) return res_ok;
    dest[0] = '\0';
    return res_no_room;
}

extern "C" DAXO_API int strcpy_s(char *dest, uint64_t destMax, const char *src)
{
    // Invalid arguments, copying onto itself and texts that do not fit are
    // all answered by strcpy_error, which runs the same checks.
    if (bad_size(destMax) || dest == nullptr || src == nullptr || dest == src) {
        return strcpy_error(dest, destMax, src);
    }
    const size_t len = bounded_length(src, destMax);
    if (len == destMax) return strcpy_error(dest, destMax, src);
    const size_t n = len + 1;
    const uintptr_t d = addr(dest), s = addr(src);
    if ((d < s && s < d + n) || (s < d && d < s + n)) {
        dest[0] = '\0';
        return res_overlap;
    }
    copy_bytes(dest, src, n);
    return res_ok;
}

extern "C" DAXO_API int strcat_s(char *dest, uint64_t destMax, const char *src)
{
    if (bad_size(destMax)) return res_bad_size;
    if (dest == nullptr) return res_null_dest;
    if (src == nullptr) {
        dest[0] = '\0';
        return res_null_src;
    }
    const size_t len = bounded_length(dest, destMax);
    const size_t n = len == destMax ? 0 : bounded_length(src, destMax - len);

    // The result occupies dest[0 .. len + n] and the source src[0 .. n], both
    // with their terminating byte.
    const uintptr_t d = addr(dest), s = addr(src);
    if (d != s) {
        const bool src_above = d < s && s <= d + len + n;
        const bool src_below = s < d && d <= s + n;
        if (src_above || src_below) {
            dest[0] = '\0';
            return (d < s && s >= d + len && len == destMax) ? res_null_src : res_overlap;
        }
    }
    if (dest == src || len + n >= destMax) {
        dest[0] = '\0';
        return len == destMax ? res_null_src : res_no_room;
    }
    copy_bytes(dest + len, src, n + 1);
    return res_ok;
}
