#!/usr/bin/env bash
# Benchmarks the libraries beside the peers their users know, in one run:
# installs the peers' development packages when they are missing (FFTW, SLEEF,
# OpenCV; never needed to build or test the suite), builds bench/ in Release
# in build-bench/, runs every benchmark program with the peers in the same
# process, one thread each, and prints one table per family of the peer's
# time over ours (tools/bench_summary.py).
#   tools/bench.sh                      full run
#   BENCH_MIN_TIME=0.02 tools/bench.sh  quick run (seconds per benchmark)
# Pin it to quiet processors for stable figures: taskset -c 2-7 tools/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
peers=(libfftw3-dev libsleef-dev libopencv-dev)
missing=()
for p in "${peers[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing the peers: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
jobs=${BENCH_JOBS:-$(nproc)}
cmake -S . -B build-bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DDAXO_BUILD_BENCH=ON -DDAXO_BUILD_TESTS=OFF -DDAXO_BUILD_EXAMPLES=OFF >/dev/null
cmake --build build-bench -j "$jobs" | tail -1

# One thread each: the libraries' own thread pools, OpenBLAS and OpenMP are
# held to one; the benchmark programs set OpenCV to one thread; programs that
# sweep a thread count run their one-thread rows only.
export OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1
out=build-bench/results
rm -rf "$out"
mkdir -p "$out"
for prog in build-bench/bench/*_bench; do
    [ -x "$prog" ] || continue
    name=$(basename "$prog")
    echo "== $name"
    "$prog" --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" \
        --benchmark_filter='-threads:([2-9]|[1-9][0-9])' \
        --benchmark_out="$out/$name.json" --benchmark_out_format=json >"$out/$name.txt" 2>&1 ||
        { tail -20 "$out/$name.txt"; exit 1; }
done
python3 tools/bench_summary.py "$out"
