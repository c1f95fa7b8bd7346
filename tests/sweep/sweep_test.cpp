// The interface sweep: every exported function, called with one wrong
// argument at a time and then with valid arguments of random sizes on guarded
// buffers.
//
// The descriptions come from the public headers (tools/gen_sweep_table.py,
// with sweep_table.txt for what a prototype does not say); functions that
// take plans or records are driven by the hand-written parts in
// sweep_manual.cpp. For each call:
//   - a wrong argument must give a failure status (the documented one where
//     the interface fixes it: 1 NULL pointer, 2 length or region size, 20
//     scale, 600/602/603 steps) and leave every buffer, guards included,
//     byte for byte as it was; functions without a status must write nothing;
//     allocators must return NULL;
//   - a valid call must leave its sources, the guard bytes around every
//     destination and the gaps between destination rows untouched;
//   - a signal or image call with a destination on a source's array must
//     give what separate arrays give, or 625 with nothing written (the
//     alias pass, below).
// Under AddressSanitizer every buffer ends exactly where the function may
// read or write, so a read or write beyond it stops the run.
//
// Usage: test_sweep [--seed=N] [--calls=N] [--only=REGEX] [--verbose]
//   --calls  valid calls per export (default 3); the wrong-argument calls
//            are made once each for every export.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "sweep/sweep.h"

namespace sweep {

Options g_opt;
Report g_report;
const char* g_current = "";
std::string g_current_case;

namespace {

// ---- buffers ---------------------------------------------------------------

constexpr unsigned char kCanary = 0xA5;
constexpr std::size_t kGuard = 32;

// One caller buffer: guard bytes, the data, guard bytes, in one allocation
// of exactly that size (so AddressSanitizer stops any access past the back
// guard, and the guards catch writes that stay within them natively).
struct Buffer {
    unsigned char* base = nullptr;
    std::size_t front = 0, bytes = 0, total = 0;
    bool writable = false;
    // image rows: a write is allowed only in [r * step, r * step + row) of each row
    std::size_t rows = 0, row = 0, step = 0;
    bool allow_zero = false;  // an out-pointer to a record may be set to NULL on failure
    std::vector<unsigned char> before;

    unsigned char* data() const { return base + front; }
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() { std::free(base); }
};

std::string hex_pos(std::ptrdiff_t off) { return std::to_string(off); }

struct Call {
    const FuncDesc* f = nullptr;
    Slot slots[kMaxParams];
    int64_t v[kMaxParams] = {};   // integer value of every parameter (for counts)
    std::vector<Buffer*> bufs;    // owned
    std::vector<std::pair<void (*)(void*), void*>> records;  // released after the call
    std::vector<std::pair<int, Buffer*>> new_records;        // parameter, out-pointer cell
    std::string setup_fault;
    std::vector<std::vector<unsigned char*>> plane_arrays;  // (stable: reserved)
    std::vector<std::vector<int>> step_arrays;
    std::map<int, std::vector<std::size_t>> plane_rows;
    Call() {
        plane_arrays.reserve(8);
        step_arrays.reserve(8);
    }
    ~Call() {
        for (auto& r : records)
            if (r.first && r.second) r.first(r.second);
        for (Buffer* b : bufs) delete b;
    }
};

std::mt19937_64& rng() {
    static std::mt19937_64 r;
    return r;
}
int64_t rand_in(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng()); }
template <class T> const T& pick(const std::vector<T>& v) { return v[std::size_t(rand_in(0, int64_t(v.size()) - 1))]; }

// Valid calls take, one in three, "extreme" data: sources mixing the
// limits of their type (the most negative integer, all ones, infinities,
// NaN, -0, subnormals) and operands and scales at the ends of their range.
bool g_extreme = false;

void fill_elements(unsigned char* p, std::size_t bytes, char cls, std::size_t esize = 1) {
    if (cls == 'f' && bytes % 4 == 0) {
        static const float special[] = {INFINITY, -INFINITY, NAN, -0.0f, 1e-40f, FLT_MAX, -FLT_MAX, FLT_MIN};
        for (std::size_t i = 0; i < bytes; i += 4) {
            float x = float(rand_in(-4000, 4000)) / 64.0f;
            if (g_extreme && rand_in(0, 3) == 0) x = special[rand_in(0, 7)];
            std::memcpy(p + i, &x, 4);
        }
    } else if (cls == 'd' && bytes % 8 == 0) {
        static const double special[] = {INFINITY, -INFINITY, NAN, -0.0, 1e-310, DBL_MAX, -DBL_MAX, DBL_MIN};
        for (std::size_t i = 0; i < bytes; i += 8) {
            double x = double(rand_in(-4000, 4000)) / 64.0;
            if (g_extreme && rand_in(0, 3) == 0) x = special[rand_in(0, 7)];
            std::memcpy(p + i, &x, 8);
        }
    } else {
        for (std::size_t i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(rng()());
        if (g_extreme && esize > 0) {
            // whole elements at the limits (little-endian)
            for (std::size_t e = 0; e + esize <= bytes; e += esize) {
                switch (rand_in(0, 5)) {
                case 0: std::memset(p + e, 0, esize); break;
                case 1: std::memset(p + e, 0xFF, esize); break;
                case 2: std::memset(p + e, 0, esize); p[e + esize - 1] = 0x80; break;
                case 3: std::memset(p + e, 0xFF, esize); p[e + esize - 1] = 0x7F; break;
                default: break;
                }
            }
        }
    }
}

Buffer* new_buffer(Call& c, std::size_t bytes, std::size_t esize, bool writable, char cls) {
    auto* b = new Buffer;
    c.bufs.push_back(b);
    // Vary the alignment of the data in whole elements (up to 3).
    std::size_t e = esize ? esize : 1;
    b->front = kGuard + e * std::size_t(rand_in(0, 3));
    b->bytes = bytes;
    b->total = b->front + bytes + kGuard;
    b->base = static_cast<unsigned char*>(std::malloc(b->total));
    std::memset(b->base, kCanary, b->total);
    fill_elements(b->data(), bytes, cls, e);
    b->writable = writable;
    return b;
}

// ---- descriptions ------------------------------------------------------------

std::map<std::string, std::string> parse_opts(const char* s) {
    std::map<std::string, std::string> m;
    std::string str(s);
    std::size_t i = 0;
    while (i < str.size()) {
        std::size_t j = str.find(' ', i);
        if (j == std::string::npos) j = str.size();
        std::string kv = str.substr(i, j - i);
        std::size_t eq = kv.find('=');
        if (eq != std::string::npos) m[kv.substr(0, eq)] = kv.substr(eq + 1);
        i = j + 1;
    }
    return m;
}

std::vector<int64_t> parse_list(const std::string& s) {
    std::vector<int64_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = s.find(',', i);
        if (j == std::string::npos) j = s.size();
        out.push_back(std::strtoll(s.substr(i, j - i).c_str(), nullptr, 0));
        i = j + 1;
    }
    return out;
}

int layout_elems(const std::string& l) {  // elements per pixel of one plane
    if (l == "AC4") return 4;
    if (!l.empty() && l[0] == 'P') return 1;
    return l.size() > 1 ? l[1] - '0' : 1;
}
int layout_planes(const std::string& l) { return (!l.empty() && l[0] == 'P') ? l[1] - '0' : 1; }

// The status a wrong argument must produce: a set of statuses, or any failure.
struct Expect {
    bool any = true;
    std::set<int64_t> statuses;
};
Expect expect_from(const std::map<std::string, std::string>& o, std::initializer_list<int64_t> def) {
    Expect e;
    auto it = o.find("bad");
    if (it != o.end()) {
        if (it->second == "any") return e;
        e.any = false;
        for (int64_t s : parse_list(it->second)) e.statuses.insert(s);
        return e;
    }
    if (def.size() == 0) return e;
    e.any = false;
    e.statuses = def;
    return e;
}

bool is_warning(int64_t st) { return st >= 300 && st <= 308; }

// ---- geometry: the valid shape of one call ------------------------------------

struct Geometry {
    int64_t len = 1;
    int64_t width = 1, height = 1;
    std::map<int, int64_t> dims;       // parameter index -> value (dim, enum, num ints)
    std::map<int, int64_t> steps;      // step parameter index -> bytes (overrides)
    std::map<std::pair<int, int>, int64_t> plane_steps;  // (steps parameter, plane) -> bytes
    bool exact_steps = false;  // images laid out with exactly the steps above (no larger)
    std::set<int> present;     // optional sources that must not be NULL
};

const std::vector<int64_t> kLengths = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 257, 1031};
const std::vector<int64_t> kWidths = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 67};
const std::vector<int64_t> kHeights = {1, 2, 3, 4, 5, 8};

