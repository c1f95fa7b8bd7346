// x86-64 (x86-64-v3: AVX2, FMA, F16C) implementations. Only operations whose
// x86 instructions give exactly the Arm result (or are corrected to it) are
// here; everything else uses the portable model.
#pragma once
#include "platform/x86/arith.h"
#include "platform/x86/compare_bitwise.h"
#include "platform/x86/complex_estimate.h"
#include "platform/x86/convert.h"
#include "platform/x86/half.h"
#include "platform/x86/load_store.h"
#include "platform/x86/shuffle.h"
#include "platform/x86/widen_narrow.h"
#include "platform/x86/vec256.h"
