// Cache and frequency readers on small fake sysfs/procfs trees, and the
// exported queries on the running system.
#include "daxo_core.h"
#include "core/sysinfo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace si = daxo::core::sysinfo;
using si::CacheKind;

// Owns a new temporary directory used as the filesystem root. Files are written below it by
// relative path, and the whole tree is removed on destruction. view() gives the readers this root
// together with an optional sysconf replacement.
class FakeRoot {
public:
    FakeRoot()
    {
        std::string tmpl = (fs::temp_directory_path() / "daxo-sysinfo-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, hence the string's own buffer; without a directory
        // no test could run, so the process aborts.
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        root_ = tmpl;
    }
    ~FakeRoot()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root_, ec);
    }
    void write(const std::string &rel, const std::string &text) const
    {
        const fs::path p = fs::path(root_) / rel;
        fs::create_directories(p.parent_path());
        // Truncating lets a test overwrite a file after a first read, as the caching tests do to
        // change a size.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    void remove(const std::string &rel) const { fs::remove(fs::path(root_) / rel); }
    void cache(int index, const std::string &level, const std::string &type, const std::string &size) const
    {
        // Only cpu0's indexN directories are written, each with the three files these tests vary.
        const std::string dir = "sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/";
        write(dir + "level", level);
        write(dir + "type", type);
        write(dir + "size", size);
    }
    // A usual machine: split level 1, unified levels 2 and 3.
    void usual_caches() const
    {
        cache(0, "1\n", "Data\n", "32K\n");
        cache(1, "1\n", "Instruction\n", "48K\n");
        cache(2, "2\n", "Unified\n", "1024K\n");
        cache(3, "3\n", "Unified\n", "32768K\n");
    }
    void cpufreq(const std::string &leaf, const std::string &text) const
    {
        write("sys/devices/system/cpu/cpu0/cpufreq/" + leaf, text);
    }
    // By default there is no sysconf replacement, so the readers have the tree alone to go by.
    si::SystemView view(long (*sc)(int) = nullptr) const { return {root_.c_str(), sc}; }

private:
    std::string root_;
};

TEST(ParseNumber, Table)
{
    struct Case {
        const char *text;
        bool units;
        int32_t want;
    };
    // With units, the digits may carry one uppercase K, M or G, multiplying by 1024, 1024^2 or
    // 1024^3. A newline, or a space and further words, may follow. A second letter, a lowercase
    // suffix, a sign, a leading space or a fraction is refused. The result must fit int32:
    // 2097151K is 2147482624, while 2097152K reaches 2^31 and fails. Without units, any suffix is
    // malformed.
    const Case cases[] = {
        {"512K", true, 524288},
        {"512K\n", true, 524288},
        {"512\n", true, 512},
        {"512 more", true, 512},
        {"0\n", true, 0},
        {"1M\n", true, 1 << 20},
        {"1G", true, 1 << 30},
        {"2147483647", true, 2147483647},
        {"2097151K", true, 2097151 * 1024},
        // malformed
        {"512KB", true, -1},
        {"512k", true, -1},
        {"K", true, -1},
        {"", true, -1},
        {" 512", true, -1},
        {"-5", true, -1},
        {"12a", true, -1},
        {"1.5M", true, -1},
        {"1KK", true, -1},
        // does not fit 32 bits: a failure, not a wrapped value
        {"2147483648", true, -1},
        {"99999999999999999999999", true, -1},
        {"2097152K", true, -1},
        {"2G", true, -1},
        {"4096K", false, -1},
        {"4096\n", false, 4096},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(si::parse_number(c.text, c.units), c.want) << '"' << c.text << '"';
    }
}

TEST(CacheSize, UsualMachine)
{
    FakeRoot r;
    r.usual_caches();
    // Levels 1 to 3 come from index0 to index3 by level and type; level 4 is described nowhere,
    // giving -1.
    EXPECT_EQ(si::read_cache_size(r.view(), 1, CacheKind::data), 32 * 1024);
    EXPECT_EQ(si::read_cache_size(r.view(), 1, CacheKind::instruction), 48 * 1024);
    EXPECT_EQ(si::read_cache_size(r.view(), 2, CacheKind::unified_or_data), 1 << 20);
    EXPECT_EQ(si::read_cache_size(r.view(), 3, CacheKind::unified_or_data), 32 << 20);
    EXPECT_EQ(si::read_cache_size(r.view(), 4, CacheKind::unified_or_data), -1);
}