// The shape of a call of the given length and region: every dimension and
// selector from choose(lo, hi, values), values empty for a dimension.
template <class Choose>
Geometry make_geometry(const FuncDesc& f, int64_t len, int64_t width, int64_t height, Choose&& choose) {
    Geometry g;
    g.len = len;
    g.width = width;
    g.height = height;
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& p = f.params[i];
        auto o = parse_opts(p.opts);
        if (p.kind == K_ROI && o.count("even")) {
            g.width += g.width % 2;
            g.height += g.height % 2;
        }
        if (p.kind == K_DIM) {
            int64_t lo = o.count("min") ? std::strtoll(o["min"].c_str(), nullptr, 0) : 1;
            int64_t hi = o.count("max") ? std::strtoll(o["max"].c_str(), nullptr, 0) : 17;
            g.dims[i] = choose(lo, hi, std::vector<int64_t>{});
        } else if (p.kind == K_ENUM) {
            g.dims[i] = choose(0, 0, parse_list(o["values"]));
        }
    }
    return g;
}

Geometry random_geometry(const FuncDesc& f) {
    const int64_t len = pick(kLengths), width = pick(kWidths), height = pick(kHeights);
    return make_geometry(f, len, width, height, [](int64_t lo, int64_t hi, const std::vector<int64_t>& values) {
        return values.empty() ? rand_in(lo, hi) : pick(values);
    });
}

// ---- one call: build the arguments, run, check ------------------------------

struct Mutation {
    int param = -1;        // -1: valid call
    enum What { None, Null, IntVal, FloatVal, RoiW, RoiH, Step, NullPlane, PlaneStep, WrongRec, Fill } what = None;
    int plane = 0;
    int64_t ival = 0;
    double dval = 0;
    Expect expect;
    std::string text;
};

// Row size in bytes of the image parameter at index i.
std::size_t image_row(const ParamDesc& p, const Geometry& g) {
    auto o = parse_opts(p.opts);
    if (o["layout"] == "B") return std::size_t(g.width + 7) / 8;  // binary: eight pixels a byte
    // rowpad=n: the function reads (and its step must hold) n pixels past each row
    std::size_t pad = o.count("rowpad") ? std::size_t(std::strtol(o["rowpad"].c_str(), nullptr, 0)) : 0;
    return (std::size_t(g.width) + pad) * std::size_t(layout_elems(o["layout"])) * p.esize;
}

int find_param(const FuncDesc& f, const std::string& name) {
    for (int i = 0; i < f.nparams; ++i)
        if (name == f.params[i].name) return i;
    return -1;
}

// The step given for image parameter `img` (its natural row plus a gap).
int64_t natural_step(const FuncDesc& f, int img, const Geometry& g, std::map<int, int64_t>& gaps) {
    std::size_t row = image_row(f.params[img], g);
    if (!gaps.count(img)) {
        // rows at any byte offset where the function takes any step
        bool any_align = false;
        for (int j = 0; j < f.nparams; ++j) {
            auto o = parse_opts(f.params[j].opts);
            if (f.params[j].kind == K_STEP && o["of"] == f.params[img].name && o["align"] == "any") any_align = true;
        }
        gaps[img] = any_align ? rand_in(0, 7) : int64_t(f.params[img].esize) * rand_in(0, 2) * rand_in(0, 1);
    }
    return int64_t(row) + gaps[img];
}

