// The polyphase resamplers against independent models: the arbitrary-ratio
// table against a long-double Kaiser sinc, its outputs against a long-double
// evaluation of the interpolated filter; the fixed-ratio outputs against the
// brute-force sum of src[j] * h(|P*j - m|) over the filters Get returns;
// chained blocks, Set/Get and the statuses. White-box: reads the records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "daxo_signal.h"
#include "signal/resample/polyphase_spec.h"
#include "signal/common/work_buffers.h"
#include "../signal_memory/guarded.h"

namespace {

using LD = long double;
const LD kPiL = 3.141592653589793238462643383279502884L;

LD bessel_i0(LD x) {  // I0(x) = sum (x/2)^2k / (k!)^2
    LD s = 1, term = 1, y = x * x / 4;
    for (int k = 1; k < 500; ++k) {
        term *= y / (LD(k) * k);
        s += term;
        if (term < s * 1e-22L) break;
    }
    return s;
}

// The normalised Kaiser sinc of the arbitrary-ratio table, g entries.
std::vector<LD> kaiser_table_model(int step, float window, float rolloff, float alpha) {
    const double half = double(window) * 0.5 * step;
    const int f = int(half), g = f + 1;
    const LD w = LD(float(3.141592653589793 / step));
    std::vector<LD> t(g);
    t[0] = rolloff;
    for (int i = 1; i < g; ++i) {
        const LD r = LD(i) / f;
        t[i] = bessel_i0(alpha * std::sqrt(1 - r * r)) / bessel_i0(alpha) * std::sin(i * w * rolloff) / (i * w);
    }
    LD s = 0;
    for (int i = step; i < g; i += step) s += t[i];
    const LD norm = 2 * s + t[0];
    for (auto& v : t) v /= norm;
    return t;
}

struct Arb {
    DaxoResamplingPolyphaseSpec* p = nullptr;
    bool s16 = false;
    ~Arb() { s16 ? DAXOS_ResamplePolyphaseRelease_16s(p) : DAXOS_ResamplePolyphaseRelease_32f(p); }
};

TEST(ResampleArbitrary, TableMatchesKaiserSinc) {
    struct P { int step; float window, rolloff, alpha; };
    for (const P& c : {P{16, 8.0f, 0.9f, 8.0f}, P{64, 12.5f, 0.95f, 10.0f}, P{7, 5.0f, 1.0f, 1.0f}, P{128, 3.0f, 0.5f, 20.0f}}) {
        const auto model = kaiser_table_model(c.step, c.window, c.rolloff, c.alpha);
        const int g = int(model.size());
        LD peak = 0;
        for (LD v : model) peak = std::max(peak, std::fabs(v));
        Arb a;
        ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(c.step, DAXO_HINT_NONE, &a.p, c.window, c.rolloff, c.alpha), 0);
        ASSERT_EQ(a.p->tableLen, g);
        ASSERT_EQ(a.p->tableGain, 1.0f);
        const float* tf = static_cast<const float*>(a.p->table);
        for (int i = 0; i < g; ++i) {
            const LD tol = std::max<LD>(std::fabs(model[i]) * 0x1p-23L, peak * 1e-12L);
            ASSERT_LE(std::fabs(tf[i] - model[i]), tol) << "step " << c.step << " i " << i << " got " << tf[i] << " want " << double(model[i]);
        }
        ASSERT_EQ(tf[g], tf[g - 1]);
        Arb b;
        b.s16 = true;
        ASSERT_EQ(DAXOS_ResamplePolyphaseInit_16s(c.step, DAXO_HINT_FAST, &b.p, c.window, c.rolloff, c.alpha), 0);
        const int16_t* ts = static_cast<const int16_t*>(b.p->table);
        EXPECT_NEAR(b.p->tableGain, double(peak / 16383), double(peak) * 1e-6);
        int top = 0;
        for (int i = 0; i < g; ++i) {
            ASSERT_LE(std::fabs(ts[i] - model[i] * 16383 / peak), 1.0L) << "16s step " << c.step << " i " << i;
            top = std::max(top, std::abs(int(ts[i])));
        }
        EXPECT_EQ(top, 16383);
        ASSERT_EQ(ts[g], ts[g - 1]);
        // Hint 2: the 16s Init makes the float record.
        Arb c2;
        c2.s16 = true;
        ASSERT_EQ(DAXOS_ResamplePolyphaseInit_16s(c.step, DAXO_HINT_ACCURATE, &c2.p, c.window, c.rolloff, c.alpha), 0);
        ASSERT_EQ(std::memcmp(c2.p->table, a.p->table, (g + 1) * sizeof(float)), 0);
    }
}

// The run's filter evaluated in long double on the record's table.
template <class E>
std::vector<LD> arbitrary_model(const std::vector<LD>& src, int len, double t0, double factor, const DaxoResamplingPolyphaseSpec* s,
                                const E* tab, int n) {
    const int g = s->tableLen;
    const LD sp = factor < 1 ? LD(s->step) * factor : LD(s->step);
    const LD G = LD(s->tableGain) * (factor < 1 ? factor : 1);
    std::vector<LD> out(n);
    (void)len;
    auto h = [&](LD a) -> LD {
        if (a >= g) return 0;
        const int ia = int(a);
        const LD fr = a - ia;
        return tab[ia] * (1 - fr) + tab[ia + 1] * fr;
    };
    for (int i = 0; i < n; ++i) {
        const LD t = LD(t0) + LD(i) / LD(factor);
        const long k = long(std::floor(t));
        const LD p = (t - k) * sp;
        LD acc = 0;
        for (long j = 0; j * sp + p < g; ++j) acc += h(j * sp + p) * src[k - j];
        for (long j = 0; j * sp + (sp - p) < g; ++j) acc += h(j * sp + (sp - p)) * src[k + 1 + j];
        out[i] = acc * G;
    }
    return out;
}

