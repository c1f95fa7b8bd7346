// Arrays that overlap, over every export whose destination must not
// overlap a source. Each row places one array (dst) against another (src)
// of a call. The streaming filters (the FIR filters of every kind and the
// running median) serve src == dst, and the LMS filter dst == ref: a run of
// chained blocks gives, bit for bit, the outputs, delay lines and state of
// the same run on separate arrays; sampling down and the complex-to-real
// transforms give it for dst == src in one call. The other exports (convolution,
// correlation, up-sampling, transforms, conversions) refuse dst == src with
// 625, and so do the filters that take delay lines per call for an output
// delay line on src or dst and an input delay line on dst. Every such pair
// refuses a partial overlap (one element above or below, or from the middle
// of src on) with 625, and a refused call leaves the arrays, the delay lines
// and the record or state as they were. An input delay line over src (both
// only read) gives, wherever it lies, what separate arrays holding the same
// values give. White-box: watches the FIR records' work buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "daxo_signal.h"
#include "signal/filter/fir.h"
#include "signal_filter/fir_common.h"

namespace {

using namespace firtest;
using Bytes = std::vector<unsigned char>;

template <class T> std::vector<T> data(std::size_t n, unsigned seed) {
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int32_t>) {
        std::mt19937 g(seed);
        std::vector<T> v(n);
        for (auto& x : v) x = T(g() % 251);
        return v;
    } else {
        return rnd_vec<T>(n, seed);
    }
}

const char* form(DaxoAlgType alg) { return alg == DAXO_ALG_FFT ? " fft" : " direct"; }

void append(Bytes& b, const void* p, std::size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    b.insert(b.end(), c, c + n);
}

// The bytes a call may not touch when it is refused: memory spans and
// state read through an export.
struct Watch {
    std::vector<std::function<void(Bytes&)>> parts;
    void span(const void* p, std::size_t n) {
        if (p && n) parts.push_back([p, n](Bytes& b) { append(b, p, n); });
    }
    // The smallest span holding both arrays.
    void pair(const void* s, std::size_t sb, const void* d, std::size_t db) {
        const auto* a = static_cast<const unsigned char*>(s);
        const auto* c = static_cast<const unsigned char*>(d);
        const auto* lo = std::min(a, c);
        span(lo, std::size_t(std::max(a + sb, c + db) - lo));
    }
    void probe(std::function<void(Bytes&)> f) { parts.push_back(std::move(f)); }
    Bytes take() const {
        Bytes b;
        for (const auto& f : parts) f(b);
        return b;
    }
};

// A run's statuses, the bytes it produced (every call's destination, then
// the final delay lines and state) and whether each refused call left the
// watched bytes alone; for a pair that is only read, the bytes the same
// call produced on separate copies of both arrays.
struct Outcome {
    std::vector<DaxoStatus> st;
    Bytes out;
    bool untouched = true;
    Bytes separate;
};

template <class F> void call(Outcome& o, const Watch& w, F&& f) {
    const Bytes before = w.take();
    const DaxoStatus st = f();
    o.st.push_back(st);
    if (st == DAXO_STS_IN_PLACE_ERR && w.take() != before) o.untouched = false;
}

// What dst == src gives for a row's pair: the separate-array result
// (Streams), 625 (Refused); Read: both arrays are only read (or the call
// writes no byte of dst), and any placement gives the result of separate
// copies.
enum class Rule { Streams, Refused, Read };

// One export: src and dst (the pair the test places), their largest byte
// sizes in a run, the size of a destination element, and the run; for the
// rows of one call, a place from the middle of src on where dst overlaps
// what it may not (a byte offset into src; 0: none, as for a chained run,
// whose shorter blocks may end before the middle).
struct Row {
    std::string name;
    Rule rule;
    std::size_t srcBytes, dstBytes, dstElem;
    std::function<Outcome(unsigned char* src, unsigned char* dst)> run;
    std::size_t inside = 0;
};

// ---- streaming filters: three chained blocks ----------------------------

// One call of a chained run: the count the export takes, and the inputs it
// reads and outputs it writes.
struct Block { int arg, in, out; };

// Fills src with each block's inputs, watches src and dst (and what add()
// adds), makes the call f(block index, count) and keeps its outputs.
template <class D, class Add, class F>
void chained(Outcome& o, D* src, D* dst, const std::vector<Block>& blocks, unsigned seed, Add add, F f) {
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block k = blocks[b];
        const auto x = data<D>(std::size_t(k.in), seed + unsigned(b));
        std::memcpy(src, x.data(), x.size() * sizeof(D));
        Watch w;
        w.pair(src, std::size_t(k.in) * sizeof(D), dst, std::size_t(k.out) * sizeof(D));
        add(w);
        call(o, w, [&] { return f(b, k.arg); });
        append(o.out, dst, std::size_t(k.out) * sizeof(D));
    }
}

// The same count in and out.
std::vector<Block> counts(std::initializer_list<int> n) {
    std::vector<Block> v;
    for (int k : n) v.push_back({k, k, k});
    return v;
}

template <class D> using FirFn = DaxoStatus (*)(const D*, D*, int, DaxoFirSrSpec*, const D*, D*);
template <class T> using SrInit = DaxoStatus (*)(const T*, int, int, DaxoAlgType, DaxoFirSrSpec**);

// The bytes of a record's work buffer a call uses: the staging area of the
// direct form, the three transform areas of the FFT form.
template <class D> std::size_t sr_work(const DaxoFirSrSpec* spec) {
    using C = calc_t<D>;
    return spec->algType == DAXO_ALG_DIRECT ? std::size_t(spec->tapsLen - 1 + spec->maxLen) * sizeof(C)
                                            : 3 * std::size_t(spec->fftLen) * 2 * sizeof(part_t<C>);
}