void build(Call& c, const FuncDesc& f, const Geometry& g, const Mutation& m) {
    c.f = &f;
    std::map<int, int64_t> gaps;
    // First the scalars, so counts can read them.
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& p = f.params[i];
        auto o = parse_opts(p.opts);
        Slot& s = c.slots[i];
        std::memset(&s, 0, sizeof s);
        switch (p.kind) {
        case K_LEN: s.i = g.len; break;
        case K_DIM:
        case K_ENUM: s.i = g.dims.at(i); break;
        case K_SCALE:
            s.d = g_extreme ? pick(std::vector<double>{DBL_MIN, 4.9406564584124654e-324, DBL_MAX, 1e300, 1e-300, 0x1p-150, 0x1p+150})
                            : pick(std::vector<double>{1.0, 0.5, 2.0, 4.0, 0.25, 0x1p-20, 0x1p+20});
            break;
        case K_NUM:
            if (p.scalar == T_FLOAT) {
                double x = double(rand_in(1, 400)) / 16.0;
                s.d = rand_in(0, 1) ? x : -x;
                if (o.count("min") || o.count("max")) {
                    double lo = o.count("min") ? std::strtod(o["min"].c_str(), nullptr) : -25.0;
                    double hi = o.count("max") ? std::strtod(o["max"].c_str(), nullptr) : 25.0;
                    s.d = lo + (hi - lo) * double(rand_in(0, 1000)) / 1000.0;
                }
                if (g_extreme && !o.count("min") && !o.count("max"))
                    s.d = pick(std::vector<double>{0.0, -0.0, 1e-40, -1e-310, FLT_MAX, -FLT_MAX, DBL_MAX, 1e30});
            } else if (p.scalar == T_STRUCT) {
                fill_elements(s.raw, p.esize, p.ecls, p.esize);
            } else {
                s.i = rand_in(o.count("min") ? std::strtoll(o["min"].c_str(), nullptr, 0) : 1,
                              o.count("max") ? std::strtoll(o["max"].c_str(), nullptr, 0) : 100);
                if (g_extreme && !o.count("min") && !o.count("max") && p.esize) {
                    int bits = int(8 * std::min<std::size_t>(p.esize, 8));
                    int64_t lo = bits == 64 ? INT64_MIN : -(int64_t(1) << (bits - 1));
                    int64_t hi = bits == 64 ? INT64_MAX : (int64_t(1) << (bits - 1)) - 1;
                    s.i = pick(std::vector<int64_t>{0, -1, lo, hi, lo + 1, hi - 1});
                }
            }
            break;
        default: break;
        }
        c.v[i] = s.i;
    }
    // Region sizes: the geometry's, or the values of the named parameters.
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& p = f.params[i];
        if (p.kind != K_ROI) continue;
        auto o = parse_opts(p.opts);
        int w = int(g.width), h = int(g.height);
        if (o.count("w")) w = int(c.v[find_param(f, o["w"])]);
        if (o.count("h")) h = int(c.v[find_param(f, o["h"])]);
        std::memcpy(c.slots[i].raw, &w, 4);
        std::memcpy(c.slots[i].raw + 4, &h, 4);
        c.v[i] = int64_t(uint32_t(w)) | (int64_t(h) << 32);  // sweep_size() reads it back
    }
    // Steps of the image parameters.
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& p = f.params[i];
        if (p.kind != K_STEP) continue;
        int img = find_param(f, parse_opts(p.opts)["of"]);
        c.slots[i].i = g.steps.count(i) ? g.steps.at(i) : natural_step(f, img, g, gaps);
        c.v[i] = c.slots[i].i;
    }
    // Then the arrays.
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& p = f.params[i];
        auto o = parse_opts(p.opts);
        Slot& s = c.slots[i];
        switch (p.kind) {
        case K_SRC:
        case K_DST:
        case K_SRCDST:
        case K_OUT:
        case K_OPT: {
            int64_t n = p.count ? p.count(c.v) : 1;
            if (n < 0) n = 0;
            if (p.kind == K_OPT && rand_in(0, 2) == 0 && !g.present.count(i)) {
                s.p = nullptr;
                break;
            }
            bool w = p.kind == K_DST || p.kind == K_SRCDST || p.kind == K_OUT;
            Buffer* b = new_buffer(c, std::size_t(n) * p.esize, p.esize, w, p.ecls);
            if (o.count("fill")) std::memset(b->data(), int(std::strtol(o["fill"].c_str(), nullptr, 0)), b->bytes);
            if (m.param == i && m.what == Mutation::Fill) std::memset(b->data(), int(m.ival), b->bytes);
            s.p = b->data();
            break;
        }
        case K_IMG: {
            // its step parameter
            int st = -1;
            for (int j = 0; j < f.nparams; ++j)
                if (f.params[j].kind == K_STEP && parse_opts(f.params[j].opts)["of"] == p.name) st = j;
            std::size_t row = image_row(p, g);
            std::size_t step = row;
            if (st >= 0) {
                int64_t given = c.slots[st].i;
                int64_t nat = natural_step(f, i, g, gaps);
                step = std::size_t(g.exact_steps && g.steps.count(st) ? given : std::max(given, nat));
            }
            std::size_t rows = std::size_t(g.height);
            // below=n: the function reads n rows past the region
            std::size_t below = o.count("below") ? std::size_t(std::strtol(o["below"].c_str(), nullptr, 0)) : 0;
            std::size_t bytes = (rows - 1 + below) * step + row;
            bool w = o["const"] != "1";
            Buffer* b = new_buffer(c, bytes, p.esize, w, p.ecls);
            b->rows = rows;
            b->row = row;
            b->step = step;
            s.p = b->data();
            break;
        }
        case K_NEWREC: {
            Buffer* b = new_buffer(c, sizeof(void*), sizeof(void*), true, 'i');
            b->allow_zero = true;
            c.new_records.emplace_back(i, b);
            s.p = b->data();
            break;
        }
        case K_REC:
        case K_RECFREE: {
            s.p = nullptr;
            if (!p.make) break;
            void* rec = nullptr;
            int64_t st = p.make(c.v, &rec);
            if (st != 0 || rec == nullptr) {
                c.setup_fault = "could not make the record for " + std::string(p.name) + " (status " + std::to_string(st) + ")";
                break;
            }
            s.p = rec;
            bool consumed = p.kind == K_RECFREE && m.param != i;
            if (!consumed) c.records.emplace_back(p.release, rec);
            if (m.param == i && m.what == Mutation::WrongRec && p.wrong) {
                void* other = nullptr;
                if (p.wrong(c.v, &other) == 0 && other) {
                    c.records.emplace_back(p.wrong_release, other);
                    s.p = other;
                } else {
                    c.setup_fault = "could not make the other record for " + std::string(p.name);
                }
            }
            break;
        }
        case K_PLANES: {
            if (p.count) {  // arrays of count elements, not image planes
                int planes = layout_planes(o["layout"]);
                c.plane_arrays.emplace_back();
                auto& arr = c.plane_arrays.back();
                int64_t n = std::max<int64_t>(p.count(c.v), 0);
                for (int k = 0; k < planes; ++k)
                    arr.push_back(new_buffer(c, std::size_t(n) * p.esize, p.esize, o["const"] != "1", p.ecls)->data());
                s.p = arr.data();
                if (m.param == i && m.what == Mutation::NullPlane) arr[std::size_t(m.plane)] = nullptr;
                break;
            }
            // one step for every plane, an array of steps, or contiguous rows
            int st = -1, sts = -1;
            for (int j = 0; j < f.nparams; ++j) {
                if (parse_opts(f.params[j].opts)["of"] != p.name) continue;
                if (f.params[j].kind == K_STEP) st = j;
                if (f.params[j].kind == K_STEPS) sts = j;
            }
            int planes = layout_planes(o["layout"]);
            std::string sub = o["sub"];
            c.plane_arrays.emplace_back();
            auto& arr = c.plane_arrays.back();
            std::vector<int> steps;
            for (int k = 0; k < planes; ++k) {
                std::size_t w = std::size_t(g.width), h = std::size_t(g.height);
                if (k > 0 && k < 3 && !sub.empty()) {
                    w = (w + 1) / 2;
                    if (sub == "420") h = (h + 1) / 2;
                }
                std::size_t row = w * p.esize;
                std::size_t step = row;
                if (st >= 0) {
                    int64_t nat = natural_step(f, i, g, gaps);
                    step = std::size_t(g.exact_steps && g.steps.count(st) ? c.slots[st].i : std::max<int64_t>(c.slots[st].i, nat));
                } else if (sts >= 0) {
                    step = row + p.esize * std::size_t(rand_in(0, 2)) * std::size_t(rand_in(0, 1));
                    auto key = std::make_pair(sts, k);
                    if (g.plane_steps.count(key))
                        step = std::size_t(g.exact_steps ? g.plane_steps.at(key) : std::max<int64_t>(g.plane_steps.at(key), int64_t(step)));
                }
                steps.push_back(int(step));
                Buffer* b = new_buffer(c, (h - 1) * step + row, p.esize, o["const"] != "1", p.ecls);
                b->rows = h;
                b->row = row;
                b->step = step;
                arr.push_back(b->data());
            }
            s.p = arr.data();
            if (sts >= 0) {
                c.step_arrays.emplace_back(steps);
                auto& sa = c.step_arrays.back();
                for (int k = 0; k < planes; ++k) {
                    auto key = std::make_pair(sts, k);
                    if (g.plane_steps.count(key)) sa[std::size_t(k)] = int(g.plane_steps.at(key));
                }
                c.slots[sts].p = sa.data();
                c.plane_rows[sts] = {};
                for (int k = 0; k < planes; ++k) {
                    std::size_t w = std::size_t(g.width);
                    if (k > 0 && k < 3 && !sub.empty()) w = (w + 1) / 2;
                    c.plane_rows[sts].push_back(w * p.esize);
                }
            }
            break;
        }
        default: break;
        }
    }
    // The mutation.
    if (m.param >= 0) {
        Slot& s = c.slots[m.param];
        switch (m.what) {
        case Mutation::Null: s.p = nullptr; break;
        case Mutation::IntVal: s.i = m.ival; break;
        case Mutation::FloatVal: s.d = m.dval; break;
        case Mutation::RoiW: { int w = int(m.ival); std::memcpy(s.raw, &w, 4); break; }
        case Mutation::RoiH: { int h = int(m.ival); std::memcpy(s.raw + 4, &h, 4); break; }
        case Mutation::Step: s.i = m.ival; break;
        case Mutation::NullPlane:
            if (!f.params[m.param].count) static_cast<unsigned char**>(s.p)[m.plane] = nullptr;
            break;
        case Mutation::PlaneStep: break;  // built in
        default: break;
        }
    }
    for (Buffer* b : c.bufs) b->before.assign(b->base, b->base + b->total);
}

