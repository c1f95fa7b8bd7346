#!/usr/bin/env python3
"""Writes the direct real kernels of the FFT libraries and their tables.

    python3 tools/gen_fft_real_kernels.py           # writes the file
    python3 tools/gen_fft_real_kernels.py --check   # fails when it differs

Output, relative to the repository root: fft/kernels/real_direct_kernels.inc,
included by fft/real_direct.cpp.

One list of sizes drives everything: the forward kernels real_fwd_n<N>
(real input, half spectrum out), the backward kernels real_bwd_n<N> (half
spectrum in, real output, unnormalised) and the five kernel tables; the
double build adds the sizes 64 and 128 (all five tables), the float build's
real-to-complex table stops at 16.

Each kernel is straight-line scalar code per transform, made of additions,
subtractions and fused multiply-adds only (every product by a constant is
the multiply of a fused multiply-add), and loads every input of a transform
before its first store, so a transform may be computed in place.

- Sizes 2, 4 and 8 are written out as fixed programs.
- Forward, sizes 16 and up: decimation in time down to sums and differences
  x_j ± x_(j+N/2); the two half-length spectra E and O are joined pairwise,
  X[k] = E[k] + w^k·O[k] and X[N/2-k] = conj(E[k] - w^k·O[k]), the rotation
  in tangent form cos θ·(a + tan θ·b) (angles above π/4 through their
  complement), so that each pair is fma(u, cos θ, v), fma(-u, cos θ, v).
- Backward, sizes 16 and up: through the Hartley transform, which is its
  own inverse: H[k] = Re X[k] - Im X[k], H[N-k] = Re X[k] + Im X[k], the
  forward program above on H, then x[k] = Re Y[k] - Im Y[k],
  x[N-k] = Re Y[k] + Im Y[k].
Constants are the correctly rounded values in each precision.
"""
import os
import struct
import sys
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_fft_pools import PI, dec_cos_sin, round_binary  # noqa: E402  (exact angles and rounding)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fft", "kernels", "real_direct_kernels.inc")
SIZES = (2, 4, 8, 16, 32)
DOUBLE_SIZES = (64, 128)
R2C_FLOAT_LAST = 16


def to_double(d):
    return float(round_binary(d, 53))


def to_float_bits(d):
    return float(round_binary(d, 24))


class Consts:
    def __init__(self):
        self.values = {}  # name -> Decimal

    def add(self, name, value):
        self.values[name] = value
        return name

    def emit(self):
        lines = []
        names = sorted(self.values, key=lambda n: (len(n), n))
        lines.append("#if DAXO_FFT_DOUBLE")
        for n in names:
            lines.append("constexpr fft_real %s = %r;" % (n, to_double(self.values[n])))
        lines.append("#else")
        for n in names:
            lines.append("constexpr fft_real %s = %sf;" % (n, float_literal(to_float_bits(self.values[n]))))
        lines.append("#endif")
        return lines


def float_literal(v):
    for digits in range(6, 12):
        s = "%.*g" % (digits, v)
        if struct.unpack("<f", struct.pack("<f", float(s)))[0] == v:
            if "." not in s and "e" not in s:
                s += ".0"
            return s
    raise ValueError(v)


CONSTS = Consts()


def angle_consts(k, m):
    """tan and cos of kπ/m (0 < kπ/m < π/4) as constant names."""
    from math import gcd
    g = gcd(k, m)
    k, m = k // g, m // g
    c, s = dec_cos_sin(PI * k / m)
    tname = CONSTS.add("kTan%d_%d" % (k, m), s / c)
    cname = CONSTS.add("kCos%d_%d" % (k, m), c)
    return tname, cname


SQRT1_2 = None


def sqrt_half():
    c, _ = dec_cos_sin(PI / 4)
    return CONSTS.add("kSqrtHalf", c)


class Val:
    """sign · (const or 1) · var; var names an emitted value."""

    def __init__(self, var, sign=1, const=None):
        self.var, self.sign, self.const = var, sign, const

    def neg(self):
        return Val(self.var, -self.sign, self.const)