template <class D, class T>
Row fir_sr(const char* name, SrInit<T> init, DaxoStatus (*rel)(DaxoFirSrSpec*), FirFn<D> f, DaxoAlgType alg) {
    constexpr int L = 37;
    // The FFT form: fftLen 128, 91 outputs per transform block.
    const int maxLen = alg == DAXO_ALG_DIRECT ? 300 : 10;
    Row r{std::string(name) + form(alg), Rule::Streams, 300 * sizeof(D), 300 * sizeof(D), sizeof(D), {}};
    r.run = [=](unsigned char* s, unsigned char* d) {
        D* src = reinterpret_cast<D*>(s);
        D* dst = reinterpret_cast<D*>(d);
        const auto taps = data<T>(L, 1);
        DaxoFirSrSpec* spec = nullptr;
        EXPECT_EQ(init(taps.data(), L, maxLen, alg, &spec), DAXO_STS_NO_ERR);
        const std::size_t work = sr_work<D>(spec);
        std::vector<D> dly(L - 1);
        Outcome o;
        chained(o, src, dst, counts({300, 20, 157}), 10, [&](Watch& w) {
            w.span(dly.data(), dly.size() * sizeof(D));
            w.span(spec->work, work);
        }, [&](std::size_t b, int n) { return f(src, dst, n, spec, b ? dly.data() : nullptr, dly.data()); });
        append(o.out, dly.data(), dly.size() * sizeof(D));
        rel(spec);
        return o;
    };
    return r;
}

template <class D> using MrFn = DaxoStatus (*)(const D*, D*, int, DaxoFirMrSpec*, const D*, D*);
template <class T> using MrInit = DaxoStatus (*)(const T*, int, int, int, int, int, DaxoFirMrSpec**);

struct Rates { int taps, up, upPhase, down, downPhase; };

// Rows of the phase table; the staging bytes a call uses: the R delay
// samples and at least R more.
inline int rows_of(Rates k) { return (k.taps + k.up - 1) / k.up; }
template <class D> std::size_t mr_work(Rates k) { return 2 * std::size_t(rows_of(k)) * sizeof(calc_t<D>); }
std::string rates(Rates k) {
    return std::to_string(k.taps) + " taps, up " + std::to_string(k.up) + "/" + std::to_string(k.upPhase) + ", down " +
           std::to_string(k.down) + "/" + std::to_string(k.downPhase);
}

template <class D, class T>
Row fir_mr(const char* name, MrInit<T> init, DaxoStatus (*rel)(DaxoFirMrSpec*), MrFn<D> f, Rates k) {
    const std::vector<int> iters{50, 3, 37};
    const int R = rows_of(k);
    Row r{std::string(name) + " " + rates(k), Rule::Streams, 50 * std::size_t(k.down) * sizeof(D), 50 * std::size_t(k.up) * sizeof(D), sizeof(D), {}};
    r.run = [=](unsigned char* s, unsigned char* d) {
        D* src = reinterpret_cast<D*>(s);
        D* dst = reinterpret_cast<D*>(d);
        const auto taps = data<T>(k.taps, 2);
        DaxoFirMrSpec* spec = nullptr;
        EXPECT_EQ(init(taps.data(), k.taps, k.up, k.upPhase, k.down, k.downPhase, &spec), DAXO_STS_NO_ERR);
        std::vector<D> dly = data<D>(R, 3);
        std::vector<Block> blocks;
        for (int n : iters) blocks.push_back({n, n * k.down, n * k.up});
        Outcome o;
        chained(o, src, dst, blocks, 20, [&](Watch& w) {
            w.span(dly.data(), dly.size() * sizeof(D));
            w.span(spec->work, mr_work<D>(k));
        }, [&](std::size_t b, int n) { return f(src, dst, n, spec, b ? dly.data() : nullptr, dly.data()); });
        append(o.out, dly.data(), dly.size() * sizeof(D));
        rel(spec);
        return o;
    };
    return r;
}

Row fir_sparse(std::vector<int32_t> pos) {
    std::string name = "FIRSparse_32f delays";
    for (int32_t p : pos) name += " " + std::to_string(p);
    Row r{name, Rule::Streams, 100 * sizeof(float), 100 * sizeof(float), sizeof(float), {}};
    r.run = [=](unsigned char* s, unsigned char* d) {
        float* src = reinterpret_cast<float*>(s);
        float* dst = reinterpret_cast<float*>(d);
        const int D = pos.back();
        const auto taps = data<float>(pos.size(), 4);
        const auto dly0 = data<float>(std::size_t(D), 5);
        DaxoFirSparseSpec* spec = nullptr;
        EXPECT_EQ(DAXOS_FIRSparseInit_32f(taps.data(), pos.data(), int(pos.size()), D ? dly0.data() : nullptr, &spec), DAXO_STS_NO_ERR);
        const auto state = [spec, D](Bytes& b) {
            std::vector<float> v(std::size_t(D) + 1);
            DAXOS_FIRSparseGetDlyLine_32f(spec, v.data());
            append(b, v.data(), std::size_t(D) * sizeof(float));
        };
        Outcome o;
        chained(o, src, dst, counts({100, 7, 60}), 30, [&](Watch& w) { w.probe(state); },
                [&](std::size_t, int n) { return DAXOS_FIRSparse_32f(src, dst, n, spec); });
        state(o.out);
        DAXOS_FIRSparseRelease_32f(spec);
        return o;
    };
    return r;
}

template <class S> using LmsInit = DaxoStatus (*)(DaxoFirLmsState**, const float*, int, const S*, int);
template <class S> using LmsFn = DaxoStatus (*)(DaxoFirLmsState*, const S*, const S*, S*, int, float);
template <class S> using LmsDly = DaxoStatus (*)(const DaxoFirLmsState*, S*, int*);

// Which input of the LMS filter the row places against dst; the other is
// an array of its own.
enum class LmsInput { Src, Ref };

