#!/usr/bin/env python3
"""Writes the constant pools of the stage kernels and of the single-transform
kernels:

    python3 tools/gen_fft_pools.py > fft/kernels/stage_pools.h
    python3 tools/gen_fft_pools.py --direct > fft/kernels/direct_pools.h

For each radix F the pool holds cos(2πk/F) and sin(2πk/F) (the positive
sine; the kernels apply the direction's sign) for the multiples k its
butterfly uses, as float and double bit patterns.  The values are computed
with decimal arithmetic at 90 digits and rounded once, never with the
machine's libm.  Per radix and precision the rule is one of
  nearest  the value nearest to the exact cosine or sine;
  angle    the value nearest to the cosine or sine of the double angle
           (2π·k)/F as double arithmetic forms it (π the double nearest to
           it, each step rounded);
  listed   fixed bit patterns, for the few stored values that are not the
           nearest ones (the generator prints how far they are from it).
"""
import math
import struct
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 90


def dec_pi():
    # Machin: π = 16·atan(1/5) − 4·atan(1/239).
    def atan_inv(x):
        x = Decimal(x)
        total, term, n, sign = Decimal(0), 1 / x, 1, 1
        x2 = x * x
        while term != 0:
            total += sign * term / n
            term /= x2
            n += 2
            sign = -sign
        return total

    return 16 * atan_inv(5) - 4 * atan_inv(239)


PI = dec_pi()


def dec_cos_sin(x):
    """cos and sin of a Decimal x (|x| < 8) by their Taylor series."""
    c, s = Decimal(0), Decimal(0)
    term, n = Decimal(1), 0
    eps = Decimal(10) ** -(getcontext().prec - 2)
    while abs(term) > eps or n < 4:
        if n % 4 == 0:
            c += term
        elif n % 4 == 1:
            s += term
        elif n % 4 == 2:
            c -= term
        else:
            s -= term
        n += 1
        term = term * x / n
    return c, s


def round_binary(value, mant_bits):
    """Nearest binary floating-point value (ties to even) with mant_bits
    significant bits, as a Fraction; normal range only."""
    f = Fraction(value)
    if f == 0:
        return Fraction(0)
    sign = -1 if f < 0 else 1
    a = abs(f)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while Fraction(2) ** e > a:
        e -= 1
    while Fraction(2) ** (e + 1) <= a:
        e += 1
    scale = Fraction(2) ** (mant_bits - 1 - e)
    n = round(a * scale)  # half to even
    return sign * Fraction(n) / scale


def bits32(fr):
    return struct.unpack("<I", struct.pack("<f", float(fr)))[0]


def bits64(fr):
    return struct.unpack("<Q", struct.pack("<d", float(fr)))[0]


def from_bits64(b):
    return Fraction(struct.unpack("<d", struct.pack("<Q", b))[0])


def ulps64(a, b):
    return (bits64(a) if a >= 0 else -bits64(-a)) - (bits64(b) if b >= 0 else -bits64(-b))


# Multiples k each butterfly uses, and the double rule.  Listed doubles are
# given as {(k, 'cos'|'sin'): bits}.
RADICES = {
    3: ([1], "listed", {(1, "sin"): 0x3FEBB67AE8584CAB}),
    5: ([1, 2], "listed", {(1, "cos"): 0x3FD3C6EF372FE94F}),
    6: ([1], "listed", {(1, "sin"): 0x3FEBB67AE8584CAB}),
    7: ([1, 2, 3], "nearest", {}),
    8: ([1], "nearest", {}),
    9: ([1, 2, 3, 4], "listed", {
        (1, "cos"): 0x3FE8836FA2CF5039, (1, "sin"): 0x3FE491B7523C161C,
        (2, "cos"): 0x3FC63A1A7E0B7389, (2, "sin"): 0x3FEF838B8C811C17,
        (3, "cos"): 0xBFE0000000000000, (3, "sin"): 0x3FEBB67AE8584CAB,
        (4, "cos"): 0xBFEE11F642522D1C, (4, "sin"): 0x3FD5E3A8748A0BF5}),
    10: ([1, 2], "listed", {(2, "cos"): 0x3FD3C6EF372FE94F}),
    11: ([1, 2, 3, 4, 5], "nearest", {}),
    12: ([1], "listed", {(1, "cos"): 0x3FEBB67AE8584CAB}),
    13: ([1, 2, 3, 4, 5, 6], "nearest", {}),
    16: ([1, 2], "angle", {}),
    17: (list(range(1, 9)), "angle", {}),
    19: (list(range(1, 10)), "angle", {}),
    23: (list(range(1, 12)), "angle", {}),
    29: (list(range(1, 15)), "angle", {}),
    31: (list(range(1, 16)), "angle", {}),
    37: (list(range(1, 19)), "angle", {}),
}

# The single-transform kernels' pools: the same multiples and values except
# that length 8 follows the angle rule and length 9 holds the nearest
# doubles but for cos(4π/9) and sin(π/3) (kept one unit away, as wherever
# they occur).  direct_pools.h specialises only the lengths whose values
# differ; every other length takes the stage pool.
DIRECT = dict(RADICES)
DIRECT[8] = ([1], "angle", {})
DIRECT[9] = ([1, 2, 3, 4], "listed", {(2, "cos"): 0x3FC63A1A7E0B7389, (3, "sin"): 0x3FEBB67AE8584CAB})

