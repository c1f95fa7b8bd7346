/*
 * Tests strcpy_s, strcat_s and strcpy_error on a 24-byte buffer that can hold both the destination
 * and the source. Each case gives the two as offsets into that buffer, as NULL, or with the source
 * as a separate text. run copies the buffer image, makes the call, then compares the returned code
 * and the whole buffer afterwards. Arguments, room, overlap and every byte the call leaves behind
 * are all checked this way. Two exhaustive loops then check the exact bytes written at every
 * length and alignment.
 */
#include "daxo_core.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using StrFn = int (*)(char *, uint64_t, const char *);

// kNoDest and kNoSrc may share -1 because each is read only in its own field; run tests kNoSrc
// before kOutside.
constexpr int kNoDest = -1;  // destination pointer NULL
constexpr int kNoSrc = -1;   // source pointer NULL
constexpr int kOutside = -2; // source is a separate text

// Every before and after image must be exactly this long, which run asserts.
constexpr size_t kBuf = 24;

// A buffer image given as a literal that may hold zero bytes, padded with '#'.
template <size_t N>
std::string B(const char (&s)[N])
{
    // N - 1 drops only the literal's own terminator and keeps embedded zero bytes, which a const
    // char* constructor would cut off: B("ab\0c") is a, b, a zero byte and c, then 20 '#'.
    std::string r(s, N - 1);
    r.resize(kBuf, '#');
    return r;
}

struct Case {
    const char *what;
    StrFn fn;
    std::string before;  // the buffer that holds the destination (and maybe the source)
    int dest;            // offset of the destination in the buffer, or kNoDest
    int src;             // offset of the source in the buffer, kNoSrc or kOutside
    const char *outside; // the source text when src is kOutside
    uint64_t size;
    int rc;
    std::string after;   // the whole buffer afterwards
};

void run(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        ASSERT_EQ(c.before.size(), kBuf) << c.what;
        ASSERT_EQ(c.after.size(), kBuf) << c.what;
        char buf[kBuf];
        std::memcpy(buf, c.before.data(), kBuf);
        char *dest = c.dest == kNoDest ? nullptr : buf + c.dest;
        // A kOutside source ignores the buffer entirely, so overlap is only possible when both
        // offsets are given.
        const char *src = c.src == kNoSrc ? nullptr : c.src == kOutside ? c.outside : buf + c.src;
        EXPECT_EQ(c.fn(dest, c.size, src), c.rc) << c.what;
        EXPECT_EQ(std::string(buf, kBuf), c.after) << c.what;
    }
}

// 2^31 is the smallest size refused with 34; 2^31 - 1 is the largest accepted.
const uint64_t kTooBig = 2147483648ull;
const uint64_t kLargest = 2147483647ull;

TEST(StrcpyS, ArgumentsAndRoom)
{
    // In these rows, size 0 or a size above 2^31 - 1 gives 34 even with both pointers NULL, so
    // size is checked first. A NULL destination gives 22, a NULL source 150, and too little room
    // 162. Once the destination is usable, every failure clears its first byte and leaves the
    // rest. "abcd" needs 5 bytes, so size 4 fails.
    const std::string init = B("ABCDEFGHIJKLMNOP");
    run({
        {"size 0", strcpy_s, init, 0, kOutside, "abc", 0, 34, init},
        {"size 2^31", strcpy_s, init, 0, kOutside, "abc", kTooBig, 34, init},
        {"size 2^64-1", strcpy_s, init, 0, kOutside, "abc", UINT64_MAX, 34, init},
        {"size checked before pointers", strcpy_s, init, kNoDest, kNoSrc, nullptr, 0, 34, init},
        {"both NULL", strcpy_s, init, kNoDest, kNoSrc, nullptr, 5, 22, init},
        {"dest NULL", strcpy_s, init, kNoDest, kOutside, "abc", 5, 22, init},
        {"src NULL", strcpy_s, init, 0, kNoSrc, nullptr, 5, 150, B("\0BCDEFGHIJKLMNOP")},
        {"4 chars, size 4", strcpy_s, init, 0, kOutside, "abcd", 4, 162, B("\0BCDEFGHIJKLMNOP")},
        {"4 chars, size 5", strcpy_s, init, 0, kOutside, "abcd", 5, 0, B("abcd\0FGHIJKLMNOP")},
        {"4 chars, larger size", strcpy_s, init, 3, kOutside, "abcd", 13, 0, B("ABCabcd\0IJKLMNOP")},
        {"largest size", strcpy_s, init, 0, kOutside, "abcd", kLargest, 0, B("abcd\0FGHIJKLMNOP")},
        {"empty text", strcpy_s, init, 0, kOutside, "", 1, 0, B("\0BCDEFGHIJKLMNOP")},
        {"1 char, size 1", strcpy_s, init, 0, kOutside, "a", 1, 162, B("\0BCDEFGHIJKLMNOP")},
    });
}