TEST(ResampleArbitrary, OutputsMatchInterpolatedFilter) {
    std::mt19937 rng(5);
    for (double factor : {1.0, 0.5, 0.37, 1.6, 3.0}) {
        for (int s16 = 0; s16 < 2; ++s16) {
            Arb a;
            a.s16 = s16;
            ASSERT_EQ(s16 ? DAXOS_ResamplePolyphaseInit_16s(32, DAXO_HINT_NONE, &a.p, 6.0f, 0.9f, 7.0f)
                          : DAXOS_ResamplePolyphaseInit_32f(32, DAXO_HINT_NONE, &a.p, 6.0f, 0.9f, 7.0f), 0);
            const int total = 400, len = 150;
            std::vector<float> xf(total);
            std::vector<int16_t> xs(total);
            std::vector<LD> xl(total);
            for (int i = 0; i < total; ++i) {
                xs[i] = int16_t(int(rng() % 20001) - 10000);
                xf[i] = float(xs[i]) / 1000.0f;
                xl[i] = s16 ? LD(xs[i]) : LD(xf[i]);
            }
            const double t0 = 40.3;
            double t = t0;
            int n = -1;
            Guarded<float> df(600);
            Guarded<int16_t> ds(600);
            const DaxoStatus st = s16 ? DAXOS_ResamplePolyphase_16s(xs.data(), len, ds.data(), &t, &n, a.p, factor, 1.5f)
                                      : DAXOS_ResamplePolyphase_32f(xf.data(), len, df.data(), &t, &n, a.p, factor, 1.5f);
            ASSERT_EQ(st, 0);
            ASSERT_EQ(n, int(std::ceil((len + 40 - t0) * factor)));
            ASSERT_TRUE(df.guards_intact() && ds.guards_intact());
            const auto want = s16 ? arbitrary_model(xl, len, t0, factor, a.p, static_cast<const int16_t*>(a.p->table), n)
                                  : arbitrary_model(xl, len, t0, factor, a.p, static_cast<const float*>(a.p->table), n);
            for (int i = 0; i < n; ++i) {
                const LD y = want[i] * 1.5L;
                if (s16) {
                    const LD clamped = std::min<LD>(32767, std::max<LD>(-32768, y));
                    ASSERT_LE(std::fabs(ds[i] - clamped), 0.51L) << "factor " << factor << " i " << i;
                } else {
                    ASSERT_LE(std::fabs(df[i] - y), 1e-5L * (1 + std::fabs(y))) << "factor " << factor << " i " << i;
                }
            }
            EXPECT_NEAR(t, t0 + n / factor, 1e-9);
        }
    }
}

TEST(ResampleArbitrary, ConstantSourceAndChainedBlocks) {
    Arb a;
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(64, DAXO_HINT_NONE, &a.p, 10.0f, 0.95f, 9.0f), 0);
    std::vector<float> ones(300, 0.75f);
    std::vector<float> out(300);
    double t = 20.0;
    int n = 0;
    ASSERT_EQ(DAXOS_ResamplePolyphase_32f(ones.data(), 200, out.data(), &t, &n, a.p, 1.0, 2.0f), 0);
    ASSERT_EQ(n, 200);
    for (int i = 0; i < n; ++i) ASSERT_NEAR(out[i], 1.5f, 1e-5) << i;

    // Chained blocks through the time: 16s bit for bit, 32f within the
    // rounding of the time steps.
    Arb b;
    b.s16 = true;
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_16s(64, DAXO_HINT_NONE, &b.p, 10.0f, 0.95f, 9.0f), 0);
    std::mt19937 rng(9);
    std::vector<int16_t> xs(700);
    std::vector<float> xf(700);
    for (int i = 0; i < 700; ++i) xs[i] = int16_t(int(rng() % 60001) - 30000), xf[i] = xs[i] * 1e-3f;
    for (double factor : {0.7, 1.0, 1.3, 2.5}) {
        std::vector<int16_t> ws(2000), cs(2000);
        std::vector<float> wf(2000), cf(2000);
        double tw = 30.25, tc = 30.25, tfw = 30.25, tfc = 30.25;
        int nw = 0, nf = 0, got = 0, gotf = 0;
        ASSERT_EQ(DAXOS_ResamplePolyphase_16s(xs.data(), 600, ws.data(), &tw, &nw, b.p, factor, 1.0f), 0);
        ASSERT_EQ(DAXOS_ResamplePolyphase_32f(xf.data(), 600, wf.data(), &tfw, &nf, a.p, factor, 1.0f), 0);
        for (int len : {100, 37, 250, 213}) {
            int k = 0;
            ASSERT_EQ(DAXOS_ResamplePolyphase_16s(xs.data(), len, cs.data() + got, &tc, &k, b.p, factor, 1.0f), 0);
            got += k;
            ASSERT_EQ(DAXOS_ResamplePolyphase_32f(xf.data(), len, cf.data() + gotf, &tfc, &k, a.p, factor, 1.0f), 0);
            gotf += k;
        }
        ASSERT_EQ(got, nw);
        ASSERT_EQ(gotf, nf);
        ASSERT_EQ(tc, tw);
        ASSERT_EQ(std::memcmp(cs.data(), ws.data(), nw * sizeof(int16_t)), 0) << factor;
        ASSERT_NEAR(tfc, tfw, 1e-9);
        for (int i = 0; i < nf; ++i) ASSERT_NEAR(cf[i], wf[i], 1e-4 * (1 + std::fabs(wf[i]))) << factor << " " << i;
    }
}

// A stream cut into equal blocks, the source advancing by a block and the
// time going back by one between calls, against one call over the whole:
// every call succeeds, the counts add up and the outputs agree within the
// rounding of the time steps; the returned time stays the next output's.
TEST(ResampleArbitrary, EqualBlocksThroughAnAdvancingSource) {
    Arb a, b;
    b.s16 = true;
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(64, DAXO_HINT_NONE, &a.p, 10.0f, 0.95f, 9.0f), 0);
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_16s(64, DAXO_HINT_NONE, &b.p, 10.0f, 0.95f, 9.0f), 0);
    const int block = 10, blocks = 12, total = block * blocks;
    std::mt19937 rng(4);
    std::vector<int16_t> xs(total + 40);
    std::vector<float> xf(total + 40);
    for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = int16_t(int(rng() % 40001) - 20000), xf[i] = xs[i] * 1e-3f;
    for (double factor : {2.0, 1.37, 0.7}) {
        for (double t0 : {20.3, 20.75, 21.0}) {
            std::vector<int16_t> ws(400), cs(400);
            std::vector<float> wf(400), cf(400);
            double tw = t0, tfw = t0;
            int nw = 0, nf = 0;
            ASSERT_EQ(DAXOS_ResamplePolyphase_16s(xs.data(), total, ws.data(), &tw, &nw, b.p, factor, 1.0f), 0);
            ASSERT_EQ(DAXOS_ResamplePolyphase_32f(xf.data(), total, wf.data(), &tfw, &nf, a.p, factor, 1.0f), 0);
            double ts = t0, tf = t0;
            int got = 0, gotf = 0;
            for (int k = 0; k < blocks; ++k) {
                int cnt = -1, cntf = -1;
                ASSERT_EQ(DAXOS_ResamplePolyphase_16s(xs.data() + k * block, block, cs.data() + got, &ts, &cnt, b.p, factor, 1.0f), 0)
                    << factor << " " << t0 << " block " << k;
                ASSERT_EQ(DAXOS_ResamplePolyphase_32f(xf.data() + k * block, block, cf.data() + gotf, &tf, &cntf, a.p, factor, 1.0f), 0)
                    << factor << " " << t0 << " block " << k;
                got += cnt, gotf += cntf;
                ASSERT_NEAR(ts, t0 + got / factor - (k + 1) * block + block, 1e-9);
                ASSERT_NEAR(tf, t0 + gotf / factor - (k + 1) * block + block, 1e-9);
                ts -= block, tf -= block;
            }
            ASSERT_EQ(got, nw);
            ASSERT_EQ(gotf, nf);
            for (int i = 0; i < nw; ++i) ASSERT_LE(std::abs(cs[i] - ws[i]), 1) << factor << " " << t0 << " " << i;
            for (int i = 0; i < nf; ++i) ASSERT_NEAR(cf[i], wf[i], 1e-4 * (1 + std::fabs(wf[i]))) << factor << " " << t0 << " " << i;
        }
    }
}

