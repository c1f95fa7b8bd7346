// Unloading an FFT library whose pool has idle workers: its destructor
// stops and joins them, so no worker runs code of the unloaded library.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "zam_fft.h"

TEST(Unload, IdleWorkersStopBeforeTheLibraryGoes)
{
    for (int round = 0; round < 3; ++round) {
        void* lib = dlopen(DAXO_FFTF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        auto set_threads = reinterpret_cast<void (*)(int)>(dlsym(lib, "zam_fftf_plan_with_nthreads"));
        auto plan_many = reinterpret_cast<decltype(&zam_fftf_plan_many_dft)>(
            dlsym(lib, "zam_fftf_plan_many_dft"));
        auto execute = reinterpret_cast<decltype(&zam_fftf_execute)>(dlsym(lib, "zam_fftf_execute"));
        auto destroy = reinterpret_cast<decltype(&zam_fftf_destroy_plan)>(
            dlsym(lib, "zam_fftf_destroy_plan"));
        ASSERT_TRUE(set_threads && plan_many && execute && destroy);
        set_threads(4);
        std::vector<zam_fftf_complex> in(64 * 64), out(in.size());
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = {float(i % 7), float(i % 3)};
        const int n[1] = {64};
        zam_fftf_plan p = plan_many(1, n, 64, in.data(), nullptr, 1, 64, out.data(), nullptr, 1,
                                    64, ZAM_FFT_FORWARD, 0);
        ASSERT_NE(p, nullptr);
        execute(p);  // the workers now wait for more work
        destroy(p);
        float sum_re = 0, sum_im = 0;  // bin 0 of the first transform
        for (int i = 0; i < 64; ++i) {
            sum_re += in[size_t(i)].re;
            sum_im += in[size_t(i)].im;
        }
        EXPECT_EQ(out[0].re, sum_re);
        EXPECT_EQ(out[0].im, sum_im);
        ASSERT_EQ(dlclose(lib), 0);
    }
}