# How many of a radix's angle-rule doubles are not the nearest doubles; the
# generator stops when its result disagrees.
ANGLE_RULE_MISSES = {8: 1, 16: 1, 17: 7, 19: 9, 23: 11, 29: 12, 31: 14, 37: 10}


def exact(F, k):
    return dec_cos_sin(2 * PI * k / F)


def angle_rule(F, k):
    ang = (2 * math.pi * k) / F  # double arithmetic, each step rounded
    return dec_cos_sin(Decimal(ang))


def pool_values(F, ks, rule, listed):
    """Float and double bit patterns of one pool, and the notes on them."""
    c32, s32, c64, s64, notes = [], [], [], [], []
    misses = 0
    for k in ks:
        ce, se = exact(F, k)
        c32.append(bits32(round_binary(ce, 24)))
        s32.append(bits32(round_binary(se, 24)))
        if rule == "angle":
            cd, sd = angle_rule(F, k)
            # The float pools are the nearest floats; rounding the
            # angle rule's values to float gives the same ones.
            if (bits32(round_binary(cd, 24)), bits32(round_binary(sd, 24))) != (c32[-1], s32[-1]):
                sys.exit(f"radix {F}, k = {k}: the angle rule gives another float")
        else:
            cd, sd = ce, se
        cv, sv = round_binary(cd, 53), round_binary(sd, 53)
        for name, val, near in (("cos", cv, round_binary(ce, 53)), ("sin", sv, round_binary(se, 53))):
            if (k, name) in listed:
                lv = from_bits64(listed[(k, name)])
                if lv != near:
                    notes.append(f"{name}(2π·{k}/{F}) {ulps64(lv, near):+d} ulp from nearest (listed)")
                if name == "cos":
                    cv = lv
                else:
                    sv = lv
            elif rule == "angle" and val != near:
                notes.append(f"{name}(2π·{k}/{F}) {ulps64(val, near):+d} ulp from nearest (angle rule)")
                misses += 1
        c64.append(bits64(cv))
        s64.append(bits64(sv))
    if rule == "angle" and misses != ANGLE_RULE_MISSES[F]:
        sys.exit(f"radix {F}: {misses} angle-rule doubles differ from the nearest, expected {ANGLE_RULE_MISSES[F]}")
    if rule == "angle":
        notes.insert(0, f"{misses} of {2 * len(ks)} differ from the nearest doubles")
    return (c32, s32, c64, s64), notes


def main():
    out = sys.stdout
    direct = sys.argv[1:] == ["--direct"]
    if direct:
        out.write("// Constant pools of the single-transform kernels.  Generated by\n")
        out.write("// tools/gen_fft_pools.py; do not edit.  Regenerate with\n")
        out.write("//     python3 tools/gen_fft_pools.py --direct > fft/kernels/direct_pools.h\n")
        out.write("//\n")
        out.write("// PoolBits<F> as in stage_pools.h; only the lengths whose stored values\n")
        out.write("// differ from the stage pool of the same radix are specialised.\n")
        out.write('#pragma once\n\n#include <cstdint>\n\n#include "fft/kernels/stage_pools.h"\n\n')
        out.write("namespace direct_pools {\n\n")
        out.write("template <int F>\nstruct PoolBits : stage_pools::PoolBits<F> {};\n")
    else:
        out.write("// Constant pools of the stage kernels.  Generated by tools/gen_fft_pools.py;\n")
        out.write("// do not edit.  Regenerate with\n")
        out.write("//     python3 tools/gen_fft_pools.py > fft/kernels/stage_pools.h\n")
        out.write("//\n")
        out.write("// PoolBits<F> holds cos(2πk/F) and sin(2πk/F) (positive sines) for\n")
        out.write("// k = 1 … count (element k−1) as float and double bit patterns.\n")
        out.write("#pragma once\n\n#include <cstdint>\n\nnamespace stage_pools {\n\n")
        out.write("template <int F>\nstruct PoolBits;\n")
    table = DIRECT if direct else RADICES
    for F, (ks, rule, listed) in table.items():
        arrays, notes = pool_values(F, ks, rule, listed)
        if direct and arrays == pool_values(F, *RADICES[F])[0]:
            continue
        out.write(f"\n// {'Length' if direct else 'Radix'} {F}; double values: {rule}.\n")
        for n in notes:
            out.write(f"//   {n}\n")
        out.write(f"template <>\nstruct PoolBits<{F}> {{\n")
        out.write(f"    static constexpr int count = {len(ks)};\n")
        for name, arr, w in zip(("cos32", "sin32", "cos64", "sin64"), arrays, (8, 8, 16, 16)):
            t = "uint32_t" if w == 8 else "uint64_t"
            vals = ", ".join(f"0x{v:0{w}x}" for v in arr)
            out.write(f"    static constexpr {t} {name}[] = {{{vals}}};\n")
        out.write("};\n")
    out.write(f"\n}}  // namespace {'direct_pools' if direct else 'stage_pools'}\n")


if __name__ == "__main__":
    main()