// The first and last index of src a run reads, found by probing with NaN: a
// NaN under any tap makes its output NaN, and the samples read form one
// range. `run` calls the resampler on src and returns its outputs; the
// probes start at lo_from (upwards) and hi_from (downwards).
template <class Run>
std::pair<long, long> range_read(std::vector<float>& src, long lo_from, long hi_from, Run run) {
    auto reads = [&](auto nan) {
        for (long j = 0; j < long(src.size()); ++j) src[j] = nan(j) ? NAN : 1.0f;
        for (float y : run())
            if (std::isnan(y)) return true;
        return false;
    };
    long lo = lo_from, hi = hi_from;
    while (lo < long(src.size()) && !reads([&](long j) { return j <= lo; })) ++lo;
    while (hi >= 0 && !reads([&](long j) { return j >= hi; })) --hi;
    return {lo, hi};
}

// What a run reads, probed as above, against the filter's half-width in
// input samples: with g = floor(window*step/2) + 1 table entries and
// s = step*min(factor, 1), the run reads the samples less than g/s from
// some output's time (outputs at t0 + i/factor up to floor(t0) + len),
// never past src[floor(t0) + len - 1 + ceil(g/s)], and refuses a time
// below g/s. The 16s run, whose times are added step by step, can read one
// sample more when rounding carries its last time just past floor(t0) + len.
TEST(ResampleArbitrary, ReadsLessThanHalfWidthFromEachOutput) {
    struct Case { int step; float window; double factor, t0; int len; bool at_bound; };
    const Case cases[] = {
        {16, 6.0f, 1.0, 20.95, 50, true},     // g/s = 49/16
        {16, 6.0f, 1.0, 20.0, 50, false},     // whole times: one short of the bound
        {64, 10.0f, 0.7, 30.25, 40, false},   // the filter stretched; last time 68.8
        {4, 7.3f, 2.5, 10.3, 17, true},
        {3, 4.0f, 1.0 / 3, 12.4, 30, false},  // last time 39.4
        {1, 2.5f, 3.0, 5.6, 9, true},
    };
    for (const Case& c : cases) {
        Arb a;
        ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(c.step, DAXO_HINT_NONE, &a.p, c.window, 0.9f, 5.0f), 0);
        const long g = long(std::floor(double(c.window) * 0.5 * c.step)) + 1;
        const LD half = LD(g) / LD(c.factor < 1 ? c.step * c.factor : c.step);
        const long b = long(std::floor(c.t0));
        const long count = long(std::ceil((b + c.len - LD(c.t0)) * LD(c.factor)));
        const LD last = LD(c.t0) + LD(count - 1) / LD(c.factor);
        const long lo_want = long(std::floor(LD(c.t0) - half)) + 1;
        const long hi_want = long(std::ceil(last + half)) - 1;
        const long bound = b + c.len - 1 + long(std::ceil(half));
        std::vector<float> src(bound + 8), dst(4 * c.len + 8);
        const auto [lo, hi] = range_read(src, lo_want > 3 ? lo_want - 3 : 0, bound + 3, [&] {
            double t = c.t0;
            int n = -1;
            EXPECT_EQ(DAXOS_ResamplePolyphase_32f(src.data(), c.len, dst.data(), &t, &n, a.p, c.factor, 1.0f), 0);
            EXPECT_EQ(n, count) << c.step << " " << c.factor;
            return std::vector<float>(dst.begin(), dst.begin() + (n > 0 ? n : 0));
        });
        EXPECT_EQ(lo, lo_want) << c.step << " " << c.window << " " << c.factor << " " << c.t0;
        EXPECT_EQ(hi, hi_want) << c.step << " " << c.window << " " << c.factor << " " << c.t0;
        EXPECT_EQ(hi == bound, c.at_bound);
        EXPECT_LE(hi, bound);
        // Times just above and just below g/s.
        for (LD dt : {1e-9L, -1e-9L}) {
            double t = double(half + dt);
            int n = -1;
            EXPECT_EQ(DAXOS_ResamplePolyphase_32f(src.data(), 1, dst.data(), &t, &n, a.p, c.factor, 1.0f), dt > 0 ? 0 : 7)
                << c.step << " " << c.factor << " " << double(half + dt);
        }
    }

    // factor 1017/818 over 818 samples: 1017 outputs in exact arithmetic;
    // the count is one more, and its time lands on t0 + len. The float run
    // (one fused step per time) gives it that time exactly and stays within
    // the bound; the 16s run's added time rounds just above and reads
    // src[bound + 1].
    const double factor = 1017.0 / 818;
    const int len = 818;
    const long bound = 500 + len - 1 + 252 / 18;  // g = 252, s = 18
    Arb f, w;
    w.s16 = true;
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(18, DAXO_HINT_NONE, &f.p, 27.9f, 0.9f, 5.0f), 0);
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_16s(18, DAXO_HINT_ACCURATE, &w.p, 27.9f, 0.9f, 5.0f), 0);
    ASSERT_EQ(f.p->tableLen, 252);
    std::vector<float> xf(bound + 8);
    std::vector<float> yf(2 * len);
    for (long j = 0; j < long(xf.size()); ++j) xf[j] = j > bound ? NAN : 1.0f;
    double t = 500;
    int n = 0;
    ASSERT_EQ(DAXOS_ResamplePolyphase_32f(xf.data(), len, yf.data(), &t, &n, f.p, factor, 1.0f), 0);
    ASSERT_EQ(n, 1018);
    for (int i = 0; i < n; ++i) ASSERT_FALSE(std::isnan(yf[i])) << i;
    for (long at : {bound + 1, bound + 2}) {
        std::vector<int16_t> xs(bound + 8, 0), ys(2 * len, 0);
        xs[at] = 32767;
        t = 500;
        ASSERT_EQ(DAXOS_ResamplePolyphase_16s(xs.data(), len, ys.data(), &t, &n, w.p, factor, 1000.0f), 0);
        ASSERT_EQ(n, 1018);
        EXPECT_EQ(ys[n - 1] != 0, at == bound + 1) << at;
        for (int i = 0; i < n - 1; ++i) ASSERT_EQ(ys[i], 0) << i;
    }
}