template <class S>
Row fir_lms(const char* name, LmsInit<S> init, LmsFn<S> f, LmsDly<S> get, DaxoStatus (*taps_of)(const DaxoFirLmsState*, float*),
            DaxoStatus (*rel)(DaxoFirLmsState*), int T, LmsInput in) {
    const float mu = std::is_same_v<S, float> ? 0.01f : 1e-8f;
    Row r{std::string(name) + " " + std::to_string(T) + " taps" + (in == LmsInput::Src ? ", dst on src" : ", dst on ref"), Rule::Streams,
          100 * sizeof(S), 100 * sizeof(S), sizeof(S), {}};
    r.run = [=](unsigned char* s, unsigned char* d) {
        S* placed = reinterpret_cast<S*>(s);
        S* dst = reinterpret_cast<S*>(d);
        const auto taps = data<float>(T, 6);
        const auto dly0 = data<S>(T, 7);
        DaxoFirLmsState* st = nullptr;
        EXPECT_EQ(init(&st, taps.data(), T, dly0.data(), 2), DAXO_STS_NO_ERR);
        const auto state = [=](Bytes& b) {
            std::vector<float> t(T);
            std::vector<S> dl(T);
            int index = -1;
            taps_of(st, t.data());
            get(st, dl.data(), &index);
            append(b, t.data(), t.size() * sizeof(float));
            append(b, dl.data(), dl.size() * sizeof(S));
            append(b, &index, sizeof index);
        };
        Outcome o;
        chained(o, placed, dst, counts({100, 3, 50}), 40, [&](Watch& w) { w.probe(state); }, [&](std::size_t b, int n) {
            const auto other = data<S>(std::size_t(n), unsigned(50 + b));
            return in == LmsInput::Src ? f(st, placed, other.data(), dst, n, mu) : f(st, other.data(), placed, dst, n, mu);
        });
        state(o.out);
        rel(st);
        return o;
    };
    return r;
}

template <class T> using MedFn = DaxoStatus (*)(const T*, T*, int, int, const T*, T*, uint8_t*);

template <class T> Row median(const char* name, DaxoDataType type, MedFn<T> f, int mask) {
    const int t = (mask & 1) ? mask : mask - 1;
    Row r{std::string(name) + " mask " + std::to_string(mask), Rule::Streams, 40 * sizeof(T), 40 * sizeof(T), sizeof(T), {}};
    r.run = [=](unsigned char* s, unsigned char* d) {
        T* src = reinterpret_cast<T*>(s);
        T* dst = reinterpret_cast<T*>(d);
        uint8_t* buf = nullptr;
        DAXOS_FilterMedianInit(mask, type, &buf);
        std::vector<T> dly(std::size_t(t - 1));
        Outcome o;
        chained(o, src, dst, counts({40, 11, 25}), 60, [&](Watch& w) {
            w.span(dly.data(), dly.size() * sizeof(T));
            w.span(buf, std::size_t(t) * sizeof(T));
        }, [&](std::size_t b, int n) { return f(src, dst, n, mask, b ? dly.data() : nullptr, dly.data(), buf); });
        append(o.out, dly.data(), dly.size() * sizeof(T));
        DAXOS_FilterMedianRelease(buf);
        return o;
    };
    return r;
}

// ---- delay lines given per call: one call --------------------------------

// A filtering call on the arrays a row places: makes its record or buffer
// (adding what a refused call may not touch to w), calls through
// call(o, w, ...) and releases it. dst is src for the in-place forms.
template <class D> using DelayRun = std::function<void(Outcome&, Watch&, const D* src, D* dst, const D* dlySrc, D* dlyDst)>;

// The array a delay line is placed on, and what that gives.
struct DelayCase {
    const char* name;
    bool inPlace;  // dst == src (srcDst of an in-place form)
    bool onDst;    // placed on dst, else on src
    bool output;   // dlyDst, else dlySrc
    Rule rule;
};
constexpr DelayCase kDelayCases[] = {
    {"dlyDst on src", false, false, true, Rule::Refused},
    {"dlyDst on dst", false, true, true, Rule::Refused},
    {"dlySrc on dst", false, true, false, Rule::Refused},
    {"dlySrc on src", false, false, false, Rule::Read},
    {"in place, dlyDst on srcDst", true, true, true, Rule::Refused},
    {"in place, dlySrc on srcDst", true, true, false, Rule::Refused},
};

// numIn source samples, numOut outputs, delay lines of `keep` samples;
// inPlaceOnly for the in-place forms. The arrays a case does not place are
// arrays of their own; the outcome holds dst and dlyDst.
template <class D>
void delay_lines(std::vector<Row>& rows, const std::string& name, int numIn, int numOut, int keep, bool inPlaceOnly, DelayRun<D> f) {
    for (const DelayCase& c : kDelayCases) {
        if (inPlaceOnly && !c.inPlace) continue;
        const int sig = c.inPlace ? std::max(numIn, numOut) : c.onDst ? numOut : numIn;
        Row r{name + ", " + c.name, c.rule, std::size_t(sig) * sizeof(D), std::size_t(keep) * sizeof(D), sizeof(D), {}};
        // An input delay line in place meets dst, the first numOut elements.
        r.inside = std::size_t(c.inPlace && !c.output ? numOut : sig) / 2 * sizeof(D);
        r.run = [=](unsigned char* s, unsigned char* d) {
            D* on = reinterpret_cast<D*>(s);
            D* dly = reinterpret_cast<D*>(d);
            const auto x = data<D>(std::size_t(sig), 80);
            std::memcpy(on, x.data(), x.size() * sizeof(D));
            const auto dlyIn = data<D>(std::size_t(keep), 81);
            if (!c.output && c.rule != Rule::Read) std::memcpy(dly, dlyIn.data(), dlyIn.size() * sizeof(D));
            const auto src = data<D>(std::size_t(numIn), 82);
            std::vector<D> dst(static_cast<std::size_t>(numOut)), dlyOut(static_cast<std::size_t>(keep));
            // One call on the given arrays, the placed pair in place of theirs.
            const auto go = [&](Outcome& o, D* pOn, D* pDly) {
                const D* sp = c.inPlace || !c.onDst ? pOn : src.data();
                D* dp = c.inPlace || c.onDst ? pOn : dst.data();
                const D* dsp = c.output ? dlyIn.data() : pDly;
                D* ddp = c.output ? pDly : dlyOut.data();
                Watch w;
                w.span(pOn, std::size_t(sig) * sizeof(D));
                w.span(pDly, std::size_t(keep) * sizeof(D));
                w.span(dst.data(), dst.size() * sizeof(D));
                w.span(dlyOut.data(), dlyOut.size() * sizeof(D));
                f(o, w, sp, dp, dsp, ddp);
                append(o.out, dp, std::size_t(numOut) * sizeof(D));
                append(o.out, ddp, std::size_t(keep) * sizeof(D));
            };
            Outcome o;
            if (c.rule == Rule::Read) {
                // The same values in arrays of their own.
                std::vector<D> onCopy(on, on + sig), dlyCopy(dly, dly + keep);
                Outcome apart;
                go(apart, onCopy.data(), dlyCopy.data());
                o.separate = apart.out;
            }
            go(o, on, dly);
            return o;
        };
        rows.push_back(std::move(r));
    }
}