class Prog:
    def __init__(self):
        self.lines = []
        self.count = 0

    def new(self, expr):
        name = "t%d" % self.count
        self.count += 1
        self.lines.append("        const fft_real %s = %s;" % (name, expr))
        return name

    @staticmethod
    def signed(v):
        return v.var if v.sign > 0 else "-" + v.var

    def add(self, a, b):
        """a + b."""
        if a.const is None and b.const is None:
            if a.sign > 0 and b.sign > 0:
                return Val(self.new("%s + %s" % (a.var, b.var)))
            if a.sign > 0:
                return Val(self.new("%s - %s" % (a.var, b.var)))
            if b.sign > 0:
                return Val(self.new("%s - %s" % (b.var, a.var)))
            return Val(self.new("%s + %s" % (a.var, b.var)), -1)
        if a.const is not None and b.const is None:
            a, b = b, a
        if a.const is None:
            # b.sign·K·b + a: one fused multiply-add.
            return Val(self.new("std::fma(%s, %s, %s)" % (self.signed(b), b.const, self.signed(a))))
        if a.const == b.const:
            inner = self.add(Val(a.var, a.sign), Val(b.var, b.sign))
            return Val(inner.var, inner.sign, a.const)
        raise ValueError("two different constant factors")

    def sub(self, a, b):
        return self.add(a, b.neg())


def rotate(prog, a, b, k, n):
    """(a + ib)·e^(-2πik/n) for 0 < k < n/4, in tangent form: returns the
    pair (re, im) sharing one constant factor (left unapplied)."""
    assert a.const is None and b.const is None
    if 8 * k == n:
        c = sqrt_half()
        re = prog.add(a, b)
        im = prog.sub(b, a)
        return Val(re.var, re.sign, c), Val(im.var, im.sign, c)
    if 8 * k < n:
        t, c = angle_consts(2 * k, n)
        # cos θ·(a + tan θ·b), cos θ·(b - tan θ·a)
        re = prog.new("std::fma(%s, %s, %s)" % (prog.signed(b), t, prog.signed(a)))
        im = prog.new("std::fma(%s, %s, %s)" % (prog.signed(a.neg()), t, prog.signed(b)))
        return Val(re, 1, c), Val(im, 1, c)
    # θ > π/4: θ' = π/2 - θ; cos θ'·(b + tan θ'·a), cos θ'·(tan θ'·b - a)
    t, c = angle_consts(n - 4 * k, 2 * n)
    re = prog.new("std::fma(%s, %s, %s)" % (prog.signed(a), t, prog.signed(b)))
    im = prog.new("std::fma(%s, %s, %s)" % (prog.signed(b), t, prog.signed(a.neg())))
    return Val(re, 1, c), Val(im, 1, c)


