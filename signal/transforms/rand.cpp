// Uniform and Gaussian random vectors on the drand48 sequence of a state's
// seed. Every call runs its own copy of the 48-bit generator, seeded as
// srand48 seeds it, so each value equals the C library's drand48 sequence
// for that seed while the process-wide stream stays where it is (and
// concurrent calls cannot disturb each other). One state therefore gives the
// same vector on every call.
//
// Blocks of B elements (8 for 8u/16s/32f, 2 for the uniform 64f, 4 for the
// Gaussian 64f) work in float for the small types, the remaining elements
// one at a time in double; integer outputs truncate toward zero and saturate,
// NaN gives 0.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "daxo_signal.h"
#include "signal/common/record.h"

struct DaxoRandState {
    daxo::sig::rec::Header hdr;
    double p1;  // low or mean, in the element type's values
    double p2;  // high or stdDev
    uint32_t seed;
};

namespace daxo::sig::rand_detail {

// The 48-bit linear congruential generator of drand48: X' = a X + c mod 2^48,
// the value X' / 2^48; srand48(s) starts from (s mod 2^32) 2^16 + 0x330E.
// A block of k values is drawn from X by the k jumps X_i = A_i X + C_i
// (A_i = a^i, C_i = c (a^(i-1) + ... + 1), mod 2^48): the same values,
// without a chain of dependent multiplications.
class Lcg48 {
public:
    static constexpr uint64_t kMask = (uint64_t(1) << 48) - 1;
    static constexpr uint64_t kA = 0x5DEECE66Dull, kC = 0xBu;

