#!/usr/bin/env python3
"""Reads the JSON results of the bench/ programs (one file per program, named
<program>.json) and prints one table per family: each row is one of our
benchmarks, each column a peer measured in the same run, each cell the ratio
of the peer's time over ours (above 1: we are faster).

Pairs are found by the rules below, each a regular expression over our
benchmark's name and the name of the peer's benchmark it maps to. A family
adds its rows by adding rules (or by reporting a "ratio" counter, the peer's
time over ours measured inside one benchmark, as fft_bench does).

Usage: tools/bench_summary.py <dir-of-json-files>
"""
import json
import os
import re
import sys

# Program name prefix -> family title, in print order.
FAMILIES = [
    ("fft", "FFT"),
    ("vml", "Vector math"),
    ("signal", "Signal (element-wise and statistics)"),
    ("image", "Image"),
    ("core", "Core"),
]

# (program regex, our-name regex, peer-name replacement, column)
RULES = [
    # Suffix tags: X/args beside X_<tag>/args (also X<T> beside X_<tag><T>).
    (r".", r"^([A-Za-z][A-Za-z0-9_]*?)([</].*)?$", r"\1_plain\2", "-O3 loop"),
    (r".", r"^([A-Za-z][A-Za-z0-9_]*?)([</].*)?$", r"\1_Scalar\2", "-O3 loop"),
    (r".", r"^([A-Za-z][A-Za-z0-9_]*?)([</].*)?$", r"\1_memcpy\2", "memcpy"),
    (r".", r"^([A-Za-z][A-Za-z0-9_]*?)([</].*)?$", r"\1_cblas\2", "CBLAS"),
    (r".", r"^([A-Za-z][A-Za-z0-9_]*?)([</].*)?$", r"\1_OpenCV\2", "OpenCV"),
    # Vector math: ours beside glibc's scalar loop and SLEEF's 128-bit forms.
    (r"^vml", r"^vml/(.*)$", r"libm/\1", "glibc loop"),
    (r"^vml", r"^vml/(.*)$", r"sleef10/\1", "SLEEF u10"),
    (r"^vml", r"^vml/(.*)$", r"sleef35/\1", "SLEEF u35"),
    # FFT batches beside FFTW's guru plans.
    (r"^fft_batch", r"^daxo_fftf_many/(.*)$", r"fftwf_many/\1", "FFTW"),
    (r"^fft_batch", r"^daxo_fft_many/(.*)$", r"fftw_many/\1", "FFTW"),
    # Image geometry and colour conversion beside OpenCV and plain loops.
    (r"^image_geometry", r"^BM_Mirror8u/(.*)$", r"BM_CvFlip/\1", "OpenCV"),
    (r"^image_geometry", r"^BM_Mirror8u/C(\d)_axis\d$", r"BM_Memcpy/C\1", "memcpy"),
    (r"^image_geometry", r"^BM_Mirror8u/C(\d)_axis1$", r"BM_ScalarMirrorRows<\1>", "-O3 loop"),
    (r"^image_geometry", r"^BM_Resize8u/(.*)$", r"BM_CvResize/\1", "OpenCV"),
    (r"^image_geometry", r"^BM_CopyWrapBorder32f$", r"BM_CvCopyMakeBorderWrap", "OpenCV"),
    (r"^image_geometry", r"^BM_SwapChannels8u_(C3|C4C3)R$", r"BM_CvMixChannels/\1", "OpenCV"),
    (r"^image_geometry", r"^BM_SwapChannels8u_C3R$", r"BM_ScalarSwapC3", "-O3 loop"),
    (r"^image_colour", r"^BM_(\w+?)_(C3R|C3P3R|C3C2R|8u|32f|C1C3R)$", r"BM_Scalar_\1", "-O3 loop"),
    (r"^image_colour", r"^BM_(RGBToGray_(8u|32f)|GrayToRGB_C1C3)R?$", r"BM_Scalar_\1", "-O3 loop"),
    (r"^image_colour", r"^BM_RGBToYCbCr_C3R$", r"BM_OpenCV/RGB2YCrCb", "OpenCV"),
    (r"^image_colour", r"^BM_RGBToYUV_C3R$", r"BM_OpenCV/RGB2YUV", "OpenCV"),
    (r"^image_colour", r"^BM_BGRToYCbCr420_C3P3R$", r"BM_OpenCV/BGR2YUV_I420", "OpenCV"),
    (r"^image_colour", r"^BM_RGBToYUV420_C3P3R$", r"BM_OpenCV/RGB2YUV_I420", "OpenCV"),
    (r"^image_colour", r"^BM_RGBToGray_(8u|16u|32f)$", r"BM_OpenCV/RGB2GRAY_\1", "OpenCV"),
    (r"^image_colour", r"^BM_GrayToRGB_C1C3R$", r"BM_OpenCV/GRAY2RGB", "OpenCV"),
    (r"^image_colour", r"^BM_GrayToRGB_C1C4R$", r"BM_OpenCV/GRAY2RGBA", "OpenCV"),
    (r"^image_bench", r"^BM_Copy8u/(C1|C3|C4)R$", None, "memcpy"),  # channel count -> BM_Memcpy/<n>
    (r"^image_bench", r"^BM_Copy8u/(AC4R|C3AC4R)$", r"BM_ScalarCopy8u_\1", "-O3 loop"),
    (r"^image_bench", r"^BM_Convert(8u32f|16s8u)_C\dR$", r"BM_ScalarConvert\1", "-O3 loop"),
    (r"^image_bench", r"^BM_Convert32f8u_C1R/0$", r"BM_ScalarConvert32f8u_NearEven", "-O3 loop"),
    # Core: the library's allocator and bounded string copies beside the C library.
    (r"^core", r"^BM_DaxoMallocFree/(.*)$", r"BM_MallocFree/\1", "C library"),
    (r"^core", r"^BM_StrcpyS/(.*)$", r"BM_Strcpy/\1", "C library"),
    (r"^core", r"^BM_StrcpyS/(.*)$", r"BM_Memcpy/\1", "memcpy"),
]

UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    with open(path) as f:
        data = json.load(f)
    times, ratios = {}, {}
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or "error_occurred" in b and b["error_occurred"]:
            continue
        name = re.sub(r"/(real_time|manual_time)$", "", b["name"])
        times[name] = b["real_time"] * UNIT.get(b.get("time_unit", "ns"), 1.0)
        if "ratio" in b:
            ratios[name] = b["ratio"]
    return times, ratios


def peer_name(program_rule, ours, repl, m):
    if repl is None:  # image_bench: BM_Copy8u/C<n>R beside BM_Memcpy/<n>
        return "BM_Memcpy/" + m.group(1)[1:]
    return m.expand(repl)


def table(title, rows, columns):
    if not rows:
        return
    width = max(len("benchmark"), *(len(r) for r in rows))
    cw = [max(9, len(c)) for c in columns]
    print(f"\n== {title}: peer's time / ours (above 1: ours is faster) ==")
    print(f"{'benchmark':<{width}}  " + "  ".join(f"{c:>{w}}" for c, w in zip(columns, cw)))
    for name, cells in rows.items():
        print(f"{name:<{width}}  " + "  ".join(
            f"{cells[c]:>{w}.2f}" if c in cells else f"{'':>{w}}" for c, w in zip(columns, cw)))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    directory = sys.argv[1]
    programs = sorted(f[:-5] for f in os.listdir(directory) if f.endswith(".json"))
    for prefix, title in FAMILIES:
        rows, columns = {}, []
        for program in (p for p in programs if p.startswith(prefix)):
            times, ratios = load(os.path.join(directory, program + ".json"))
            tag = program.removesuffix("_bench")
            for name in times:
                cells = {}
                if name in ratios:
                    cells["FFTW"] = ratios[name]
                for prog_re, ours_re, repl, column in RULES:
                    if not re.search(prog_re, program):
                        continue
                    m = re.match(ours_re, name)
                    if not m:
                        continue
                    peer = peer_name(prog_re, name, repl, m)
                    if peer != name and peer in times and column not in cells and times[name] > 0:
                        cells[column] = times[peer] / times[name]
                if cells:
                    rows[f"{tag}: {name}"] = cells
                    columns += [c for c in cells if c not in columns]
        table(title, rows, columns)


if __name__ == "__main__":
    main()
