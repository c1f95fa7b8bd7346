// The in-place window functions and the standard Blackman windows reach the
// out-of-place functions through their exported symbols, so that a definition
// interposed by the process is the one that runs. They are kept in a
// translation unit of their own so that no build setting can turn these calls
// into direct (non-interposable) ones. They check nothing themselves.
#include "daxo_signal.h"

extern "C" {

// Each in-place form hands its single buffer to the out-of-place function as both source and
// destination. It returns that function's status unchanged, so the length rules and status codes
// are those of the out-of-place form.
DaxoStatus DAXOS_WinBartlett_16s_I(int16_t* src_dst, int len) { return DAXOS_WinBartlett_16s(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBartlett_16sc_I(Daxo16sc* src_dst, int len) { return DAXOS_WinBartlett_16sc(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBartlett_32f_I(float* src_dst, int len) { return DAXOS_WinBartlett_32f(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBartlett_32fc_I(Daxo32fc* src_dst, int len) { return DAXOS_WinBartlett_32fc(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBartlett_64f_I(double* src_dst, int len) { return DAXOS_WinBartlett_64f(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBartlett_64fc_I(Daxo64fc* src_dst, int len) { return DAXOS_WinBartlett_64fc(src_dst, src_dst, len); }

// These reach run_hamming, which passes 3 to check. Its 16-bit and float forms take their weights
// from the sine table and polynomial, while the 64-bit forms call cos for each weight.
DaxoStatus DAXOS_WinHamming_16s_I(int16_t* src_dst, int len) { return DAXOS_WinHamming_16s(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHamming_16sc_I(Daxo16sc* src_dst, int len) { return DAXOS_WinHamming_16sc(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHamming_32f_I(float* src_dst, int len) { return DAXOS_WinHamming_32f(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHamming_32fc_I(Daxo32fc* src_dst, int len) { return DAXOS_WinHamming_32fc(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHamming_64f_I(double* src_dst, int len) { return DAXOS_WinHamming_64f(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHamming_64fc_I(Daxo64fc* src_dst, int len) { return DAXOS_WinHamming_64fc(src_dst, src_dst, len); }

// The Hann forms reach run_cosine with 3 as its fourth argument, the same minimum that run_hamming
// gives check.
DaxoStatus DAXOS_WinHann_16s_I(int16_t* src_dst, int len) { return DAXOS_WinHann_16s(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHann_16sc_I(Daxo16sc* src_dst, int len) { return DAXOS_WinHann_16sc(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHann_32f_I(float* src_dst, int len) { return DAXOS_WinHann_32f(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHann_32fc_I(Daxo32fc* src_dst, int len) { return DAXOS_WinHann_32fc(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHann_64f_I(double* src_dst, int len) { return DAXOS_WinHann_64f(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinHann_64fc_I(Daxo64fc* src_dst, int len) { return DAXOS_WinHann_64fc(src_dst, src_dst, len); }

// Alpha keeps the precision of the caller's parameter and is forwarded unchanged: float for the
// 16-bit and 32-bit forms, double for the 64-bit forms.
DaxoStatus DAXOS_WinBlackman_16s_I(int16_t* src_dst, int len, float alpha) { return DAXOS_WinBlackman_16s(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_16sc_I(Daxo16sc* src_dst, int len, float alpha) { return DAXOS_WinBlackman_16sc(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_32f_I(float* src_dst, int len, float alpha) { return DAXOS_WinBlackman_32f(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_32fc_I(Daxo32fc* src_dst, int len, float alpha) { return DAXOS_WinBlackman_32fc(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_64f_I(double* src_dst, int len, double alpha) { return DAXOS_WinBlackman_64f(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinBlackman_64fc_I(Daxo64fc* src_dst, int len, double alpha) { return DAXOS_WinBlackman_64fc(src_dst, src_dst, len, alpha); }

// BlackmanOpt takes no alpha, so only the buffer and the length are passed on.
DaxoStatus DAXOS_WinBlackmanOpt_16s_I(int16_t* src_dst, int len) { return DAXOS_WinBlackmanOpt_16s(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_16sc_I(Daxo16sc* src_dst, int len) { return DAXOS_WinBlackmanOpt_16sc(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_32f_I(float* src_dst, int len) { return DAXOS_WinBlackmanOpt_32f(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_32fc_I(Daxo32fc* src_dst, int len) { return DAXOS_WinBlackmanOpt_32fc(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_64f_I(double* src_dst, int len) { return DAXOS_WinBlackmanOpt_64f(src_dst, src_dst, len); }
DaxoStatus DAXOS_WinBlackmanOpt_64fc_I(Daxo64fc* src_dst, int len) { return DAXOS_WinBlackmanOpt_64fc(src_dst, src_dst, len); }

// In run_kaiser the type of alpha picks the limit. A float alpha fails with
// DAXO_STS_KAISER_ALPHA_ERR once |alpha| * (len - 1) / 2 exceeds 38, and a double alpha once it
// exceeds 308. For example, len 101 with alpha 0.8 gives 40, which is refused for 16s and 32f but
// accepted for 64f.
DaxoStatus DAXOS_WinKaiser_16s_I(int16_t* src_dst, int len, float alpha) { return DAXOS_WinKaiser_16s(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_16sc_I(Daxo16sc* src_dst, int len, float alpha) { return DAXOS_WinKaiser_16sc(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_32f_I(float* src_dst, int len, float alpha) { return DAXOS_WinKaiser_32f(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_32fc_I(Daxo32fc* src_dst, int len, float alpha) { return DAXOS_WinKaiser_32fc(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_64f_I(double* src_dst, int len, double alpha) { return DAXOS_WinKaiser_64f(src_dst, src_dst, len, alpha); }
DaxoStatus DAXOS_WinKaiser_64fc_I(Daxo64fc* src_dst, int len, double alpha) { return DAXOS_WinKaiser_64fc(src_dst, src_dst, len, alpha); }

// Standard Blackman: alpha = -0.16 in the parameter's precision.
DaxoStatus DAXOS_WinBlackmanStd_16s(const int16_t* src, int16_t* dst, int len) { return DAXOS_WinBlackman_16s(src, dst, len, -0.16f); }
// The in-place standard forms call DAXOS_WinBlackman directly rather than the out-of-place Std
// symbol. An interposed definition of a Std out-of-place function is therefore not reached through
// the in-place call.
DaxoStatus DAXOS_WinBlackmanStd_16s_I(int16_t* src_dst, int len) { return DAXOS_WinBlackman_16s(src_dst, src_dst, len, -0.16f); }
DaxoStatus DAXOS_WinBlackmanStd_16sc(const Daxo16sc* src, Daxo16sc* dst, int len) { return DAXOS_WinBlackman_16sc(src, dst, len, -0.16f); }
DaxoStatus DAXOS_WinBlackmanStd_16sc_I(Daxo16sc* src_dst, int len) { return DAXOS_WinBlackman_16sc(src_dst, src_dst, len, -0.16f); }
// -0.16f is the float nearest to -0.16. Widened to double it is not equal to the double literal,
// so the 32-bit and 64-bit forms receive slightly different alpha values.
DaxoStatus DAXOS_WinBlackmanStd_32f(const float* src, float* dst, int len) { return DAXOS_WinBlackman_32f(src, dst, len, -0.16f); }
DaxoStatus DAXOS_WinBlackmanStd_32f_I(float* src_dst, int len) { return DAXOS_WinBlackman_32f(src_dst, src_dst, len, -0.16f); }
DaxoStatus DAXOS_WinBlackmanStd_32fc(const Daxo32fc* src, Daxo32fc* dst, int len) { return DAXOS_WinBlackman_32fc(src, dst, len, -0.16f); }
DaxoStatus DAXOS_WinBlackmanStd_32fc_I(Daxo32fc* src_dst, int len) { return DAXOS_WinBlackman_32fc(src_dst, src_dst, len, -0.16f); }
// The 64-bit forms pass the double literal -0.16, which matches their double alpha parameter.
DaxoStatus DAXOS_WinBlackmanStd_64f(const double* src, double* dst, int len) { return DAXOS_WinBlackman_64f(src, dst, len, -0.16); }
DaxoStatus DAXOS_WinBlackmanStd_64f_I(double* src_dst, int len) { return DAXOS_WinBlackman_64f(src_dst, src_dst, len, -0.16); }
// As with the real form, the complex 64-bit entries use double -0.16 both out of place and in
// place.
DaxoStatus DAXOS_WinBlackmanStd_64fc(const Daxo64fc* src, Daxo64fc* dst, int len) { return DAXOS_WinBlackman_64fc(src, dst, len, -0.16); }
DaxoStatus DAXOS_WinBlackmanStd_64fc_I(Daxo64fc* src_dst, int len) { return DAXOS_WinBlackman_64fc(src_dst, src_dst, len, -0.16); }
}
