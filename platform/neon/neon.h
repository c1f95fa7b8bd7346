// AArch64 Advanced SIMD implementations. Each overload is the instruction the
// portable model describes; lane types without an overload here use the model.
#pragma once
#include "platform/neon/arith.h"
#include "platform/neon/compare_bitwise.h"
#include "platform/neon/complex_estimate.h"
#include "platform/neon/convert.h"
#include "platform/neon/load_store.h"
#include "platform/neon/shuffle.h"
#include "platform/neon/widen_narrow.h"