std::string describe_call(const Call& c, const Mutation& m) {
    const FuncDesc& f = *c.f;
    std::string s = std::string(f.name) + "(";
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& p = f.params[i];
        if (i) s += ", ";
        s += p.name;
        s += "=";
        const Slot& sl = c.slots[i];
        switch (p.scalar) {
        case T_PTR: s += sl.p ? "buf" : "NULL"; break;
        case T_FLOAT: s += std::to_string(sl.d); break;
        case T_STRUCT:
            if (p.kind == K_ROI) {
                int w, h;
                std::memcpy(&w, sl.raw, 4);
                std::memcpy(&h, sl.raw + 4, 4);
                s += "{" + std::to_string(w) + "," + std::to_string(h) + "}";
            } else {
                s += "{..}";
            }
            break;
        default: s += std::to_string(sl.i); break;
        }
    }
    s += ")";
    if (m.param >= 0) s += " [" + m.text + "]";
    return s;
}

// Checks after a call; returns an empty string or the fault.
std::string check(const Call& c, int64_t ret, const Mutation& m) {
    const FuncDesc& f = *c.f;
    bool bad = m.param >= 0;
    bool failed;
    if (f.ret == R_STATUS) {
        failed = ret != 0 && !is_warning(ret);
        if (bad && !failed && (!m.expect.any || m.what == Mutation::Null))
            return "accepted (status " + std::to_string(ret) + ")";
        if (bad && failed && !m.expect.any && !m.expect.statuses.count(ret)) {
            std::string want;
            for (int64_t s : m.expect.statuses) want += (want.empty() ? "" : "/") + std::to_string(s);
            return "status " + std::to_string(ret) + ", expected " + want;
        }
    } else if (f.ret == R_PTR) {
        failed = ret == 0;
        if (bad && !failed && !m.expect.any) return "returned a block for a wrong argument";
    } else {
        failed = bad && !m.expect.any;  // no status: a wrong argument must write nothing
    }
    for (const Buffer* b : c.bufs) {
        bool same = std::memcmp(b->base, b->before.data(), b->total) == 0;
        if (same) continue;
        if (b->allow_zero && failed) {
            bool zero = std::memcmp(b->base, b->before.data(), b->front) == 0 &&
                        std::memcmp(b->base + b->front + b->bytes, b->before.data() + b->front + b->bytes, kGuard) == 0;
            for (std::size_t i = 0; zero && i < b->bytes; ++i) zero = b->data()[i] == 0;
            if (zero) continue;
        }
        if (failed && bad) return "wrote to a buffer on failure";
        if (!b->writable) return "wrote to a source";
        for (std::size_t i = 0; i < b->front; ++i)
            if (b->base[i] != b->before[i]) return "wrote " + hex_pos(std::ptrdiff_t(b->front - i)) + " bytes before a destination";
        for (std::size_t i = b->front + b->bytes; i < b->total; ++i)
            if (b->base[i] != b->before[i]) return "wrote " + hex_pos(std::ptrdiff_t(i - b->front - b->bytes)) + " bytes after a destination";
        if (b->rows > 1 && b->step > b->row) {
            for (std::size_t r = 0; r + 1 < b->rows; ++r)
                for (std::size_t i = r * b->step + b->row; i < (r + 1) * b->step; ++i)
                    if (b->data()[i] != b->before[b->front + i]) return "wrote into the gap after row " + std::to_string(r);
        }
    }
    return "";
}

// fd 2 goes to /dev/null while functions without a status report wrong
// arguments there, unless --verbose.
struct QuietStderr {
    int saved = -1;
    explicit QuietStderr(bool on) {
        if (!on) return;
        std::fflush(stderr);
        saved = dup(2);
        int fd = open("/dev/null", O_WRONLY);
        dup2(fd, 2);
        close(fd);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
    }
};

bool is_allocator(const FuncDesc& f) {
    std::string n = f.name;
    return n.find("alloc") != std::string::npos || n.find("Malloc") != std::string::npos;
}

void release_result(const FuncDesc& f, int64_t ret) {
    if (f.ret != R_PTR || ret == 0 || !is_allocator(f)) return;
    free_block(f, reinterpret_cast<void*>(intptr_t(ret)));
}

