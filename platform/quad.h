// IEEE binary128 arithmetic through the compiler's runtime support: `long
// double` is binary128 on AArch64 Linux; x86-64 spells it __float128.
#pragma once

namespace daxo::simd {

#if defined(__aarch64__)
using float128 = long double;
#else
__extension__ typedef __float128 float128;
#endif

}  // namespace daxo::simd
