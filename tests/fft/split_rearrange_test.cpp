// Split-array plans against the interleaved plans of the same problem (bit
// for bit), and rank-0 rearrangements (copies and transposes, in and out of
// place) against a scalar model of the move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dft_reference.h"
#include "fft/api_guru.h"
#include "fft/plan.h"
#include "fft/solvers.h"

namespace {

using namespace fft_test;

struct Dim32 {
    int n, is, os;
};

// Releases the plan tree, then frees the root record. A null pointer is ignored, so the result of
// a refused plan can be passed straight in.
void destroy(FftPlan* p)
{
    if (p) {
        release_plan_tree(p);
        std::free(p);
    }
}

// Owns one plan for a scope and destroys it on exit. Copying is deleted so that two guards never
// free the same tree.
struct Guard {
    FftPlan* p;
    explicit Guard(FftPlan* q) : p(q) {}
    ~Guard() { destroy(p); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

// Depth-first search through each node's children array for an executor name. A null root, or a
// node without a name, does not match.
bool tree_has(const FftPlan* p, const std::string& name)
{
    if (!p) return false;
    if (p->executor_name && name == p->executor_name) return true;
    for (int32_t i = 0; i < p->child_count; ++i)
        if (tree_has(&p->children[i], name)) return true;
    return false;
}

// Deterministic for a given seed, so the interleaved reference and the split arrays can be built
// from the same values.
std::vector<fft_real> random_reals(size_t count, uint32_t seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<fft_real> v(count);
    for (auto& x : v) x = fft_real(u(gen));
    return v;
}

// Compares the stored bytes, not the values. The split and interleaved results must therefore
// agree in every bit, including signed zeros and NaN patterns.
bool same_bits(fft_real a, fft_real b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A rank-0 record as the guru constructors fill it (their layout checks
// left aside: the solvers must take every layout they are given).
FftPlan rank0_problem(FftKind kind, const std::vector<FftDim>& batch, void* in, void* out, void* ii = nullptr,
                      void* io = nullptr)
{
    // Zero-initialised, so rank stays 0 and only the batch (howmany) dimensions describe the move.
    FftPlan p{};
    p.kind = kind;
    // R2R records carry sign 0; complex kinds use the forward sign -1.
    p.sign = kind == FFT_KIND_R2R ? 0 : -1;
    // Any imaginary array makes the record split; with none it is interleaved.
    p.layout = ii || io ? FFT_LAYOUT_SPLIT : FFT_LAYOUT_INTERLEAVED;
    p.howmany_rank = int32_t(batch.size());
    for (size_t k = 0; k < batch.size(); ++k) p.howmany_dims[k] = batch[k];
    p.in = in;
    p.out = out;
    p.ii = ii;
    p.io = io;
    p.nthreads = 1;
    return p;
}

// ---- Split plans.

struct SplitCase {
    const char* what;
    GuruForm form;            // SPLIT_DFT, SPLIT_R2C or SPLIT_C2R
    std::vector<FftDim> dims;  // strides in elements: reals on split sides, complex elements interleaved
    std::vector<FftDim> batch;
    bool in_place;
    bool null_arrays;  // planned with NULL arrays, executed later
};

// Elements spanned by a layout on one side (dims + batch, stride field sel).
int64_t extent(const std::vector<FftDim>& dims, const std::vector<FftDim>& batch, bool in, int64_t last_n)
{
    // Sums (n-1)·stride over every dimension and batch entry, plus one. For example, "r2c 9
    // strided" has dims {9, 2, 3}: the input side gives 8·2+1 = 17, and the output side, with
    // last_n = 5, gives 4·3+1 = 13.
    int64_t e = 0;
    for (size_t k = 0; k < dims.size(); ++k) {
        // The last transform dimension takes last_n instead of its n, because the half-spectrum
        // side holds nl/2+1 elements there.
        const int64_t n = k + 1 == dims.size() ? last_n : dims[k].n;
        e += (n - 1) * (in ? dims[k].is : dims[k].os);
    }
    for (const FftDim& b : batch) e += (b.n - 1) * (in ? b.is : b.os);
    return e + 1;
}

GuruForm interleaved_form(GuruForm f)
{
    return f == GuruForm::SPLIT_DFT ? GuruForm::DFT : f == GuruForm::SPLIT_R2C ? GuruForm::R2C : GuruForm::C2R;
}

void run_split_case(const SplitCase& c)
{
    SCOPED_TRACE(c.what);
    const int64_t nl = c.dims.back().n;
    const bool cin = c.form != GuruForm::SPLIT_R2C;   // complex input
    const bool cout = c.form != GuruForm::SPLIT_C2R;  // complex output
    // Only the complex side of a real transform is shortened. For "c2r 15", in_last is 15/2+1 = 8
    // and out_last stays 15.
    const int64_t in_last = c.form == GuruForm::SPLIT_C2R ? nl / 2 + 1 : nl;
    const int64_t out_last = c.form == GuruForm::SPLIT_R2C ? nl / 2 + 1 : nl;
    const size_t ni = size_t(extent(c.dims, c.batch, true, in_last));
    const size_t no = size_t(extent(c.dims, c.batch, false, out_last));
    // Every buffer gets the larger extent, so an in-place case can use the input array for output
    // and still cover the output layout.
    const size_t nbig = std::max(ni, no);

    // Interleaved reference: the same strides, counted in its own elements.
    std::vector<fft_real> re = random_reals(nbig, 11), im = random_reals(nbig, 12);
    // The output buffers are prefilled with 7 on both sides. Any position the plans leave alone
    // then holds the same value in the reference and in the split result, and the comparison below
    // can include the gaps.
    std::vector<fft_complex> ci(nbig), co(nbig, fft_complex{7, 7});
    std::vector<fft_real> ri(nbig), ro(nbig, 7);
    for (size_t i = 0; i < nbig; ++i) ci[i] = {re[i], im[i]};
    // A real input reuses re itself. The split real array sri is a copy of re, so both plans read
    // identical values.
    void* ref_in = cin ? static_cast<void*>(ci.data()) : static_cast<void*>(re.data());
    void* ref_out = cout ? static_cast<void*>(co.data()) : static_cast<void*>(ro.data());
    if (c.in_place) ref_out = ref_in;
    Guard ref(plan_guru(interleaved_form(c.form), int(c.dims.size()), c.dims.data(), int(c.batch.size()),
                        c.batch.data(), {ref_in, nullptr, ref_out, nullptr}, -1, nullptr));
    // Split arrays.
    std::vector<fft_real> sri = re, sii = im, sro(nbig, 7), sio(nbig, 7);
    fft_real* a_ri = sri.data();
    fft_real* a_ii = cin ? sii.data() : nullptr;
    fft_real* a_ro = c.in_place ? sri.data() : sro.data();
    // In place with complex input, the imaginary result overwrites sii. An in-place r2c has no
    // imaginary input array, so its imaginary output still goes to sio.
    fft_real* a_io = cout ? (c.in_place && cin ? sii.data() : sio.data()) : nullptr;
    // With null_arrays the plan is built without any arrays, and the arrays are supplied only at
    // execute_split.
    GuruArrays arrays = c.null_arrays ? GuruArrays{nullptr, nullptr, nullptr, nullptr}
                                      : GuruArrays{a_ri, a_ii, a_ro, a_io};
    Guard sp(plan_guru(c.form, int(c.dims.size()), c.dims.data(), int(c.batch.size()), c.batch.data(), arrays,
                       -1, nullptr));
    // A split plan exists exactly when the interleaved problem has one.
    ASSERT_EQ(sp.p != nullptr, ref.p != nullptr);
    // Neither problem has a plan (the assertion above saw to that), so there is nothing to
    // compare.
    if (!ref.p) return;
    EXPECT_TRUE(tree_has(sp.p, "execute_split"));
    // The batch adapter appears in the tree exactly when the case has batch dimensions.
    EXPECT_EQ(tree_has(sp.p, "execute_many_split"), !c.batch.empty());

    ref.p->execute(ref.p, ref_in, ref_out);
    // Without null arrays, plain execute passes only the real arrays; the plan still uses the
    // imaginary arrays it was given at planning time.
    if (c.null_arrays)
        sp.p->execute_split(sp.p, a_ri, a_ii, a_ro, a_io);
    else
        sp.p->execute(sp.p, a_ri, a_ro);  // imaginary arrays of planning time

    // Compare every element the output layout addresses.
    const auto* rc = static_cast<const fft_complex*>(ref_out);
    const auto* rr = static_cast<const fft_real*>(ref_out);
    // Every index below no is compared, the gaps between strided outputs included. Those positions
    // hold 7 on both sides, or, in place, the same input values.
    for (size_t i = 0; i < no; ++i) {
        if (cout) {
            ASSERT_TRUE(same_bits(a_ro[i], rc[i].re) && same_bits(a_io[i], rc[i].im))
                << "element " << i << ": " << a_ro[i] << "," << a_io[i] << " vs " << rc[i].re << "," << rc[i].im;
        } else {
            ASSERT_TRUE(same_bits(a_ro[i], rr[i])) << "element " << i << ": " << a_ro[i] << " vs " << rr[i];
        }
    }
}

TEST(Split, EqualsInterleavedBitForBit)
{
    using F = GuruForm;
    // Batch distances are in the elements of each side. In "c2r 12 batch 3", the input distance 7
    // is 12/2+1, one half spectrum, and the output distance 12 is one real transform.
    const SplitCase cases[] = {
        {"c2c 8", F::SPLIT_DFT, {{8, 1, 1}}, {}, false, false},
        {"c2c 1", F::SPLIT_DFT, {{1, 1, 1}}, {}, false, false},
        {"c2c 30 strided", F::SPLIT_DFT, {{30, 3, 2}}, {}, false, false},
        {"c2c 64 in place", F::SPLIT_DFT, {{64, 1, 1}}, {}, true, false},
        {"c2c 12 null arrays", F::SPLIT_DFT, {{12, 1, 1}}, {}, false, true},
        {"c2c batch 3", F::SPLIT_DFT, {{8, 1, 1}}, {{3, 8, 8}}, false, false},
        {"c2c batch 2x3 strided", F::SPLIT_DFT, {{6, 2, 1}}, {{2, 40, 20}, {3, 13, 6}}, false, false},
        {"r2c 8", F::SPLIT_R2C, {{8, 1, 1}}, {}, false, false},
        {"r2c 9 strided", F::SPLIT_R2C, {{9, 2, 3}}, {}, false, false},
        {"r2c 16 batch 4", F::SPLIT_R2C, {{16, 1, 1}}, {{4, 16, 9}}, false, false},
        {"r2c 10 null arrays", F::SPLIT_R2C, {{10, 1, 1}}, {}, false, true},
        {"c2r 8", F::SPLIT_C2R, {{8, 1, 1}}, {}, false, false},
        {"c2r 15 strided", F::SPLIT_C2R, {{15, 2, 3}}, {}, false, false},
        {"c2r 12 batch 3", F::SPLIT_C2R, {{12, 1, 1}}, {{3, 7, 12}}, false, false},
        {"c2r 32 null arrays", F::SPLIT_C2R, {{32, 1, 1}}, {}, false, true},
        {"c2c 2-D 4x6", F::SPLIT_DFT, {{4, 6, 6}, {6, 1, 1}}, {}, false, false},
        {"r2c 2-D 4x6", F::SPLIT_R2C, {{4, 6, 4}, {6, 1, 1}}, {}, false, false},
    };
    for (const SplitCase& c : cases) run_split_case(c);
}

// A batch peels one dimension per level; the innermost record is the
// buffer adapter, whose B holds one transform.
TEST(Split, BatchTreeShape)
{
    std::vector<fft_real> a(64), b(64), c(64), d(64);
    // The two batch entries (2 at distance 32, then 4 at distance 8) cover 64 elements with
    // transforms of length 8.
    const FftDim dim{8, 1, 1}, batch[2] = {{2, 32, 32}, {4, 8, 8}};
    Guard p(plan_guru(GuruForm::SPLIT_DFT, 1, &dim, 2, batch, {a.data(), b.data(), c.data(), d.data()}, -1,
                      nullptr));
    ASSERT_NE(p.p, nullptr);
    ASSERT_STREQ(p.p->executor_name, "execute_many_split");
    ASSERT_EQ(p.p->child_count, 1);
    const FftPlan* c1 = p.p->children;
    ASSERT_STREQ(c1->executor_name, "execute_many_split");
    EXPECT_EQ(c1->howmany_rank, 1);
    EXPECT_EQ(c1->howmany_dims[0].n, 4);
    const FftPlan* c2 = c1->children;
    ASSERT_STREQ(c2->executor_name, "execute_split");
    // The buffer holds exactly one length-8 complex transform, so the adapter converts and
    // transforms one transform at a time.
    EXPECT_EQ(c2->work_size, 8 * sizeof(fft_complex));
    EXPECT_EQ(c2->children->layout, FFT_LAYOUT_INTERLEAVED);
}

// Rank 0: the split adapter moves the elements itself, through its buffer,
// so in-place calls with other strides are exact too.
TEST(Split, RankZeroMoves)
{
    std::vector<fft_real> re = random_reals(15, 3), im = random_reals(15, 4);
    std::vector<fft_real> ro(15, 7), io(15, 7);
    // Input index i·5+j goes to output index j·3+i, which transposes a 3×5 block into 5×3.
    Guard p(plan_described(rank0_problem(FFT_KIND_C2C, {{3, 5, 1}, {5, 1, 3}}, re.data(), ro.data(), im.data(),
                                         io.data())));
    ASSERT_NE(p.p, nullptr);
    p.p->execute_split(p.p, re.data(), im.data(), ro.data(), io.data());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(ro[size_t(j * 3 + i)], re[size_t(i * 5 + j)]);
            EXPECT_EQ(io[size_t(j * 3 + i)], im[size_t(i * 5 + j)]);
        }
    // In place: the same arrays in and out.
    std::vector<fft_real> r2 = re, i2 = im;
    // The same plan is reused on other arrays, in place. It still matches the out-of-place result,
    // because the adapter moves through its buffer.
    p.p->execute_split(p.p, r2.data(), i2.data(), r2.data(), i2.data());
    EXPECT_EQ(r2, ro);
    EXPECT_EQ(i2, io);
    // Real-to-complex and complex-to-real problems of rank 0 have no plan.
    FftPlan* q = plan_described(rank0_problem(FFT_KIND_R2C, {{4, 1, 1}}, re.data(), ro.data(), nullptr, io.data()));
    EXPECT_EQ(q, nullptr);
    // destroy accepts null, so this call is harmless when planning was refused.
    destroy(q);
}

// ---- Rank-0 rearrangements.

struct MoveCase {
    const char* what;
    bool complex;
    std::vector<Dim32> batch;
    bool in_place;
    const char* executor;  // expected at the root
};

// The same count as extent, for Dim32 batches: (n-1)·stride summed over the entries, plus one.
int64_t span(const std::vector<Dim32>& b, bool in)
{
    int64_t e = 0;
    for (const Dim32& d : b) e += int64_t(d.n - 1) * (in ? d.is : d.os);
    return e + 1;
}

// out[sum i_k os_k] = in[sum i_k is_k], elements as integers (exact).
template <class E>
void model_move(const std::vector<Dim32>& b, const E* in, E* out)
{
    const int m = int(b.size());
    // Holds up to three batch indices; the longest batch in kMoves has three entries.
    int idx[3] = {0, 0, 0};
    int64_t total = 1;
    for (const Dim32& d : b) total *= d.n;
    // Decodes t with the last entry varying fastest. For batch {{3,5,1},{5,1,3}} and t = 6, the
    // indices are 1 and 1, so the element is read at 1·5+1 = 6 and written at 1·1+1·3 = 4.
    for (int64_t t = 0; t < total; ++t) {
        int64_t r = t, io = 0, oo = 0;
        for (int k = m - 1; k >= 0; --k) {
            idx[k] = int(r % b[size_t(k)].n);
            r /= b[size_t(k)].n;
            io += int64_t(idx[k]) * b[size_t(k)].is;
            oo += int64_t(idx[k]) * b[size_t(k)].os;
        }
        out[oo] = in[io];
    }
}

template <class E>
void run_move_case(const MoveCase& c, E marker_base)
{
    SCOPED_TRACE(c.what);
    const size_t n = size_t(std::max(span(c.batch, true), span(c.batch, false)));
    std::vector<E> src(n), dst(n), model(n);
    // Element i holds i plus the marker, and -i in the imaginary slot. Every element is distinct
    // and exact, so a misplaced move changes the bytes.
    for (size_t i = 0; i < n; ++i) {
        std::memset(&src[i], 0, sizeof(E));
        // Both element types expose .re, which lets one marker argument serve both.
        reinterpret_cast<fft_real*>(&src[i])[0] = fft_real(i) + marker_base.re;
        if constexpr (sizeof(E) == sizeof(fft_complex)) reinterpret_cast<fft_real*>(&src[i])[1] = -fft_real(i);
    }
    for (size_t i = 0; i < n; ++i) {
        // Bytes of 0xff form NaN patterns. The final check uses memcmp, so NaN positions still
        // compare by bytes.
        std::memset(&dst[i], 0xff, sizeof(E));  // untouched positions stay NaN patterns
    }
    // In place, the model starts from src and reads from a separate copy, so every read sees the
    // original values, as it would in a move that does not overlap itself.
    if (c.in_place) {
        model = src;
        std::vector<E> copy = src;
        model_move(c.batch, copy.data(), model.data());
        dst = src;
    } else {
        // Out of place, the model starts from dst, so positions the move does not reach keep their
        // 0xff bytes.
        model = dst;
        model_move(c.batch, src.data(), model.data());
    }
    void* in = src.data();
    void* out = c.in_place ? src.data() : dst.data();
    std::vector<FftDim> b;
    for (const Dim32& d : c.batch) b.push_back({d.n, d.is, d.os});
    // Complex cases are planned as C2C and real ones as R2R, both as rank-0 records.
    Guard p(plan_described(rank0_problem(c.complex ? FFT_KIND_C2C : FFT_KIND_R2R, b, in, out)));
    ASSERT_NE(p.p, nullptr);
    // The root executor names the row that took the problem. A correct result from the wrong row
    // still fails here.
    EXPECT_STREQ(p.p->executor_name, c.executor);
    p.p->execute(p.p, in, out);
    const std::vector<E>& got = c.in_place ? src : dst;
    // The whole span is compared byte for byte, gaps included.
    ASSERT_EQ(std::memcmp(got.data(), model.data(), n * sizeof(E)), 0);
}

// A one-field wrapper so the templated move code reads .re from real elements the same way it does
// from complex ones.
struct RealElem {
    fft_real re;
};

const MoveCase kMoves[] = {
    {"copy m=1 (the identity row takes it)", true, {{7, 3, 2}}, false, "execute_nop"},
    {"copy m=1 real", false, {{9, 1, 4}}, false, "execute_nop"},
    {"copy m=2 strided", true, {{3, 1, 4}, {4, 3, 1}}, false, "execute_copy_cpx"},
    {"copy m=3", true, {{2, 60, 1}, {3, 20, 2}, {5, 4, 6}}, false, "execute_copy_cpx"},
    {"dense block real", false, {{4, 6, 6}, {6, 1, 1}}, false, "execute_copy_fp"},
    {"dense block real by columns", false, {{4, 1, 1}, {6, 4, 4}}, false, "execute_copy_fp"},
    {"transpose 5x7", true, {{5, 7, 1}, {7, 1, 5}}, false, "execute_trans_cpx"},
    {"transpose 33x70 real padded", false, {{33, 75, 1}, {70, 1, 40}}, false, "execute_trans_fp"},
    {"in place non-square", true, {{3, 5, 1}, {5, 1, 3}}, true, "execute_rearrange_inplace"},
    {"in place non-square real", false, {{6, 4, 1}, {4, 1, 6}}, true, "execute_rearrange_inplace"},
    {"in place padded", true, {{4, 9, 1}, {6, 1, 5}}, true, "execute_rearrange_inplace"},
    {"in place strided copy", false, {{5, 2, 3}, {3, 13, 17}}, true, "execute_rearrange_inplace"},
};

TEST(Rearrange, MovesMatchModel)
{
    for (const MoveCase& c : kMoves) {
        if (c.complex)
            run_move_case<fft_complex>(c, fft_complex{0.5, 0});
        else
            run_move_case<RealElem>(c, RealElem{0.25});
    }
}

TEST(Rearrange, SquareInPlace)
{
    for (int n = 1; n <= 9; ++n) {
        for (int pad : {0, 3}) {
            const int s = n + pad;
            const std::string tag = std::to_string(n) + " stride " + std::to_string(s);
            // The case stores tag.c_str(). That pointer stays valid only while tag exists, that
            // is, within this iteration.
            const MoveCase cpx{tag.c_str(), true, {{n, s, 1}, {n, 1, s}}, true, "execute_trans_cpx_square_matrix"};
            const MoveCase fp{tag.c_str(), false, {{n, s, 1}, {n, 1, s}}, true, "execute_trans_fp_square_matrix"};
            // The cases are still built for n = 1, but they are skipped before running.
            if (n == 1) continue;  // a 1x1 batch is a single element (no rearrangement row)
            run_move_case<fft_complex>(cpx, fft_complex{0.5, 0});
            run_move_case<RealElem>(fp, RealElem{0.25});
        }
    }
}

// The complex guru form keeps its batch rule (nested batch records), so a
// transposing batch of rank 0 is refused; one transform dimension of
// length 1 makes the same problem rank 0 without that rule, and the
// rearrangement row transposes it.
TEST(Rearrange, GuruTransposeThroughUnitDimension)
{
    const int64_t rows = 37, cols = 45;
    std::vector<fft_complex> in(size_t(rows * cols)), out(size_t(rows * cols), fft_complex{-1, -1});
    for (size_t i = 0; i < in.size(); ++i) in[i] = {fft_real(i), -fft_real(i) - fft_real(0.5)};
    const Dim32 unit{1, 1, 1}, batch[2] = {{int(rows), int(cols), 1}, {int(cols), 1, int(rows)}};
    // Rank 0 with a transposing batch is refused by the complex guru form.
    EXPECT_EQ(plan_guru(GuruForm::DFT, 0, &unit, 2, batch, {in.data(), nullptr, out.data(), nullptr}, -1, nullptr),
              nullptr);
    // The same batch under a unit transform dimension is accepted, and the resulting plan reports
    // rank 0.
    Guard p(plan_guru(GuruForm::DFT, 1, &unit, 2, batch, {in.data(), nullptr, out.data(), nullptr}, -1, nullptr));
    ASSERT_NE(p.p, nullptr);
    EXPECT_EQ(p.p->rank, 0);
    EXPECT_STREQ(p.p->executor_name, "execute_trans_cpx");
    p.p->execute(p.p, in.data(), out.data());
    for (int64_t i = 0; i < rows; ++i)
        for (int64_t j = 0; j < cols; ++j)
            ASSERT_EQ(std::memcmp(&out[size_t(j * rows + i)], &in[size_t(i * cols + j)], sizeof(fft_complex)), 0);
}

// Kinds 1 and 2 of rank 0 are refused by both rows.
TEST(Rearrange, HalfSpectrumKindsRefused)
{
    FftPlan p{};
    p.kind = FFT_KIND_R2C;
    p.howmany_rank = 1;
    p.howmany_dims[0] = {4, 1, 1};
    p.layout = FFT_LAYOUT_INTERLEAVED;
    fft_real a[8];
    p.in = p.out = a;
    // Both rearrangement solvers return -1 for R2C, and below for C2R. A null record is refused
    // the same way.
    EXPECT_EQ(solve_problem_rearrange_inplace(&p), -1);
    EXPECT_EQ(solve_problem_rearrange_outplace(&p), -1);
    p.kind = FFT_KIND_C2R;
    EXPECT_EQ(solve_problem_rearrange_inplace(&p), -1);
    EXPECT_EQ(solve_problem_rearrange_outplace(&p), -1);
    EXPECT_EQ(solve_problem_rearrange_inplace(nullptr), -1);
}

}  // namespace
