# Cross-compiling for 64-bit Arm Linux with Debian's cross toolchain; tests
# run through user-mode emulation of a processor with every feature enabled.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# -L makes the emulator load the cross sysroot's dynamic loader; the loader
# then finds libc.so.6 in /lib/aarch64-linux-gnu first, which belongs to the
# arm64 libc of the multiarch packages (OpenBLAS, GoogleTest) and may be a
# different build. A loader and a libc of different builds disagree on the
# loader's shared state, and the first pthread_create then never returns.
# The library path keeps loader and libc from the same sysroot. It holds no
# OpenBLAS: the signal library finds the serial build through its run path,
# /usr/lib/aarch64-linux-gnu/openblas-serial (CMAKE_LIBRARY_ARCHITECTURE
# above names that directory), which the emulator looks up in the host tree
# when the sysroot lacks it.
set(CMAKE_CROSSCOMPILING_EMULATOR
    qemu-aarch64;-cpu;max;-L;/usr/aarch64-linux-gnu;-E;LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