TEST(CacheSize, FirstMatchingCacheDecides)
{
    FakeRoot r;
    // An instruction cache at level 2 does not count; of two level-2
    // caches the first listed one is taken, not a sum or a concatenation.
    r.cache(0, "2\n", "Instruction\n", "64K\n");
    r.cache(1, "2\n", "Unified\n", "512K\n");
    r.cache(2, "2\n", "Unified\n", "2048K\n");
    EXPECT_EQ(si::read_cache_size(r.view(), 2, CacheKind::unified_or_data), 512 * 1024);
    EXPECT_EQ(si::read_cache_size(r.view(), 2, CacheKind::instruction), 64 * 1024);
    // A malformed first match is a failure; the second one is not consulted.
    r.write("sys/devices/system/cpu/cpu0/cache/index1/size", "512KB\n");
    EXPECT_EQ(si::read_cache_size(r.view(), 2, CacheKind::unified_or_data), -1);
    // The scan stops at the first missing index.
    FakeRoot gap;
    gap.cache(0, "1\n", "Data\n", "32K\n");
    gap.cache(2, "2\n", "Unified\n", "1024K\n");
    // index1 is missing, so the matching index2 is never reached.
    EXPECT_EQ(si::read_cache_size(gap.view(), 2, CacheKind::unified_or_data), -1);
}

long fake_sysconf(int name)
{
    // Only three names get an answer; any other gives 0, which the reader takes as no cache, as
    // the level-1 instruction query below shows.
    if (name == _SC_LEVEL1_DCACHE_SIZE) return 16384;
    if (name == _SC_LEVEL2_CACHE_SIZE) return 262144;
    if (name == _SC_LEVEL3_CACHE_SIZE) return 8L << 30;  // too large for int32
    return 0;
}

TEST(CacheSize, SysconfOnlyWhenSysfsDescribesNoCache)
{
    FakeRoot empty;
    EXPECT_EQ(si::read_cache_size(empty.view(), 2, CacheKind::unified_or_data), -1);
    // Without a replacement the empty tree gives -1; with one, level 2 comes from the fake's
    // 262144.
    EXPECT_EQ(si::read_cache_size(empty.view(fake_sysconf), 2, CacheKind::unified_or_data), 262144);
    EXPECT_EQ(si::read_cache_size(empty.view(fake_sysconf), 1, CacheKind::data), 16384);
    EXPECT_EQ(si::read_cache_size(empty.view(fake_sysconf), 1, CacheKind::instruction), -1);
    // The fake's 8 GiB level 3 does not fit int32 and gives -1, not a truncated value.
    EXPECT_EQ(si::read_cache_size(empty.view(fake_sysconf), 3, CacheKind::unified_or_data), -1);

    FakeRoot two_levels;
    two_levels.cache(0, "1\n", "Data\n", "32K\n");
    two_levels.cache(1, "2\n", "Unified\n", "1024K\n");
    EXPECT_EQ(si::read_cache_size(two_levels.view(fake_sysconf), 3, CacheKind::unified_or_data), -1);
    // Level 2 gives the tree's 1024K, not the fake's 262144: once any cache is listed in the tree,
    // sysconf is not what answers.
    EXPECT_EQ(si::read_cache_size(two_levels.view(fake_sysconf), 2, CacheKind::unified_or_data), 1 << 20);
}