void run_one(const FuncDesc& f, const Geometry& g, const Mutation& m) {
    Call c;
    g_extreme = m.param < 0 && rand_in(0, 2) == 0;
    build(c, f, g, m);
    g_extreme = false;
    g_current = f.name;
    g_current_case = describe_call(c, m);
    if (!c.setup_fault.empty()) {
        // not the function's fault: no call (listed at the end)
        g_report.unmade[f.name] = g_current_case + ": " + c.setup_fault;
        return;
    }
    int64_t ret;
    {
        QuietStderr q(f.ret == R_VOID && m.param >= 0 && !g_opt.verbose);
        ret = f.thunk(c.slots);
    }
    ++g_report.calls;
    bool ok = f.ret == R_STATUS ? (ret == 0 || is_warning(ret)) : true;
    for (auto& [pi, b] : c.new_records) {
        void* rec = nullptr;
        std::memcpy(&rec, b->data(), sizeof rec);
        bool untouched = std::memcmp(b->base, b->before.data(), b->total) == 0;
        if (ok && !untouched && rec) c.records.emplace_back(f.params[pi].release, rec);
        else if (ok && m.param < 0 && f.ret == R_STATUS) g_report.fault(f.name, g_current_case + ": success without a record");
    }
    if (m.param < 0 && ((f.ret == R_STATUS && (ret == 0 || is_warning(ret))) || f.ret == R_VALUE ||
                        (f.ret == R_PTR && ret != 0)))
        g_report.accepted.insert(f.name);
    if (m.param < 0 && f.ret == R_PTR && ret != 0 && is_allocator(f)) {
        // the block must hold what was asked for
        g_report.accepted.insert(f.name);
        int li = -1;
        for (int i = 0; i < f.nparams; ++i)
            if (f.params[i].kind == K_LEN) li = i;
        if (li >= 0 && f.ret_esize) std::memset(reinterpret_cast<void*>(intptr_t(ret)), 0x5A, std::size_t(c.slots[li].i) * f.ret_esize);
    }
    std::string fault = check(c, ret, m);
    release_result(f, ret);
    if (!fault.empty()) g_report.fault(f.name, g_current_case + ": " + fault);
}

// The wrong-argument calls of one function.
std::vector<Mutation> mutations(const FuncDesc& f, const Geometry& g) {
    std::vector<Mutation> out;
    bool status = f.ret == R_STATUS;
    bool image = std::strcmp(f.lib, "image") == 0;
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& p = f.params[i];
        if (p.virt) continue;  // chosen by the sweep, no argument
        auto o = parse_opts(p.opts);
        if (o.count("nobad")) continue;  // no value of it is wrong on its own
        auto add = [&](Mutation::What w, int64_t iv, double dv, Expect e, std::string text) {
            Mutation m;
            m.param = i;
            m.what = w;
            m.ival = iv;
            m.dval = dv;
            m.expect = e;
            m.text = std::string(p.name) + " " + text;
            out.push_back(m);
        };
        switch (p.kind) {
        case K_SRC:
        case K_DST:
        case K_SRCDST:
        case K_OUT:
        case K_IMG:
        case K_PLANES:
        case K_STEPS:
            if (o["null"] == "ok") break;
            add(Mutation::Null, 0, 0, expect_from(o, {status ? 1 : 0}), "NULL");
            if (o.count("badfill")) {  // an array whose values are wrong
                auto e = o.count("fillbad") ? parse_list(o["fillbad"]) : std::vector<int64_t>{};
                Expect ex;
                ex.any = e.empty();
                ex.statuses.insert(e.begin(), e.end());
                add(Mutation::Fill, std::strtoll(o["badfill"].c_str(), nullptr, 0), 0, ex, "filled with bytes " + o["badfill"]);
            }
            if (p.kind == K_PLANES) {
                for (int k = 0; k < layout_planes(o["layout"]); ++k) {
                    add(Mutation::NullPlane, 0, 0, expect_from(o, {1}), "plane " + std::to_string(k) + " NULL");
                    out.back().plane = k;
                }
            }
            if (p.kind == K_STEPS) {
                int img = find_param(f, o["of"]);
                auto io = parse_opts(f.params[img].opts);
                int planes = layout_planes(io["layout"]);
                for (int k : {0, planes - 1}) {
                    std::size_t w = std::size_t(g.width);
                    if (k > 0 && k < 3 && !io["sub"].empty()) w = (w + 1) / 2;
                    int64_t row = int64_t(w * f.params[img].esize);
                    for (int64_t bad : {int64_t(0), int64_t(-1), row - 1}) {
                        if (bad == row - 1 && row <= 1) continue;
                        add(Mutation::PlaneStep, bad, 0, expect_from(o, {bad <= 0 ? 600 : 603}),
                            "[" + std::to_string(k) + "] = " + std::to_string(bad));
                        out.back().plane = k;
                    }
                }
            }
            break;
        case K_LEN:
        case K_DIM: {
            std::vector<int64_t> bads = {0, -1, INT_MIN};
            if (o.count("bound")) {  // the lowest value the function takes
                int64_t lo = std::strtoll(o["bound"].c_str(), nullptr, 0);
                bads.erase(std::remove_if(bads.begin(), bads.end(), [&](int64_t b) { return b >= lo; }), bads.end());
                if (lo - 1 > 0) bads.push_back(lo - 1);
            }
            if (o.count("upper"))  // the largest value the function takes: one past it
                bads.push_back(std::strtoll(o["upper"].c_str(), nullptr, 0) + 1);
            for (int64_t bad : bads) {
                if (o.count("zero") && bad == 0) continue;
                add(Mutation::IntVal, bad, 0, expect_from(o, {status ? 2 : 0}), "= " + std::to_string(bad));
            }
            break;
        }
        case K_REC:
            add(Mutation::Null, 0, 0, expect_from(o, {status ? 1 : 0}), "NULL");
            if (p.wrong) {
                auto wb = o.count("wrongbad") ? parse_list(o["wrongbad"]) : std::vector<int64_t>{21};
                Expect e;
                e.any = false;
                e.statuses.insert(wb.begin(), wb.end());
                add(Mutation::WrongRec, 0, 0, e, "a record of another kind");
            }
            break;
        case K_NEWREC:
            add(Mutation::Null, 0, 0, expect_from(o, {status ? 1 : 0}), "NULL");
            break;
        case K_RECFREE:
            if (p.make) add(Mutation::Null, 0, 0, expect_from(o, {}), "NULL");
            break;
        case K_ROI:
            for (int64_t bad : {int64_t(0), int64_t(-1), int64_t(INT_MIN)}) {
                if (bad == 0 && o.count("zero")) continue;
                add(Mutation::RoiW, bad, 0, expect_from(o, {2}), "width " + std::to_string(bad));
                add(Mutation::RoiH, bad, 0, expect_from(o, {2}), "height " + std::to_string(bad));
            }
            break;
        case K_STEP: {
            int img = find_param(f, o["of"]);
            std::size_t row = image_row(f.params[img], g);
            std::size_t es = f.params[img].esize;
            add(Mutation::Step, 0, 0, expect_from(o, {600}), "= 0");
            add(Mutation::Step, -1, 0, expect_from(o, {600}), "= -1");
            add(Mutation::Step, INT_MIN, 0, expect_from(o, {600}), "= INT_MIN");
            bool any_align = o["align"] == "any";
            if (row > 1) {
                if (es > 1 && !any_align) add(Mutation::Step, int64_t(row) - 1, 0, expect_from(o, {602, 603}), "one byte short of the row");
                else add(Mutation::Step, int64_t(row) - 1, 0, expect_from(o, {603}), "one byte short of the row");
            }
            if (row > es && es > 1) add(Mutation::Step, int64_t(row - es), 0, expect_from(o, {603}), "one element short of the row");
            if (es > 1 && !any_align) add(Mutation::Step, int64_t(row + 1), 0, expect_from(o, {602}), "not a multiple of the element size");
            break;
        }
        case K_SCALE: {
            Expect e = image ? expect_from(o, {}) : expect_from(o, {20});
            add(Mutation::FloatVal, 0, 0.0, e, "= 0");
            add(Mutation::FloatVal, 0, -1.0, e, "= -1");
            add(Mutation::FloatVal, 0, NAN, e, "= NaN");
            add(Mutation::FloatVal, 0, INFINITY, e, "= inf");
            break;
        }
        case K_ENUM: {
            auto vals = parse_list(o["values"]);
            int64_t hi = *std::max_element(vals.begin(), vals.end());
            int64_t lo = *std::min_element(vals.begin(), vals.end());
            if (o.count("also")) {
                auto also = parse_list(o["also"]);
                vals.insert(vals.end(), also.begin(), also.end());
                hi = *std::max_element(vals.begin(), vals.end());
            }
            for (int64_t bad : {lo - 1, hi + 1, int64_t(INT_MAX), int64_t(INT_MIN)}) {
                if (std::find(vals.begin(), vals.end(), bad) != vals.end()) continue;
                add(Mutation::IntVal, bad, 0, expect_from(o, {}), "= " + std::to_string(bad));
            }
            break;
        }
        case K_NUM:
            if (p.scalar == T_FLOAT) {
                Expect e = expect_from(o, {});
                add(Mutation::FloatVal, 0, NAN, e, "= NaN");
                add(Mutation::FloatVal, 0, INFINITY, e, "= inf");
                add(Mutation::FloatVal, 0, -INFINITY, e, "= -inf");
            } else if (p.scalar == T_INT) {
                Expect e = expect_from(o, {});
                add(Mutation::IntVal, 0, 0, e, "= 0");
                add(Mutation::IntVal, -1, 0, e, "= -1");
                add(Mutation::IntVal, INT_MIN, 0, e, "= INT_MIN");
            }
            break;
        default: break;
        }
    }
    return out;
}

}  // namespace

