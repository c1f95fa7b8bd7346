// direct_kernel_table: the single-transform kernels of every length, each
// direction and layout, as instances of the two kernel shapes of
// direct_frame.h.  Straight-line lengths run the stage butterfly of their
// radix with the single-transform pools; the two-pass lengths pair stage
// butterflies (3, 6, 2) with the sub-transforms of direct_subtransforms.h.
#include "fft/kernels/butterfly_10.h"
#include "fft/kernels/butterfly_12.h"
#include "fft/kernels/butterfly_16.h"
#include "fft/kernels/butterfly_2.h"
#include "fft/kernels/butterfly_4.h"
#include "fft/kernels/butterfly_6.h"
#include "fft/kernels/butterfly_8.h"
#include "fft/kernels/butterfly_9.h"
#include "fft/kernels/butterfly_prime.h"
#include "fft/kernels/direct_frame.h"
#include "fft/kernels/direct_subtransforms.h"

namespace direct_table_detail {

using direct_frame::Layout;
using direct_pools::Pool;

// Maps a butterfly and a layout to its kernel pointer. The strided and pair layouts take
// straight<B, L>, which rejects Contig with a static_assert, so Contig needs the specialisation
// below.
template <class B, Layout L>
struct Straight {
    static constexpr DirectKernelFn fn = &direct_frame::straight<B, L>;
};
// straight_contig<B>() picks at compile time: the flattened one-block kernel up to radix 19, the
// split one above it. For example, Prime<29> gets straight_contig_split.
template <class B>
struct Straight<B, Layout::Contig> {
    static constexpr DirectKernelFn fn = direct_frame::straight_contig<B>();
};

// B1 runs pass 1 (radix L over M columns into the stack buffer) and B2 runs pass 2 (radix M over L
// rows, twiddled). The length is B1::radix · B2::radix; for example, Sub12 with Sub10 gives 120,
// whose buffer holds 120 elements, or 240 in the pair layout.
template <class B1, class B2, Layout L>
struct TwoPass {
    static constexpr DirectKernelFn fn = &direct_frame::two_pass<B1, B2, L>;
};

// Bwd is unused here, so both directions get the same Radix2 kernel.
template <bool Bwd, Layout L>
using K2 = Straight<stage_bfly::Radix2, L>;
template <bool Bwd, Layout L>
using K4 = Straight<stage_bfly::Radix4<Bwd>, L>;
// Pool is direct_pools::Pool from the using-declaration above, so these butterflies take the
// single-transform pool values, not the stage kernels' ones.
template <bool Bwd, Layout L>
using K6 = Straight<stage_bfly::Radix6<Bwd, Pool<6, Bwd>>, L>;
template <bool Bwd, Layout L>
using K8 = Straight<stage_bfly::Radix8<Bwd, Pool<8, Bwd>>, L>;
template <bool Bwd, Layout L>
using K9 = Straight<stage_bfly::Radix9<Bwd, Pool<9, Bwd>>, L>;
template <bool Bwd, Layout L>
using K10 = Straight<stage_bfly::Radix10<Bwd, Pool<10, Bwd>>, L>;
template <bool Bwd, Layout L>
using K12 = Straight<stage_bfly::Radix12<Bwd, Pool<12, Bwd>>, L>;
template <bool Bwd, Layout L>
using K16 = Straight<stage_bfly::Radix16<Bwd, Pool<16, Bwd>>, L>;
// The nested alias gives each prime the template<bool, Layout> shape that direct_frame::row
// expects, with F bound by the outer class.
template <int F>
struct Prime {
    template <bool Bwd, Layout L>
    using K = Straight<stage_bfly::Prime<F, Bwd, Pool<F, Bwd>>, L>;
};

// Two-pass lengths: pass 1 of length L (columns), pass 2 of length M (rows).
template <bool Bwd, Layout L>
using K30 = TwoPass<stage_bfly::Prime<3, Bwd, Pool<3, Bwd>>, direct_sub::Sub10<Bwd>, L>;
// 6 · 10 = 60, and K30 above is 3 · 10. Both end in the Sub10 pass, twiddled by the radix-10 table
// with 6 (or 3) groups.
template <bool Bwd, Layout L>
using K60 = TwoPass<stage_bfly::Radix6<Bwd, Pool<6, Bwd>>, direct_sub::Sub10<Bwd>, L>;
template <bool Bwd, Layout L>
using K120 = TwoPass<direct_sub::Sub12<Bwd>, direct_sub::Sub10<Bwd>, L>;
// 16 · 2 = 32: Sub16 runs over 2 columns, then Radix2 runs over 16 rows with the 16 groups'
// twiddles.
template <bool Bwd, Layout L>
using K32 = TwoPass<direct_sub::Sub16<Bwd>, stage_bfly::Radix2, L>;
template <bool Bwd, Layout L>
using K64 = TwoPass<direct_sub::Sub8<Bwd>, direct_sub::Sub8<Bwd>, L>;
// 16 · 8 = 128. Sub16 always takes pass 1 here and in K256, Sub8 or Sub16 pass 2.
template <bool Bwd, Layout L>
using K128 = TwoPass<direct_sub::Sub16<Bwd>, direct_sub::Sub8<Bwd>, L>;
template <bool Bwd, Layout L>
using K256 = TwoPass<direct_sub::Sub16<Bwd>, direct_sub::Sub16<Bwd>, L>;

}  // namespace direct_table_detail

// The order and count must match the list in direct_kernels.h (kDirectKernelRows = 26), since
// lookups scan from the first row by n. Each row<K>(n) fills the forward and backward contiguous
// and strided columns, plus the pair columns in the float build.
const DirectKernelEntry direct_kernel_table[kDirectKernelRows] = {
    direct_frame::row<direct_table_detail::K2>(2),
    direct_frame::row<direct_table_detail::Prime<3>::K>(3),
    direct_frame::row<direct_table_detail::K4>(4),
    direct_frame::row<direct_table_detail::Prime<5>::K>(5),
    direct_frame::row<direct_table_detail::K6>(6),
    direct_frame::row<direct_table_detail::Prime<7>::K>(7),
    direct_frame::row<direct_table_detail::K8>(8),
    direct_frame::row<direct_table_detail::K9>(9),
    direct_frame::row<direct_table_detail::K10>(10),
    direct_frame::row<direct_table_detail::Prime<11>::K>(11),
    direct_frame::row<direct_table_detail::K12>(12),
    direct_frame::row<direct_table_detail::Prime<13>::K>(13),
    direct_frame::row<direct_table_detail::K16>(16),
    direct_frame::row<direct_table_detail::Prime<17>::K>(17),
    direct_frame::row<direct_table_detail::Prime<19>::K>(19),
    direct_frame::row<direct_table_detail::K32>(32),
    direct_frame::row<direct_table_detail::K64>(64),
    direct_frame::row<direct_table_detail::K128>(128),
    direct_frame::row<direct_table_detail::K256>(256),
    direct_frame::row<direct_table_detail::K30>(30),
    direct_frame::row<direct_table_detail::K60>(60),
    direct_frame::row<direct_table_detail::K120>(120),
    direct_frame::row<direct_table_detail::Prime<23>::K>(23),
    direct_frame::row<direct_table_detail::Prime<29>::K>(29),
    direct_frame::row<direct_table_detail::Prime<31>::K>(31),
    direct_frame::row<direct_table_detail::Prime<37>::K>(37),
};