def forward(prog, xs):
    """Half spectrum [(re, im)] for k = 0 .. N/2 of the reals xs; im is None
    at 0 and N/2."""
    n = len(xs)
    if n == 2:
        return [(prog.add(xs[0], xs[1]), None), (prog.sub(xs[0], xs[1]), None)]
    E = forward(prog, xs[0::2])
    O = forward(prog, xs[1::2])
    h = n // 2
    X = [None] * (h + 1)
    X[0] = (prog.add(E[0][0], O[0][0]), None)
    X[h] = (prog.sub(E[0][0], O[0][0]), None)
    for k in range(1, n // 4):
        er, ei = E[k]
        ur, ui = rotate(prog, O[k][0], O[k][1], k, n)
        X[k] = (prog.add(er, ur), prog.add(ei, ui))
        X[h - k] = (prog.sub(er, ur), prog.sub(ui, ei))
    q = n // 4
    X[q] = (E[q][0], O[q][0].neg())
    return X


def forward_program(n):
    prog = Prog()
    xs = [Val("x%d" % j) for j in range(n)]
    X = forward(prog, xs)
    return prog, [(X[k][0], X[k][1]) for k in range(n // 2 + 1)]


def backward_program(n):
    """x from R[0 .. N/2], I[1 .. N/2-1] through the Hartley transform."""
    prog = Prog()
    h = n // 2
    H = [None] * n
    H[0] = Val("R0")
    H[h] = Val("R%d" % h)
    for k in range(1, h):
        H[k] = prog.sub(Val("R%d" % k), Val("I%d" % k))
        H[n - k] = prog.add(Val("R%d" % k), Val("I%d" % k))
    Y = forward(prog, H)
    x = [None] * n
    x[0] = Y[0][0]
    x[h] = Y[h][0]
    for k in range(1, h):
        x[k] = prog.sub(Y[k][0], Y[k][1])
        x[n - k] = prog.add(Y[k][0], Y[k][1])
    return prog, x


# The fixed programs of the small members: (statements, outputs), where the
# statements use std::fma and the constants kSqrtHalf, kSqrt2.
SMALL_FWD = {
    2: ([], {"R0": "x0 + x1", "R1": "x0 - x1"}),
    4: ([], {"R1": "x0 - x2", "I1": "x3 - x1", "R2": "(x2 + x0) - (x3 + x1)",
             "R0": "(x3 + x1) + (x2 + x0)"}),
    8: (["const fft_real e0 = x4 + x0, e1 = x6 + x2, o0 = x5 + x1, o1 = x3 + x7;",
         "const fft_real a = x1 - x5;",
         "const fft_real f = a + (x7 - x3), g = (x7 - x3) - a;"],
        {"R2": "e0 - e1", "I2": "o1 - o0", "R1": "std::fma(f, kSqrtHalf, x0 - x4)",
         "R3": "std::fma(-f, kSqrtHalf, x0 - x4)", "I1": "std::fma(g, kSqrtHalf, -(x2 - x6))",
         "I3": "std::fma(g, kSqrtHalf, x2 - x6)", "R4": "(e1 + e0) - (o1 + o0)",
         "R0": "(o1 + o0) + (e1 + e0)"}),
}
SMALL_BWD = {
    2: ([], {"x0": "R1 + R0", "x1": "R0 - R1"}),
    4: ([], {"x0": "std::fma(R1, fft_real(2), R0 + R2)", "x2": "std::fma(-R1, fft_real(2), R0 + R2)",
             "x1": "std::fma(-I1, fft_real(2), R0 - R2)", "x3": "std::fma(I1, fft_real(2), R0 - R2)"}),
    8: (["const fft_real p = std::fma(R2, fft_real(2), R4 + R0), m = std::fma(-R2, fft_real(2), R4 + R0);",
         "const fft_real q = (R1 - R3) - (I3 + I1), b = (I3 + I1) + (R1 - R3);",
         "const fft_real u = std::fma(-I2, fft_real(2), R0 - R4), v = std::fma(I2, fft_real(2), R0 - R4);"],
        {"x0": "std::fma(R3 + R1, fft_real(2), p)", "x4": "std::fma(-(R3 + R1), fft_real(2), p)",
         "x2": "std::fma(-(I1 - I3), fft_real(2), m)", "x6": "std::fma(I1 - I3, fft_real(2), m)",
         "x1": "std::fma(q, kSqrt2, u)", "x5": "std::fma(-q, kSqrt2, u)",
         "x3": "std::fma(-b, kSqrt2, v)", "x7": "std::fma(b, kSqrt2, v)"}),
}


def kernel(name, n, forward_kernel):
    h = n // 2
    out = []
    out.append("void %s(fft_real* real0, fft_real* real1, fft_real* spec_re, fft_real* spec_im," % name)
    out.append("    const int64_t* real_off, const int64_t* re_off, const int64_t* im_off, uint64_t howmany,")
    out.append("    int64_t in_dist, int64_t out_dist)")
    out.append("{")
    out.append("    (void)im_off;" if h == 1 else "")
    out.append("    for (uint64_t t = 0; t < howmany; ++t) {")
    body = []
    if forward_kernel:
        for i in range(h):
            body.append("        const fft_real x%d = real0[real_off[%d]], x%d = real1[real_off[%d]];"
                        % (2 * i, i, 2 * i + 1, i))
        if n in SMALL_FWD:
            stmts, outs = SMALL_FWD[n]
            body += ["        " + s for s in stmts]
            res = {k: v for k, v in outs.items()}
        else:
            prog, X = forward_program(n)
            body += prog.lines
            res = {}
            for k in range(h + 1):
                res["R%d" % k] = Prog.signed(X[k][0])
                if 0 < k < h:
                    res["I%d" % k] = Prog.signed(X[k][1])
        for k in range(h + 1):
            body.append("        spec_re[re_off[%d]] = %s;" % (k, res["R%d" % k]))
            if 0 < k < h:
                body.append("        spec_im[im_off[%d]] = %s;" % (k, res["I%d" % k]))
        body.append("        real0 += in_dist;")
        body.append("        real1 += in_dist;")
        body.append("        spec_re += out_dist;")
        body.append("        spec_im += out_dist;")
    else:
        for k in range(h + 1):
            body.append("        const fft_real R%d = spec_re[re_off[%d]];" % (k, k))
        for k in range(1, h):
            body.append("        const fft_real I%d = spec_im[im_off[%d]];" % (k, k))
        if n in SMALL_BWD:
            stmts, outs = SMALL_BWD[n]
            body += ["        " + s for s in stmts]
            res = dict(outs)
        else:
            prog, x = backward_program(n)
            body += prog.lines
            res = {"x%d" % j: Prog.signed(x[j]) for j in range(n)}
        for i in range(h):
            body.append("        real0[real_off[%d]] = %s;" % (i, res["x%d" % (2 * i)]))
            body.append("        real1[real_off[%d]] = %s;" % (i, res["x%d" % (2 * i + 1)]))
        body.append("        spec_re += in_dist;")
        body.append("        spec_im += in_dist;")
        body.append("        real0 += out_dist;")
        body.append("        real1 += out_dist;")
    out += body
    out.append("    }")
    out.append("}")
    out.append("")
    return [l for l in out if l != ""] + [""]


def generate():
    sqrt_half()
    CONSTS.add("kSqrt2", Decimal(2).sqrt())
    kernels = []
    for n in SIZES + DOUBLE_SIZES:
        chunk = []
        if n in DOUBLE_SIZES:
            chunk.append("#if DAXO_FFT_DOUBLE")
        chunk += kernel("real_fwd_n%d" % n, n, True)
        chunk += kernel("real_bwd_n%d" % n, n, False)
        if n in DOUBLE_SIZES:
            chunk.append("#endif")
            chunk.append("")
        kernels += chunk

    def rows(prefix, null_field, sizes):
        r = []
        for n in sizes:
            if null_field:
                r.append("    {%d, nullptr, real_%s_n%d}," % (n, prefix, n))
            else:
                r.append("    {%d, real_%s_n%d}," % (n, prefix, n))
        return r

    def table(name, typ, prefix, null_field, float_sizes):
        t = ["const %s %s[] = {" % (typ, name)]
        t += rows(prefix, null_field, float_sizes)
        t.append("#if DAXO_FFT_DOUBLE")
        extra = [n for n in SIZES + DOUBLE_SIZES if n not in float_sizes]
        t += rows(prefix, null_field, extra)
        t.append("#endif")
        t.append("};")
        t.append("")
        return t

    r2c_float = tuple(n for n in SIZES if n <= R2C_FLOAT_LAST)
    tables = []
    tables += table("c2r_direct_kernels", "RealKernelEntry", "bwd", False, SIZES)
    tables += table("r2c_direct_kernels", "RealKernelEntry", "fwd", False, r2c_float)
    tables += table("r2hc_direct_kernels", "RealKernelEntry3", "fwd", True, SIZES)
    tables += table("hc2r_direct_kernels", "RealKernelEntry3", "bwd", True, SIZES)
    tables += table("dht_direct_kernels", "RealKernelEntry3", "fwd", True, SIZES)

    lines = ["// Generated by tools/gen_fft_real_kernels.py; do not edit.",
             "// Regenerate: python3 tools/gen_fft_real_kernels.py",
             "// (included by fft/real_direct.cpp inside namespace real_direct_kernels)",
             ""]
    lines += CONSTS.emit()
    lines.append("")
    lines += kernels
    lines.append("// Kernel tables, searched by length in row order.")
    lines += tables
    return "\n".join(lines).rstrip() + "\n"


def main():
    text = generate()
    if "--check" in sys.argv[1:]:
        with open(OUT) as f:
            if f.read() != text:
                sys.stderr.write("%s differs from the generator's output\n" % OUT)
                return 1
        return 0
    with open(OUT, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