TEST(L2Query, CachesSuccessAndFailure)
{
    FakeRoot r;
    r.usual_caches();
    // Holds the remembered answers; a fresh one per scenario keeps one case's caching from
    // reaching another.
    si::QueryState st;
    // The NULL output is refused without remembering a failure, since the next call on st still
    // reads 1024K.
    EXPECT_EQ(si::query_l2_size(st, r.view(), nullptr), DAXO_STS_NULL_PTR_ERR);
    int32_t v = 0;
    ASSERT_EQ(si::query_l2_size(st, r.view(), &v), DAXO_STS_NO_ERR);
    EXPECT_EQ(v, 1 << 20);
    // The answer is remembered: a changed machine is not read again.
    r.write("sys/devices/system/cpu/cpu0/cache/index2/size", "256K\n");
    v = 0;
    ASSERT_EQ(si::query_l2_size(st, r.view(), &v), DAXO_STS_NO_ERR);
    EXPECT_EQ(v, 1 << 20);

    FakeRoot none;
    si::QueryState failed;
    v = 77;
    EXPECT_EQ(si::query_l2_size(failed, none.view(), &v), DAXO_STS_NOT_SUPPORTED_ERR);
    // On failure the output keeps its earlier value.
    EXPECT_EQ(v, 77);
    // A failure is final, even once the facts appear.
    none.usual_caches();
    EXPECT_EQ(si::query_l2_size(failed, none.view(), &v), DAXO_STS_NOT_SUPPORTED_ERR);
    EXPECT_EQ(v, 77);
    // Even after a remembered failure, a NULL output gives the null-pointer status.
    EXPECT_EQ(si::query_l2_size(failed, none.view(), nullptr), DAXO_STS_NULL_PTR_ERR);

    // A size of 0 counts as a failure.
    FakeRoot zero;
    zero.cache(0, "2\n", "Unified\n", "0K\n");
    si::QueryState z;
    // 0K parses as 0 but is not accepted as a size.
    EXPECT_EQ(si::query_l2_size(z, zero.view(), &v), DAXO_STS_NOT_SUPPORTED_ERR);
}

TEST(MaxCacheQuery, LargerOfLevelTwoAndThree)
{
    struct Case {
        const char *l2;  // nullptr: no such cache
        const char *l3;
        DaxoStatus rc;
        int32_t want;
    };
    // 4194304K is 2^32 bytes, which does not fit int32, so only level 2 counts; a zero level 2
    // with an unparsable level 3 gives no answer at all.
    const Case cases[] = {
        {"1024K\n", "32768K\n", DAXO_STS_NO_ERR, 32 << 20},
        {"2048K\n", "1024K\n", DAXO_STS_NO_ERR, 2 << 20},
        {"1024K\n", nullptr, DAXO_STS_NO_ERR, 1 << 20},
        {nullptr, "4096K\n", DAXO_STS_NO_ERR, 4 << 20},
        {"1024K\n", "4194304K\n", DAXO_STS_NO_ERR, 1 << 20},  // level 3 does not fit: ignored
        {nullptr, nullptr, DAXO_STS_NOT_SUPPORTED_ERR, 0},
        {"0K\n", "garbage\n", DAXO_STS_NOT_SUPPORTED_ERR, 0},
    };
    for (const Case &c : cases) {
        FakeRoot r;
        // index0 always holds a level-1 cache, and levels 2 and 3 follow at the next free indexes,
        // so no gap ends the scan before them.
        r.cache(0, "1\n", "Data\n", "32K\n");
        int index = 1;
        if (c.l2) r.cache(index++, "2\n", "Unified\n", c.l2);
        if (c.l3) r.cache(index++, "3\n", "Unified\n", c.l3);
        si::QueryState st;
        int32_t v = 0;
        EXPECT_EQ(si::query_max_size(st, r.view(), &v), c.rc) << (c.l2 ? c.l2 : "-") << (c.l3 ? c.l3 : "-");
        EXPECT_EQ(v, c.want);
        // Remembered either way.
        r.usual_caches();
        int32_t again = 0;
        EXPECT_EQ(si::query_max_size(st, r.view(), &again), c.rc);
        EXPECT_EQ(again, c.want);
    }
}

TEST(MaxCacheQuery, ReadsLevelTwoItself)
{
    FakeRoot r;
    r.usual_caches();
    si::QueryState st;
    int32_t v = 0;
    ASSERT_EQ(si::query_l2_size(st, r.view(), &v), DAXO_STS_NO_ERR);
    r.cache(3, "3\n", "Unified\n", "512K\n");  // level 3 now smaller than level 2
    r.write("sys/devices/system/cpu/cpu0/cache/index2/size", "2048K\n");
    // The level-2 answer remembered in st was 1024K, yet the result is 2048K: the max query reads
    // level 2 afresh, and level 3's 512K is smaller.
    ASSERT_EQ(si::query_max_size(st, r.view(), &v), DAXO_STS_NO_ERR);
    EXPECT_EQ(v, 2 << 20);
}

