# cmake -DTOOLCHAIN=<file> -P toolchain.cmake: prints the C compiler and the
# emulator a toolchain file names, as shell assignments.
include(${TOOLCHAIN})
string(REPLACE ";" " " emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "cc=${CMAKE_C_COMPILER}; emulator=(${emulator})")