// Each filter's rows: the chained run with dst on src, and its delay lines
// on the signal arrays in one call.
template <class D, class T>
void fir_sr_rows(std::vector<Row>& rows, const char* name, SrInit<T> init, DaxoStatus (*rel)(DaxoFirSrSpec*), FirFn<D> f, DaxoAlgType alg) {
    rows.push_back(fir_sr<D, T>(name, init, rel, f, alg));
    constexpr int L = 33, n = 600;
    delay_lines<D>(rows, std::string(name) + form(alg), n, n, L - 1, false, [=](Outcome& o, Watch& w, const D* s, D* d, const D* ds, D* dd) {
        const auto taps = data<T>(L, 1);
        DaxoFirSrSpec* spec = nullptr;
        EXPECT_EQ(init(taps.data(), L, 1024, alg, &spec), DAXO_STS_NO_ERR);
        w.span(spec->work, sr_work<D>(spec));
        call(o, w, [&] { return f(s, d, n, spec, ds, dd); });
        rel(spec);
    });
}

template <class D, class T>
void fir_mr_rows(std::vector<Row>& rows, const char* name, MrInit<T> init, DaxoStatus (*rel)(DaxoFirMrSpec*), MrFn<D> f, Rates k) {
    rows.push_back(fir_mr<D, T>(name, init, rel, f, k));
    constexpr int iters = 100;
    delay_lines<D>(rows, std::string(name) + " " + rates(k), iters * k.down, iters * k.up, rows_of(k), false,
                   [=](Outcome& o, Watch& w, const D* s, D* d, const D* ds, D* dd) {
                       const auto taps = data<T>(k.taps, 2);
                       DaxoFirMrSpec* spec = nullptr;
                       EXPECT_EQ(init(taps.data(), k.taps, k.up, k.upPhase, k.down, k.downPhase, &spec), DAXO_STS_NO_ERR);
                       w.span(spec->work, mr_work<D>(k));
                       call(o, w, [&] { return f(s, d, iters, spec, ds, dd); });
                       rel(spec);
                   });
}

template <class T> using MedIFn = DaxoStatus (*)(T*, int, int, const T*, T*, uint8_t*);

// The delay lines of the out-of-place form (dst == src for the in-place
// cases) and of the in-place form.
template <class T> void median_rows(std::vector<Row>& rows, const char* name, DaxoDataType type, MedFn<T> f, MedIFn<T> fi, int mask) {
    rows.push_back(median<T>(name, type, f, mask));
    constexpr int len = 40;
    const int t = (mask & 1) ? mask : mask - 1;
    for (bool own : {false, true})
        delay_lines<T>(rows, std::string(name) + (own ? "_I" : "") + " mask " + std::to_string(mask), len, len, t - 1, own,
                       [=](Outcome& o, Watch& w, const T* s, T* d, const T* ds, T* dd) {
                           uint8_t* buf = nullptr;
                           DAXOS_FilterMedianInit(mask, type, &buf);
                           w.span(buf, std::size_t(t) * sizeof(T));
                           call(o, w, [&] { return own ? fi(d, len, mask, ds, dd, buf) : f(s, d, len, mask, ds, dd, buf); });
                           DAXOS_FilterMedianRelease(buf);
                       });
}

// ---- exports that refuse any overlap: one call --------------------------

// f(src, dst) makes the call with the placed pair; the export's other
// arrays and records are its own. `one_call` with Rule::Streams: dst == src
// gives the separate-array result, a partial overlap 625.
template <class S, class D, class F> Row one_call(Rule rule, std::string name, int64_t srcCount, int64_t dstCount, F f) {
    Row r{std::move(name), rule, std::size_t(srcCount) * sizeof(S), std::size_t(dstCount) * sizeof(D), sizeof(D), {}};
    r.inside = std::size_t(srcCount) * sizeof(S) / 2 / sizeof(D) * sizeof(D);
    r.run = [=](unsigned char* s, unsigned char* d) {
        S* src = reinterpret_cast<S*>(s);
        D* dst = reinterpret_cast<D*>(d);
        const auto x = data<S>(std::size_t(srcCount), 70);
        std::memcpy(src, x.data(), x.size() * sizeof(S));
        Outcome o;
        Watch w;
        w.pair(src, std::size_t(srcCount) * sizeof(S), dst, std::size_t(dstCount) * sizeof(D));
        call(o, w, [&] { return f(src, dst); });
        append(o.out, dst, std::size_t(dstCount) * sizeof(D));
        return o;
    };
    return r;
}
template <class S, class D, class F> Row refused(std::string name, int64_t srcCount, int64_t dstCount, F f) {
    return one_call<S, D>(Rule::Refused, std::move(name), srcCount, dstCount, std::move(f));
}

// A record-based export of two sources: a row with dst on src1, one with dst
// on src2. run(s1, s2, d) makes the record, calls and releases it.
template <class T, class F> void two_sources(std::vector<Row>& rows, const std::string& name, int n1, int n2, int dstCount, F run) {
    rows.push_back(refused<T, T>(name + ", dst on src1", n1, dstCount, [=](const T* s, T* d) {
        const auto other = data<T>(std::size_t(n2), 71);
        return run(s, other.data(), d);
    }));
    rows.push_back(refused<T, T>(name + ", dst on src2", n2, dstCount, [=](const T* s, T* d) {
        const auto other = data<T>(std::size_t(n1), 72);
        return run(other.data(), s, d);
    }));
}

template <class T> using ConvFn = DaxoStatus (*)(const T*, int, const T*, int, T*, DaxoConvSpec*);
template <class T>
void convolve(std::vector<Row>& rows, const char* name, DaxoStatus (*init)(int, int, DaxoAlgType, DaxoConvSpec**), ConvFn<T> f,
              DaxoStatus (*rel)(DaxoConvSpec*), DaxoAlgType alg) {
    constexpr int n1 = 64, n2 = 40;
    two_sources<T>(rows, std::string(name) + form(alg), n1, n2, n1 + n2 - 1, [=](const T* s1, const T* s2, T* d) {
        DaxoConvSpec* spec = nullptr;
        init(n1, n2, alg, &spec);
        const DaxoStatus st = f(s1, n1, s2, n2, d, spec);
        rel(spec);
        return st;
    });
}