TEST(ResampleArbitrary, SaturationAndStatuses) {
    Arb a;
    a.s16 = true;
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_16s(16, DAXO_HINT_NONE, &a.p, 4.0f, 0.9f, 5.0f), 0);
    std::vector<int16_t> big(100, 30000), out(200);
    double t = 10;
    int n = 0;
    ASSERT_EQ(DAXOS_ResamplePolyphase_16s(big.data(), 50, out.data(), &t, &n, a.p, 1.0, 3.0f), 0);
    for (int i = 0; i < n; ++i) ASSERT_EQ(out[i], 32767);
    t = 10;
    ASSERT_EQ(DAXOS_ResamplePolyphase_16s(big.data(), 50, out.data(), &t, &n, a.p, 1.0, -3.0f), 0);
    for (int i = 0; i < n; ++i) ASSERT_EQ(out[i], -32768);

    // Init checks.
    DaxoResamplingPolyphaseSpec* p = reinterpret_cast<DaxoResamplingPolyphaseSpec*>(&p);
    DaxoResamplingPolyphaseSpec* const keep = p;
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(4, 0, nullptr, 4, 0.9f, 5), 1);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(0, 0, &p, 4, 0.9f, 5), 2);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(1, 0, &p, 2.0f, 0.9f, 5), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(4, 0, &p, NAN, 0.9f, 5), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(4, 0, &p, 4, 0.0f, 5), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(4, 0, &p, 4, 1.01f, 5), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(4, 0, &p, 4, NAN, 5), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_16s(4, 0, &p, 4, 0.9f, 0.99f), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_16s(4, 0, &p, 4, 0.9f, NAN), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(4, 0, &p, 4, 0.9f, INFINITY), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_16s(4, 0, &p, 4, 0.9f, 720.0f), 7);  // I0(alpha) overflows
    EXPECT_EQ(p, keep);  // argument errors leave it alone
    EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(1 << 20, 0, &p, 1e6f, 0.9f, 5), 7);  // table too long
    EXPECT_EQ(p, nullptr);
    Arb small;
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(4, 0, &small.p, 0.6f, 1.0f, 1.0f), 0);
    EXPECT_EQ(small.p->tableLen, 2);
    Arb sharp;  // the largest usable alphas still give a finite table
    ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(8, 0, &sharp.p, 6.0f, 0.9f, 700.0f), 0);
    for (int i = 0; i <= sharp.p->tableLen; ++i) ASSERT_TRUE(std::isfinite(static_cast<const float*>(sharp.p->table)[i])) << i;

    // Run checks: nothing written.
    Guarded<int16_t> dst(64);
    Guarded<int> len(1);
    struct Case { double time, factor; int len; DaxoStatus want; };
    for (const Case& c : {Case{10, 1, 0, 2}, Case{10, 0, 8, 7}, Case{10, -1, 8, 7}, Case{10, NAN, 8, 7},
                          Case{10, INFINITY, 8, 7}, Case{NAN, 1, 8, 7}, Case{INFINITY, 1, 8, 7}, Case{2, 1, 8, 7},
                          Case{10, 1e12, 8, 7}}) {
        double tt = c.time;
        EXPECT_EQ(DAXOS_ResamplePolyphase_16s(big.data(), c.len, dst.data(), &tt, len.data(), a.p, c.factor, 1.0f), c.want)
            << c.time << " " << c.factor;
        EXPECT_TRUE(dst.untouched());
        EXPECT_TRUE(len.untouched());
        EXPECT_TRUE(std::isnan(c.time) ? std::isnan(tt) : tt == c.time);
    }
    double tt = 10;
    EXPECT_EQ(DAXOS_ResamplePolyphase_16s(nullptr, 8, dst.data(), &tt, len.data(), a.p, 1.0, 1.0f), 1);
    EXPECT_EQ(DAXOS_ResamplePolyphase_16s(big.data(), 8, dst.data(), &tt, len.data(), nullptr, 1.0, 1.0f), 1);
    // A 16-bit record does not serve the float run.
    std::vector<float> fs(100, 1.0f);
    EXPECT_EQ(DAXOS_ResamplePolyphase_32f(fs.data(), 8, reinterpret_cast<float*>(dst.data()), &tt, len.data(), a.p, 1.0, 1.0f), 21);
    EXPECT_TRUE(dst.untouched());
    EXPECT_EQ(DAXOS_ResamplePolyphaseRelease_32f(nullptr), 0);
    EXPECT_EQ(DAXOS_ResamplePolyphaseRelease_16s(nullptr), 0);
}

// Outputs are written while later ones still read the source: a destination
// placed `off` elements from src that meets the samples [lo, hi) the run
// reads gives 625 with nothing written (memory, time, count); one that only
// touches them gives the separate-array result. `run` takes (src, dst, time,
// count) and returns the status.
template <class S, class Run> void destination_near_source(Run run, double t0, int lo, int hi, int count) {
    const int base = count + 8;  // src's index in the memory block
    for (int off : {lo - count, lo - count + 1, 0, hi - 1, hi}) {
        SCOPED_TRACE(testing::Message() << "dst at src + " << off << ", samples read " << lo << " .. " << hi - 1);
        std::vector<S> mem(std::size_t(base + hi + count + 8));
        for (std::size_t i = 0; i < mem.size(); ++i) mem[i] = S(int((i * 37) % 101) - 50);
        S* src = mem.data() + base;
        std::vector<S> sep(std::size_t(count) + 8, S(-7));
        std::vector<S> copy(mem.begin(), mem.end());
        double ts = t0;
        int cs = -1;
        ASSERT_EQ(run(copy.data() + base, sep.data(), &ts, &cs), 0);
        ASSERT_EQ(cs, count);
        const std::vector<S> before = mem;
        double t = t0;
        int c = -1;
        const DaxoStatus st = run(src, src + off, &t, &c);
        if (off < hi && off + count > lo) {
            EXPECT_EQ(st, DAXO_STS_IN_PLACE_ERR);
            EXPECT_TRUE(mem == before);
            EXPECT_EQ(t, t0);
            EXPECT_EQ(c, -1);
        } else {
            ASSERT_EQ(st, 0);
            EXPECT_EQ(c, count);
            EXPECT_EQ(t, ts);
            for (int i = 0; i < count; ++i) EXPECT_EQ(std::memcmp(&src[off + i], &sep[std::size_t(i)], sizeof(S)), 0) << i;
        }
    }
}

