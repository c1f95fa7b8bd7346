// Each allocating element-wise function, with each of its work allocations
// failing in turn: the call returns its allocation status, leaves the
// destination untouched, and (under the sanitizer build) leaks nothing.
// White-box: drives the library's internal allocation gate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "daxo_signal.h"
#include "signal/common/work_buffers.h"

namespace {

// One odd length for every case, shared by the sources and the fill-checked destinations.
constexpr int kLen = 37;

struct Case {
    std::string name;
    // The status each failing allocation must produce.
    DaxoStatus on_failure;
    // Runs the call on fresh inputs and destinations; returns its status and
    // whether every destination still holds its fill pattern.
    std::function<DaxoStatus(bool& untouched)> call;
};

// For example n = 37 and step 0.5 gives -8.75 at i = 0. For int16_t the cast truncates: step 3
// gives -53.75 and so -53.
template <class T> std::vector<T> ramp(int n, double step) {
    std::vector<T> v(n);
    for (int i = 0; i < n; ++i) v[i] = static_cast<T>((i - n / 2) * step + 0.25);
    return v;
}

// True when every byte still equals 0x5a, the fill that filled() writes.
template <class T> bool still_filled(const std::vector<T>& v) {
    std::vector<T> fill(v.size());
    std::memset(fill.data(), 0x5a, fill.size() * sizeof(T));
    return std::memcmp(v.data(), fill.data(), v.size() * sizeof(T)) == 0;
}

template <class T> std::vector<T> filled(int n) {
    std::vector<T> v(n);
    std::memset(v.data(), 0x5a, v.size() * sizeof(T));
    return v;
}

template <class C, class P> std::vector<C> cplx(int n) {
    std::vector<C> v(n);
    for (int i = 0; i < n; ++i) v[i] = C{static_cast<P>(i - 9), static_cast<P>(5 - i)};
    return v;
}

// One destination.
template <class S, class D, class F> Case one(const char* name, DaxoStatus st, std::vector<S> src, F f) {
    return {name, st, [src, f](bool& untouched) {
                auto dst = filled<D>(kLen);
                const DaxoStatus r = f(src.data(), dst.data());
                untouched = still_filled(dst);
                return r;
            }};
}

// Two destinations.
template <class D, class F> Case two(const char* name, DaxoStatus st, F f) {
    return {name, st, [f](bool& untouched) {
                auto d0 = filled<D>(kLen);
                auto d1 = filled<D>(kLen);
                const DaxoStatus r = f(d0.data(), d1.data());
                untouched = still_filled(d0) && still_filled(d1);
                return r;
            }};
}

std::vector<Case> cases() {
    const auto re32 = ramp<float>(kLen, 0.5), im32 = ramp<float>(kLen, -0.25);
    const auto re64 = ramp<double>(kLen, 0.5), im64 = ramp<double>(kLen, -0.25);
    const auto re16 = ramp<int16_t>(kLen, 3), im16 = ramp<int16_t>(kLen, -2);
    const auto c32 = cplx<Daxo32fc, float>(kLen);
    const auto c64 = cplx<Daxo64fc, double>(kLen);
    const auto c16 = cplx<Daxo16sc, int16_t>(kLen);
    // The expected status for most cases.
    const DaxoStatus mem = DAXO_STS_MEM_ALLOC_ERR;
    std::vector<Case> v;
    v.push_back(one<Daxo64fc, double>("Phase_64fc", mem, c64, [](auto s, auto d) { return DAXOS_Phase_64fc(s, d, kLen); }));
    v.push_back(one<Daxo32fc, float>("Phase_32fc", mem, c32, [](auto s, auto d) { return DAXOS_Phase_32fc(s, d, kLen); }));
    v.push_back(one<Daxo16sc, float>("Phase_16sc32f", mem, c16, [](auto s, auto d) { return DAXOS_Phase_16sc32f(s, d, kLen); }));
    // The _S forms take a scale argument; 4096.0 is passed to every scaled form here.
    v.push_back(one<Daxo16sc, int16_t>("Phase_16sc_S", mem, c16, [](auto s, auto d) { return DAXOS_Phase_16sc_S(s, d, kLen, 4096.0); }));
    v.push_back(one<double, double>("Phase_64f", mem, re64, [im64](auto s, auto d) { return DAXOS_Phase_64f(s, im64.data(), d, kLen); }));
    v.push_back(one<float, float>("Phase_32f", mem, re32, [im32](auto s, auto d) { return DAXOS_Phase_32f(s, im32.data(), d, kLen); }));
    v.push_back(one<int16_t, float>("Phase_16s32f", mem, re16, [im16](auto s, auto d) { return DAXOS_Phase_16s32f(s, im16.data(), d, kLen); }));
    v.push_back(one<int16_t, int16_t>("Phase_16s_S", mem, re16, [im16](auto s, auto d) { return DAXOS_Phase_16s_S(s, im16.data(), d, kLen, 4096.0); }));
    // Magnitude and phase outputs, checked through two().
    v.push_back(two<int16_t>("CartToPolar_16sc_S", mem, [c16](auto m, auto p) { return DAXOS_CartToPolar_16sc_S(c16.data(), m, p, kLen, 1.0, 4096.0); }));
    v.push_back(one<float, Daxo32fc>("PolarToCart_32fc", mem, re32, [im32](auto s, auto d) { return DAXOS_PolarToCart_32fc(s, im32.data(), d, kLen); }));
    v.push_back(one<double, Daxo64fc>("PolarToCart_64fc", mem, re64, [im64](auto s, auto d) { return DAXOS_PolarToCart_64fc(s, im64.data(), d, kLen); }));
    // Non-integral exponents take the double-precision path with its buffers;
    // a failed buffer is reported as status 1 there.
    for (auto f : {&DAXOS_Powx_32f_A24, &DAXOS_Powx_32f_A21, &DAXOS_Powx_32f_A11}) {
        auto pos = ramp<float>(kLen, 0.125);
        // Absolute values keep the base non-negative for the exponent 1.5.
        for (auto& x : pos) x = x < 0 ? -x : x;
        v.push_back(one<float, float>("Powx_32f (non-integral)", DAXO_STS_NULL_PTR_ERR, pos, [f](auto s, auto d) { return f(s, d, kLen, 1.5f); }));
    }
    return v;
}

TEST(SignalMathAllocFailure, EveryAllocationFailingInTurn) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Reset by every call before it is read.
        bool untouched = false;
        // Unarmed, the call succeeds and writes.
        daxo::sig::work_alloc_fail_at(0);
        ASSERT_EQ(c.call(untouched), DAXO_STS_NO_ERR);
        EXPECT_FALSE(untouched);
        int failures = 0;
        // The gate is armed to fail the k-th work allocation, for k from 1 to 15.
        for (int64_t k = 1; k < 16; ++k) {
            daxo::sig::work_alloc_fail_at(k);
            const DaxoStatus st = c.call(untouched);
            // Disarmed again before any check, so a failing EXPECT does not leave the next call
            // armed.
            daxo::sig::work_alloc_fail_at(0);
            if (st == DAXO_STS_NO_ERR) break;  // fewer than k allocations
            SCOPED_TRACE("allocation " + std::to_string(k));
            EXPECT_EQ(st, c.on_failure);
            EXPECT_TRUE(untouched);
            ++failures;
        }
        // A case with no failing allocation at k = 1 would test nothing, so that is an error too.
        EXPECT_GE(failures, 1) << "no work allocation seen";
    }
}

}  // namespace