TEST(CacheParams, UsualMachine)
{
    FakeRoot r;
    r.usual_caches();
    si::QueryState st;
    // Pre-filled with -9, so it shows which fields the query writes.
    for (DaxoCacheParam &e : st.list) e = {-9, -9, -9};
    DaxoCacheParam *list = nullptr;
    EXPECT_EQ(si::query_cache_params(st, r.view(), nullptr), DAXO_STS_NULL_PTR_ERR);
    ASSERT_EQ(si::query_cache_params(st, r.view(), &list), DAXO_STS_NO_ERR);
    // The list handed back is st's own array.
    ASSERT_EQ(list, st.list);
    // Types 1, 2 and 3 follow the Data, Instruction and Unified files of usual_caches; sizes are
    // in bytes.
    const DaxoCacheParam want[] = {{1, 1, 32768}, {2, 1, 49152}, {3, 2, 1 << 20}, {3, 3, 32 << 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].type, want[i].type) << i;
        EXPECT_EQ(list[i].level, want[i].level) << i;
        EXPECT_EQ(list[i].size, want[i].size) << i;
    }
    // A type of 0 ends the list after the four entries.
    EXPECT_EQ(list[4].type, 0);
    EXPECT_EQ(list[4].level, -9);  // only the terminator's type is written
}

TEST(CacheParams, OnlyLevelsTwoAndThree)
{
    FakeRoot r;
    // The level-1 entries have a malformed and a zero size; they are left out without failing the
    // query.
    r.cache(0, "1\n", "Data\n", "garbage\n");
    r.cache(1, "1\n", "Instruction\n", "0K\n");
    r.cache(2, "2\n", "Unified\n", "1024K\n");
    r.cache(3, "3\n", "Unified\n", "16384K\n");
    si::QueryState st;
    DaxoCacheParam *list = nullptr;
    ASSERT_EQ(si::query_cache_params(st, r.view(), &list), DAXO_STS_NO_ERR);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0].type, 3);
    EXPECT_EQ(list[0].level, 2);
    EXPECT_EQ(list[0].size, 1 << 20);
    EXPECT_EQ(list[1].type, 3);
    EXPECT_EQ(list[1].level, 3);
    EXPECT_EQ(list[1].size, 16 << 20);
    EXPECT_EQ(list[2].type, 0);
}

TEST(CacheParams, FilledOnceFailureIsFinal)
{
    FakeRoot r;
    r.usual_caches();
    si::QueryState st;
    DaxoCacheParam *list = nullptr;
    ASSERT_EQ(si::query_cache_params(st, r.view(), &list), DAXO_STS_NO_ERR);
    // Taken by value, so it keeps what the list held before the tree changed.
    const DaxoCacheParam third = list[2];
    // The list handed out is never rewritten, whatever the system says later.
    r.remove("sys/devices/system/cpu/cpu0/cache/index3/level");
    r.write("sys/devices/system/cpu/cpu0/cache/index2/size", "2048K\n");
    DaxoCacheParam *again = nullptr;
    ASSERT_EQ(si::query_cache_params(st, r.view(), &again), DAXO_STS_NO_ERR);
    EXPECT_EQ(again, list);
    EXPECT_EQ(list[2].size, third.size);
    // Entry 3 is still there, although index3's level file is gone.
    EXPECT_NE(list[3].type, 0);

    FakeRoot none;
    si::QueryState failed;
    // A recognizable pointer value that must come back unchanged when the query fails.
    DaxoCacheParam *untouched = reinterpret_cast<DaxoCacheParam *>(&failed);
    EXPECT_EQ(si::query_cache_params(failed, none.view(), &untouched), DAXO_STS_NOT_SUPPORTED_ERR);
    EXPECT_EQ(untouched, reinterpret_cast<DaxoCacheParam *>(&failed));
    none.usual_caches();
    // The remembered failure holds, though the tree now describes a full machine.
    EXPECT_EQ(si::query_cache_params(failed, none.view(), &untouched), DAXO_STS_NOT_SUPPORTED_ERR);
}