    explicit Lcg48(uint32_t seed) noexcept : x_((uint64_t(seed) << 16) | 0x330Eu) {}
    double next() noexcept {
        x_ = (x_ * kA + kC) & kMask;
        return static_cast<double>(x_) * 0x1p-48;
    }
    template <int K> void next_block(double* u) noexcept {
        static constexpr Jumps<K> j{};
        for (int i = 0; i < K; ++i) u[i] = static_cast<double>((x_ * j.a[i] + j.c[i]) & kMask) * 0x1p-48;
        x_ = (x_ * j.a[K - 1] + j.c[K - 1]) & kMask;
    }

private:
    template <int K> struct Jumps {
        uint64_t a[K], c[K];
        constexpr Jumps() noexcept : a(), c() {
            uint64_t pa = kA, pc = kC;
            for (int i = 0; i < K; ++i) {
                a[i] = pa, c[i] = pc;
                pc = (pc * kA + kC) & kMask;
                pa = (pa * kA) & kMask;
            }
        }
    };
    uint64_t x_;
};

// The element conversion: float types as they are (double rounded to float),
// integers truncated toward zero and saturated, NaN to 0.
template <class T, class V> T convert(V v) noexcept {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(v);
    } else {
        if (std::isnan(v)) return 0;
        if (v <= V(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
        if (v >= V(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        return static_cast<T>(v);
    }
}

// Working precision of the blocks: float for 8u/16s/32f, double for 64f.
template <class T> using work_t = std::conditional_t<std::is_same_v<T, double>, double, float>;

template <class T> struct Uniform {
    static constexpr int B = std::is_same_v<T, double> ? 2 : 8;
    using W = work_t<T>;
    W low, diff;         // block: diff as an integer difference or a W subtraction
    double low_d, diff_d;  // tail
    explicit Uniform(const DaxoRandState& s) noexcept {
        const T lo = static_cast<T>(s.p1), hi = static_cast<T>(s.p2);
        if constexpr (std::is_integral_v<T>) {
            const int32_t d = int32_t(hi) - int32_t(lo);
            low = W(lo), diff = W(d), low_d = double(lo), diff_d = double(d);
        } else {
            low = lo, diff = hi - lo, low_d = double(lo), diff_d = double(diff);
        }
    }
    void block(Lcg48& g, T* out) const noexcept {
        double d[B];
        g.template next_block<B>(d);
        if constexpr (std::is_same_v<T, double>) {
            for (int i = 0; i < B; ++i) out[i] = std::fma(diff, d[i], low);
        } else {
            W u[B];
            for (int i = 0; i < B; ++i) u[i] = static_cast<W>(d[i]);
            for (int i = 0; i < B; ++i) out[i] = convert<T>(std::fma(u[i], diff, low));
        }
    }
    T one(Lcg48& g) const noexcept { return convert<T>(std::fma(g.next(), diff_d, low_d)); }
};

// Marsaglia's polar method: an accepted pair (x, y) and s = x^2 + y^2 in W.
template <class W> struct Pair {
    W x, y, s;
};
template <class W> Pair<W> draw_pair(Lcg48& g) noexcept {
    for (;;) {
        const W d1 = static_cast<W>(g.next());
        const W d2 = static_cast<W>(g.next());
        const W x = std::fma(W(2), d1, W(-1)), y = std::fma(W(2), d2, W(-1));
        const W s = std::fma(x, x, y * y);
        if (s < W(1) && s != W(0)) return {x, y, s};
    }
}
template <class W> W polar_factor(W s) noexcept { return std::sqrt((std::log(s) * W(-2)) / s); }

template <class T> struct Gauss {
    static constexpr int B = std::is_same_v<T, double> ? 4 : 8;
    using W = work_t<T>;
    W mean, sd;
    double mean_d, sd_d;
    explicit Gauss(const DaxoRandState& s) noexcept {
        const T m = static_cast<T>(s.p1), d = static_cast<T>(s.p2);
        mean = W(m), sd = W(d), mean_d = double(m), sd_d = double(d);
    }
    void block(Lcg48& g, T* out) const noexcept {
        for (int p = 0; p < B / 2; ++p) {
            const Pair<W> q = draw_pair<W>(g);
            const W f = polar_factor(q.s);
            out[2 * p] = convert<T>(std::fma(q.x * f, sd, mean));
            out[2 * p + 1] = convert<T>(std::fma(q.y * f, sd, mean));
        }
    }
    T one(Lcg48& g) const noexcept {
        const Pair<W> q = draw_pair<W>(g);
        const double f = polar_factor(static_cast<double>(q.s));
        return convert<T>(std::fma(sd_d, static_cast<double>(q.x) * f, mean_d));
    }
};

template <class T> constexpr rec::Prec prec() noexcept { return rec::prec_of<T>; }

template <class T> DaxoStatus init(DaxoRandState** pState, rec::Kind kind, T p1, T p2, unsigned seed) noexcept {
    if (!pState) return DAXO_STS_NULL_PTR_ERR;
    rec::Builder<DaxoRandState> b(kind, prec<T>());
    if (DaxoStatus st = b.allocate(rec::Layout(sizeof(DaxoRandState)))) return st;
    b->p1 = double(p1);
    b->p2 = double(p2);
    b->seed = seed;
    *pState = b.finish();
    return DAXO_STS_NO_ERR;
}

template <class Gen, class T> DaxoStatus generate(T* dst, int len, const DaxoRandState* state, rec::Kind kind) noexcept {
    if (!dst || !state) return DAXO_STS_NULL_PTR_ERR;
    if (len <= 0) return DAXO_STS_SIZE_ERR;
    if (DaxoStatus st = rec::check_tag(state, kind, prec<T>())) return st;
    const Gen gen(*state);
    Lcg48 g(state->seed);
    int i = 0;
    for (; i + Gen::B <= len; i += Gen::B) gen.block(g, dst + i);
    for (; i < len; ++i) dst[i] = gen.one(g);
    return DAXO_STS_NO_ERR;
}

template <class T> DaxoStatus release(DaxoRandState* s, rec::Kind kind) noexcept { return rec::release_kinds(s, prec<T>(), kind); }

}  // namespace daxo::sig::rand_detail

namespace rnd = daxo::sig::rand_detail;
using RandKind = daxo::sig::rec::Kind;

extern "C" {

DaxoStatus DAXOS_RandUniformInit_8u(DaxoRandState** pState, uint8_t low, uint8_t high, unsigned int seed) { return rnd::init<uint8_t>(pState, RandKind::RandUniform, low, high, seed); }
DaxoStatus DAXOS_RandUniformInit_16s(DaxoRandState** pState, int16_t low, int16_t high, unsigned int seed) { return rnd::init<int16_t>(pState, RandKind::RandUniform, low, high, seed); }
DaxoStatus DAXOS_RandUniformInit_32f(DaxoRandState** pState, unsigned int seed, float low, float high) { return rnd::init<float>(pState, RandKind::RandUniform, low, high, seed); }
DaxoStatus DAXOS_RandUniformInit_64f(DaxoRandState** pState, unsigned int seed, double low, double high) { return rnd::init<double>(pState, RandKind::RandUniform, low, high, seed); }
DaxoStatus DAXOS_RandGaussInit_8u(DaxoRandState** pState, uint8_t mean, uint8_t stdDev, unsigned int seed) { return rnd::init<uint8_t>(pState, RandKind::RandGauss, mean, stdDev, seed); }
DaxoStatus DAXOS_RandGaussInit_16s(DaxoRandState** pState, int16_t mean, int16_t stdDev, unsigned int seed) { return rnd::init<int16_t>(pState, RandKind::RandGauss, mean, stdDev, seed); }
DaxoStatus DAXOS_RandGaussInit_32f(DaxoRandState** pState, unsigned int seed, float mean, float stdDev) { return rnd::init<float>(pState, RandKind::RandGauss, mean, stdDev, seed); }
DaxoStatus DAXOS_RandGaussInit_64f(DaxoRandState** pState, unsigned int seed, double mean, double stdDev) { return rnd::init<double>(pState, RandKind::RandGauss, mean, stdDev, seed); }

DaxoStatus DAXOS_RandUniform_8u(uint8_t* dst, int len, const DaxoRandState* state) { return rnd::generate<rnd::Uniform<uint8_t>>(dst, len, state, RandKind::RandUniform); }
DaxoStatus DAXOS_RandUniform_16s(int16_t* dst, int len, const DaxoRandState* state) { return rnd::generate<rnd::Uniform<int16_t>>(dst, len, state, RandKind::RandUniform); }
DaxoStatus DAXOS_RandUniform_32f(float* dst, int len, const DaxoRandState* state) { return rnd::generate<rnd::Uniform<float>>(dst, len, state, RandKind::RandUniform); }
DaxoStatus DAXOS_RandUniform_64f(double* dst, int len, const DaxoRandState* state) { return rnd::generate<rnd::Uniform<double>>(dst, len, state, RandKind::RandUniform); }
DaxoStatus DAXOS_RandGauss_8u(uint8_t* dst, int len, const DaxoRandState* state) { return rnd::generate<rnd::Gauss<uint8_t>>(dst, len, state, RandKind::RandGauss); }
DaxoStatus DAXOS_RandGauss_16s(int16_t* dst, int len, const DaxoRandState* state) { return rnd::generate<rnd::Gauss<int16_t>>(dst, len, state, RandKind::RandGauss); }
DaxoStatus DAXOS_RandGauss_32f(float* dst, int len, const DaxoRandState* state) { return rnd::generate<rnd::Gauss<float>>(dst, len, state, RandKind::RandGauss); }
DaxoStatus DAXOS_RandGauss_64f(double* dst, int len, const DaxoRandState* state) { return rnd::generate<rnd::Gauss<double>>(dst, len, state, RandKind::RandGauss); }

DaxoStatus DAXOS_RandUniformRelease_8u(DaxoRandState* state) { return rnd::release<uint8_t>(state, RandKind::RandUniform); }
DaxoStatus DAXOS_RandUniformRelease_16s(DaxoRandState* state) { return rnd::release<int16_t>(state, RandKind::RandUniform); }
DaxoStatus DAXOS_RandUniformRelease_32f(DaxoRandState* state) { return rnd::release<float>(state, RandKind::RandUniform); }
DaxoStatus DAXOS_RandUniformRelease_64f(DaxoRandState* state) { return rnd::release<double>(state, RandKind::RandUniform); }
DaxoStatus DAXOS_RandGaussRelease_8u(DaxoRandState* state) { return rnd::release<uint8_t>(state, RandKind::RandGauss); }
DaxoStatus DAXOS_RandGaussRelease_16s(DaxoRandState* state) { return rnd::release<int16_t>(state, RandKind::RandGauss); }
DaxoStatus DAXOS_RandGaussRelease_32f(DaxoRandState* state) { return rnd::release<float>(state, RandKind::RandGauss); }
DaxoStatus DAXOS_RandGaussRelease_64f(DaxoRandState* state) { return rnd::release<double>(state, RandKind::RandGauss); }

}  // extern "C"