TEST(StrcpyS, SamePointerAndOverlap)
{
    // 182 is returned when the bytes to be written, text plus terminator, meet the source. In
    // "dest terminator would land on source", "ab" written at 0 puts its terminator on offset 2,
    // where the source starts. A source ending just before the destination, or a destination
    // ending just before the source, is accepted. The same pointer with room succeeds and changes
    // nothing.
    const std::string text = B("abcd\0FGHIJKLMNOP");
    run({
        {"same pointer, fits", strcpy_s, text, 0, 0, nullptr, 5, 0, text},
        {"same pointer, no room", strcpy_s, text, 0, 0, nullptr, 4, 162, B("\0bcd\0FGHIJKLMNOP")},
        {"dest inside source", strcpy_s, text, 2, 0, nullptr, 10, 182, B("ab\0d\0FGHIJKLMNOP")},
        {"source inside dest range", strcpy_s, B("Xabcd\0GHIJKLMNOP"), 0, 1, nullptr, 10, 182,
         B("\0abcd\0GHIJKLMNOP")},
        {"source ends right before dest", strcpy_s, B("ab\0DEFGHIJKLMNOP"), 3, 0, nullptr, 3, 0,
         B("ab\0ab\0GHIJKLMNOP")},
        {"dest terminator would land on source", strcpy_s, B("XXab\0FGHIJKLMNOP"), 0, 2, nullptr, 8,
         182, B("\0Xab\0FGHIJKLMNOP")},
        {"dest ends right before source", strcpy_s, B("XXXab\0GHIJKLMNOP"), 0, 3, nullptr, 8, 0,
         B("ab\0ab\0GHIJKLMNOP")},
    });
}

TEST(StrcpyError, ChecksWithoutCopying)
{
    // Same checks and codes as strcpy_s; on success nothing is written, but a failure still clears
    // the destination's first byte.
    const std::string init = B("ABCDEFGHIJKLMNOP");
    run({
        {"size 0", strcpy_error, init, 0, kOutside, "abc", 0, 34, init},
        {"size 2^31", strcpy_error, init, 0, kOutside, "abc", kTooBig, 34, init},
        {"dest NULL", strcpy_error, init, kNoDest, kOutside, "abc", 5, 22, init},
        {"src NULL", strcpy_error, init, 0, kNoSrc, nullptr, 5, 150, B("\0BCDEFGHIJKLMNOP")},
        {"fits: nothing written", strcpy_error, init, 0, kOutside, "abcd", 5, 0, init},
        {"no room", strcpy_error, init, 0, kOutside, "abcd", 4, 162, B("\0BCDEFGHIJKLMNOP")},
    });
}

TEST(StrcatS, AppendAndRoom)
{
    // The old text, the new text and one terminator must fit in size: 4 + 3 + 1 = 8 fits, while
    // size 7 gives 162. When no terminator lies within the first size bytes of the destination,
    // the result is 150, even for an empty text ("abcd" with size 4).
    run({
        {"3 onto 4, size 8", strcat_s, B("abcd\0#######"), 0, kOutside, "xyz", 8, 0, B("abcdxyz\0####")},
        {"3 onto 4, size 7", strcat_s, B("abcd\0#######"), 0, kOutside, "xyz", 7, 162, B("\0bcd\0#######")},
        {"3 onto 5, size 8", strcat_s, B("abcde\0######"), 0, kOutside, "xyz", 8, 162, B("\0bcde\0######")},
        {"onto empty", strcat_s, B("\0###########"), 0, kOutside, "xyz", 4, 0, B("xyz\0########")},
        {"empty text", strcat_s, B("abc\0########"), 0, kOutside, "", 8, 0, B("abc\0########")},
        {"no terminator in size", strcat_s, B("abcdefgh\0###"), 0, kOutside, "x", 4, 150,
         B("\0bcdefgh\0###")},
        {"no terminator, empty text", strcat_s, B("abcd\0#######"), 0, kOutside, "", 4, 150,
         B("\0bcd\0#######")},
        {"size 0", strcat_s, B("abc\0"), 0, kOutside, "x", 0, 34, B("abc\0")},
        {"size 2^31", strcat_s, B("abc\0"), 0, kOutside, "x", kTooBig, 34, B("abc\0")},
        {"dest NULL", strcat_s, B("abc\0"), kNoDest, kOutside, "x", 8, 22, B("abc\0")},
        {"src NULL", strcat_s, B("abc\0"), 0, kNoSrc, nullptr, 8, 150, B("\0bc\0")},
    });
}

