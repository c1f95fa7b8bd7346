// harness.h - one table-driven harness for every arithmetic export.
//
// An export is described by its shape (binary, constant, unary,
// accumulating; scaled or not), its function pointers (out of place and, if
// any, in place) and a per-element reference from model.h. run() then calls
// it for every length 1 ... 70 and a long one, over scales from every regime
// (k < 0, k = 0, k > 0, beyond the width), with random and boundary inputs,
// and compares every element with the reference; the in-place form must give
// the same elements, and nothing beyond len may be written. check_errors()
// covers the statuses 1, 2 and 20 and that a failed check writes nothing.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>
#include <string>
#include <type_traits>
#include <vector>

#include "model.h"

namespace harness {

using namespace model;

// ---------------------------------------------------------------------------
// Export descriptions
// ---------------------------------------------------------------------------

template <bool Scaled, class... A> struct FnT { using type = DaxoStatus (*)(A...); };
template <class... A> struct FnT<true, A...> { using type = DaxoStatus (*)(A..., double); };
template <bool Scaled, class R, class... A> struct RefT { using type = R (*)(A...); };
template <class R, class... A> struct RefT<true, R, A...> { using type = R (*)(A..., int); };

// dst = f(src1, src2); in place: f(src, srcDst) into srcDst.
template <class S1, class S2, class D, bool Scaled = false> struct Binary {
    const char* name;
    typename FnT<Scaled, const S1*, const S2*, D*, int>::type fn;
    typename FnT<Scaled, const S1*, D*, int>::type fn_i; // may be null
    typename RefT<Scaled, D, S1, S2>::type ref;
};
// dst = f(src, val); in place: f(val, srcDst).
template <class S, class V, class D, bool Scaled = false> struct Constant {
    const char* name;
    typename FnT<Scaled, const S*, V, D*, int>::type fn;        // may be null
    typename FnT<Scaled, V, D*, int>::type fn_i;                // may be null
    typename RefT<Scaled, D, S, V>::type ref;
};
// dst = f(src); in place: f(srcDst).
template <class S, class D> struct Unary {
    const char* name;
    DaxoStatus (*fn)(const S*, D*, int);
    DaxoStatus (*fn_i)(D*, int);
    D (*ref)(S);
};
// srcDst = f(src1, src2, srcDst).
template <class S1, class S2, class D, bool Scaled = false> struct Accumulate {
    const char* name;
    typename FnT<Scaled, const S1*, const S2*, D*, int>::type fn;
    typename RefT<Scaled, D, S1, S2, D>::type ref;
};

template <class S1, class S2, class D> using BinaryS = Binary<S1, S2, D, true>;
template <class S, class V, class D> using ConstantS = Constant<S, V, D, true>;
template <class S1, class S2, class D> using AccumulateS = Accumulate<S1, S2, D, true>;

// ---------------------------------------------------------------------------
// Lengths and scales
// ---------------------------------------------------------------------------

// Scales from every regime: k = 0 (several spellings), k > 0 (small, at the
// width of each type, beyond it, and the largest double), k < 0 (small,
// at and beyond the widths, far beyond the single-precision range, and the
// smallest subnormal).
inline const std::vector<double>& scales() {
    static const std::vector<double> s = {
        1.0, 1.5, 0.75, 1.9999, 2.0, 3.0, 4.0, 8.0, 512.0, 1024.0, 0x1p15, 0x1p16, 0x1p17, 0x1p31,
        0x1p32, 0x1p33, 0x1p52, 0x1p53, 0x1p54, 0x1p62, 0x1p63, 0x1p64, 0x1p65, 0x1p66, 0x1p100, 0x1p127,
        0x1p150, 1.7976931348623157e308, 0.5, 0.3, 0x1p-3, 0x1p-9, 0x1p-16, 0x1p-31, 0x1p-33, 0x1p-63,
        0x1p-64, 0x1p-70, 0x1p-128, 0x1p-200, 4.9406564584124654e-324};
    return s;
}

// Every length 1 ... 70 for a few scales, a spread of lengths around the
// block sizes for the others, and one long vector.
inline std::vector<int> lengths_for(std::size_t scale_index) {
    std::vector<int> l;
    if (scale_index % 7 == 0) {
        for (int n = 1; n <= 70; ++n) l.push_back(n);
    } else {
        l = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 70};
    }
    if (scale_index % 10 == 0) l.push_back(4099);
    return l;
}

