// The processor layer: 128-bit vector operations with Arm Advanced SIMD
// semantics (see platform/README.md). Include this header only.
#pragma once
#include "platform/counter.h"
#include "platform/fpcr.h"
#include "platform/half.h"
#include "platform/prefetch.h"
#include "platform/quad.h"
#include "platform/types.h"

#include "platform/emu/emu.h"

#include "platform/ops/arith.h"
#include "platform/ops/bitwise.h"
#include "platform/ops/compare.h"
#include "platform/ops/complex.h"
#include "platform/ops/convert.h"
#include "platform/ops/estimate.h"
#include "platform/ops/load_store.h"
#include "platform/ops/shuffle.h"
#include "platform/ops/widen_narrow.h"
#include "platform/ops/vec256.h"

#if defined(DAXO_SIMD_NEON)
#include "platform/neon/neon.h"
#elif defined(DAXO_SIMD_X86)
#include "platform/x86/x86.h"
#endif