void seed_rng(uint64_t seed) { rng().seed(seed); }

void Report::fault(const std::string& func, const std::string& text) {
    auto& v = faults[func];
    if (v.size() < 4) v.push_back(text);
    ++fault_count;
}

void sweep_described(const FuncDesc& f) {
    const Geometry base = random_geometry(f);
    for (const Mutation& m : mutations(f, base)) {
        Geometry g = base;
        if (m.what == Mutation::Step) g.steps[m.param] = m.ival;
        if (m.what == Mutation::PlaneStep) g.plane_steps[{m.param, m.plane}] = m.ival;
        run_one(f, g, m);
    }
    for (int k = 0; k < g_opt.calls; ++k) run_one(f, random_geometry(f), Mutation{});
}

// ---- the alias pass ------------------------------------------------------------
//
// Every destination (an output array, a writable image or plane, an in-place
// vector; output delay lines included) is given, in turn, the array of each
// source of its element size and class (an input array, an optional one such
// as an input delay line, a read-only image or plane, an in-place vector).
// The call is built twice from the same random state, so data, operands and
// records start equal: once with one buffer for both (the source's bytes,
// then the destination's beyond them; images share the larger of the two
// natural row steps), once on separate arrays whose destination starts with
// that buffer's bytes. The call on one array must give the separate call's
// status (0 or the same warning) and the same bytes in every destination,
// in-place array and out-value, or 625 with no byte written. Records the
// calls change (filter states, delay lines) are compared through one more
// call each on separate arrays. Lengths and regions are fixed, a few per
// export, with sizes that are not multiples of the vector width.

namespace {

const std::vector<int64_t> kAliasLengths = {1, 6, 17, 67};
const std::vector<std::pair<int64_t, int64_t>> kAliasRegions = {{1, 1}, {7, 3}, {33, 5}};

struct Side {
    int param = -1;
    int plane = -1;  // a plane of a plane array
};

std::string side_name(const FuncDesc& f, const Side& s) {
    std::string n = f.params[s.param].name;
    return s.plane < 0 ? n : n + "[" + std::to_string(s.plane) + "]";
}

bool inplace_array(const ParamDesc& p) {
    std::string n = p.name;
    return n.rfind("srcDst", 0) == 0 || n.rfind("pSrcDst", 0) == 0 || n.rfind("src_dst", 0) == 0;
}

void alias_sides(const FuncDesc& f, std::vector<Side>& srcs, std::vector<Side>& dsts) {
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& p = f.params[i];
        auto o = parse_opts(p.opts);
        bool ro = o["const"] == "1";
        switch (p.kind) {
        case K_SRC:
        case K_OPT: srcs.push_back({i, -1}); break;
        case K_DST: dsts.push_back({i, -1}); break;
        case K_SRCDST:
            if (inplace_array(p)) {
                srcs.push_back({i, -1});
                dsts.push_back({i, -1});
            }
            break;
        case K_IMG:
            if (ro) srcs.push_back({i, -1});
            else dsts.push_back({i, -1});
            if (!ro && inplace_array(p)) srcs.push_back({i, -1});
            break;
        case K_PLANES:
            for (int k = 0; k < layout_planes(o["layout"]); ++k) (ro ? srcs : dsts).push_back({i, k});
            break;
        default: break;
        }
    }
}

// The fixed shape of alias case k: the j-th dimension or selector takes the
// (k + j)-th length (within its bounds) or value.
Geometry alias_geometry(const FuncDesc& f, int k) {
    const auto& region = kAliasRegions[std::size_t(k) % kAliasRegions.size()];
    std::size_t j = std::size_t(k);
    Geometry g = make_geometry(f, kAliasLengths[std::size_t(k) % kAliasLengths.size()], region.first, region.second,
                               [&j](int64_t lo, int64_t hi, const std::vector<int64_t>& values) {
                                   const std::size_t at = j++;
                                   return values.empty() ? std::clamp(kAliasLengths[at % kAliasLengths.size()], lo, hi)
                                                         : values[at % values.size()];
                               });
    g.exact_steps = true;
    return g;
}

// Row and step parameters of an image or plane side (row 0: an array).
struct SideLayout {
    std::size_t row = 0;
    int step = -1;   // step parameter
    int steps = -1;  // array of plane steps
};