constexpr int kGuard = 8;

// A destination with a guard zone: every byte beyond len must survive.
template <class T> struct Guarded {
    std::vector<T> v;
    int len;
    explicit Guarded(int n) : v(std::size_t(n + kGuard)), len(n) {
        std::memset(static_cast<void*>(v.data()), 0xA5, v.size() * sizeof(T));
    }
    T* data() { return v.data(); }
    bool guard_intact() const {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(v.data() + len);
        for (std::size_t i = 0; i < kGuard * sizeof(T); ++i)
            if (p[i] != 0xA5) return false;
        return true;
    }
    bool untouched() const {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(v.data());
        for (std::size_t i = 0; i < v.size() * sizeof(T); ++i)
            if (p[i] != 0xA5) return false;
        return true;
    }
};

template <class T> std::vector<T> random_vector(Rng& g, int n) {
    std::vector<T> v(static_cast<std::size_t>(n));
    for (auto& x : v) x = random<T>(g);
    return v;
}

// Compare all elements; report the first mismatch only.
template <class D, class Expect>
void compare(const char* name, const char* form, const D* got, int len, double scale, Expect expect) {
    for (int i = 0; i < len; ++i) {
        const D want = expect(i);
        if (!same(got[i], want)) {
            ADD_FAILURE() << name << " (" << form << ") len " << len << " scale " << str(scale) << " element " << i
                          << ": got " << str(got[i]) << ", want " << str(want);
            return;
        }
    }
}

inline std::uint64_t seed_of(const char* name) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char* p = name; *p; ++p) h = (h ^ std::uint64_t(static_cast<unsigned char>(*p))) * 1099511628211ull;
    return h;
}

// Iterate over (scale, len) pairs; unscaled shapes use one pseudo-scale.
template <bool Scaled, class F> void for_each_case(F&& f) {
    if constexpr (Scaled) {
        for (std::size_t si = 0; si < scales().size(); ++si)
            for (int len : lengths_for(si)) f(scales()[si], len);
    } else {
        for (int len = 1; len <= 70; ++len) f(1.0, len);
        f(1.0, 4099);
    }
}

template <bool Scaled, class Fn, class... A> DaxoStatus call(Fn fn, double scale, A... a) {
    if constexpr (Scaled) return fn(a..., scale);
    else return fn(a...);
}
template <bool Scaled, class Ref, class... A> auto reference(Ref ref, double scale, A... a) {
    if constexpr (Scaled) return ref(a..., shift_of(scale));
    else return ref(a...);
}

// ---------------------------------------------------------------------------
// Runners
// ---------------------------------------------------------------------------

template <class S1, class S2, class D, bool Sc> void run(const Binary<S1, S2, D, Sc>& e) {
    Rng g(seed_of(e.name));
    for_each_case<Sc>([&](double scale, int len) {
        const auto a = random_vector<S1>(g, len);
        const auto b = random_vector<S2>(g, len);
        auto expect = [&](int i) { return reference<Sc>(e.ref, scale, a[i], b[i]); };
        if (e.fn) {
            Guarded<D> d(len);
            ASSERT_EQ(call<Sc>(e.fn, scale, a.data(), b.data(), d.data(), len), 0) << e.name;
            compare(e.name, "out of place", d.data(), len, scale, expect);
            EXPECT_TRUE(d.guard_intact()) << e.name << " wrote beyond len " << len;
        }
        if constexpr (std::is_same_v<S2, D>) {
            if (e.fn_i) {
                Guarded<D> io(len);
                std::copy(b.begin(), b.end(), io.v.begin());
                ASSERT_EQ(call<Sc>(e.fn_i, scale, a.data(), io.data(), len), 0) << e.name;
                compare(e.name, "in place", io.data(), len, scale, expect);
                EXPECT_TRUE(io.guard_intact()) << e.name << " in place wrote beyond len " << len;
            }
        }
    });
}

