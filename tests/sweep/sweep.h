// Shared declarations of the interface sweep (see sweep_test.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "daxo_core.h"
#include "daxo_image.h"
#include "daxo_signal.h"
#include "zam_fft.h"
#include "zam_vml.h"

namespace sweep {

constexpr int kMaxParams = 24;

// One argument, whatever its C type: pointers in p, integers in i, floating
// point in d, small records passed by value in raw.
union Slot {
    void* p;
    int64_t i;
    double d;
    alignas(16) unsigned char raw[16];
};

// What a parameter is (tools/gen_sweep_table.py writes these).
enum Kind {
    K_SRC,     // source array, count elements
    K_DST,     // destination array, count elements
    K_SRCDST,  // in-place array, count elements
    K_OUT,     // result written through a pointer (count elements, default 1)
    K_OPT,     // optional source array (NULL allowed)
    K_LEN,     // element count
    K_DIM,     // another size (min/max keys)
    K_ENUM,    // selector (values key)
    K_NUM,     // numeric operand passed by value
    K_SCALE,   // scale factor
    K_ROI,     // region size of an image
    K_STEP,    // row step in bytes of image parameter `of`
    K_IMG,     // image (layout key)
    K_PLANES,  // array of plane pointers
    K_STEPS,   // array of plane steps
    K_FREE,    // block to release
    K_IGNORE,  // passed as 0
    K_REC,     // record made by `make` (released by `release`)
    K_NEWREC,  // out-pointer to a new record (released by `release`)
    K_RECFREE, // record given to a Release function (made by `make`, or NULL)
};
enum Scalar { T_PTR, T_INT, T_FLOAT, T_STRUCT };
enum Ret { R_STATUS, R_PTR, R_VOID, R_VALUE };  // R_VALUE: a result that is no status

struct ParamDesc {
    Kind kind;
    Scalar scalar;
    std::size_t esize;  // element size of an array (or of the value)
    char ecls;          // 'i' bytes, 'f' float components, 'd' double components
    const char* name;
    const char* opts;   // "key=value ..." from the side table
    int64_t (*count)(const int64_t* v);  // elements, from the other parameters' values
    bool virt;                            // chosen by the sweep, not passed
    int64_t (*make)(const int64_t* v, void** out);   // records: make one (status)
    void (*release)(void* rec);
    int64_t (*wrong)(const int64_t* v, void** out);  // a record of another kind
    void (*wrong_release)(void* rec);
};

// Source and destination pairs the alias pass does not call with one array
// (a regex over "source:destination" names), and why.
struct NoAlias {
    const char* pairs;
    const char* why;
};
constexpr int kMaxNoAlias = 4;

struct FuncDesc {
    const char* name;
    const char* lib;
    Ret ret;
    int64_t (*thunk)(const Slot* s);
    int nparams;
    ParamDesc params[kMaxParams];
    std::size_t ret_esize;
    NoAlias noalias[kMaxNoAlias];
};

struct Undescribed {
    const char* name;
    const char* lib;
    const char* why;
    const char* noalias;  // a hand-driven export left out of the alias pass: why (or NULL)
};

struct Options {
    uint64_t seed = 1;
    int calls = 3;
    std::string only;
    bool verbose = false;
};

// Counts of the alias pass (sweep_alias).
struct AliasReport {
    long exports = 0;    // exports with at least one pair called
    long pairs = 0;      // pairs called on one array and on separate arrays (per size)
    long refused = 0;    // of them, refused with 625
    long unchecked = 0;  // the call on separate arrays failed: nothing to compare
    std::map<std::string, std::string> listed;  // exports with pairs not called, and why
    std::vector<std::string> unchecked_cases;
};

struct Report {
    long calls = 0;
    std::map<std::string, long> called_per_lib;
    std::set<std::string> called;
    std::set<std::string> accepted;  // a valid call succeeded at least once
    std::map<std::string, std::vector<std::string>> faults;
    std::map<std::string, std::string> unmade;  // calls skipped: a record could not be made
    long fault_count = 0;
    AliasReport alias;
    void fault(const std::string& func, const std::string& text);
};

extern Options g_opt;
extern Report g_report;
extern const char* g_current;
extern std::string g_current_case;

const FuncDesc* generated_begin();
const FuncDesc* generated_end();
const Undescribed* generated_undescribed();

void seed_rng(uint64_t seed);
void sweep_described(const FuncDesc& f);
// The alias pass of one export: each destination given the array of each
// source of its element type, against the same call on separate arrays.
void sweep_alias(const FuncDesc& f);
void free_block(const FuncDesc& f, void* p);

// Release through a Release function of any record type.
template <class T, class R> void sweep_call_release(R (*release)(T*), void* p) { release(static_cast<T*>(p)); }

// Records of another kind, handed over as the type a function expects (to
// show it refuses them by their tag without reading past them).
DaxoStatus sweep_rand_record(void** out);
DaxoStatus sweep_dft_record(void** out);
DaxoStatus sweep_hist_record(void** out);
DaxoStatus sweep_morph_record(void** out);
template <class T> DaxoStatus sweep_rand_as(T** out) { return sweep_rand_record(reinterpret_cast<void**>(out)); }
template <class T> DaxoStatus sweep_dft_as(T** out) { return sweep_dft_record(reinterpret_cast<void**>(out)); }
template <class T> DaxoStatus sweep_hist_as(T** out) { return sweep_hist_record(reinterpret_cast<void**>(out)); }
template <class T> DaxoStatus sweep_morph_as(T** out) { return sweep_morph_record(reinterpret_cast<void**>(out)); }

// Record makers named in sweep_table.txt (sweep_records.cpp).
inline DaxoiSize sweep_size(int64_t v) { return DaxoiSize{int(int32_t(v & 0xFFFFFFFF)), int(v >> 32)}; }
extern const uint8_t sweep_mask3x3[9];
extern const int32_t sweep_gray_mask_8u[9];
extern const float sweep_gray_mask_32f[9];
DaxoStatus sweep_hist(int dataType, int channels, int64_t levels, DaxoiHistogramSpec** out);
DaxoStatus sweep_topk(bool is_float, int64_t srcLen, int64_t dstLen, int64_t algType, uint8_t** out);
DaxoStatus sweep_morph_adv(DaxoiMorphAdvSpec** out);
// A single-rate FIR specification of 5 taps: which 0 32f, 1 64f, 2 32fc,
// 3 64fc, 4 32f for complex data; the direct form for numIters samples at
// odd numIters, the FFT form at even ones.
DaxoStatus sweep_firsr(int which, int64_t numIters, DaxoFirSrSpec** out);
void sweep_firsr_free(DaxoFirSrSpec* spec);
// A multirate FIR specification of 6 taps, up 2 (phase 1), down 3 (phase 2).
DaxoStatus sweep_firmr(int which, DaxoFirMrSpec** out);
void sweep_firmr_free(DaxoFirMrSpec* spec);

// Hand-driven parts (sweep_manual.cpp): functions on plans and records.
// Each returns the names of the exports it called.
std::vector<std::string> sweep_manual(std::set<std::string>& handled);
void sweep_fft(std::set<std::string>& handled);
bool selected_name(const std::string& name);  // --only

}  // namespace sweep