TEST(CpuMhz, Sources)
{
    struct Case {
        // Sources are tried in order: scaling_cur_freq, then cpuinfo_cur_freq, then the first cpu
        // MHz line of /proc/cpuinfo. kHz round to the nearest MHz: 2399500 is 2399.5, giving 2400,
        // while 1999499 gives 1999. An unparsable file, such as <unknown>, passes on to the next
        // source.
        const char *scaling;   // scaling_cur_freq (kHz); nullptr: absent
        const char *cur;       // cpuinfo_cur_freq (kHz)
        const char *cpuinfo;   // /proc/cpuinfo
        DaxoStatus rc;
        int32_t mhz;
    };
    const char *x86_info =
        "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Some CPU @ 2.90GHz\n"
        "cpu MHz\t\t: 2893.504\ncache size\t: 8192 KB\n\nprocessor\t: 1\ncpu MHz\t\t: 1200.000\n";
    const Case cases[] = {
        {"2400000\n", "1000000\n", x86_info, DAXO_STS_NO_ERR, 2400},
        {"2399500\n", nullptr, nullptr, DAXO_STS_NO_ERR, 2400},    // rounded to nearest
        {"1999499\n", nullptr, nullptr, DAXO_STS_NO_ERR, 1999},
        {nullptr, "3000000\n", x86_info, DAXO_STS_NO_ERR, 3000},
        {"<unknown>\n", "1500000\n", nullptr, DAXO_STS_NO_ERR, 1500},
        {nullptr, nullptr, x86_info, DAXO_STS_NO_ERR, 2894},        // first cpu line, rounded
        {nullptr, nullptr, "cpu MHz : 1200\n", DAXO_STS_NO_ERR, 1200},
        {nullptr, nullptr, "cpu MHz : fast\ncpu MHz : 1200\n", DAXO_STS_NOT_SUPPORTED_ERR, -1},
        {nullptr, nullptr, "processor : 0\nBogoMIPS : 50.00\n", DAXO_STS_NOT_SUPPORTED_ERR, -1},
        {nullptr, nullptr, "cpu MHz : 99999999999\n", DAXO_STS_NOT_SUPPORTED_ERR, -1},
        {"0\n", nullptr, nullptr, DAXO_STS_NOT_SUPPORTED_ERR, 0},  // written, but a failure
        {"400\n", nullptr, nullptr, DAXO_STS_NOT_SUPPORTED_ERR, 0},  // 0.4 MHz rounds to 0
        {nullptr, nullptr, nullptr, DAXO_STS_NOT_SUPPORTED_ERR, -1},
    };
    for (const Case &c : cases) {
        FakeRoot r;
        if (c.scaling) r.cpufreq("scaling_cur_freq", c.scaling);
        if (c.cur) r.cpufreq("cpuinfo_cur_freq", c.cur);
        if (c.cpuinfo) r.write("proc/cpuinfo", c.cpuinfo);
        // Each row shows the output written, even on failure: -1 when no source gave a usable
        // number, and 0 when the value rounds to zero.
        int32_t mhz = 12345;
        EXPECT_EQ(si::query_cpu_mhz(r.view(), &mhz), c.rc) << (c.scaling ? c.scaling : "-");
        EXPECT_EQ(mhz, c.mhz) << (c.scaling ? c.scaling : "-");
    }
    FakeRoot r;
    // With a NULL output the query fails with the null-pointer status, even on an empty tree.
    EXPECT_EQ(si::query_cpu_mhz(r.view(), nullptr), DAXO_STS_NULL_PTR_ERR);
}

TEST(CpuMhz, NotRemembered)
{
    FakeRoot r;
    int32_t mhz = 0;
    // Unlike the cache queries, a failure is not kept: the file written afterwards is read on the
    // next call.
    EXPECT_EQ(si::query_cpu_mhz(r.view(), &mhz), DAXO_STS_NOT_SUPPORTED_ERR);
    r.cpufreq("scaling_cur_freq", "1800000\n");
    EXPECT_EQ(si::query_cpu_mhz(r.view(), &mhz), DAXO_STS_NO_ERR);
    EXPECT_EQ(mhz, 1800);
}

