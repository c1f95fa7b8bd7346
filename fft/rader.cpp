// Rader solver: a single complex transform whose length n has exactly one
// prime factor p above 37, once, with p - 1 free of prime factors above 37.
// Stage 0 (radix p) turns each p-point column into a cyclic convolution of
// length p - 1 over the generator's powers, evaluated with a forward child
// plan of length p - 1 (37-smooth, so generated kernels throughout); the
// later stages are generated stage kernels.  Layout: fft/prime_stage.h.
#include "fft/elementwise.h"
#include "fft/factor.h"
#include "fft/mixed_radix.h"
#include "fft/prime_stage.h"
#include "fft/solvers.h"
#include "fft/twiddle.h"

namespace rader_detail {

constexpr uint64_t E = sizeof(fft_complex);
constexpr uint64_t kPrimes37[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};

inline uint64_t mul_mod(uint64_t x, uint64_t y, uint64_t c)
{
    return static_cast<uint64_t>((static_cast<unsigned __int128>(x) * y) % c);
}

// Primality of p > 37 by the strong probable-prime test to the twelve
// prime bases up to 37, which is exact for every 64-bit p (the same answer
// as trial division, in bounded time however long the cofactor).
bool is_prime(uint64_t p)
{
    if (p % 2 == 0) return false;
    uint64_t d = p - 1;
    int twos = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++twos;
    }
    for (uint64_t a : kPrimes37) {
        if (p % a == 0) return false;
        uint64_t x = mod_pow(a, d, p);
        if (x == 1 || x == p - 1) continue;
        bool composite = true;
        for (int i = 1; i < twos && composite; ++i) {
            x = mul_mod(x, x, p);
            composite = x != p - 1;
        }
        if (composite) return false;
    }
    return true;
}

struct Tables {
    fft_complex* B;  // Rader sequence, transformed and scaled
    uint64_t* P;     // g^i mod p
    uint64_t* Q;     // g^-i mod p
    fft_complex* twiddles;
};

Tables tables_of(void* aux, uint64_t p)
{
    auto* base = static_cast<unsigned char*>(aux);
    const uint64_t c = *static_cast<const uint64_t*>(aux);
    Tables t;
    t.B = reinterpret_cast<fft_complex*>(base + 8 + 64 * c);
    t.P = reinterpret_cast<uint64_t*>(t.B + (p - 1));
    t.Q = t.P + (p - 1);
    t.twiddles = reinterpret_cast<fft_complex*>(t.Q + (p - 1));
    return t;
}

// B[k] = DFT_(p-1)(b)[k], b[k] = ω_p(s·g^-k)/(p - 1); the index tables.
void rader_setup(FftPlan* plan, uint64_t p, int64_t s)
{
    const Tables t = tables_of(plan->aux, p);
    // The reciprocal in the element type, applied in double precision.
    const fft_real scale = fft_real(1) / static_cast<fft_real>(p - 1);
    const uint64_t g = rader_generator(p);
    const uint64_t g_inv = mod_pow(g, p - 2, p);
    uint64_t a = 1, e = 1;
    for (uint64_t k = 0; k + 1 < p; ++k) {
        double v[2];
        twiddle_one(s * static_cast<int64_t>(a), static_cast<int64_t>(p), v);
        t.B[k] = fft_complex{static_cast<fft_real>(v[0] * static_cast<double>(scale)),
                             static_cast<fft_real>(v[1] * static_cast<double>(scale))};
        t.Q[k] = a;
        t.P[k] = e;
        a = mul_mod(a, g_inv, p);
        e = mul_mod(e, g, p);
    }
    FftPlan* child = plan->children;
    child->execute(child, t.B, t.B);
}

void rader_stage(FftPlan* plan, const StageDescriptor* stage, const fft_complex* src, fft_complex* dst)
{
    rader_kernel(plan->aux, special_row(plan, stage->radix - 1), plan->children, dst, src, stage);
}

// Elements of the scratch row: p - 1, p the radix of stage 0.
uint64_t row_of(const FftPlan* plan)
{
    return static_cast<const StagePlan*>(plan->aux)->stages[0].radix - 1;
}

}  // namespace rader_detail