template <class E> using CorrFn = DaxoStatus (*)(const E*, int, const E*, int, E*, int, int, int, DaxoCorrSpec*);
template <class E>
void cross_corr(std::vector<Row>& rows, const char* name, DaxoStatus (*init)(int, int, int, int, DaxoAlgType, DaxoCorrSpec**),
                CorrFn<E> f, DaxoStatus (*rel)(DaxoCorrSpec*), DaxoAlgType alg) {
    constexpr int n1 = 30, n2 = 50, dstLen = 60, lowLag = -10;
    two_sources<E>(rows, std::string(name) + form(alg), n1, n2, dstLen, [=](const E* s1, const E* s2, E* d) {
        DaxoCorrSpec* spec = nullptr;
        init(n1, n2, dstLen, lowLag, alg, &spec);
        const DaxoStatus st = f(s1, n1, s2, n2, d, dstLen, lowLag, 2, spec);
        rel(spec);
        return st;
    });
}

// Two sources a, b and one or two destinations: a row per (source, destination).
template <class S, class D, class F> void split_pairs(std::vector<Row>& rows, const char* name, int dsts, int len, F f) {
    const char* sn[] = {"src 1", "src 2"};
    const char* dn[] = {"dst 1", "dst 2"};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < dsts; ++j)
            rows.push_back(refused<S, D>(std::string(name) + ", " + dn[j] + " on " + sn[i], len, len, [=](const S* s, D* d) {
                const auto other = data<S>(std::size_t(len), 75);
                std::vector<D> spare(static_cast<std::size_t>(len));
                const S* a = i == 0 ? s : other.data();
                const S* b = i == 0 ? other.data() : s;
                return f(a, b, j == 0 ? d : spare.data(), j == 0 ? spare.data() : d);
            }));
}

// One complex source, two real destinations: a row per destination.
template <class S, class D, class F> void cart_pairs(std::vector<Row>& rows, const char* name, int len, F f) {
    for (int j = 0; j < 2; ++j)
        rows.push_back(refused<S, D>(std::string(name) + (j == 0 ? ", dstMagn on src" : ", dstPhase on src"), len, len,
                                     [=](const S* s, D* d) {
                                         std::vector<D> spare(static_cast<std::size_t>(len));
                                         return f(s, j == 0 ? d : spare.data(), j == 0 ? spare.data() : d);
                                     }));
}

template <class E> using AutoFn = DaxoStatus (*)(const E*, int, E*, int, int, DaxoCorrSpec*);
template <class E>
void auto_corr(std::vector<Row>& rows, const char* name, DaxoStatus (*init)(int, int, DaxoAlgType, DaxoCorrSpec**), AutoFn<E> f,
               DaxoStatus (*rel)(DaxoCorrSpec*), DaxoAlgType alg) {
    for (int dstLen : {20, 70}) {
        constexpr int srcLen = 50;
        rows.push_back(refused<E, E>(std::string(name) + form(alg) + ", dstLen " + std::to_string(dstLen), srcLen, dstLen, [=](const E* s, E* d) {
            DaxoCorrSpec* spec = nullptr;
            init(srcLen, dstLen, alg, &spec);
            const DaxoStatus st = f(s, srcLen, d, dstLen, 2, spec);
            rel(spec);
            return st;
        }));
    }
}

template <class T> using UpFn = DaxoStatus (*)(const T*, int, T*, int*, int, int*);
template <class T> void sample_up(std::vector<Row>& rows, const std::string& name, UpFn<T> f) {
    constexpr int len = 37;
    for (int factor : {1, 2, 3}) {
        const int phase = factor - 1;
        rows.push_back(refused<T, T>(name + " by " + std::to_string(factor), len, len * factor, [=](const T* s, T* d) {
            int dstLen = -7, ph = phase;
            const DaxoStatus st = f(s, len, d, &dstLen, factor, &ph);
            if (st != DAXO_STS_NO_ERR) {
                EXPECT_EQ(dstLen, -7) << "a refused call wrote its length";
            }
            EXPECT_EQ(ph, phase);
            return st;
        }));
    }
}

// Sampling down keeps every factor-th sample from the phase on: dst == src
// is the in-place form (each output lands at or before the sample it takes).
template <class T> void sample_down(std::vector<Row>& rows, const std::string& name, UpFn<T> f) {
    constexpr int len = 37;
    for (int factor : {1, 2, 3}) {
        const int phase = factor - 1, count = (len - phase + factor - 1) / factor;
        rows.push_back(one_call<T, T>(Rule::Streams, name + " by " + std::to_string(factor), len, count, [=](const T* s, T* d) {
            int dstLen = -7, ph = phase;
            const DaxoStatus st = f(s, len, d, &dstLen, factor, &ph);
            if (st == DAXO_STS_NO_ERR) {
                EXPECT_EQ(dstLen, count);
                EXPECT_EQ(ph, (factor + phase - len % factor) % factor);
            } else {
                EXPECT_EQ(dstLen, -7) << "a refused call wrote its length";
                EXPECT_EQ(ph, phase) << "a refused call moved the phase";
            }
            return st;
        }));
    }
    // Two samples, factor 4 from phase 3: none is kept, and an empty
    // destination overlaps nothing wherever it lies.
    rows.push_back(one_call<T, T>(Rule::Read, name + " keeping none", 2, 0, [=](const T* s, T* d) {
        int dstLen = -7, ph = 3;
        const DaxoStatus st = f(s, 2, d, &dstLen, 4, &ph);
        EXPECT_EQ(dstLen, 0);
        EXPECT_EQ(ph, 1);
        return st;
    }));
}

template <class T> void sampling(std::vector<Row>& rows, const std::string& type, UpFn<T> up, UpFn<T> down) {
    sample_up<T>(rows, "SampleUp_" + type, up);
    sample_down<T>(rows, "SampleDown_" + type, down);
}