SideLayout side_layout(const FuncDesc& f, const Side& s, const Geometry& g) {
    SideLayout l;
    const ParamDesc& p = f.params[s.param];
    auto o = parse_opts(p.opts);
    if (p.kind == K_IMG) {
        l.row = image_row(p, g);
    } else if (p.kind == K_PLANES && !p.count) {
        std::size_t w = std::size_t(g.width);
        if (s.plane > 0 && s.plane < 3 && !o["sub"].empty()) w = (w + 1) / 2;
        l.row = w * p.esize;
    } else {
        return l;
    }
    for (int j = 0; j < f.nparams; ++j) {
        if (parse_opts(f.params[j].opts)["of"] != p.name) continue;
        if (f.params[j].kind == K_STEP) l.step = j;
        if (f.params[j].kind == K_STEPS) l.steps = j;
    }
    return l;
}

// Gives both image sides one step: the larger natural row, plus one element
// in every other case. Where the function's layout fixes a step (images
// without a step argument), that one if it holds both rows; otherwise each
// side keeps its own.
void share_step(const FuncDesc& f, const Side& s, const Side& d, int k, Geometry& g) {
    SideLayout ls = side_layout(f, s, g), ld = side_layout(f, d, g);
    if (!ls.row || !ld.row) return;  // an array on one side: no rows to match
    auto fixed = [](const SideLayout& l) { return l.step < 0 && l.steps < 0; };
    std::size_t step = std::max(ls.row, ld.row) + (k % 2 ? f.params[d.param].esize : 0);
    if (fixed(ls) || fixed(ld)) {
        step = fixed(ls) ? ls.row : ld.row;
        if (step < std::max(ls.row, ld.row)) return;
    }
    for (auto [side, l] : {std::make_pair(s, ls), std::make_pair(d, ld)}) {
        if (l.step >= 0) g.steps[l.step] = int64_t(step);
        if (l.steps >= 0) g.plane_steps[{l.steps, side.plane}] = int64_t(step);
    }
}

unsigned char* side_ptr(const Call& c, const Side& s) {
    if (s.plane < 0) return static_cast<unsigned char*>(c.slots[s.param].p);
    return static_cast<unsigned char**>(c.slots[s.param].p)[s.plane];
}
void set_side_ptr(Call& c, const Side& s, unsigned char* p) {
    if (s.plane < 0) c.slots[s.param].p = p;
    else static_cast<unsigned char**>(c.slots[s.param].p)[s.plane] = p;
}

int buffer_of(const Call& c, const unsigned char* p) {
    for (std::size_t i = 0; i < c.bufs.size(); ++i)
        if (p && c.bufs[i]->data() == p) return int(i);
    return -1;
}

// The parameter a buffer belongs to, for messages.
std::string buffer_name(const Call& c, int idx) {
    const FuncDesc& f = *c.f;
    const unsigned char* p = c.bufs[std::size_t(idx)]->data();
    for (int i = 0; i < f.nparams; ++i) {
        const ParamDesc& pd = f.params[i];
        if (pd.scalar != T_PTR || !c.slots[i].p) continue;
        if (c.slots[i].p == p) return pd.name;
        if (pd.kind == K_PLANES)
            for (int k = 0; k < layout_planes(parse_opts(pd.opts)["layout"]); ++k)
                if (static_cast<unsigned char* const*>(c.slots[i].p)[k] == p) return std::string(pd.name) + "[" + std::to_string(k) + "]";
    }
    return "a buffer";
}

// Calls the function; records it makes are released with the call.
int64_t invoke(Call& c) {
    int64_t ret = c.f->thunk(c.slots);
    ++g_report.calls;
    bool ok = ret == 0 || is_warning(ret);
    for (auto& [pi, b] : c.new_records) {
        void* rec = nullptr;
        std::memcpy(&rec, b->data(), sizeof rec);
        if (ok && rec && std::memcmp(b->base, b->before.data(), b->total) != 0) c.records.emplace_back(c.f->params[pi].release, rec);
    }
    return ret;
}

void snapshot(Call& c) {
    for (Buffer* b : c.bufs) b->before.assign(b->base, b->base + b->total);
}

// First byte where two writable buffers of the calls differ ("" if none).
std::string compare_outputs(const Call& a, const Call& b, const std::set<int>& skip) {
    for (std::size_t i = 0; i < a.bufs.size() && i < b.bufs.size(); ++i) {
        const Buffer* x = a.bufs[i];
        const Buffer* y = b.bufs[i];
        if (skip.count(int(i)) || !x->writable || x->allow_zero || x->bytes != y->bytes) continue;
        for (std::size_t j = 0; j < x->bytes; ++j)
            if (x->data()[j] != y->data()[j]) return buffer_name(a, int(i)) + " differs at byte " + std::to_string(j);
    }
    return "";
}

// Records the function changes, compared by one more call each on separate
// arrays: the one-array call's records against the separate call's (or, when
// the one-array call was refused, against fresh ones).
// Both are built from the random state the compared calls were built from,
// so their operands are those the records were made for.
std::string compare_records(const FuncDesc& f, const Geometry& g, const std::mt19937_64& state, const Call& alias, const Call* sep) {
    std::vector<int> recs;
    for (int i = 0; i < f.nparams; ++i)
        if (f.params[i].kind == K_REC && f.params[i].make) recs.push_back(i);
    if (recs.empty()) return "";
    const auto after = rng();
    Call c1, c2;
    rng() = state;
    build(c1, f, g, Mutation{});
    rng() = state;
    build(c2, f, g, Mutation{});
    rng() = after;
    if (!c1.setup_fault.empty() || !c2.setup_fault.empty()) return "";
    for (int r : recs) {
        c1.slots[r].p = alias.slots[r].p;
        if (sep) c2.slots[r].p = sep->slots[r].p;
    }
    snapshot(c1);
    snapshot(c2);
    int64_t r1 = invoke(c1), r2 = invoke(c2);
    if (r1 != r2) return "its record then gives status " + std::to_string(r1) + " where " + std::to_string(r2) + " is due";
    std::string d = compare_outputs(c1, c2, {});
    return d.empty() ? "" : "its record then gives other results (" + d + ")";
}

}  // namespace

