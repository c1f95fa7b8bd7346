#!/usr/bin/env bash
# Builds and runs every test suite in three configurations:
#   native   Release build on this machine
#   sanitize AddressSanitizer + UndefinedBehaviorSanitizer build
#   aarch64  cross build for 64-bit Arm, tests run under qemu-aarch64 -cpu max
# Usage: tools/test.sh [native|sanitize|aarch64 ...]   (default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
configs=("$@")
[ ${#configs[@]} -eq 0 ] && configs=(native sanitize aarch64)

# OpenBLAS spins forever under emulation unless it runs single-threaded.
export OPENBLAS_NUM_THREADS=1

run() {
    local name=$1; shift
    local dir=build-test-$name
    echo "== $name: configure and build =="
    local t0=$SECONDS
    cmake -S . -B "$dir" -DDAXO_BUILD_BENCH=OFF -DDAXO_BUILD_EXAMPLES=OFF "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== $name: build took $((SECONDS - t0)) s; testing =="
    t0=$SECONDS
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure
    echo "== $name: tests took $((SECONDS - t0)) s =="
}

for c in "${configs[@]}"; do
    case "$c" in
        native)   run native -DCMAKE_BUILD_TYPE=Release ;;
        sanitize) run sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAXO_SANITIZE=ON ;;
        aarch64)  run aarch64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake ;;
        *) echo "unknown configuration: $c" >&2; exit 2 ;;
    esac
done