// Complex-to-real transforms: n/2 + 1 bins in, n reals out; dst == src is
// the in-place transform. FFT records of order 6, DFT records of 64 and 45.
template <class C, class R>
void c2r(std::vector<Row>& rows, const char* name, DaxoStatus (*init)(int, int, DaxoFftSpec**), DaxoStatus (*f)(const C*, R*, const DaxoFftSpec*),
         DaxoStatus (*rel)(DaxoFftSpec*), int size, int n) {
    rows.push_back(one_call<C, R>(Rule::Streams, std::string(name) + " " + std::to_string(n), n / 2 + 1, n, [=](const C* s, R* d) {
        DaxoFftSpec* spec = nullptr;
        EXPECT_EQ(init(size, DAXO_FFT_NORM_INV, &spec), DAXO_STS_NO_ERR);
        const DaxoStatus st = f(s, d, spec);
        rel(spec);
        return st;
    }));
}

std::vector<Row> table() {
    std::vector<Row> rows;
    for (DaxoAlgType alg : {DAXO_ALG_DIRECT, DAXO_ALG_FFT}) {
        fir_sr_rows<float, float>(rows, "FIRSR_32f", DAXOS_FIRSRInit_32f, DAXOS_FIRSRRelease_32f, DAXOS_FIRSR_32f, alg);
        fir_sr_rows<double, double>(rows, "FIRSR_64f", DAXOS_FIRSRInit_64f, DAXOS_FIRSRRelease_64f, DAXOS_FIRSR_64f, alg);
        fir_sr_rows<Daxo32fc, Daxo32fc>(rows, "FIRSR_32fc", DAXOS_FIRSRInit_32fc, DAXOS_FIRSRRelease_32fc, DAXOS_FIRSR_32fc, alg);
        fir_sr_rows<Daxo64fc, Daxo64fc>(rows, "FIRSR_64fc", DAXOS_FIRSRInit_64fc, DAXOS_FIRSRRelease_64fc, DAXOS_FIRSR_64fc, alg);
        fir_sr_rows<Daxo32fc, float>(rows, "FIRSR32f_32fc", DAXOS_FIRSRInit32f_32fc, DAXOS_FIRSRRelease32f_32fc, DAXOS_FIRSR32f_32fc, alg);
        fir_sr_rows<int16_t, float>(rows, "FIRSR_16s", DAXOS_FIRSRInit_32f, DAXOS_FIRSRRelease_32f, DAXOS_FIRSR_16s, alg);
        fir_sr_rows<Daxo16sc, Daxo32fc>(rows, "FIRSR_16sc", DAXOS_FIRSRInit_32fc, DAXOS_FIRSRRelease_32fc, DAXOS_FIRSR_16sc, alg);
    }
    // Equal rates, interpolation (outputs run ahead of the inputs) and
    // decimation (inputs run ahead), short and long filters.
    for (Rates k : {Rates{41, 1, 0, 1, 0}, Rates{41, 2, 1, 2, 0}, Rates{41, 3, 2, 2, 1}, Rates{33, 2, 1, 3, 0}, Rates{41, 2, 0, 5, 3},
                    Rates{200, 1, 0, 3, 1}, Rates{150, 7, 3, 9, 8}}) {
        fir_mr_rows<float, float>(rows, "FIRMR_32f", DAXOS_FIRMRInit_32f, DAXOS_FIRMRRelease_32f, DAXOS_FIRMR_32f, k);
        fir_mr_rows<double, double>(rows, "FIRMR_64f", DAXOS_FIRMRInit_64f, DAXOS_FIRMRRelease_64f, DAXOS_FIRMR_64f, k);
        fir_mr_rows<Daxo32fc, Daxo32fc>(rows, "FIRMR_32fc", DAXOS_FIRMRInit_32fc, DAXOS_FIRMRRelease_32fc, DAXOS_FIRMR_32fc, k);
        fir_mr_rows<Daxo64fc, Daxo64fc>(rows, "FIRMR_64fc", DAXOS_FIRMRInit_64fc, DAXOS_FIRMRRelease_64fc, DAXOS_FIRMR_64fc, k);
        fir_mr_rows<Daxo32fc, float>(rows, "FIRMR32f_32fc", DAXOS_FIRMRInit32f_32fc, DAXOS_FIRMRRelease32f_32fc, DAXOS_FIRMR32f_32fc, k);
        fir_mr_rows<int16_t, float>(rows, "FIRMR_16s", DAXOS_FIRMRInit_32f, DAXOS_FIRMRRelease_32f, DAXOS_FIRMR_16s, k);
        fir_mr_rows<Daxo16sc, Daxo32fc>(rows, "FIRMR_16sc", DAXOS_FIRMRInit_32fc, DAXOS_FIRMRRelease_32fc, DAXOS_FIRMR_16sc, k);
    }
    for (auto pos : {std::vector<int32_t>{0, 3, 17, 40}, std::vector<int32_t>{2, 300}, std::vector<int32_t>{0}}) rows.push_back(fir_sparse(pos));
    for (int T : {5, 32})
        for (LmsInput in : {LmsInput::Src, LmsInput::Ref}) {
            rows.push_back(fir_lms<float>("FIRLMS_32f", DAXOS_FIRLMSInit_32f, DAXOS_FIRLMS_32f, DAXOS_FIRLMSGetDlyLine_32f,
                                          DAXOS_FIRLMSGetTaps_32f, DAXOS_FIRLMSRelease_32f, T, in));
            rows.push_back(fir_lms<int16_t>("FIRLMS32f_16s", DAXOS_FIRLMSInit32f_16s, DAXOS_FIRLMS32f_16s, DAXOS_FIRLMSGetDlyLine32f_16s,
                                            DAXOS_FIRLMSGetTaps32f_16s, DAXOS_FIRLMSRelease32f_16s, T, in));
        }
    for (int mask : {3, 4, 11}) {
        median_rows<uint8_t>(rows, "FilterMedian_8u", DAXO_DT_8U, DAXOS_FilterMedian_8u, DAXOS_FilterMedian_8u_I, mask);
        median_rows<int16_t>(rows, "FilterMedian_16s", DAXO_DT_16S, DAXOS_FilterMedian_16s, DAXOS_FilterMedian_16s_I, mask);
        median_rows<int32_t>(rows, "FilterMedian_32s", DAXO_DT_32S, DAXOS_FilterMedian_32s, DAXOS_FilterMedian_32s_I, mask);
        median_rows<float>(rows, "FilterMedian_32f", DAXO_DT_32F, DAXOS_FilterMedian_32f, DAXOS_FilterMedian_32f_I, mask);
        median_rows<double>(rows, "FilterMedian_64f", DAXO_DT_64F, DAXOS_FilterMedian_64f, DAXOS_FilterMedian_64f_I, mask);
    }

    for (DaxoAlgType alg : {DAXO_ALG_DIRECT, DAXO_ALG_FFT}) {
        convolve<float>(rows, "Convolve_32f", DAXOS_ConvInit_32f, DAXOS_Convolve_32f, DAXOS_ConvRelease_32f, alg);
        convolve<double>(rows, "Convolve_64f", DAXOS_ConvInit_64f, DAXOS_Convolve_64f, DAXOS_ConvRelease_64f, alg);
        cross_corr<float>(rows, "CrossCorrNorm_32f", DAXOS_CrossCorrInit_32f, DAXOS_CrossCorrNorm_32f, DAXOS_CorrRelease_32f, alg);
        cross_corr<double>(rows, "CrossCorrNorm_64f", DAXOS_CrossCorrInit_64f, DAXOS_CrossCorrNorm_64f, DAXOS_CorrRelease_64f, alg);
        cross_corr<Daxo32fc>(rows, "CrossCorrNorm_32fc", DAXOS_CrossCorrInit_32fc, DAXOS_CrossCorrNorm_32fc, DAXOS_CorrRelease_32fc, alg);
        cross_corr<Daxo64fc>(rows, "CrossCorrNorm_64fc", DAXOS_CrossCorrInit_64fc, DAXOS_CrossCorrNorm_64fc, DAXOS_CorrRelease_64fc, alg);
    }
    for (DaxoAlgType alg : {DAXO_ALG_DIRECT, DAXO_ALG_FFT}) {
        auto_corr<float>(rows, "AutoCorrNorm_32f", DAXOS_AutoCorrInit_32f, DAXOS_AutoCorrNorm_32f, DAXOS_CorrRelease_32f, alg);
        auto_corr<double>(rows, "AutoCorrNorm_64f", DAXOS_AutoCorrInit_64f, DAXOS_AutoCorrNorm_64f, DAXOS_CorrRelease_64f, alg);
        auto_corr<Daxo32fc>(rows, "AutoCorrNorm_32fc", DAXOS_AutoCorrInit_32fc, DAXOS_AutoCorrNorm_32fc, DAXOS_CorrRelease_32fc, alg);
        auto_corr<Daxo64fc>(rows, "AutoCorrNorm_64fc", DAXOS_AutoCorrInit_64fc, DAXOS_AutoCorrNorm_64fc, DAXOS_CorrRelease_64fc, alg);
    }
    sampling<int16_t>(rows, "16s", DAXOS_SampleUp_16s, DAXOS_SampleDown_16s);
    sampling<float>(rows, "32f", DAXOS_SampleUp_32f, DAXOS_SampleDown_32f);
    sampling<double>(rows, "64f", DAXOS_SampleUp_64f, DAXOS_SampleDown_64f);
    sampling<Daxo16sc>(rows, "16sc", DAXOS_SampleUp_16sc, DAXOS_SampleDown_16sc);
    sampling<Daxo32fc>(rows, "32fc", DAXOS_SampleUp_32fc, DAXOS_SampleDown_32fc);
    sampling<Daxo64fc>(rows, "64fc", DAXOS_SampleUp_64fc, DAXOS_SampleDown_64fc);
    c2r<Daxo32fc, float>(rows, "FFTCToR_32f", DAXOS_FFTCToRInit_32f, DAXOS_FFTCToR_32f, DAXOS_FFTCToRRelease_32f, 6, 64);
    c2r<Daxo64fc, double>(rows, "FFTCToR_64f", DAXOS_FFTCToRInit_64f, DAXOS_FFTCToR_64f, DAXOS_FFTCToRRelease_64f, 6, 64);
    for (int n : {64, 45}) {
        c2r<Daxo32fc, float>(rows, "DFTCToR_32f", DAXOS_DFTCToRInit_32f, DAXOS_DFTCToR_32f, DAXOS_DFTCToRRelease_32f, n, n);
        c2r<Daxo64fc, double>(rows, "DFTCToR_64f", DAXOS_DFTCToRInit_64f, DAXOS_DFTCToR_64f, DAXOS_DFTCToRRelease_64f, n, n);
    }
    two_sources<float>(rows, "ConvBiased_32f", 64, 40, 80, [](const float* s1, const float* s2, float* d) {
        return DAXOS_ConvBiased_32f(s1, 64, s2, 40, d, 80, -5);
    });
    rows.push_back(refused<float, Daxo32fc>("Hilbert_32f32fc", 64, 64, [](const float* s, Daxo32fc* d) {
        DaxoHilbertSpec* spec = nullptr;
        DAXOS_HilbertInit_32f32fc(64, &spec);
        const DaxoStatus st = DAXOS_Hilbert_32f32fc(s, d, 64, spec);
        DAXOS_HilbertRelease_32f32fc(spec);
        return st;
    }));

    constexpr int n = 37;
    split_pairs<double, double>(rows, "Phase_64f", 1, n, [](const double* a, const double* b, double* d, double*) { return DAXOS_Phase_64f(a, b, d, n); });
    split_pairs<float, float>(rows, "Phase_32f", 1, n, [](const float* a, const float* b, float* d, float*) { return DAXOS_Phase_32f(a, b, d, n); });
    split_pairs<int16_t, float>(rows, "Phase_16s32f", 1, n, [](const int16_t* a, const int16_t* b, float* d, float*) { return DAXOS_Phase_16s32f(a, b, d, n); });
    split_pairs<int16_t, int16_t>(rows, "Phase_16s_S", 1, n, [](const int16_t* a, const int16_t* b, int16_t* d, int16_t*) { return DAXOS_Phase_16s_S(a, b, d, n, 0.001); });
    split_pairs<float, float>(rows, "CartToPolar_32f", 2, n, [](const float* a, const float* b, float* m, float* p) { return DAXOS_CartToPolar_32f(a, b, m, p, n); });
    split_pairs<double, double>(rows, "CartToPolar_64f", 2, n, [](const double* a, const double* b, double* m, double* p) { return DAXOS_CartToPolar_64f(a, b, m, p, n); });
    split_pairs<float, float>(rows, "PolarToCart_32f", 2, n, [](const float* a, const float* b, float* re, float* im) { return DAXOS_PolarToCart_32f(a, b, re, im, n); });
    split_pairs<double, double>(rows, "PolarToCart_64f", 2, n, [](const double* a, const double* b, double* re, double* im) { return DAXOS_PolarToCart_64f(a, b, re, im, n); });
    cart_pairs<Daxo32fc, float>(rows, "CartToPolar_32fc", n, [](const Daxo32fc* s, float* m, float* p) { return DAXOS_CartToPolar_32fc(s, m, p, n); });
    cart_pairs<Daxo64fc, double>(rows, "CartToPolar_64fc", n, [](const Daxo64fc* s, double* m, double* p) { return DAXOS_CartToPolar_64fc(s, m, p, n); });
    cart_pairs<Daxo16sc, int16_t>(rows, "CartToPolar_16sc_S", n,
                                  [](const Daxo16sc* s, int16_t* m, int16_t* p) { return DAXOS_CartToPolar_16sc_S(s, m, p, n, 0.5, 0.001); });
    return rows;
}

