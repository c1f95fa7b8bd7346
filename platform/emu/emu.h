// The portable model of every operation (namespace daxo::simd::emu): lane
// loops that define what each operation computes, on any processor.
#pragma once
#include "platform/emu/arith.h"
#include "platform/emu/bitwise.h"
#include "platform/emu/compare.h"
#include "platform/emu/complex.h"
#include "platform/emu/convert.h"
#include "platform/emu/estimate.h"
#include "platform/emu/load_store.h"
#include "platform/emu/shuffle.h"
#include "platform/emu/widen_narrow.h"
