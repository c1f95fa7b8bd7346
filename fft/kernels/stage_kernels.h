// The generated stage kernels, reached only through stage_kernel_tables.
// Names: stage_<first|middle|last>_r<F>_<fwd|bwd>_<contig|strided|pair>;
// the pair kernels exist in the float build only, and there is no middle
// strided kernel (middle stages run between contiguous buffers).
#pragma once

#include "fft/stage.h"

// The function type of every stage kernel (StageKernelFn points to one).
using StageKernelSig = void(const StageDescriptor* stage, const fft_complex* src, fft_complex* dst);

// Radix 2.
StageKernelSig stage_first_r2_fwd_contig;
StageKernelSig stage_first_r2_bwd_contig;
StageKernelSig stage_first_r2_fwd_strided;
StageKernelSig stage_first_r2_bwd_strided;
StageKernelSig stage_middle_r2_fwd_contig;
StageKernelSig stage_middle_r2_bwd_contig;
StageKernelSig stage_last_r2_fwd_contig;
StageKernelSig stage_last_r2_bwd_contig;
StageKernelSig stage_last_r2_fwd_strided;
StageKernelSig stage_last_r2_bwd_strided;
#if !DAXO_FFT_DOUBLE
StageKernelSig stage_first_r2_fwd_pair;
StageKernelSig stage_first_r2_bwd_pair;
StageKernelSig stage_middle_r2_fwd_pair;
StageKernelSig stage_middle_r2_bwd_pair;
StageKernelSig stage_last_r2_fwd_pair;
StageKernelSig stage_last_r2_bwd_pair;
#endif