uint64_t mod_pow(uint64_t a, uint64_t b, uint64_t c)
{
    uint64_t result = 1 % c;
    uint64_t base = a % c;
    while (b > 0) {
        if (b & 1) result = rader_detail::mul_mod(result, base, c);
        base = rader_detail::mul_mod(base, base, c);
        b >>= 1;
    }
    return result;
}

uint64_t rader_generator(uint64_t p)
{
    // The distinct prime factors of p - 1, ascending (all at most 37).
    uint64_t q[12];
    int count = 0;
    uint64_t h = p - 1;
    for (uint64_t d : rader_detail::kPrimes37) {
        if (h % d != 0) continue;
        q[count++] = d;
        while (h % d == 0) h /= d;
    }
    for (uint64_t g = 2;; ++g) {
        bool primitive = true;
        for (int i = 0; i < count && primitive; ++i)
            primitive = mod_pow(g, (p - 1) / q[i], p) != 1;
        if (primitive) return g;
    }
}

void rader_kernel(const void* aux, fft_complex* S, FftPlan* child, fft_complex* dst, const fft_complex* src,
                  const StageDescriptor* stage)
{
    const uint64_t p = stage->radix;
    const uint64_t m = stage->remaining;
    const int64_t is = stage->istride;
    const int64_t os = stage->ostride;
    const rader_detail::Tables t = rader_detail::tables_of(const_cast<void*>(aux), p);
    for (uint64_t k = 0; k < m; ++k) {
        const fft_complex* x = src + static_cast<int64_t>(k) * is;
        fft_complex* y = dst + static_cast<int64_t>(k) * os;
        const fft_complex x0 = x[0];
        for (uint64_t i = 0; i + 1 < p; ++i) S[i] = x[static_cast<int64_t>(t.P[i] * m) * is];
        child->execute(child, S, S);
        y[0] = fft_complex{S[0].re + x0.re, S[0].im + x0.im};  // x0 + the sum of the others
        row_mul_conj(S, S, t.B, p - 1);
        S[0].re += x0.re;  // + conj(x0): x0 reaches every output of the inverse
        S[0].im -= x0.im;
        child->execute(child, S, S);
        for (uint64_t i = 0; i + 1 < p; ++i)
            y[static_cast<int64_t>(t.Q[i] * m) * os] = fft_complex{S[i].re, -S[i].im};
    }
}

void execute_1d_rader(FftPlan* plan, void* in, void* out)
{
    run_stages_unit(plan, in, out, rader_detail::rader_stage, plan->work);
}

void execute_1d_rader_discrete(FftPlan* plan, void* in, void* out)
{
    run_stages_halves(plan, in, out, rader_detail::rader_stage, plan->work,
                      special_area_bytes(plan, rader_detail::row_of(plan)));
}

int solve_problem_c2c_1d_rader(FftPlan* plan)
{
    using namespace rader_detail;
    uint64_t radices[kMaxFactors];
    const uint64_t c = special_stage_radices(plan, radices);
    if (c == 0) return -1;
    const uint64_t p = radices[0];
    // p must be prime (the only factor above 37, once) with p - 1 37-smooth.
    if (has_factor_above_37(p - 1) || !is_prime(p)) return -1;

    // 8 + 64c + (E + 16)(p - 1) + E·(n - p) bytes, checked.
    const uint64_t n = static_cast<uint64_t>(plan->dims[0].n);
    uint64_t head, tables, aux_bytes;
    if (!checked_mul_add(64, c, 8, &head) || !checked_mul_add(E + 16, p - 1, head, &tables) ||
        !checked_mul_add(E, n - p, tables, &aux_bytes))
        return -1;
    const TableKey key = special_table_key(plan, TABLE_RADER);
    bool filled;
    if (!attach_special_parts(plan, key, aux_bytes, p - 1, c, &filled)) return -1;

    if (!filled) {
        auto* sp = static_cast<StagePlan*>(plan->aux);
        sp->count = c;  // read by the table lookup below
        fill_stage_plan(plan, sp, radices, c, tables_of(plan->aux, p).twiddles, true);
        rader_setup(plan, p, sp->stages[0].sign);
        publish_table(plan, key);
    }

    install_stage_executor(plan, execute_1d_rader, "execute_1d_rader",
                           execute_1d_rader_discrete, "execute_1d_rader_discrete");
    return 0;
}
