// Records do not depend on the caller's rounding direction when they are
// made: every Init that computes tables or plans (Kaiser tables of both
// resamplers, the FIR filter's tap spectrum, the FFT plans of the transform,
// convolution, correlation and Hilbert records) gives, made under each
// directed mode, exactly the outputs of the record made in round-to-nearest.
// Every record is used in round-to-nearest; only the Init runs under the
// directed mode, and the test does no arithmetic of its own inside that scope.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "daxo_signal.h"
#include "platform/fpcr.h"

namespace {

using daxo::simd::RoundMode;
using daxo::simd::ScopedRoundMode;
using Bytes = std::vector<unsigned char>;

template <class T>
void append(Bytes& out, const T* p, std::size_t n) {
    // Records are compared as raw bytes, so -0.0 against +0.0, or two NaNs with different
    // payloads, count as differences.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n * sizeof(T));
}

// Inputs with exact small values (integers over a power of two).
std::vector<float> signal_f(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<float> v(n);
    // rng() % 2001 - 1000 lies in [-1000, 1000]. Dividing by 256 is exact, so the inputs do not
    // depend on the rounding mode. A fixed seed makes every call with that seed return the same
    // vector.
    for (auto& x : v) x = float(int(rng() % 2001) - 1000) / 256.0f;
    return v;
}
std::vector<double> signal_d(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<double> v(n);
    // Integers up to 100000 over 4096 are exact in double, and |x| <= 24.41.
    for (auto& x : v) x = double(int(rng() % 200001) - 100000) / 4096.0;
    return v;
}

// Makes a record with the Init running under `mode`, uses it in
// round-to-nearest and returns the bytes of everything it produced.
struct Case {
    const char* name;
    // Each run makes a record with only its Init under the given mode and returns the bytes of the
    // record's output.
    std::function<Bytes(RoundMode)> run;
};

Bytes polyphase_32f(RoundMode mode) {
    DaxoResamplingPolyphaseSpec* spec = nullptr;
    {
        ScopedRoundMode g(mode);
        if (DAXOS_ResamplePolyphaseInit_32f(37, DAXO_HINT_ACCURATE, &spec, 23.3f, 0.93f, 9.1f) != DAXO_STS_NO_ERR)
            return {};
    }
    const std::vector<float> src = signal_f(400, 1);
    std::vector<float> dst(400);
    double t = 40.0;
    int n = 0;
    Bytes out;
    if (DAXOS_ResamplePolyphase_32f(src.data(), 300, dst.data(), &t, &n, spec, 1.17, 0.9f) == DAXO_STS_NO_ERR)
        append(out, dst.data(), std::size_t(n));
    DAXOS_ResamplePolyphaseRelease_32f(spec);
    return out;
}

Bytes polyphase_16s(RoundMode mode) {
    DaxoResamplingPolyphaseSpec* spec = nullptr;
    {
        ScopedRoundMode g(mode);
        if (DAXOS_ResamplePolyphaseInit_16s(29, DAXO_HINT_FAST, &spec, 17.7f, 0.91f, 7.3f) != DAXO_STS_NO_ERR)
            return {};
    }
    std::mt19937 rng(2);
    std::vector<std::int16_t> src(400), dst(400);
    // 16-bit inputs in [-20000, 20000].
    for (auto& x : src) x = std::int16_t(int(rng() % 40001) - 20000);
    double t = 30.0;
    int n = 0;
    Bytes out;
    if (DAXOS_ResamplePolyphase_16s(src.data(), 300, dst.data(), &t, &n, spec, 0.83, 1.0f) == DAXO_STS_NO_ERR)
        append(out, dst.data(), std::size_t(n));
    DAXOS_ResamplePolyphaseRelease_16s(spec);
    return out;
}

// The fixed-ratio records: their phase filters, as Get copies them out.
template <class S>
Bytes polyphase_fixed(RoundMode mode) {
    constexpr bool f32 = std::is_same_v<S, float>;
    DaxoResamplingPolyphaseFixedSpec* spec = nullptr;
    int len = 0, height = 0;
    {
        ScopedRoundMode g(mode);
        // Both Inits must have the same signature for this conditional to compile.
        const auto init = f32 ? DAXOS_ResamplePolyphaseFixedInit_32f : DAXOS_ResamplePolyphaseFixedInit_16s;
        if (init(147, 160, 37, DAXO_HINT_FAST, &len, &height, &spec, 0.95f, 8.7f) != DAXO_STS_NO_ERR) return {};
    }
    // Rows are len + 4 wide. The whole bank is appended, including elements that Get may leave
    // alone, and the vector zero-fills those in every run.
    std::vector<S> bank(std::size_t(len + 4) * std::size_t(height));
    Bytes out;
    DaxoStatus st;
    if constexpr (f32) st = DAXOS_ResamplePolyphaseGetFixedFilter_32f(bank.data(), len + 4, height, spec);
    else st = DAXOS_ResamplePolyphaseGetFixedFilter_16s(bank.data(), len + 4, height, spec);
    if (st == DAXO_STS_NO_ERR) append(out, bank.data(), bank.size());
    if constexpr (f32) DAXOS_ResamplePolyphaseFixedRelease_32f(spec);
    else DAXOS_ResamplePolyphaseFixedRelease_16s(spec);
    return out;
}

Bytes fir_fft(RoundMode mode) {
    // The taps are made before the scope opens, so their values never depend on the mode.
    const std::vector<float> taps = signal_f(211, 3);
    DaxoFirSrSpec* spec = nullptr;
    {
        ScopedRoundMode g(mode);
        if (DAXOS_FIRSRInit_32f(taps.data(), 211, 1024, DAXO_ALG_FFT, &spec) != DAXO_STS_NO_ERR) return {};
    }
    const std::vector<float> src = signal_f(700, 4);
    std::vector<float> dst(700);
    Bytes out;
    // Null delay lines on both sides; with them, the output depends only on the spectrum and plans
    // built inside the scope.
    if (DAXOS_FIRSR_32f(src.data(), dst.data(), 700, spec, nullptr, nullptr) == DAXO_STS_NO_ERR)
        append(out, dst.data(), dst.size());
    DAXOS_FIRSRRelease_32f(spec);
    return out;
}

Bytes conv_fft(RoundMode mode) {
    DaxoConvSpec* spec = nullptr;
    {
        ScopedRoundMode g(mode);
        if (DAXOS_ConvInit_64f(300, 157, DAXO_ALG_FFT, &spec) != DAXO_STS_NO_ERR) return {};
    }
    const std::vector<double> a = signal_d(300, 5), b = signal_d(157, 6);
    // 456 = 300 + 157 - 1, the full length of a linear convolution.
    std::vector<double> dst(456);
    Bytes out;
    if (DAXOS_Convolve_64f(a.data(), 300, b.data(), 157, dst.data(), spec) == DAXO_STS_NO_ERR)
        append(out, dst.data(), dst.size());
    DAXOS_ConvRelease_64f(spec);
    return out;
}

Bytes autocorr_fft(RoundMode mode) {
    DaxoCorrSpec* spec = nullptr;
    {
        ScopedRoundMode g(mode);
        if (DAXOS_AutoCorrInit_32f(500, 120, DAXO_ALG_FFT, &spec) != DAXO_STS_NO_ERR) return {};
    }
    const std::vector<float> src = signal_f(500, 7);
    std::vector<float> dst(120);
    Bytes out;
    if (DAXOS_AutoCorrNorm_32f(src.data(), 500, dst.data(), 120, 0, spec) == DAXO_STS_NO_ERR)
        append(out, dst.data(), dst.size());
    DAXOS_CorrRelease_32f(spec);
    return out;
}

// A length with odd factors, so that the plan holds general twiddles.
Bytes dft_c2c(RoundMode mode) {
    DaxoFftSpec* spec = nullptr;
    {
        ScopedRoundMode g(mode);
        if (DAXOS_DFTCToCInit_64fc(360, 1, DAXO_FFT_NORM_NONE, &spec) != DAXO_STS_NO_ERR) return {};
    }
    const std::vector<double> v = signal_d(720, 8);
    std::vector<Daxo64fc> src(360), dst(360);
    // The 720 reals are paired into 360 complex inputs.
    for (std::size_t i = 0; i < 360; ++i) src[i] = Daxo64fc{v[2 * i], v[2 * i + 1]};
    Bytes out;
    if (DAXOS_FFTCToC_64fc(src.data(), dst.data(), spec) == DAXO_STS_NO_ERR) append(out, dst.data(), dst.size());
    DAXOS_DFTCToCRelease_64fc(spec);
    return out;
}

Bytes fft_r2c(RoundMode mode) {
    DaxoFftSpec* spec = nullptr;
    {
        ScopedRoundMode g(mode);
        if (DAXOS_FFTRToCInit_32f(10, DAXO_FFT_NORM_FWD, &spec) != DAXO_STS_NO_ERR) return {};
    }
    const std::vector<float> src = signal_f(1024, 9);
    std::vector<Daxo32fc> dst(513);
    Bytes out;
    if (DAXOS_FFTRToC_32f(src.data(), dst.data(), spec) == DAXO_STS_NO_ERR) append(out, dst.data(), dst.size());
    DAXOS_FFTRToCRelease_32f(spec);
    return out;
}

Bytes hilbert(RoundMode mode) {
    DaxoHilbertSpec* spec = nullptr;
    {
        ScopedRoundMode g(mode);
        if (DAXOS_HilbertInit_32f32fc(300, &spec) != DAXO_STS_NO_ERR) return {};
    }
    const std::vector<float> src = signal_f(300, 10);
    std::vector<Daxo32fc> dst(300);
    Bytes out;
    if (DAXOS_Hilbert_32f32fc(src.data(), dst.data(), 300, spec) == DAXO_STS_NO_ERR)
        append(out, dst.data(), dst.size());
    DAXOS_HilbertRelease_32f32fc(spec);
    return out;
}

// A new record kind needs a run function here that returns empty on failure.
const Case kCases[] = {
    {"ResamplePolyphase_32f", polyphase_32f},
    {"ResamplePolyphase_16s", polyphase_16s},
    {"ResamplePolyphaseFixed_32f", polyphase_fixed<float>},
    {"ResamplePolyphaseFixed_16s", polyphase_fixed<std::int16_t>},
    {"FIRSR_32f (FFT form)", fir_fft},
    {"Convolve_64f (FFT form)", conv_fft},
    {"AutoCorrNorm_32f (FFT form)", autocorr_fft},
    {"DFT 64fc, length 360", dft_c2c},
    {"FFT RToC 32f, order 10", fft_r2c},
    {"Hilbert_32f32fc, length 300", hilbert},
};

TEST(InitRounding, RecordsMadeInAnyDirectionEqualRoundToNearest) {
    for (const Case& c : kCases) {
        // The round-to-nearest record gives the reference, and it must not be empty, or else every
        // comparison would trivially pass.
        const Bytes want = c.run(RoundMode::nearest);
        ASSERT_FALSE(want.empty()) << c.name;
        for (RoundMode m : {RoundMode::up, RoundMode::down, RoundMode::toward_zero}) {
            const Bytes got = c.run(m);
            ASSERT_EQ(got.size(), want.size()) << c.name << " mode " << int(m);
            std::size_t diff = 0;
            // Differing bytes are counted, not only detected, so the message shows how much of the
            // output moved.
            for (std::size_t i = 0; i < got.size(); ++i) diff += got[i] != want[i];
            EXPECT_EQ(diff, 0u) << c.name << ": record made in mode " << int(m) << " changes " << diff << " of "
                                << got.size() << " output bytes";
        }
    }
}

// The Inits hand the caller's rounding direction back unchanged.
TEST(InitRounding, CallerDirectionRestored) {
    for (RoundMode m : {RoundMode::up, RoundMode::down, RoundMode::toward_zero}) {
        // The guard covers every Init in the iteration, and the caller's mode comes back when the
        // iteration ends.
        ScopedRoundMode g(m);
        DaxoResamplingPolyphaseSpec* spec = nullptr;
        ASSERT_EQ(DAXOS_ResamplePolyphaseInit_32f(8, DAXO_HINT_ACCURATE, &spec, 8.0f, 0.9f, 5.0f), DAXO_STS_NO_ERR);
        EXPECT_EQ(daxo::simd::get_round_mode(), m);
        DAXOS_ResamplePolyphaseRelease_32f(spec);
        // an Init that fails its checks returns through the same scope
        EXPECT_EQ(DAXOS_ResamplePolyphaseInit_32f(8, DAXO_HINT_ACCURATE, &spec, 8.0f, 2.0f, 5.0f), DAXO_STS_BAD_ARG_ERR);
        EXPECT_EQ(daxo::simd::get_round_mode(), m);
        DaxoFftSpec* fft = nullptr;
        // An FFT Init is also checked, besides the resampler's.
        ASSERT_EQ(DAXOS_FFTRToCInit_32f(6, DAXO_FFT_NORM_NONE, &fft), DAXO_STS_NO_ERR);
        EXPECT_EQ(daxo::simd::get_round_mode(), m);
        DAXOS_FFTRToCRelease_32f(fft);
    }
}

}  // namespace
