#!/usr/bin/env bash
# Installs a build into a temporary prefix and uses it as a user would:
#  - every installed library carries the run path $ORIGIN;
#  - the programs load OpenBLAS's serial build (from its own directory);
#  - tools/install-test/app.c is built with the README's pkg-config command;
#  - tools/install-test/threads_app.c, which calls FFT functions only, links
#    with daxo_signal and daxo_fftf (not with daxo_signal alone), leaves
#    libDAXO_core out and runs at one FFT thread; with a call to the core
#    library it loads libDAXO_core and runs at eight;
#  - tools/install-test/ is built as a CMake project with find_package(daxo);
#  - examples/ is built the same way, and every example runs and checks its
#    own results (a wrong result fails the test);
#  - the programs run without LD_LIBRARY_PATH (under the toolchain's emulator
#    when cross-compiling) and load every libDAXO library from the prefix.
# Usage: tools/install-test.sh <build-dir> [<toolchain-file>]
set -euo pipefail
build=$(cd "$1" && pwd)
toolchain=${2:+$(realpath "$2")}
src=$(cd "$(dirname "$0")/install-test" && pwd)
examples=$(cd "$(dirname "$0")/../examples" && pwd)
unset LD_LIBRARY_PATH LIBRARY_PATH

cc=cc
emulator=()
if [ -n "$toolchain" ]; then
    eval "$(cmake -DTOOLCHAIN="$toolchain" -P "$src/toolchain.cmake")"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$prefix/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")

fail() { echo "install test: $*" >&2; exit 1; }

for lib in "$libdir"/libDAXO_*.so.*.*; do
    readelf -d "$lib" | grep -q 'R\(UN\)\?PATH.*\[\$ORIGIN[]:]' || fail "$(basename "$lib") has no \$ORIGIN run path"
done

# The libraries a program loads, as ldd lists them.
loaded() {
    if [ ${#emulator[@]} -gt 0 ]; then
        "${emulator[@]}" -E LD_TRACE_LOADED_OBJECTS=1 "$1"
    else
        ldd "$1"
    fi
}

# Every libDAXO library a program loads comes from the prefix.
check_loaded() {
    local prog=$1 trace
    trace=$(loaded "$prog")
    ! grep -q 'not found' <<<"$trace" || fail "$prog: $(grep 'not found' <<<"$trace")"
    local n=0 path
    while read -r path; do
        [ "$(dirname "$(realpath "$path")")" = "$(realpath "$libdir")" ] || fail "$prog loads $path"
        n=$((n + 1))
    done < <(sed -n 's/^[[:space:]]*libDAXO_[^ ]* => \([^ ]*\) .*/\1/p' <<<"$trace")
    [ "$n" -gt 0 ] || fail "$prog loads no libDAXO library"
    # The CBLAS of a program that loads the signal library is OpenBLAS's
    # serial build, whatever the system's default build is; a program without
    # the signal library (some examples) loads no OpenBLAS at all.
    local blas
    blas=$(sed -n 's/^[[:space:]]*libopenblas[^ ]* => \([^ ]*\) .*/\1/p' <<<"$trace")
    if grep -q 'libDAXO_signal' <<<"$trace"; then
        [[ "$blas" == */openblas-serial/* ]] || fail "$prog loads OpenBLAS from '${blas}'"
    else
        [ -z "$blas" ] || fail "$prog loads OpenBLAS from '${blas}' without the signal library"
    fi
}

run() { "${emulator[@]}" "$@"; }

# The README's command, with the cross compiler in place of cc when cross-compiling.
mkdir "$work/pc"
cp "$src/app.c" "$work/pc/"
(cd "$work/pc" && $cc app.c $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs daxo_signal))
check_loaded "$work/pc/a.out"
run "$work/pc/a.out"

# A program that calls FFT functions only. They need their own package:
# with daxo_signal alone the link fails. With daxo_signal and daxo_fftf the
# linker's default --as-needed leaves libDAXO_core out, and the FFT thread
# count stays 1; a call to the core library loads it and sets eight.
pc() { PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config "$@"; }
mkdir "$work/threads"
cp "$src/threads_app.c" "$work/threads/"
(cd "$work/threads" && ! $cc threads_app.c -o signal_only $(pc --cflags --libs daxo_signal) 2>/dev/null) ||
    fail "FFT functions linked with daxo_signal alone"
(cd "$work/threads" && $cc threads_app.c -o fft_only $(pc --cflags --libs daxo_signal daxo_fftf) &&
    $cc -DCALL_CORE threads_app.c -o with_core $(pc --cflags --libs daxo_signal daxo_fftf))
for prog in fft_only with_core; do
    check_loaded "$work/threads/$prog"
    core=$(loaded "$work/threads/$prog" | grep -c 'libDAXO_core' || true)
    [ "$core" = "$([ $prog = with_core ] && echo 1 || echo 0)" ] || fail "$prog loads libDAXO_core $core times"
    run "$work/threads/$prog" || fail "$prog: wrong FFT thread count"
done

tc=()
[ -n "$toolchain" ] && tc=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
cmake -S "$src" -B "$work/cmake" "${tc[@]}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
for prog in signal_app image_app; do
    check_loaded "$work/cmake/$prog"
    run "$work/cmake/$prog"
done

# The examples of the documentation, built against the prefix; each checks
# its own results and exits non-zero when one is wrong.
cmake -S "$examples" -B "$work/examples" "${tc[@]}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/examples" >/dev/null
n_examples=0
for prog in "$work"/examples/*_example; do
    check_loaded "$prog"
    run "$prog" || fail "$(basename "$prog") failed"
    n_examples=$((n_examples + 1))
done
[ "$n_examples" -gt 0 ] || fail "no example was built"
echo "install test: passed ($(ls "$libdir"/libDAXO_*.so.*.* | wc -l) libraries with \$ORIGIN, pkg-config and CMake consumers, $n_examples examples)"
