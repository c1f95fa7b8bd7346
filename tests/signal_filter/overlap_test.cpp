// Source and destination arrays that overlap, over every export whose
// destination must not overlap a source. The streaming filters (the FIR
// filters of every kind and the running median) serve src == dst: a run of
// chained blocks gives, bit for bit, the outputs, delay lines and state of
// the same run on separate arrays. The other exports refuse src == dst with
// 625. Every export refuses a partial overlap (dst one element above or
// below src) with 625, and a refused call leaves the arrays, the delay
// lines and the record or state as they were. White-box: watches the FIR
// records' work buffers.
#include <gtest/gtest.h>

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
// watched bytes alone.
struct Outcome {
    std::vector<DaxoStatus> st;
    Bytes out;
    bool untouched = true;
};

template <class F> void call(Outcome& o, const Watch& w, F&& f) {
    const Bytes before = w.take();
    const DaxoStatus st = f();
    o.st.push_back(st);
    if (st == DAXO_STS_IN_PLACE_ERR && w.take() != before) o.untouched = false;
}

// One export: src and dst (the pair the test places), their largest byte
// sizes in a run, the size of a destination element, and the run.
struct Row {
    std::string name;
    bool streams;
    std::size_t srcBytes, dstBytes, dstElem;
    std::function<Outcome(unsigned char* src, unsigned char* dst)> run;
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

template <class D, class T>
Row fir_sr(const char* name, SrInit<T> init, DaxoStatus (*rel)(DaxoFirSrSpec*), FirFn<D> f, DaxoAlgType alg) {
    using C = calc_t<D>;
    using P = part_t<C>;
    constexpr int L = 37;
    // The FFT form: fftLen 128, 91 outputs per transform block.
    const int maxLen = alg == DAXO_ALG_DIRECT ? 300 : 10;
    Row r{std::string(name) + form(alg), true, 300 * sizeof(D), 300 * sizeof(D), sizeof(D), {}};
    r.run = [=](unsigned char* s, unsigned char* d) {
        D* src = reinterpret_cast<D*>(s);
        D* dst = reinterpret_cast<D*>(d);
        const auto taps = data<T>(L, 1);
        DaxoFirSrSpec* spec = nullptr;
        EXPECT_EQ(init(taps.data(), L, maxLen, alg, &spec), DAXO_STS_NO_ERR);
        const std::size_t work = alg == DAXO_ALG_DIRECT ? (L - 1 + maxLen) * sizeof(C) : 3 * std::size_t(spec->fftLen) * 2 * sizeof(P);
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

template <class D, class T>
Row fir_mr(const char* name, MrInit<T> init, DaxoStatus (*rel)(DaxoFirMrSpec*), MrFn<D> f, Rates k) {
    using C = calc_t<D>;
    const std::vector<int> iters{50, 3, 37};
    const int R = (k.taps + k.up - 1) / k.up;
    Row r{std::string(name) + " " + std::to_string(k.taps) + " taps, up " + std::to_string(k.up) + "/" + std::to_string(k.upPhase) +
              ", down " + std::to_string(k.down) + "/" + std::to_string(k.downPhase),
          true, 50 * std::size_t(k.down) * sizeof(D), 50 * std::size_t(k.up) * sizeof(D), sizeof(D), {}};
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
            w.span(spec->work, 2 * std::size_t(R) * sizeof(C));  // the R delay samples and at least R more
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
    Row r{name, true, 100 * sizeof(float), 100 * sizeof(float), sizeof(float), {}};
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

template <class S>
Row fir_lms(const char* name, LmsInit<S> init, LmsFn<S> f, LmsDly<S> get, DaxoStatus (*taps_of)(const DaxoFirLmsState*, float*),
            DaxoStatus (*rel)(DaxoFirLmsState*), int T) {
    const float mu = std::is_same_v<S, float> ? 0.01f : 1e-8f;
    Row r{std::string(name) + " " + std::to_string(T) + " taps", true, 100 * sizeof(S), 100 * sizeof(S), sizeof(S), {}};
    r.run = [=](unsigned char* s, unsigned char* d) {
        S* src = reinterpret_cast<S*>(s);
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
        chained(o, src, dst, counts({100, 3, 50}), 40, [&](Watch& w) { w.probe(state); }, [&](std::size_t b, int n) {
            const auto ref = data<S>(std::size_t(n), unsigned(50 + b));
            return f(st, src, ref.data(), dst, n, mu);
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
    Row r{std::string(name) + " mask " + std::to_string(mask), true, 40 * sizeof(T), 40 * sizeof(T), sizeof(T), {}};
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

// ---- exports that refuse any overlap: one call --------------------------

// f(src, dst) makes the call with the placed pair; the export's other
// arrays and records are its own.
template <class S, class D, class F> Row refused(std::string name, int64_t srcCount, int64_t dstCount, F f) {
    Row r{std::move(name), false, std::size_t(srcCount) * sizeof(S), std::size_t(dstCount) * sizeof(D), sizeof(D), {}};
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

std::vector<Row> table() {
    std::vector<Row> rows;
    for (DaxoAlgType alg : {DAXO_ALG_DIRECT, DAXO_ALG_FFT}) {
        rows.push_back(fir_sr<float, float>("FIRSR_32f", DAXOS_FIRSRInit_32f, DAXOS_FIRSRRelease_32f, DAXOS_FIRSR_32f, alg));
        rows.push_back(fir_sr<double, double>("FIRSR_64f", DAXOS_FIRSRInit_64f, DAXOS_FIRSRRelease_64f, DAXOS_FIRSR_64f, alg));
        rows.push_back(fir_sr<Daxo32fc, Daxo32fc>("FIRSR_32fc", DAXOS_FIRSRInit_32fc, DAXOS_FIRSRRelease_32fc, DAXOS_FIRSR_32fc, alg));
        rows.push_back(fir_sr<Daxo64fc, Daxo64fc>("FIRSR_64fc", DAXOS_FIRSRInit_64fc, DAXOS_FIRSRRelease_64fc, DAXOS_FIRSR_64fc, alg));
        rows.push_back(fir_sr<Daxo32fc, float>("FIRSR32f_32fc", DAXOS_FIRSRInit32f_32fc, DAXOS_FIRSRRelease32f_32fc, DAXOS_FIRSR32f_32fc, alg));
        rows.push_back(fir_sr<int16_t, float>("FIRSR_16s", DAXOS_FIRSRInit_32f, DAXOS_FIRSRRelease_32f, DAXOS_FIRSR_16s, alg));
        rows.push_back(fir_sr<Daxo16sc, Daxo32fc>("FIRSR_16sc", DAXOS_FIRSRInit_32fc, DAXOS_FIRSRRelease_32fc, DAXOS_FIRSR_16sc, alg));
    }
    // Equal rates, interpolation (outputs run ahead of the inputs) and
    // decimation (inputs run ahead), short and long filters.
    for (Rates k : {Rates{41, 1, 0, 1, 0}, Rates{41, 2, 1, 2, 0}, Rates{41, 3, 2, 2, 1}, Rates{41, 2, 0, 5, 3}, Rates{200, 1, 0, 3, 1},
                    Rates{150, 7, 3, 9, 8}}) {
        rows.push_back(fir_mr<float, float>("FIRMR_32f", DAXOS_FIRMRInit_32f, DAXOS_FIRMRRelease_32f, DAXOS_FIRMR_32f, k));
        rows.push_back(fir_mr<double, double>("FIRMR_64f", DAXOS_FIRMRInit_64f, DAXOS_FIRMRRelease_64f, DAXOS_FIRMR_64f, k));
        rows.push_back(fir_mr<Daxo32fc, Daxo32fc>("FIRMR_32fc", DAXOS_FIRMRInit_32fc, DAXOS_FIRMRRelease_32fc, DAXOS_FIRMR_32fc, k));
        rows.push_back(fir_mr<Daxo64fc, Daxo64fc>("FIRMR_64fc", DAXOS_FIRMRInit_64fc, DAXOS_FIRMRRelease_64fc, DAXOS_FIRMR_64fc, k));
        rows.push_back(fir_mr<Daxo32fc, float>("FIRMR32f_32fc", DAXOS_FIRMRInit32f_32fc, DAXOS_FIRMRRelease32f_32fc, DAXOS_FIRMR32f_32fc, k));
        rows.push_back(fir_mr<int16_t, float>("FIRMR_16s", DAXOS_FIRMRInit_32f, DAXOS_FIRMRRelease_32f, DAXOS_FIRMR_16s, k));
        rows.push_back(fir_mr<Daxo16sc, Daxo32fc>("FIRMR_16sc", DAXOS_FIRMRInit_32fc, DAXOS_FIRMRRelease_32fc, DAXOS_FIRMR_16sc, k));
    }
    for (auto pos : {std::vector<int32_t>{0, 3, 17, 40}, std::vector<int32_t>{2, 300}, std::vector<int32_t>{0}}) rows.push_back(fir_sparse(pos));
    for (int T : {5, 32}) {
        rows.push_back(fir_lms<float>("FIRLMS_32f", DAXOS_FIRLMSInit_32f, DAXOS_FIRLMS_32f, DAXOS_FIRLMSGetDlyLine_32f,
                                      DAXOS_FIRLMSGetTaps_32f, DAXOS_FIRLMSRelease_32f, T));
        rows.push_back(fir_lms<int16_t>("FIRLMS32f_16s", DAXOS_FIRLMSInit32f_16s, DAXOS_FIRLMS32f_16s, DAXOS_FIRLMSGetDlyLine32f_16s,
                                        DAXOS_FIRLMSGetTaps32f_16s, DAXOS_FIRLMSRelease32f_16s, T));
    }
    for (int mask : {3, 4, 11}) {
        rows.push_back(median<uint8_t>("FilterMedian_8u", DAXO_DT_8U, DAXOS_FilterMedian_8u, mask));
        rows.push_back(median<int16_t>("FilterMedian_16s", DAXO_DT_16S, DAXOS_FilterMedian_16s, mask));
        rows.push_back(median<int32_t>("FilterMedian_32s", DAXO_DT_32S, DAXOS_FilterMedian_32s, mask));
        rows.push_back(median<float>("FilterMedian_32f", DAXO_DT_32F, DAXOS_FilterMedian_32f, mask));
        rows.push_back(median<double>("FilterMedian_64f", DAXO_DT_64F, DAXOS_FilterMedian_64f, mask));
    }

    for (DaxoAlgType alg : {DAXO_ALG_DIRECT, DAXO_ALG_FFT}) {
        convolve<float>(rows, "Convolve_32f", DAXOS_ConvInit_32f, DAXOS_Convolve_32f, DAXOS_ConvRelease_32f, alg);
        convolve<double>(rows, "Convolve_64f", DAXOS_ConvInit_64f, DAXOS_Convolve_64f, DAXOS_ConvRelease_64f, alg);
        cross_corr<float>(rows, "CrossCorrNorm_32f", DAXOS_CrossCorrInit_32f, DAXOS_CrossCorrNorm_32f, DAXOS_CorrRelease_32f, alg);
        cross_corr<double>(rows, "CrossCorrNorm_64f", DAXOS_CrossCorrInit_64f, DAXOS_CrossCorrNorm_64f, DAXOS_CorrRelease_64f, alg);
        cross_corr<Daxo32fc>(rows, "CrossCorrNorm_32fc", DAXOS_CrossCorrInit_32fc, DAXOS_CrossCorrNorm_32fc, DAXOS_CorrRelease_32fc, alg);
        cross_corr<Daxo64fc>(rows, "CrossCorrNorm_64fc", DAXOS_CrossCorrInit_64fc, DAXOS_CrossCorrNorm_64fc, DAXOS_CorrRelease_64fc, alg);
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
// one destination element above, one below.
enum class Place { Apart, Same, Above, Below };

Outcome run(const Row& r, Place where) {
    const std::size_t M = (std::max(r.srcBytes, r.dstBytes) + 64 + 63) / 64 * 64;
    std::vector<Daxo64fc> arena(4 * M / sizeof(Daxo64fc), Daxo64fc{0.0, 0.0});
    unsigned char* base = reinterpret_cast<unsigned char*>(arena.data());
    unsigned char* src = base + M;
    unsigned char* dst = where == Place::Apart ? base + 2 * M + 64
                         : where == Place::Same ? src
                         : where == Place::Above ? src + r.dstElem
                                                 : src - r.dstElem;
    return r.run(src, dst);
}

TEST(Overlap, SameArrayStreamsOrIsRefusedPartialOverlapIsRefused) {
    for (const Row& r : table()) {
        SCOPED_TRACE(r.name);
        const Outcome apart = run(r, Place::Apart);
        for (DaxoStatus st : apart.st) EXPECT_TRUE(st == DAXO_STS_NO_ERR || st == DAXO_STS_EVEN_MASK_WARN) << st;

        const Outcome same = run(r, Place::Same);
        if (r.streams) {
            EXPECT_EQ(same.st, apart.st) << "src == dst";
            EXPECT_TRUE(same.out == apart.out) << "src == dst differs from separate arrays";
        } else {
            for (DaxoStatus st : same.st) EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR) << "src == dst";
            EXPECT_TRUE(same.untouched) << "src == dst: a refused call wrote";
        }

        for (Place p : {Place::Above, Place::Below}) {
            const Outcome o = run(r, p);
            const char* where = p == Place::Above ? "dst = src + 1" : "dst = src - 1";
            for (DaxoStatus st : o.st) EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR) << where;
            EXPECT_TRUE(o.untouched) << where << ": a refused call wrote";
        }
    }
}

}  // namespace
