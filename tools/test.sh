#!/usr/bin/env bash
# Builds and runs every test suite in four configurations:
#   native   Release build on this machine, then the install test
#            (tools/install-test.sh: pkg-config and CMake consumers of a
#            temporary prefix, and the self-checking programs of examples/)
#   sanitize AddressSanitizer + UndefinedBehaviorSanitizer build
#   aarch64  cross build for 64-bit Arm, tests run under qemu-aarch64 -cpu max,
#            then the install test with the cross compiler
#   tsan     ThreadSanitizer build of the programs that exercise threads
# Usage: tools/test.sh [native|sanitize|aarch64|tsan ...]   (default: all four)
#        tools/test.sh sweep [SEEDS] [CALLS]
#   sweep    the long run of the interface sweep (tests/sweep): test_sweep
#            built natively and with the sanitizers, run with seeds 1..SEEDS
#            (default 20) and CALLS valid calls per export (default 20)
#        tools/test.sh layouts [SEEDS] [CASES]
#   layouts  the long run of the FFT layout differential test
#            (tests/fft_api/layout_differential_test.cpp): test_fft_layouts
#            built natively, run with seeds 1..SEEDS (default 20) and CASES
#            random layouts per precision and seed (default 10000)
# Each configuration's build and test times are printed at the end; to take
# the CI budget figure, run it on two cores: taskset -c 0,1 tools/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
configs=("$@")
[ ${#configs[@]} -eq 0 ] && configs=(native sanitize aarch64 tsan)

# The signal library links OpenBLAS's serial build. A threaded CBLAS chosen
# by hand (DAXO_CBLAS_LIBRARY) would spin forever under emulation unless it
# runs single-threaded; test_load_threads drops the variable on purpose.
export OPENBLAS_NUM_THREADS=1

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

timings=()
run() {
    local name=$1 target=$2 label=$3; shift 3
    local dir=build-test-$name
    echo "== $name: configure and build =="
    local t0=$SECONDS
    cmake -S . -B "$dir" "${generator[@]}" -DDAXO_BUILD_BENCH=OFF -DDAXO_BUILD_EXAMPLES=OFF "$@" >/dev/null
    cmake --build "$dir" -j "$jobs" --target "$target"
    local built=$((SECONDS - t0))
    echo "== $name: build took $built s; testing =="
    t0=$SECONDS
    local select=()
    [ -n "$label" ] && select=(-L "$label")
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure "${select[@]}"
    local tested=$((SECONDS - t0))
    echo "== $name: tests took $tested s =="
    timings+=("$(printf '%-9s %7d %7d' "$name" "$built" "$tested")")
}

if [ "${configs[0]:-}" = sweep ]; then
    seeds=${configs[1]:-20}
    calls=${configs[2]:-20}
    for name in native sanitize; do
        dir=build-test-$name
        flags=(-DCMAKE_BUILD_TYPE=Release)
        [ $name = sanitize ] && flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAXO_SANITIZE=ON)
        cmake -S . -B "$dir" "${generator[@]}" -DDAXO_BUILD_BENCH=OFF -DDAXO_BUILD_EXAMPLES=OFF "${flags[@]}" >/dev/null
        cmake --build "$dir" -j "$jobs" --target test_sweep
        for seed in $(seq 1 "$seeds"); do
            echo "== sweep $name: seed $seed, $calls calls per export =="
            status=0
            out=$("$dir/tests/sweep/test_sweep" --gtest_brief=1 --seed="$seed" --calls="$calls" 2>&1) || status=$?
            printf '%s\n' "$out" | grep -E "^(sweep|FAULT|KNOWN)" || true
            [ $status -eq 0 ] || { printf '%s\n' "$out" | tail -30; exit 1; }
        done
    done
    exit 0
fi

if [ "${configs[0]:-}" = layouts ]; then
    seeds=${configs[1]:-20}
    cases=${configs[2]:-10000}
    dir=build-test-native
    cmake -S . -B "$dir" "${generator[@]}" -DDAXO_BUILD_BENCH=OFF -DDAXO_BUILD_EXAMPLES=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$dir" -j "$jobs" --target test_fft_layouts
    for seed in $(seq 1 "$seeds"); do
        status=0
        out=$("$dir/tests/fft_api/test_fft_layouts" --gtest_brief=1 --seed="$seed" --cases="$cases" 2>&1) || status=$?
        printf '%s\n' "$out" | grep -E "^layouts:" || true
        [ $status -eq 0 ] || { printf '%s\n' "$out" | tail -60; exit 1; }
    done
    exit 0
fi

total0=$SECONDS
for c in "${configs[@]}"; do
    case "$c" in
        native)   run native all "" -DCMAKE_BUILD_TYPE=Release
                  tools/install-test.sh build-test-native ;;
        sanitize) run sanitize all "" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAXO_SANITIZE=ON ;;
        aarch64)  run aarch64 all "" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
                  tools/install-test.sh build-test-aarch64 cmake/aarch64-linux-gnu.cmake ;;
        tsan)     run tsan thread_tests threads -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAXO_TSAN=ON ;;
        *) echo "unknown configuration: $c" >&2; exit 2 ;;
    esac
done

echo
echo "== times (s) on $jobs processors =="
echo "config      build    test"
printf '%s\n' "${timings[@]}"
echo "total     $((SECONDS - total0))"