// On the running system the facts may or may not be available, but the
// statuses, the values and the caching must agree with each other.
// The load-time profile rule: both words on the first Features line.
TEST(FeatureProfile, HalfAndComplexArithmetic)
{
    const struct {
        const char *cpuinfo;
        bool expected;
    } cases[] = {
        {"processor\t: 0\nFeatures\t: fp asimd asimdhp cpuid fcma lrcpc\n", true},
        {"Features\t: fp asimd fcma\n", false},
        {"Features\t: fp asimdhp\n", false},
        {"Features\t: fp asimdhpx fcmax\n", false},  // whole words only
        {"Features\t: asimdhp\nFeatures\t: fcma\n", false},  // the first line decides
        {"flags\t\t: fpu sse2 avx2\n", false},
        {"Features\t: fcma asimdhp", true},  // no final newline
    };
    for (const auto &c : cases) {
        FakeRoot root;
        root.write("proc/cpuinfo", c.cpuinfo);
        // Whole words only, with or without a final newline; a later Features line or an x86 flags
        // line does not count.
        EXPECT_EQ(si::has_half_and_complex_arithmetic(root.view()), c.expected) << c.cpuinfo;
    }
    FakeRoot empty;
    // A missing cpuinfo gives false.
    EXPECT_FALSE(si::has_half_and_complex_arithmetic(empty.view()));
}

TEST(SystemQueries, RunningSystemIsConsistent)
{
    // Each exported query refuses a NULL output.
    EXPECT_EQ(DAXO_GetL2CacheSize(nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXO_GetMaxCacheSizeB(nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXO_GetCacheParams(nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXO_GetCpuFreqMhz(nullptr), DAXO_STS_NULL_PTR_ERR);
    EXPECT_EQ(DAXO_Init(), DAXO_STS_NO_ERR);

    int32_t l2 = -7, l2b = -7, largest = -7;
    const DaxoStatus s1 = DAXO_GetL2CacheSize(&l2);
    ASSERT_TRUE(s1 == DAXO_STS_NO_ERR || s1 == DAXO_STS_NOT_SUPPORTED_ERR);
    // A second call must agree in status and value with the first.
    EXPECT_EQ(DAXO_GetL2CacheSize(&l2b), s1);
    EXPECT_EQ(l2b, l2);
    if (s1 == DAXO_STS_NO_ERR) {
        EXPECT_GT(l2, 0);
        ASSERT_EQ(DAXO_GetMaxCacheSizeB(&largest), DAXO_STS_NO_ERR);
        // The largest cache size is the larger of levels 2 and 3, so it cannot be below level 2.
        EXPECT_GE(largest, l2);
    }

    DaxoCacheParam *list = nullptr;
    const DaxoStatus s2 = DAXO_GetCacheParams(&list);
    ASSERT_TRUE(s2 == DAXO_STS_NO_ERR || s2 == DAXO_STS_NOT_SUPPORTED_ERR);
    if (s2 == DAXO_STS_NO_ERR) {
        ASSERT_NE(list, nullptr);
        int n = 0;
        // At most five entries are read; the zero-type terminator must come after at least one
        // entry and before index 5.
        for (; n < 5 && list[n].type != 0; ++n) {
            EXPECT_GT(list[n].size, 0);
            EXPECT_TRUE(list[n].level >= 1 && list[n].level <= 3);
        }
        EXPECT_GT(n, 0);
        EXPECT_LT(n, 5);
    }

    int32_t mhz = 0;
    const DaxoStatus s3 = DAXO_GetCpuFreqMhz(&mhz);
    if (s3 == DAXO_STS_NO_ERR) {
        EXPECT_GT(mhz, 0);
    } else {
        EXPECT_EQ(s3, DAXO_STS_NOT_SUPPORTED_ERR);
        // A failed query writes -1 or 0, as the fake-tree cases show, and 0 was the starting
        // value, hence at most 0.
        EXPECT_LE(mhz, 0);
    }
}

} // namespace