TEST(ResampleArbitrary, DestinationOverTheSourceRefused) {
    // Rows: step, window, factor, time, len, the outputs, and the samples
    // [lo, hi) each type reads. At factor 1 the times are exact and both
    // types read src[bd - ceil(g/s') + 1] up to src[bd + len - 1 + ceil(g/s')].
    // At 9/7 from time 10, 21 samples: 21 * 9/7 rounds above 27, so there are
    // 28 outputs, the last at 10 + 27 * 7/9, just below 31 for the float run
    // (one rounding); the 16s run's sum carries six units in the last place
    // past 31 and, with g/s' = 2 a whole number, its right wing reads src[33]
    // as well.
    struct Case { int step; float window; double factor, t0; int len, count, lo, hi32, hi16; };
    const Case cases[] = {
        {16, 4.0f, 1.0, 10.0, 20, 20, 8, 33, 33},    // g = 33
        {16, 8.0f, 1.0, 5.0, 10, 10, 1, 20, 20},     // g = 65
        {16, 3.875f, 9.0 / 7, 10.0, 21, 28, 9, 33, 34},  // g = 32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", window " << c.window << ", factor " << c.factor);
        Arb f, h;
        h.s16 = true;
        ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(c.step, DAXO_HINT_NONE, &f.p, c.window, 0.9f, 5.0f), 0);
        ASSERT_EQ(DAXOS_ResamplePolyphaseInit_16s(c.step, DAXO_HINT_NONE, &h.p, c.window, 0.9f, 5.0f), 0);
        destination_near_source<float>([&](const float* s, float* d, double* t, int* n) { return DAXOS_ResamplePolyphase_32f(s, c.len, d, t, n, f.p, c.factor, 1.0f); },
                                       c.t0, c.lo, c.hi32, c.count);
        destination_near_source<int16_t>([&](const int16_t* s, int16_t* d, double* t, int* n) { return DAXOS_ResamplePolyphase_16s(s, c.len, d, t, n, h.p, c.factor, 1.0f); },
                                         c.t0, c.lo, c.hi16, c.count);
    }
    // The 16s time of the last row does carry.
    double t = 10.0;
    for (int i = 1; i < 28; ++i) t = t + 1.0 / (9.0 / 7);
    EXPECT_GT(t, 31.0);
}

// ---- fixed ratio ------------------------------------------------------------

struct Fixed {
    DaxoResamplingPolyphaseFixedSpec* p = nullptr;
    bool s16 = false;
    ~Fixed() { s16 ? DAXOS_ResamplePolyphaseFixedRelease_16s(p) : DAXOS_ResamplePolyphaseFixedRelease_32f(p); }
};

// h(x) for 0 <= x <= W-1, read back from the rows Get returns.
template <class E> std::map<long, LD> prototype_from_rows(const std::vector<E>& rows, int n, int P) {
    std::map<long, LD> h;
    for (int k = 0; k < P; ++k) {
        const E* r = rows.data() + size_t(k) * (n + 4);
        if (k == 0) {
            for (int i = 0; i <= n; ++i) h[long(P) * std::abs(i - n / 2)] = r[i];
        } else {
            for (int i = 0; i < n; ++i) h[std::labs(long(P) * (i - n / 2 + 1) - k)] = r[i];
        }
    }
    return h;
}

template <class S> void fixed_matches_brute_force(int inRate, int outRate, int len, DaxoHint hint) {
    Fixed f;
    f.s16 = std::is_same_v<S, int16_t>;
    int n = 0, P = 0;
    const DaxoStatus st = f.s16 ? DAXOS_ResamplePolyphaseFixedInit_16s(inRate, outRate, len, hint, &n, &P, &f.p, 0.9f, 8.0f)
                                : DAXOS_ResamplePolyphaseFixedInit_32f(inRate, outRate, len, hint, &n, &P, &f.p, 0.9f, 8.0f);
    ASSERT_EQ(st, 0);
    const bool fl = !f.s16 || hint == DAXO_HINT_ACCURATE;
    std::vector<S> rows(size_t(P) * (n + 4));
    // Rows as the run uses them (a float-filter 16s record is read as floats).
    std::map<long, LD> h;
    if (fl) {
        std::vector<float> fr(size_t(P) * (n + 4));
        for (int k = 0; k < P; ++k) std::memcpy(&fr[size_t(k) * (n + 4)], f.p->phaseFilters[k], (n + 4) * sizeof(float));
        h = prototype_from_rows(fr, n, P);
        if constexpr (std::is_same_v<S, float>) {
            ASSERT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_32f(rows.data(), n + 4, P, f.p), 0);
            ASSERT_EQ(std::memcmp(rows.data(), fr.data(), fr.size() * sizeof(float)), 0);
        }
    } else {
        ASSERT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_16s(reinterpret_cast<int16_t*>(rows.data()), n + 4, P, f.p), 0);
        h = prototype_from_rows(rows, n, P);
    }
    const int Q = f.p->inFactor;
    std::mt19937 rng(inRate * 7 + outRate);
    const int total = 3 * len + n + 200;
    std::vector<S> src(total);
    for (auto& v : src) v = S(int(rng() % 2001) - 1000);
    for (double t0 : {double(n), n + 0.4, n + 0.999}) {
        double t = t0;
        int cnt = -1;
        const int blen = 2 * len + 50;
        Guarded<S> dst(size_t(blen) * P / Q + 4);
        const DaxoStatus rs = f.s16 ? DAXOS_ResamplePolyphaseFixed_16s(reinterpret_cast<const int16_t*>(src.data()), blen,
                                                                      reinterpret_cast<int16_t*>(dst.data()), &t, &cnt, f.p, 1.25f)
                                    : DAXOS_ResamplePolyphaseFixed_32f(reinterpret_cast<const float*>(src.data()), blen,
                                                                      reinterpret_cast<float*>(dst.data()), &t, &cnt, f.p, 1.25f);
        ASSERT_EQ(rs, 0);
        ASSERT_TRUE(dst.guards_intact());
        const long b = long(std::floor(t0));
        const long h0 = long(std::floor(P * (t0 - b) + 0.5));
        ASSERT_EQ(cnt, int((long(P) * blen - h0 + Q - 1) / Q));
        const LD gain = 1.25L * (LD(float(P) / float(Q)) > 1 ? 1 : LD(float(P) / float(Q)));
        for (int i = 0; i < cnt; ++i) {
            const long m = long(P) * b + h0 + long(i) * Q;
            LD acc = 0, mag = 0;
            for (long j = 0; j < total; ++j) {
                const long x = std::labs(long(P) * j - m);
                auto it = h.find(x);
                if (it == h.end()) continue;
                acc += LD(src[j]) * it->second;
                mag += std::fabs(LD(src[j]) * it->second);
            }
            LD y = acc * gain;
            if (!fl) y *= 0x1p-14L;
            if (f.s16) {
                const LD c = std::min<LD>(32767, std::max<LD>(-32768, y));
                ASSERT_LE(std::fabs(LD(dst[i]) - c), 0.5L + 1e-6L * mag) << "P " << P << " Q " << Q << " i " << i;
            } else {
                ASSERT_LE(std::fabs(LD(dst[i]) - y), 1e-6L * (mag + 1)) << "P " << P << " Q " << Q << " i " << i;
            }
        }
        // The exact position of the next output (the phase rounded to a P-th).
        EXPECT_NEAR(t, double(long(P) * b + h0 + long(cnt) * Q) / P, 1e-9);
    }
}

TEST(ResampleFixed, OutputsMatchBruteForce) {
    for (DaxoHint hint : {DAXO_HINT_NONE, DAXO_HINT_ACCURATE}) {
        fixed_matches_brute_force<float>(480, 441, 12, hint);
        fixed_matches_brute_force<float>(2, 4, 9, hint);
        fixed_matches_brute_force<float>(7, 3, 16, hint);
        fixed_matches_brute_force<float>(5, 5, 8, hint);
        fixed_matches_brute_force<int16_t>(441, 480, 12, hint);
        fixed_matches_brute_force<int16_t>(3, 1, 10, hint);
        fixed_matches_brute_force<int16_t>(1, 3, 6, hint);
    }
}

