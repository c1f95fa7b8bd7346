# Helpers shared by every library, test and benchmark directory.
#
# daxo_add_library(<name> VERSION <x.y.z> SOVERSION <n> SOURCES <files...>
#                  (also defines <name>_objects, an OBJECT library of the same
#                  sources that white-box tests may link instead of <name>)
#                  [EXPORT_LISTS <files...>] [LINK <targets...>]
#                  [PUBLIC_LINK <targets...>]
#                  [DEFINITIONS <defs...>] [OUTPUT_NAME <name>])
#
# LINK dependencies are the library's own business; PUBLIC_LINK ones are also
# linked into every consumer (a library whose public header includes another
# library's header, and exposes its types and functions, names it there).
#
# Every library is built with hidden visibility and a linker version script
# generated from its export lists: plain text files with one symbol per line
# ('#' starts a comment). Only symbols named there leave the library.
include_guard(GLOBAL)

set(DAXO_EXPORT_LISTS_DIR ${CMAKE_BINARY_DIR}/exports)

function(daxo_add_library name)
  cmake_parse_arguments(A "" "VERSION;SOVERSION;OUTPUT_NAME" "SOURCES;EXPORT_LISTS;LINK;PUBLIC_LINK;DEFINITIONS" ${ARGN})
  if(NOT A_OUTPUT_NAME)
    set(A_OUTPUT_NAME ${name})
  endif()
  if(NOT A_SOURCES)
    # A library whose parts are not built yet still exists, empty.
    set(A_SOURCES ${CMAKE_BINARY_DIR}/generated/${name}_empty.c)
    file(CONFIGURE OUTPUT ${A_SOURCES} CONTENT "typedef int daxo_empty_translation_unit;\n")
  endif()
  # The objects are a library of their own so that white-box tests can link
  # the internals (everything not exported is hidden in the shared library).
  add_library(${name}_objects OBJECT ${A_SOURCES})
  # Unity builds join files of one directory only (a directory is one family
  # or subsystem, whose files share their helpers and namespaces), at most
  # eight to a translation unit so that parallel builds stay parallel.
  set_target_properties(${name}_objects PROPERTIES UNITY_BUILD_MODE GROUP)
  list(SORT A_SOURCES)
  set(last_dir "")
  foreach(src ${A_SOURCES})
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    if(NOT dir STREQUAL last_dir)
      set(last_dir ${dir})
      set(count 0)
    endif()
    math(EXPR chunk "${count} / 8")
    math(EXPR count "${count} + 1")
    string(REPLACE "/" "_" group "${dir}_${chunk}")
    set_source_files_properties(${src} TARGET_DIRECTORY ${name}_objects PROPERTIES UNITY_GROUP ${group})
  endforeach()
  target_include_directories(${name}_objects
    PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  target_compile_definitions(${name}_objects PUBLIC DAXO_BUILDING_LIBRARY ${A_DEFINITIONS})
  target_link_libraries(${name}_objects PUBLIC daxo_platform ${A_LINK} ${A_PUBLIC_LINK})

  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${A_OUTPUT_NAME}
    VERSION ${A_VERSION}
    SOVERSION ${A_SOVERSION}
    LINKER_LANGUAGE CXX
    # Installed, the libraries sit side by side and find each other relative
    # to themselves, at link time and at run time, from any prefix.
    INSTALL_RPATH "\$ORIGIN")
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${name} PRIVATE ${A_LINK})
  if(A_PUBLIC_LINK)
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_LINK})
  endif()

  # Collect the export lists into one symbol list and a version script.
  set(symbols "")
  foreach(list ${A_EXPORT_LISTS})
    file(STRINGS ${list} lines)
    foreach(line ${lines})
      string(REGEX REPLACE "#.*$" "" line "${line}")
      string(STRIP "${line}" line)
      if(line)
        list(APPEND symbols ${line})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES symbols)
  list(SORT symbols)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${A_EXPORT_LISTS})
  set(script "{\n")
  if(symbols)
    string(APPEND script "  global:\n")
    foreach(s ${symbols})
      string(APPEND script "    ${s};\n")
    endforeach()
  endif()
  string(APPEND script "  local: *;\n};\n")
  file(MAKE_DIRECTORY ${DAXO_EXPORT_LISTS_DIR})
  set(map ${DAXO_EXPORT_LISTS_DIR}/${A_OUTPUT_NAME}.map)
  file(CONFIGURE OUTPUT ${map} CONTENT "${script}")
  string(REPLACE ";" "\n" symtext "${symbols}")
  file(CONFIGURE OUTPUT ${DAXO_EXPORT_LISTS_DIR}/${A_OUTPUT_NAME}.symbols CONTENT "${symtext}\n")
  target_link_options(${name} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
  set_property(GLOBAL APPEND PROPERTY DAXO_LIBRARIES ${name})
endfunction()

# daxo_glob_sources(<var> <dir>): every .cpp/.c below <dir>.
function(daxo_glob_sources var dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# daxo_glob_export_lists(<var> <dir>): every exports*.txt below <dir>.
function(daxo_glob_export_lists var dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/exports*.txt)
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# The settings every test program's sources compile with.
function(daxo_test_compile_settings name)
  # Test files keep their own file-local fixtures and helper names.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # Test programs hold most of the code to compile (large typed suites over
  # every lane and element type) and little of the run time, so they are
  # optimised less than the libraries they test: -Og (about -O1's speed at
  # a sixth less compile time), and -O0 under the sanitizers, whose
  # instrumentation multiplies optimisation time.
  # Under the sanitizers the test sources also leave out the pointer checks
  # (null, alignment, pointer overflow, non-null attributes), which cost a
  # third of their compile time; a test's own bad pointer faults or shows in
  # AddressSanitizer anyway. The libraries keep every check.
  if(DAXO_SANITIZE)
    target_compile_options(${name} PRIVATE -O0
      -fno-sanitize=alignment,null,pointer-overflow,nonnull-attribute,returns-nonnull-attribute)
  else()
    target_compile_options(${name} PRIVATE -Og)
  endif()
endfunction()

# One precompiled header for every test program: GoogleTest and the standard
# headers most test files include are parsed once per build instead of once
# per test source.
function(daxo_gtest_pch_target)
  if(TARGET daxo_gtest_pch)
    return()
  endif()
  # A program, so that it compiles with the test programs' code-model flags
  # (a header precompiled for a library would be refused by them).
  set(src ${CMAKE_BINARY_DIR}/daxo_gtest_pch.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "int main() { return 0; }\n")
  add_executable(daxo_gtest_pch ${src})
  daxo_test_compile_settings(daxo_gtest_pch)
  target_link_libraries(daxo_gtest_pch PRIVATE daxo_platform GTest::gtest Threads::Threads)
  target_precompile_headers(daxo_gtest_pch PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<algorithm$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<cmath$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<cstdint$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<cstring$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<limits$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<random$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>)
endfunction()

# daxo_add_gtest(<name> SOURCES <files...> LINK <targets...> [TIMEOUT <s>] [THREADS])
# One CTest entry per test program; the programs run under the cross
# emulator automatically when cross-compiling. THREADS marks a program that
# exercises threads: it also runs in the ThreadSanitizer configuration
# (CTest label "threads", build target thread_tests).
function(daxo_add_gtest name)
  cmake_parse_arguments(A "THREADS" "TIMEOUT" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  daxo_test_compile_settings(${name})
  target_link_libraries(${name} PRIVATE ${A_LINK} daxo_platform GTest::gtest GTest::gtest_main Threads::Threads)
  daxo_gtest_pch_target()
  target_precompile_headers(${name} REUSE_FROM daxo_gtest_pch)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 1500)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "OPENBLAS_NUM_THREADS=1;ASAN_OPTIONS=detect_leaks=1;TSAN_OPTIONS=halt_on_error=1")
  if(A_THREADS)
    set_tests_properties(${name} PROPERTIES LABELS threads)
    set_property(GLOBAL APPEND PROPERTY DAXO_THREAD_TESTS ${name})
  endif()
endfunction()

# daxo_add_bench(<name> SOURCES <files...> LINK <targets...>)
function(daxo_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${A_LINK} daxo_platform benchmark::benchmark Threads::Threads)
endfunction()