template <class S, class V, class D, bool Sc> void run(const Constant<S, V, D, Sc>& e) {
    Rng g(seed_of(e.name));
    for_each_case<Sc>([&](double scale, int len) {
        const auto a = random_vector<S>(g, len);
        const V val = random<V>(g);
        auto expect = [&](int i) { return reference<Sc>(e.ref, scale, a[i], val); };
        if (e.fn) {
            Guarded<D> d(len);
            ASSERT_EQ(call<Sc>(e.fn, scale, a.data(), val, d.data(), len), 0) << e.name;
            compare(e.name, "out of place", d.data(), len, scale, expect);
            EXPECT_TRUE(d.guard_intact()) << e.name << " wrote beyond len " << len;
        }
        if constexpr (std::is_same_v<S, D>) {
            if (e.fn_i) {
                Guarded<D> io(len);
                std::copy(a.begin(), a.end(), io.v.begin());
                ASSERT_EQ(call<Sc>(e.fn_i, scale, val, io.data(), len), 0) << e.name;
                compare(e.name, "in place", io.data(), len, scale, expect);
                EXPECT_TRUE(io.guard_intact()) << e.name << " in place wrote beyond len " << len;
            }
        }
    });
}

template <class S, class D> void run(const Unary<S, D>& e) {
    Rng g(seed_of(e.name));
    for_each_case<false>([&](double scale, int len) {
        const auto a = random_vector<S>(g, len);
        auto expect = [&](int i) { return e.ref(a[i]); };
        Guarded<D> d(len);
        ASSERT_EQ(e.fn(a.data(), d.data(), len), 0) << e.name;
        compare(e.name, "out of place", d.data(), len, scale, expect);
        EXPECT_TRUE(d.guard_intact()) << e.name;
        Guarded<D> io(len);
        std::copy(a.begin(), a.end(), io.v.begin());
        ASSERT_EQ(e.fn_i(io.data(), len), 0) << e.name;
        compare(e.name, "in place", io.data(), len, scale, expect);
        EXPECT_TRUE(io.guard_intact()) << e.name;
    });
}

template <class S1, class S2, class D, bool Sc> void run(const Accumulate<S1, S2, D, Sc>& e) {
    Rng g(seed_of(e.name));
    for_each_case<Sc>([&](double scale, int len) {
        const auto a = random_vector<S1>(g, len);
        const auto b = random_vector<S2>(g, len);
        const auto acc = random_vector<D>(g, len);
        auto expect = [&](int i) { return reference<Sc>(e.ref, scale, a[i], b[i], acc[i]); };
        Guarded<D> io(len);
        std::copy(acc.begin(), acc.end(), io.v.begin());
        ASSERT_EQ(call<Sc>(e.fn, scale, a.data(), b.data(), io.data(), len), 0) << e.name;
        compare(e.name, "accumulate", io.data(), len, scale, expect);
        EXPECT_TRUE(io.guard_intact()) << e.name;
    });
}

// ---------------------------------------------------------------------------
// Statuses: NULL pointers (1, before the length), len < 1 (2), an invalid
// scale (20, after both); nothing written when a check fails.
// ---------------------------------------------------------------------------

inline const double kBadScales[] = {0.0, -0.0, -1.0, -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN()};

