// Matrix product dst = src1 · src2 of dense row-major matrices (m × k times
// k × n), one general matrix multiply of the CBLAS library per call. Its
// summation order, blocking and threading decide the rounding. dst must not
// overlap a source.
//
// The serial OpenBLAS keeps one set of work buffers for the whole process
// and takes no lock around them, so two products at once corrupt each
// other. Every product here runs under one process-wide lock: concurrent
// calls run one at a time and each gives its single-threaded result. A
// program that calls the same CBLAS itself from other threads is outside
// this lock.
//
// Fork: a child has only the thread that called fork, so a lock another
// thread held at that moment would stay locked there for good. Fork
// handlers take the lock before the fork (a product under way finishes
// first, and the CBLAS's buffers are idle across it) and release it in the
// parent and in the child. A fork waiting for the lock holds back products
// not yet started, so a thread making products back to back delays it by
// one product at most. The handlers are registered when the library is
// loaded (no thread is started) and glibc drops them when it is unloaded.
#include <cblas.h>
#include <pthread.h>

#include <atomic>
#include <mutex>

#include "signal/stats/reduce.h"

using namespace daxo::sig;

namespace daxo::sig::stats::mmul_detail {

// dst, src2, src1 NULL -> 1; then n, k, m below 1 -> 2.
template <class T>
inline DaxoStatus mmul_check(const T* src1, const T* src2, const T* dst, int m, int n, int k) noexcept {
    if (dst == nullptr || src2 == nullptr || src1 == nullptr) return DAXO_STS_NULL_PTR_ERR;
    if (n < 1 || k < 1 || m < 1) return DAXO_STS_SIZE_ERR;
    return DAXO_STS_NO_ERR;
}

inline std::mutex gemm_lock;
inline std::atomic<int> forks_waiting{0};  // forks in their handler, waiting for the lock

// The lock for one product, taken once no fork is waiting for it.
class GemmHold {
public:
    GemmHold() {
        for (int w; (w = forks_waiting.load(std::memory_order_acquire)) != 0;) forks_waiting.wait(w);
        gemm_lock.lock();
    }
    ~GemmHold() { gemm_lock.unlock(); }
    GemmHold(const GemmHold&) = delete;
    GemmHold& operator=(const GemmHold&) = delete;
};

void lock_for_fork() {
    forks_waiting.fetch_add(1);
    gemm_lock.lock();
    if (forks_waiting.fetch_sub(1) == 1) forks_waiting.notify_all();
}

// Forks other threads were waiting to make have no thread in the child.
void reset_in_child() {
    forks_waiting.store(0);
    gemm_lock.unlock();
}

__attribute__((constructor)) void hold_gemm_lock_across_fork() {
    pthread_atfork(lock_for_fork, [] { gemm_lock.unlock(); }, reset_in_child);
}

}  // namespace daxo::sig::stats::mmul_detail

using daxo::sig::stats::mmul_detail::GemmHold;
using daxo::sig::stats::mmul_detail::mmul_check;

extern "C" {

DaxoStatus DAXOS_MMul_32f(const float* src1, const float* src2, float* dst, int m, int n, int k) {
    if (DaxoStatus st = mmul_check(src1, src2, dst, m, n, k)) return st;
    const GemmHold hold;
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, 1.0f, src1, k, src2, n, 0.0f, dst, n);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_MMul_64f(const double* src1, const double* src2, double* dst, int m, int n, int k) {
    if (DaxoStatus st = mmul_check(src1, src2, dst, m, n, k)) return st;
    const GemmHold hold;
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, 1.0, src1, k, src2, n, 0.0, dst, n);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_MMul_32fc(const Daxo32fc* src1, const Daxo32fc* src2, Daxo32fc* dst, int m, int n, int k) {
    if (DaxoStatus st = mmul_check(src1, src2, dst, m, n, k)) return st;
    const Daxo32fc one{1.0f, 0.0f}, zero{0.0f, 0.0f};
    const GemmHold hold;
    cblas_cgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, &one, src1, k, src2, n, &zero, dst, n);
    return DAXO_STS_NO_ERR;
}
DaxoStatus DAXOS_MMul_64fc(const Daxo64fc* src1, const Daxo64fc* src2, Daxo64fc* dst, int m, int n, int k) {
    if (DaxoStatus st = mmul_check(src1, src2, dst, m, n, k)) return st;
    const Daxo64fc one{1.0, 0.0}, zero{0.0, 0.0};
    const GemmHold hold;
    cblas_zgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, &one, src1, k, src2, n, &zero, dst, n);
    return DAXO_STS_NO_ERR;
}

}  // extern "C"
