// Matrix products called from several threads at once, each thread into
// its own outputs: every product must equal, bit for bit, the one computed
// before on a single thread. The CBLAS underneath keeps work buffers of its
// own, so this is the test that concurrent calls do not share them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "daxo_signal.h"

namespace {

struct Shape { int m, n, k; };

// One shape's work: for each form a product with its own inputs and the
// result it gave alone.
struct Job {
    Shape s;
    std::vector<float> a32, b32, c32;
    std::vector<double> a64, b64, c64;
    std::vector<Daxo32fc> a32c, b32c, c32c;
    std::vector<Daxo64fc> a64c, b64c, c64c;
};

template <class T> std::vector<T> values(std::size_t n, std::mt19937& g) {
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<T> v(n);
    for (auto& x : v) {
        if constexpr (std::is_same_v<T, Daxo32fc>) x = {float(d(g)), float(d(g))};
        else if constexpr (std::is_same_v<T, Daxo64fc>) x = {d(g), d(g)};
        else x = T(d(g));
    }
    return v;
}

template <class T> bool same(const std::vector<T>& x, const std::vector<T>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0;
}

// Runs every form once into fresh outputs; counts the products that differ
// from the job's single-threaded results (or fail).
int run_all(const Job& j, bool record, Job* out) {
    const auto [m, n, k] = j.s;
    const std::size_t mn = std::size_t(m) * n;
    std::vector<float> d32(mn);
    std::vector<double> d64(mn);
    std::vector<Daxo32fc> d32c(mn);
    std::vector<Daxo64fc> d64c(mn);
    int bad = 0;
    bad += DAXOS_MMul_32f(j.a32.data(), j.b32.data(), d32.data(), m, n, k) != 0;
    bad += DAXOS_MMul_64f(j.a64.data(), j.b64.data(), d64.data(), m, n, k) != 0;
    bad += DAXOS_MMul_32fc(j.a32c.data(), j.b32c.data(), d32c.data(), m, n, k) != 0;
    bad += DAXOS_MMul_64fc(j.a64c.data(), j.b64c.data(), d64c.data(), m, n, k) != 0;
    if (record) {
        out->c32 = d32, out->c64 = d64, out->c32c = d32c, out->c64c = d64c;
        return bad;
    }
    return bad + !same(d32, j.c32) + !same(d64, j.c64) + !same(d32c, j.c32c) + !same(d64c, j.c64c);
}

// Twice as many threads as a machine of eight cores has, so products are
// preempted inside the CBLAS call, each running every shape in turn from
// its own. The shapes are small enough to be many: the serial CBLAS hands
// out its packing buffers to each call without a lock, and short products
// meet there far more often than long ones (against a library without the
// lock, these give a few hundred wrong products a run on two cores; one
// 96x80x112 among them gives a tenth of that).
constexpr int kThreads = 16;
#if defined(__aarch64__)  // emulated
constexpr int kRounds = 2;
#else
constexpr int kRounds = 16;
#endif
const Shape kShapes[] = {{32, 32, 32}, {17, 33, 5}, {48, 24, 40}, {20, 20, 20}, {64, 16, 32}, {8, 8, 8}, {40, 30, 50}, {12, 64, 33}};

TEST(MMulThreads, ConcurrentProductsEqualSingleThreadedOnes) {
    constexpr int kJobs = int(std::size(kShapes));
    std::vector<Job> jobs(kJobs);
    for (int t = 0; t < kJobs; ++t) {
        std::mt19937 g(700 + unsigned(t));
        Job& j = jobs[std::size_t(t)];
        j.s = kShapes[t];
        const std::size_t mk = std::size_t(j.s.m) * j.s.k, kn = std::size_t(j.s.k) * j.s.n;
        j.a32 = values<float>(mk, g), j.b32 = values<float>(kn, g);
        j.a64 = values<double>(mk, g), j.b64 = values<double>(kn, g);
        j.a32c = values<Daxo32fc>(mk, g), j.b32c = values<Daxo32fc>(kn, g);
        j.a64c = values<Daxo64fc>(mk, g), j.b64c = values<Daxo64fc>(kn, g);
        ASSERT_EQ(run_all(j, true, &j), 0);
    }
    std::atomic<int> differing{0};
    std::latch start(kThreads);
    std::vector<std::thread> ts;
    for (int t = 0; t < kThreads; ++t)
        ts.emplace_back([&, t] {
            start.arrive_and_wait();
            int bad = 0;
            for (int r = 0; r < kRounds * kJobs; ++r) bad += run_all(jobs[std::size_t((t + r) % kJobs)], false, nullptr);
            differing += bad;
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(differing.load(), 0) << "of " << kThreads * kRounds * kJobs * 4 << " concurrent products";
}

}  // namespace
