#!/usr/bin/env bash
# Installs what the build needs (Debian), builds everything natively in
# Release, and runs the demo program to show the libraries working.
#   tools/setup.sh            install, build, run the demo
#   tools/setup.sh --deps     only install the packages (native and cross)
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi

install_packages() {
    # OpenBLAS in its serial build: the threaded one starts a thread per
    # processor when the signal library is loaded. Both builds install side by
    # side; the libraries link the serial one by its own directory.
    local native=(cmake g++ make ninja-build pkg-config python3 libgtest-dev libbenchmark-dev libopenblas-serial-dev)
    local cross=(g++-aarch64-linux-gnu qemu-user libopenblas-serial-dev:arm64 libgtest-dev:arm64)
    local missing=()
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        $SUDO dpkg --add-architecture arm64
    fi
    for p in "${native[@]}" "${cross[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        $SUDO apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

install_packages
[ "${1:-}" = "--deps" ] && exit 0

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
echo
echo "== demo =="
./build/examples/daxo_demo