TEST(StrcatS, SamePointerAndOverlap)
{
    // Overlap is judged against the range the result would fill, from the destination to its new
    // terminator. An empty source at offset 8 lies past "abc"'s range and succeeds; a source whose
    // terminator is the destination's first byte gives 182. With an unterminated destination, a
    // source starting inside the first size bytes still gives 182, while one starting just past
    // them gives 150. The same pointer on a terminated text gives 162.
    run({
        {"same pointer", strcat_s, B("abc\0########"), 0, 0, nullptr, 8, 162, B("\0bc\0########")},
        {"same pointer, unterminated", strcat_s, B("abcd\0#######"), 0, 0, nullptr, 4, 150,
         B("\0bcd\0#######")},
        {"source in the result range", strcat_s, B("abc\0xyz\0####"), 0, 4, nullptr, 16, 182,
         B("\0bc\0xyz\0####")},
        {"source past the result range", strcat_s, B("abc\0####\0###"), 0, 8, nullptr, 16, 0,
         B("abc\0####\0###")},
        {"source below, reaching dest", strcat_s, B("xyz\0########"), 3, 0, nullptr, 8, 182,
         B("xyz\0########")},
        {"source below, ending before dest", strcat_s, B("xy\0abc\0#####"), 3, 0, nullptr, 8, 0,
         B("xy\0abcxy\0###")},
        {"unterminated dest, source right after", strcat_s, B("abcdxyz\0####"), 0, 4, nullptr, 4, 150,
         B("\0bcdxyz\0####")},
        {"unterminated dest, source inside", strcat_s, B("abcdxyz\0####"), 0, 2, nullptr, 4, 182,
         B("\0bcdxyz\0####")},
    });
}

// Every length around the fixed-size moves, at every alignment of both
// pointers: exactly the text and its terminator arrive, nothing else moves.
TEST(StrcpyS, CopiesExactBytesAtEveryLengthAndAlignment)
{
    // Source and destination buffers leave room for the longest text (80) at the largest offset
    // (7), plus slack on the destination side that must stay 0x7E.
    constexpr size_t kMax = 80;
    char src_buf[kMax + 16];
    char dst_buf[kMax + 32];
    for (size_t len = 0; len <= kMax; ++len) {
        for (size_t so = 0; so < 8; ++so) {
            for (size_t d_off = 0; d_off < 8; ++d_off) {
                // Refilled on every pass, so the terminator left by an earlier pass cannot end the
                // text early, and the letters shift with len.
                for (size_t i = 0; i < sizeof src_buf; ++i) src_buf[i] = static_cast<char>('a' + (i + len) % 26);
                src_buf[so + len] = '\0';
                std::memset(dst_buf, 0x7E, sizeof dst_buf);
                char *d = dst_buf + d_off;
                const char *s = src_buf + so;
                // The size is len + 1 plus 0 to 2 extra bytes, so an exact fit and some slack are
                // both tried.
                ASSERT_EQ(strcpy_s(d, len + 1 + (d_off % 3), s), 0);
                for (size_t i = 0; i < sizeof dst_buf; ++i) {
                    // Expected image: 0x7E before d_off and after d_off + len, and the source's
                    // bytes, ending in its terminator, from d_off to d_off + len.
                    const char want = (i < d_off || i > d_off + len) ? 0x7E : src_buf[so + i - d_off];
                    ASSERT_EQ(dst_buf[i], want) << "len " << len << " src+" << so << " dst+" << d_off
                                                << " byte " << i;
                }
            }
        }
        // One byte short: refused, only the first byte is cleared.
        std::memset(dst_buf, 0x7E, sizeof dst_buf);
        // The last inner pass filled the buffer with letters; a terminator at len makes a text of
        // len characters at offset 0, copied with size len, one byte short.
        src_buf[len] = '\0';
        if (len > 0) {
            ASSERT_EQ(strcpy_s(dst_buf, len, src_buf), 162);
            EXPECT_EQ(dst_buf[0], 0);
            EXPECT_EQ(dst_buf[1], 0x7E);
        }
    }
}

TEST(StrcatS, AppendsExactBytesAtEveryLength)
{
    char dst[64];
    // need is at most 19 + 39 + 1 = 59, inside the 64-byte dst, so every byte from need on must
    // still be 0x7E.
    for (size_t head = 0; head < 20; ++head) {
        for (size_t tail = 0; tail < 40; ++tail) {
            std::string a(head, 'h'), b(tail, 't');
            std::memset(dst, 0x7E, sizeof dst);
            // head + 1 bytes copy the head's terminator too, which strcat_s needs within size.
            std::memcpy(dst, a.c_str(), head + 1);
            const uint64_t need = head + tail + 1;
            ASSERT_EQ(strcat_s(dst, need, b.c_str()), 0) << head << "+" << tail;
            EXPECT_EQ(std::string(dst), a + b);
            for (size_t i = need; i < sizeof dst; ++i) ASSERT_EQ(dst[i], 0x7E) << head << "+" << tail;
            // One byte less does not fit.
            if (tail > 0) {
                // The successful call left the joined text, so the head and its terminator are
                // restored first.
                std::memcpy(dst, a.c_str(), head + 1);
                // Only for a non-empty tail: with tail 0, size need - 1 would push the head's own
                // terminator out of size, which gives 150 instead.
                ASSERT_EQ(strcat_s(dst, need - 1, b.c_str()), 162) << head << "+" << tail;
                EXPECT_EQ(dst[0], 0);
            }
        }
    }
}

} // namespace