// Where dst lies relative to src in one arena: apart, at the same address,
// one destination element above, one below, from the middle of src on
// (Row::inside).
enum class Place { Apart, Same, Above, Below, Inside };

const char* where(Place p) {
    switch (p) {
    case Place::Apart: return "apart";
    case Place::Same: return "dst == src";
    case Place::Above: return "dst = src + 1";
    case Place::Below: return "dst = src - 1";
    default: return "dst inside src";
    }
}

Outcome run(const Row& r, Place p) {
    const std::size_t M = (std::max(r.srcBytes, r.dstBytes) + 64 + 63) / 64 * 64;
    std::vector<Daxo64fc> arena(4 * M / sizeof(Daxo64fc), Daxo64fc{0.0, 0.0});
    unsigned char* base = reinterpret_cast<unsigned char*>(arena.data());
    unsigned char* src = base + M;
    unsigned char* dst = src;
    switch (p) {
    case Place::Apart: dst = base + 2 * M + 64; break;
    case Place::Same: break;
    case Place::Above: dst = src + r.dstElem; break;
    case Place::Below: dst = src - r.dstElem; break;
    case Place::Inside: dst = src + r.inside; break;
    }
    return r.run(src, dst);
}

bool done(DaxoStatus st) { return st == DAXO_STS_NO_ERR || st == DAXO_STS_EVEN_MASK_WARN; }