TEST(ResampleFixed, RatesLengthsAndChainedBlocks) {
    Fixed f;
    int n = 0, P = 0;
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(480, 441, 3, 0, &n, &P, &f.p, 0.9f, 8.0f), 0);
    EXPECT_EQ(P, 147);
    EXPECT_EQ(f.p->inFactor, 160);
    EXPECT_EQ(n, 4);
    for (int len = 1; len <= 4; ++len) {
        Fixed g;
        ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 4, len, 0, &n, &P, &g.p, 0.9f, 8.0f), 0);
        EXPECT_EQ(n, 4);
        EXPECT_EQ(P, 2);
        EXPECT_EQ(g.p->inFactor, 1);
    }
    for (int s16 = 0; s16 < 2; ++s16) {
        for (DaxoHint hint : {DAXO_HINT_NONE, DAXO_HINT_ACCURATE}) {
            Fixed c;
            c.s16 = s16;
            ASSERT_EQ(s16 ? DAXOS_ResamplePolyphaseFixedInit_16s(44100, 48000, 24, hint, &n, &P, &c.p, 0.95f, 9.0f)
                          : DAXOS_ResamplePolyphaseFixedInit_32f(44100, 48000, 24, hint, &n, &P, &c.p, 0.95f, 9.0f), 0);
            std::mt19937 rng(2);
            std::vector<float> xf(1200);
            std::vector<int16_t> xs(1200);
            for (int i = 0; i < 1200; ++i) xs[i] = int16_t(int(rng() % 50001) - 25000), xf[i] = xs[i] * 1e-3f;
            auto call = [&](int len, void* out, double* t, int* cnt) {
                return s16 ? DAXOS_ResamplePolyphaseFixed_16s(xs.data(), len, static_cast<int16_t*>(out), t, cnt, c.p, 1.0f)
                           : DAXOS_ResamplePolyphaseFixed_32f(xf.data(), len, static_cast<float*>(out), t, cnt, c.p, 1.0f);
            };
            std::vector<float> whole(2000), parts(2000);
            double tw = 12.5, tc = 12.5;
            int nw = 0, got = 0;
            ASSERT_EQ(call(1000, whole.data(), &tw, &nw), 0);
            for (int len : {300, 1, 211, 488}) {
                int k = 0;
                ASSERT_EQ(call(len, reinterpret_cast<unsigned char*>(parts.data()) + got * (s16 ? 2 : 4), &tc, &k), 0);
                got += k;
            }
            ASSERT_EQ(got, nw);
            ASSERT_EQ(std::memcmp(whole.data(), parts.data(), size_t(nw) * (s16 ? 2 : 4)), 0) << "s16 " << s16 << " hint " << hint;
        }
    }
}