// f(pointers..., len, scale) with each pointer in turn replaced by NULL.
template <bool Sc, class Fn, class... P> void check_statuses(const char* name, Fn fn, std::size_t dst_bytes,
                                                              unsigned char* dst, P... ptrs) {
    constexpr std::size_t N = sizeof...(P);
    const auto ptr_tuple = std::make_tuple(ptrs...);
    auto with = [&](auto nulled, int len, double scale) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return call<Sc>(fn, scale,
                            (I == nulled ? std::tuple_element_t<I, std::tuple<P...>>(nullptr) : std::get<I>(ptr_tuple))...,
                            len);
        }(std::make_index_sequence<N>{});
    };
    auto untouched = [&] {
        for (std::size_t i = 0; i < dst_bytes; ++i)
            if (dst[i] != 0xA5) return false;
        return true;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(with(i, 4, 1.0), 1) << name << " NULL pointer " << i;
        EXPECT_EQ(with(i, 0, 1.0), 1) << name << " NULL pointer " << i << " with len 0";
        if constexpr (Sc) {
            EXPECT_EQ(with(i, 4, nan), 1) << name << " NULL pointer " << i << " with NaN scale";
        }
    }
    EXPECT_EQ(with(N, 0, 1.0), 2) << name << " len 0";
    EXPECT_EQ(with(N, -5, 1.0), 2) << name << " len -5";
    if constexpr (Sc) {
        EXPECT_EQ(with(N, 0, 0.0), 2) << name << " len 0 before scale 0";
        for (double s : kBadScales) EXPECT_EQ(with(N, 4, s), 20) << name << " scale " << str(s);
    }
    EXPECT_TRUE(untouched()) << name << " wrote although a check failed";
}

template <class T> struct ErrBuf {
    std::vector<T> v = std::vector<T>(4);
    ErrBuf() { std::memset(static_cast<void*>(v.data()), 0xA5, v.size() * sizeof(T)); }
    T* data() { return v.data(); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(v.data()); }
    std::size_t size() const { return v.size() * sizeof(T); }
};

template <class S1, class S2, class D, bool Sc> void check_errors(const Binary<S1, S2, D, Sc>& e) {
    ErrBuf<S1> a; ErrBuf<S2> b; ErrBuf<D> d;
    if (e.fn)
        check_statuses<Sc>(e.name, e.fn, d.size(), d.bytes(), static_cast<const S1*>(a.data()),
                           static_cast<const S2*>(b.data()), d.data());
    if (e.fn_i) {
        ErrBuf<D> io;
        check_statuses<Sc>(e.name, e.fn_i, io.size(), io.bytes(), static_cast<const S1*>(a.data()), io.data());
    }
}

template <class S, class V, class D, bool Sc> void check_errors(const Constant<S, V, D, Sc>& e) {
    ErrBuf<S> a; ErrBuf<D> d;
    const V val{};
    if (e.fn) {
        auto fn = [&](const S* s, D* dst, int len, auto... scale) { return e.fn(s, val, dst, len, scale...); };
        // Argument order differs (val between the pointers), so wrap it.
        check_statuses<Sc>(e.name, fn, d.size(), d.bytes(), static_cast<const S*>(a.data()), d.data());
    }
    if (e.fn_i) {
        ErrBuf<D> io;
        auto fn = [&](D* dst, int len, auto... scale) { return e.fn_i(val, dst, len, scale...); };
        check_statuses<Sc>(e.name, fn, io.size(), io.bytes(), io.data());
    }
}

template <class S, class D> void check_errors(const Unary<S, D>& e) {
    ErrBuf<S> a; ErrBuf<D> d;
    check_statuses<false>(e.name, e.fn, d.size(), d.bytes(), static_cast<const S*>(a.data()), d.data());
    ErrBuf<D> io;
    check_statuses<false>(e.name, e.fn_i, io.size(), io.bytes(), io.data());
}

template <class S1, class S2, class D, bool Sc> void check_errors(const Accumulate<S1, S2, D, Sc>& e) {
    ErrBuf<S1> a; ErrBuf<S2> b; ErrBuf<D> d;
    check_statuses<Sc>(e.name, e.fn, d.size(), d.bytes(), static_cast<const S1*>(a.data()),
                       static_cast<const S2*>(b.data()), d.data());
}

// Run every entry of a table (a tuple of descriptions).
template <class Tuple> void run_all(const Tuple& t) {
    std::apply([](const auto&... e) { (run(e), ...); }, t);
}
template <class Tuple> void check_all_errors(const Tuple& t) {
    std::apply([](const auto&... e) { (check_errors(e), ...); }, t);
}

} // namespace harness