TEST(Overlap, SameArrayStreamsOrIsRefusedPartialOverlapIsRefused) {
    for (const Row& r : table()) {
        SCOPED_TRACE(r.name);
        if (r.rule == Rule::Read) {
            for (Place p : {Place::Apart, Place::Same, Place::Above, Place::Below, Place::Inside}) {
                if (p == Place::Inside && r.inside == 0) continue;
                const Outcome o = run(r, p);
                for (DaxoStatus st : o.st) EXPECT_TRUE(done(st)) << where(p) << ": " << st;
                EXPECT_TRUE(o.out == o.separate) << where(p) << ": differs from separate arrays";
            }
            continue;
        }
        const Outcome apart = run(r, Place::Apart);
        for (DaxoStatus st : apart.st) EXPECT_TRUE(done(st)) << st;

        const Outcome same = run(r, Place::Same);
        if (r.rule == Rule::Streams) {
            EXPECT_EQ(same.st, apart.st) << "src == dst";
            EXPECT_TRUE(same.out == apart.out) << "src == dst differs from separate arrays";
        } else {
            for (DaxoStatus st : same.st) EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR) << "src == dst";
            EXPECT_TRUE(same.untouched) << "src == dst: a refused call wrote";
        }

        for (Place p : {Place::Above, Place::Below, Place::Inside}) {
            if (p == Place::Inside && r.inside == 0) continue;
            const Outcome o = run(r, p);
            for (DaxoStatus st : o.st) EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR) << where(p);
            EXPECT_TRUE(o.untouched) << where(p) << ": a refused call wrote";
        }
    }
}

// The LMS filter writing its outputs over the reference: four zero taps,
// src[i] = i % 3 - 1, ref[i] = i / 2, mu = 0.1. Separate arrays give the
// outputs and taps (natural order) of the update taken exactly in decimal;
// dst == ref gives them bit for bit.
TEST(Overlap, LmsOutputsOverTheReference) {
    constexpr int T = 4, n = 8;
    const double y[n] = {0, 0, 0, -0.3, -0.46, -0.812, -1.0368, -0.94576};
    const double h[T] = {-0.30496, -0.313792, 0.518752, -0.50496};
    std::vector<float> src(n), ref(n);
    for (int i = 0; i < n; ++i) src[i] = float(i % 3 - 1), ref[i] = 0.5f * float(i);
    std::vector<float> outs[2], taps[2];
    for (int same = 0; same < 2; ++same) {
        DaxoFirLmsState* st = nullptr;
        ASSERT_EQ(DAXOS_FIRLMSInit_32f(&st, nullptr, T, nullptr, 0), DAXO_STS_NO_ERR);
        std::vector<float> io = ref, dst(n);
        float* out = same ? io.data() : dst.data();
        EXPECT_EQ(DAXOS_FIRLMS_32f(st, src.data(), io.data(), out, n, 0.1f), DAXO_STS_NO_ERR);
        outs[same].assign(out, out + n);
        taps[same].resize(T);
        DAXOS_FIRLMSGetTaps_32f(st, taps[same].data());
        DAXOS_FIRLMSRelease_32f(st);
    }
    for (int i = 0; i < n; ++i) EXPECT_NEAR(outs[0][i], y[i], 1e-6) << i;
    for (int m = 0; m < T; ++m) EXPECT_NEAR(taps[0][m], h[m], 1e-6) << m;
    EXPECT_EQ(std::memcmp(outs[1].data(), outs[0].data(), n * sizeof(float)), 0) << "dst == ref";
    EXPECT_EQ(std::memcmp(taps[1].data(), taps[0].data(), T * sizeof(float)), 0) << "dst == ref";
}

}  // namespace