// A stream cut into equal blocks, the source advancing by a block and the
// time going back by one between calls (the time held by the caller), from
// starts whose phase rounds up (frac(P*t) >= 0.5) and with blocks that end
// on a whole input sample: every call succeeds, the outputs and their count
// are those of one call over all the blocks, and the returned time is the
// exact position of the next output, so its integer part never drifts.
TEST(ResampleFixed, EqualBlocksChainFromAnyPhase) {
    struct Case { bool s16; DaxoHint hint; int inRate, outRate, taps; double t0; int block, blocks; };
    const Case cases[] = {
        {false, DAXO_HINT_NONE, 1, 2, 4, 3.3, 10, 10},      // Q = 1: every block ends on a whole sample
        {true, DAXO_HINT_NONE, 1, 2, 4, 3.3, 10, 10},
        {false, DAXO_HINT_ACCURATE, 1, 2, 4, 3.8, 7, 14},
        {false, DAXO_HINT_NONE, 2, 3, 8, 5.3, 9, 12},       // P = 3, Q = 2: blocks of 9 end on whole samples
        {true, DAXO_HINT_NONE, 2, 3, 8, 5.3, 9, 12},
        {true, DAXO_HINT_ACCURATE, 2, 3, 8, 5.3, 9, 12},
        {false, DAXO_HINT_NONE, 3, 1, 8, 4.7, 9, 11},       // P = 1, Q = 3
        {false, DAXO_HINT_NONE, 2, 3, 8, 5.0, 10, 10},      // a whole start, blocks off the grid
    };
    for (const Case& c : cases) {
        Fixed f;
        f.s16 = c.s16;
        int n = 0, P = 0;
        ASSERT_EQ(c.s16 ? DAXOS_ResamplePolyphaseFixedInit_16s(c.inRate, c.outRate, c.taps, c.hint, &n, &P, &f.p, 0.9f, 6.0f)
                        : DAXOS_ResamplePolyphaseFixedInit_32f(c.inRate, c.outRate, c.taps, c.hint, &n, &P, &f.p, 0.9f, 6.0f), 0);
        const long Q = f.p->inFactor;
        const int total = c.block * c.blocks;
        std::mt19937 rng(c.inRate * 31 + c.outRate);
        std::vector<int16_t> xs(total + n + 16);
        std::vector<float> xf(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = int16_t(int(rng() % 40001) - 20000), xf[i] = xs[i] * 1e-3f;
        auto call = [&](int from, int len, unsigned char* out, double* t, int* cnt) {
            return c.s16 ? DAXOS_ResamplePolyphaseFixed_16s(xs.data() + from, len, reinterpret_cast<int16_t*>(out), t, cnt, f.p, 1.0f)
                         : DAXOS_ResamplePolyphaseFixed_32f(xf.data() + from, len, reinterpret_cast<float*>(out), t, cnt, f.p, 1.0f);
        };
        const std::size_t es = c.s16 ? 2 : 4;
        std::vector<unsigned char> whole(es * (total * P / Q + 8)), parts(whole.size());
        double tw = c.t0;
        int nw = -1;
        ASSERT_EQ(call(0, total, whole.data(), &tw, &nw), 0);
        // The first output's position at P times the input rate.
        const long b0 = long(std::floor(c.t0));
        const long m0 = P * b0 + long(std::floor(P * (c.t0 - b0) + 0.5));
        double t = c.t0;
        int got = 0;
        for (int k = 0; k < c.blocks; ++k) {
            int cnt = -1;
            ASSERT_EQ(call(k * c.block, c.block, parts.data() + es * got, &t, &cnt), 0) << c.inRate << "/" << c.outRate << " block " << k;
            got += cnt;
            // The next output, counted from this block's first sample.
            const long next = m0 + got * Q - long(P) * k * c.block;
            ASSERT_EQ(long(std::floor(t)), next / P) << c.inRate << "/" << c.outRate << " block " << k << " time " << t;
            ASSERT_NEAR(t, double(next) / P, 1e-12 * (1 + std::fabs(t)));
            t -= c.block;
        }
        ASSERT_EQ(got, nw) << c.inRate << "/" << c.outRate;
        ASSERT_EQ(std::memcmp(parts.data(), whole.data(), es * nw), 0) << c.inRate << "/" << c.outRate << " s16 " << c.s16;
        ASSERT_NEAR(tw, double(m0 + nw * Q) / P, 1e-12 * tw);
    }
}

// What a fixed-ratio run reads, probed as above: with
// b = floor(t0) and the first output at P*b + h, h = floor(P*frac(t0) + 0.5)
// (h may be P), the outputs lie Q apart at P times the input rate, before
// P*(b + len), and each reads the samples at most n/2 from its time, all of
// them within src[b + (h != 0) - n/2] ... src[b + len - 1 + n/2]; a start
// whose first index would be negative is refused. The accurate 16s run
// converts src[b + (h != 0) - n/2] ... src[b + (h != 0) - n/2 + len + n - 1]
// first: given exactly that much, it stays inside (the sanitizer build
// checks the bound).
TEST(ResampleFixed, ReadsAtMostHalfTheTapsFromEachOutput) {
    struct Case { int inRate, outRate, taps; double t0; int len; };
    const Case cases[] = {
        {441, 480, 24, 20.0, 50},  // P 160, Q 147, h 0
        {441, 480, 24, 20.3, 50},  // h 48
        {3, 2, 8, 10.75, 20},      // P 2, Q 3, h = P: the first output at 11
        {1, 3, 12, 9.5, 15},       // P 3, Q 1, h 2
        {5, 5, 4, 7.4, 9},         // P = Q = 1
    };
    for (const Case& c : cases) {
        for (DaxoHint hint : {DAXO_HINT_NONE, DAXO_HINT_ACCURATE}) {
            Fixed f;
            int n = 0, P = 0;
            ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(c.inRate, c.outRate, c.taps, hint, &n, &P, &f.p, 0.9f, 6.0f), 0);
            const long Q = long(c.inRate) * P / c.outRate;
            const long b = long(std::floor(c.t0));
            const long h = long(std::floor(P * (LD(c.t0) - b) + 0.5L));
            const long m = P * b + h, end = P * (b + c.len);
            const long count = m < end ? (end - m + Q - 1) / Q : 0;
            const long last = m + (count - 1) * Q;
            const long lo_want = (m - P * (n / 2) + P - 1) / P;  // ceil: m - P*n/2 >= 0 here
            const long hi_want = (last + P * (n / 2)) / P;
            const long first = b + (h != 0) - n / 2, bound = b + c.len - 1 + n / 2;
            std::vector<float> src(bound + 8), dst(4 * c.len * P / Q + 8);
            const auto [lo, hi] = range_read(src, 0, bound + 3, [&] {
                double t = c.t0;
                int cnt = -1;
                EXPECT_EQ(DAXOS_ResamplePolyphaseFixed_32f(src.data(), c.len, dst.data(), &t, &cnt, f.p, 1.0f), 0);
                EXPECT_EQ(cnt, count) << c.inRate << "/" << c.outRate;
                return std::vector<float>(dst.begin(), dst.begin() + (cnt > 0 ? cnt : 0));
            });
            EXPECT_EQ(lo, lo_want) << c.inRate << "/" << c.outRate << " hint " << hint;
            EXPECT_EQ(hi, hi_want) << c.inRate << "/" << c.outRate << " hint " << hint;
            EXPECT_EQ(lo, first);
            EXPECT_LE(hi, bound);
            // The same start moved so that its first index is 0, then -1.
            for (long shift : {first, first + 1}) {
                double t = c.t0 - double(shift);
                int cnt = -1;
                EXPECT_EQ(DAXOS_ResamplePolyphaseFixed_32f(src.data(), c.len, dst.data(), &t, &cnt, f.p, 1.0f),
                          shift == first ? 0 : 7) << c.inRate << "/" << c.outRate << " t " << c.t0 - double(shift);
            }
        }
        // The accurate 16s run from exactly the range it converts.
        Fixed w;
        w.s16 = true;
        int n = 0, P = 0;
        ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(c.inRate, c.outRate, c.taps, DAXO_HINT_ACCURATE, &n, &P, &w.p, 0.9f, 6.0f), 0);
        const long b = long(std::floor(c.t0));
        const long h = long(std::floor(P * (LD(c.t0) - b) + 0.5L));
        const long first = b + (h != 0) - n / 2;
        std::vector<int16_t> xs(first + c.len + n, 1000), ys(4 * c.len * P + 8);
        double t = c.t0;
        int cnt = -1;
        EXPECT_EQ(DAXOS_ResamplePolyphaseFixed_16s(xs.data(), c.len, ys.data(), &t, &cnt, w.p, 1.0f), 0);
    }
}

TEST(ResampleFixed, SetGetAndFreshRecord) {
    for (int s16 = 0; s16 < 2; ++s16) {
        Fixed f;
        f.s16 = s16;
        int n = 0, P = 0;
        ASSERT_EQ(s16 ? DAXOS_ResamplePolyphaseFixedInit_16s(3, 5, 6, 0, &n, &P, &f.p, 0.9f, 6.0f)
                      : DAXOS_ResamplePolyphaseFixedInit_32f(3, 5, 6, 0, &n, &P, &f.p, 0.9f, 6.0f), 0);
        ASSERT_EQ(n, 8);
        ASSERT_EQ(P, 5);
        const int stride = n + 4;
        std::vector<float> gf(size_t(P) * stride);
        std::vector<int16_t> gs(size_t(P) * stride);
        // A fresh record reads zeros beyond each slot's taps.
        if (s16) ASSERT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_16s(gs.data(), stride, P, f.p), 0);
        else ASSERT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_32f(gf.data(), stride, P, f.p), 0);
        for (int k = 0; k < P; ++k)
            for (int i = (k == 0 ? n + 1 : n); i < stride; ++i)
                ASSERT_EQ(s16 ? double(gs[k * stride + i]) : double(gf[k * stride + i]), 0.0) << k << " " << i;
        // Set then Get returns the rows written, with a wider stride too.
        for (int st : {stride, stride + 3}) {
            std::vector<float> sf(size_t(P) * st);
            std::vector<int16_t> ss(size_t(P) * st);
            for (size_t i = 0; i < sf.size(); ++i) sf[i] = float(i) * 0.25f, ss[i] = int16_t(i * 3);
            std::vector<float> bf(sf.size(), -1);
            std::vector<int16_t> bs(ss.size(), -1);
            if (s16) {
                ASSERT_EQ(DAXOS_ResamplePolyphaseSetFixedFilter_16s(ss.data(), st, P, f.p), 0);
                ASSERT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_16s(bs.data(), st, P, f.p), 0);
            } else {
                ASSERT_EQ(DAXOS_ResamplePolyphaseSetFixedFilter_32f(sf.data(), st, P, f.p), 0);
                ASSERT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_32f(bf.data(), st, P, f.p), 0);
            }
            for (int k = 0; k < P; ++k)
                for (int i = 0; i < st; ++i) {
                    const bool copied = i < stride;
                    if (s16) ASSERT_EQ(bs[k * st + i], copied ? ss[k * st + i] : int16_t(-1));
                    else ASSERT_EQ(bf[k * st + i], copied ? sf[k * st + i] : -1.0f);
                }
        }
        // Checks: nothing copied.
        std::vector<float> z(200, 7.0f);
        EXPECT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_32f(nullptr, stride, P, f.p), 1);
        EXPECT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_32f(z.data(), 0, P, f.p), 2);
        EXPECT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_32f(z.data(), stride, 0, f.p), 2);
        if (!s16) {
            EXPECT_EQ(DAXOS_ResamplePolyphaseGetFixedFilter_32f(z.data(), stride, P + 1, f.p), 7);
        }
        for (float v : z) ASSERT_EQ(v, 7.0f);
    }
}

