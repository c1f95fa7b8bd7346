// Factorisation of transform lengths into stage radices, and the small size
// tests the solvers use to decide whether they apply.
#pragma once

#include <cstdint>

struct FftPlan;

// One row of the tuned factor table: n and its radices in stage order
// (slots behind count hold 0).  64 bytes, as the table is searched linearly.
struct FactorRow {
    int64_t n;
    int64_t count;
    int64_t factor[6];
};

inline constexpr int kFactorTableRows = 159;
inline constexpr int kRadixPreferenceCount = 18;
inline constexpr int kMaxFactors = 64;  // every caller reserves this many

extern const FactorRow factor_table[kFactorTableRows];
extern const uint64_t radix_preference[kRadixPreferenceCount];

// Writes the radices of n into factors (stage order) and returns how many;
// 0 when n is 0 or factors is NULL.
uint64_t factorize(uint64_t n, uint64_t* factors);

// 1 when n has a prime factor above 37 (the largest radix with kernels).
int has_factor_above_37(uint64_t n);

// 1 when x & (x - 1) is 0 (so also for 0).
int is_power_of_two(uint64_t x);

// Bytes of the dense interleaved copy of one split problem.
uint64_t split_buffer_size(const FftPlan* plan);
