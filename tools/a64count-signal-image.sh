#!/usr/bin/env bash
# a64count-signal-image.sh BUILD_DIR [NAME...]
#
# Executed AArch64 instructions per unit (element, pixel, row, pixel x pass)
# of signal and image exports, beside a plain C loop of the same formula
# compiled with aarch64-linux-gnu-gcc -O3 (-ffp-contract=off so that it keeps
# the formula's roundings, -fno-math-errno so that sqrt does not keep it from
# vectorising): what a simple auto-vectorised loop costs. Counted under
# qemu-aarch64 -cpu max with an instruction-count plugin, as the difference of
# a run with R calls and a run with none (less the restore of in-place data),
# so start-up and setup cancel. A proxy for speed on the target processor: it
# sees neither latencies nor memory effects.
#
# BUILD_DIR is an AArch64 build of the libraries (the cross build of
# tools/test.sh aarch64). NAME picks cases of bench/a64count/a64count.c (all
# by default; `a64count list` names them). The plugin is not part of the
# project: A64COUNT_PLUGIN names its C source (or the folder holding insn.c),
# a qemu-user plugin of API version 1 that prints "insns: N" at exit.
#
# Every case is first checked: ours and the plain loop must write the same
# bytes, otherwise the row says MISMATCH (the loop no longer computes the
# export's rule, or the export changed its results).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { sed -n '2,3p' "$0"; exit 2; }
build=$(cd "$1" && pwd); shift
plugin=${A64COUNT_PLUGIN:?set A64COUNT_PLUGIN to the instruction-count plugin source (insn.c) or its folder}
[ -d "$plugin" ] && plugin=$plugin/insn.c

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
gcc -shared -fPIC -O2 "$plugin" -o "$work/libinsn.so"
libdirs=$(find "$build" -name 'libDAXO_*.so' -printf '%h\n' | sort -u | paste -sd:)
aarch64-linux-gnu-gcc -O3 -ffp-contract=off -fno-math-errno -std=c11 -Wall \
  "$root/bench/a64count/a64count.c" -I"$root/include" \
  -L"$build/image" -L"$build/signal" -L"$build/core" -lDAXO_image -lDAXO_signal -lDAXO_core -lm \
  -Wl,-rpath-link,"$libdirs" -o "$work/a64count"

emu=(qemu-aarch64 -cpu max -L /usr/aarch64-linux-gnu)
export LD_LIBRARY_PATH="$libdirs:/usr/aarch64-linux-gnu/lib" OPENBLAS_NUM_THREADS=1
plain() { "${emu[@]}" "$work/a64count" "$@"; }
count() { "${emu[@]}" -plugin "$work/libinsn.so" -d plugin "$work/a64count" run "$@" 2>&1 | sed -n 's/^insns: //p'; }

names=("$@")
[ ${#names[@]} -gt 0 ] || mapfile -t names < <(plain list)
printf '%-40s %-8s %8s %9s %9s %8s  %s\n' case unit n ours plain ours/plain check
for name in "${names[@]}"; do
  read -r n unit < <(plain units "$name")
  check=$(plain check "$name" || true)
  reps=$(( 262144 / n )); [ $reps -lt 1 ] && reps=1; [ $reps -gt 64 ] && reps=64
  base=$(( $(count "$name" none $reps) - $(count "$name" none 0) ))
  ours=$(( $(count "$name" ours $reps) - $(count "$name" ours 0) - base ))
  loop=$(( $(count "$name" plain $reps) - $(count "$name" plain 0) - base ))
  awk -v c="$name" -v u="$unit" -v n="$n" -v r="$reps" -v o="$ours" -v p="$loop" -v k="$check" 'BEGIN {
    printf "%-40s %-8s %8d %9.2f %9.2f %8.2f  %s\n", c, u, n, o / (r * n), p / (r * n), (p > 0 ? o / p : 0), k }'
done