TEST(ResampleFixed, Statuses) {
    int n = -1, P = -1;
    DaxoResamplingPolyphaseFixedSpec* p = reinterpret_cast<DaxoResamplingPolyphaseFixedSpec*>(&p);
    DaxoResamplingPolyphaseFixedSpec* const keep = p;
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 3, 4, 0, nullptr, &P, &p, 0.9f, 5), 1);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 3, 4, 0, &n, &P, nullptr, 0.9f, 5), 1);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 0, 4, 0, &n, &P, &p, 0.9f, 5), 2);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(0, 3, 4, 0, &n, &P, &p, 0.9f, 5), 2);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 3, 0, 0, &n, &P, &p, 0.9f, 5), 2);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 3, 4, 0, &n, &P, &p, 0.0f, 5), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 3, 4, 0, &n, &P, &p, NAN, 5), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(2, 3, 4, 0, &n, &P, &p, 0.9f, NAN), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(2, 3, 4, 0, &n, &P, &p, 0.9f, 0.5f), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 3, 4, 0, &n, &P, &p, 0.9f, INFINITY), 7);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(2, 3, 4, 0, &n, &P, &p, 0.9f, 720.0f), 7);
    EXPECT_EQ(p, keep);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(2, 3, 536870911, 0, &n, &P, &p, 0.9f, 5), 202);
    EXPECT_EQ(p, nullptr);
    p = keep;
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(1, 268435456, 4, 0, &n, &P, &p, 0.9f, 5), 202);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(1, 1 << 20, 4096, 0, &n, &P, &p, 0.9f, 5), 202);
    // An input step past the 16-bit advance table.
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(40000, 1, 4, 0, &n, &P, &p, 0.9f, 5), 202);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(32767, 1, 4, 0, &n, &P, &p, 0.9f, 5), 0);
    DAXOS_ResamplePolyphaseFixedRelease_32f(p);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(P, 1);

    Fixed f;
    f.s16 = true;
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(1, 1, 4, 0, &n, &P, &f.p, 0.9f, 5), 0);
    std::vector<int16_t> src(64, 20000);
    Guarded<int16_t> dst(64);
    Guarded<int> cnt(1);
    double t = 1.0;  // first input index 1 - 2 < 0
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixed_16s(src.data(), 8, dst.data(), &t, cnt.data(), f.p, 1.0f), 7);
    t = NAN;
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixed_16s(src.data(), 8, dst.data(), &t, cnt.data(), f.p, 1.0f), 7);
    t = 2147483640.0;
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixed_16s(src.data(), 8, dst.data(), &t, cnt.data(), f.p, 1.0f), 202);
    t = 4;
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixed_16s(src.data(), 0, dst.data(), &t, cnt.data(), f.p, 1.0f), 2);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixed_16s(src.data(), 8, nullptr, &t, cnt.data(), f.p, 1.0f), 1);
    EXPECT_TRUE(dst.untouched());
    EXPECT_TRUE(cnt.untouched());
    // Saturation: 20000 * 2 = 40000 -> 32767.
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixed_16s(src.data(), 8, dst.data(), &t, cnt.data(), f.p, 2.0f), 0);
    for (int i = 0; i < cnt[0]; ++i) ASSERT_EQ(dst[i], 32767);
    // len 1 with the phase rounding up to P: no output, time unchanged.
    Fixed g;
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(1, 4, 4, 0, &n, &P, &g.p, 0.9f, 5), 0);
    std::vector<float> fs(64, 1.0f), fd(64, -1.0f);
    t = 5.9;
    int k = -1;
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixed_32f(fs.data(), 1, fd.data(), &t, &k, g.p, 1.0f), 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(t, 5.9);
    EXPECT_EQ(DAXOS_ResamplePolyphaseFixedRelease_32f(nullptr), 0);
}

TEST(ResampleFixed, DestinationOverTheSourceRefused) {
    // rates 1:1 with 4 taps: from time 4 the run reads src[2] up to src[2 + 8 + 4 - 1].
    int n = 0, P = 0;
    Fixed f, h, a;
    h.s16 = a.s16 = true;
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_32f(1, 1, 4, 0, &n, &P, &f.p, 0.9f, 5), 0);
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(1, 1, 4, 0, &n, &P, &h.p, 0.9f, 5), 0);
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(1, 1, 4, DAXO_HINT_ACCURATE, &n, &P, &a.p, 0.9f, 5), 0);
    ASSERT_EQ(n, 4);
    destination_near_source<float>([&](const float* s, float* d, double* t, int* c) { return DAXOS_ResamplePolyphaseFixed_32f(s, 8, d, t, c, f.p, 1.0f); },
                                   4.0, 2, 14, 8);
    for (Fixed* r : {&h, &a})
        destination_near_source<int16_t>([&](const int16_t* s, int16_t* d, double* t, int* c) { return DAXOS_ResamplePolyphaseFixed_16s(s, 8, d, t, c, r->p, 1.0f); },
                                         4.0, 2, 14, 8);
}

// The accurate 16-bit run's float copy failing: 9 after the count, dst untouched.
TEST(ResampleFixed, AccurateCopyFailure) {
    Fixed f;
    f.s16 = true;
    int n = 0, P = 0;
    ASSERT_EQ(DAXOS_ResamplePolyphaseFixedInit_16s(2, 3, 8, DAXO_HINT_ACCURATE, &n, &P, &f.p, 0.9f, 5), 0);
    std::vector<int16_t> src(100, 5);
    Guarded<int16_t> dst(100);
    double t = 8;
    int cnt = -1;
    daxo::sig::work_alloc_fail_at(1);
    const DaxoStatus st = DAXOS_ResamplePolyphaseFixed_16s(src.data(), 40, dst.data(), &t, &cnt, f.p, 1.0f);
    daxo::sig::work_alloc_fail_at(0);
    EXPECT_EQ(st, 9);
    EXPECT_EQ(cnt, 60);
    EXPECT_TRUE(dst.untouched());
    EXPECT_EQ(t, 8.0);
}

}  // namespace