void sweep_alias(const FuncDesc& f) {
    std::string lib = f.lib;
    if ((lib != "signal" && lib != "image") || f.ret != R_STATUS) return;
    // The pass draws from the random stream and puts it back, so the other
    // calls of a seed stay what they were without it.
    struct KeepStream {
        std::mt19937_64 state = rng();
        ~KeepStream() { rng() = state; }
    } keep;
    std::vector<Side> srcs, dsts;
    alias_sides(f, srcs, dsts);
    std::vector<std::pair<Side, Side>> pairs;
    for (const Side& d : dsts)
        for (const Side& s : srcs) {
            const ParamDesc& ps = f.params[s.param];
            const ParamDesc& pd = f.params[d.param];
            if (s.param == d.param || ps.esize != pd.esize || ps.ecls != pd.ecls) continue;
            std::string pair = std::string(ps.name) + ":" + pd.name;
            const char* why = nullptr;
            for (const NoAlias& na : f.noalias)
                if (na.pairs && std::regex_match(pair, std::regex(na.pairs))) why = na.why;
            if (why) {
                std::string& l = g_report.alias.listed[f.name];
                if (l.find(why) == std::string::npos) l += (l.empty() ? "" : "; ") + std::string(why);
                continue;
            }
            pairs.emplace_back(s, d);
        }
    if (pairs.empty()) return;
    ++g_report.alias.exports;
    bool image = false;
    for (int i = 0; i < f.nparams; ++i) image |= f.params[i].kind == K_ROI;
    const int cases = int(image ? kAliasRegions.size() : kAliasLengths.size());
    for (int k = 0; k < cases; ++k) {
        for (auto& [s, d] : pairs) {
            Geometry g = alias_geometry(f, k);
            if (f.params[s.param].kind == K_OPT) g.present.insert(s.param);
            std::string tag = " [" + side_name(f, d) + " = " + side_name(f, s) + "]";
            share_step(f, s, d, k, g);
            // Random operands may be refused (a negative level, thresholds
            // in the wrong order): the call on separate arrays is made first,
            // from up to four random states, until one succeeds.
            std::mt19937_64 saved;
            std::unique_ptr<Call> pa, pb;
            int is = -1, id = -1;
            int64_t rb = -1;
            std::vector<unsigned char> init;
            for (int attempt = 0; attempt < 4 && !(rb == 0 || is_warning(rb)); ++attempt) {
                saved = rng();
                pa = std::make_unique<Call>();
                pb = std::make_unique<Call>();
                build(*pa, f, g, Mutation{});
                rng() = saved;
                build(*pb, f, g, Mutation{});
                g_current = f.name;
                g_current_case = describe_call(*pa, Mutation{}) + tag;
                if (!pa->setup_fault.empty() || !pb->setup_fault.empty()) break;
                is = buffer_of(*pa, side_ptr(*pa, s));
                id = buffer_of(*pa, side_ptr(*pa, d));
                if (is < 0 || id < 0) break;
                const Buffer* bs = pa->bufs[std::size_t(is)];
                const Buffer* bd = pa->bufs[std::size_t(id)];
                // One buffer for both: the source's bytes, then the destination's;
                // the separate destination starts with the same bytes.
                init.assign(std::max(bs->bytes, bd->bytes), 0);
                if (init.empty()) break;
                std::memcpy(init.data(), bs->data(), bs->bytes);
                if (bd->bytes > bs->bytes) std::memcpy(init.data() + bs->bytes, bd->data() + bs->bytes, bd->bytes - bs->bytes);
                std::memcpy(pb->bufs[std::size_t(id)]->data(), init.data(), bd->bytes);
                snapshot(*pb);
                rb = invoke(*pb);
            }
            Call& a = *pa;
            Call& b = *pb;
            if (!a.setup_fault.empty() || !b.setup_fault.empty()) {
                g_report.unmade[f.name] = g_current_case + ": " + a.setup_fault + b.setup_fault;
                continue;
            }
            if (is < 0 || id < 0 || init.empty()) continue;
            if (rb != 0 && !is_warning(rb)) {  // nothing to compare with
                ++g_report.alias.unchecked;
                g_report.alias.unchecked_cases.push_back(g_current_case + ": status " + std::to_string(rb) + " on separate arrays");
                continue;
            }
            const Buffer* bd = a.bufs[std::size_t(id)];
            auto* sh = new Buffer;
            a.bufs.push_back(sh);
            sh->front = a.bufs[std::size_t(is)]->front;
            sh->bytes = init.size();
            sh->total = sh->front + sh->bytes + kGuard;
            sh->base = static_cast<unsigned char*>(std::malloc(sh->total));
            std::memset(sh->base, kCanary, sh->total);
            std::memcpy(sh->data(), init.data(), init.size());
            sh->writable = true;
            sh->rows = bd->rows;
            sh->row = bd->row;
            sh->step = bd->step;
            set_side_ptr(a, s, sh->data());
            set_side_ptr(a, d, sh->data());
            snapshot(a);
            const int64_t ra = invoke(a);
            ++g_report.alias.pairs;
            std::string fault;
            if (ra == DAXO_STS_IN_PLACE_ERR) {
                ++g_report.alias.refused;
                for (std::size_t i = 0; i < a.bufs.size() && fault.empty(); ++i)
                    if (std::memcmp(a.bufs[i]->base, a.bufs[i]->before.data(), a.bufs[i]->total) != 0)
                        fault = "625, but wrote to " + (i + 1 == a.bufs.size() ? side_name(f, d) + " (= " + side_name(f, s) + ")" : buffer_name(a, int(i)));
                if (fault.empty()) fault = compare_records(f, g, saved, a, nullptr);
            } else if (ra != rb) {
                fault = "status " + std::to_string(ra) + ", separate arrays " + std::to_string(rb);
            } else {
                fault = check(a, ra, Mutation{});
                if (fault.empty()) fault = check(b, rb, Mutation{});
                if (fault.empty()) fault = compare_outputs(a, b, {is, id});
                if (fault.empty()) {
                    // The destination's bytes, then the source's beyond them
                    // (as the separate call left them: an in-place array is
                    // written too, and where both are written they must agree).
                    const Buffer* sd = b.bufs[std::size_t(id)];
                    const Buffer* ss = b.bufs[std::size_t(is)];
                    for (std::size_t j = 0; j < sh->bytes && fault.empty(); ++j) {
                        unsigned char want = j < sd->bytes ? sd->data()[j] : ss->data()[j];
                        if (j < sd->bytes && j < ss->bytes && ss->writable && ss->data()[j] != want)
                            fault = "status " + std::to_string(ra) + ", but separate arrays give " + side_name(f, s) + " and " + side_name(f, d) +
                                    " other bytes at byte " + std::to_string(j);
                        else if (sh->data()[j] != want)
                            fault = side_name(f, d) + " (= " + side_name(f, s) + ") differs from separate arrays at byte " + std::to_string(j);
                    }
                }
                if (fault.empty()) fault = compare_records(f, g, saved, a, &b);
            }
            if (!fault.empty()) g_report.fault(f.name, g_current_case + ": " + fault);
        }
    }
}

}  // namespace sweep

// The generated descriptions.
namespace sweep {
namespace {
template <class T> T sweep_load(const Slot& s) {
    T t;
    std::memcpy(&t, s.raw, sizeof(T));
    return t;
}
#include "sweep_table.inc"
}  // namespace

const FuncDesc* generated_begin() { return kFuncs; }
const FuncDesc* generated_end() { return kFuncs + sizeof(kFuncs) / sizeof(kFuncs[0]); }
const Undescribed* generated_undescribed() { return kUndescribed; }
}  // namespace sweep
