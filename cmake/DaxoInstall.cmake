# Installation: libraries, public headers, one pkg-config file per library
# and a CMake package (find_package(daxo) gives daxo::DAXO_signal and so on).
include(CMakePackageConfigHelpers)

get_property(daxo_libs GLOBAL PROPERTY DAXO_LIBRARIES)
install(TARGETS ${daxo_libs} EXPORT daxoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES
  include/daxo_core.h include/daxo_signal.h include/daxo_image.h
  include/zam_fft.h include/zam_vml.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT daxoTargets NAMESPACE daxo:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/daxo)
configure_package_config_file(cmake/daxoConfig.cmake.in
  ${CMAKE_BINARY_DIR}/daxoConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/daxo)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/daxoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/daxoConfig.cmake ${CMAKE_BINARY_DIR}/daxoConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/daxo)

# pkg-config: name, library, version, description, public requirements (a
# package whose header includes another's names it here, as the CMake
# targets do), private requirements. The prefix is found relative to the .pc
# file, so the tree can be moved; Libs carries the library directory as a run
# path, so that a program linked with it runs without LD_LIBRARY_PATH (the
# libraries find each other through their own $ORIGIN run path).
file(RELATIVE_PATH PC_PREFIX_FROM_PCDIR /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_PCDIR "${PC_PREFIX_FROM_PCDIR}")
function(daxo_pkgconfig pcname lib version description requires requires_private)
  set(PC_NAME ${pcname})
  set(PC_LIB ${lib})
  set(PC_VERSION ${version})
  set(PC_DESCRIPTION "${description}")
  set(PC_REQUIRES "${requires}")
  set(PC_REQUIRES_PRIVATE "${requires_private}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/daxo.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/${pcname}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${pcname}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
daxo_pkgconfig(daxo_core   DAXO_core   2.0.0 "DAXO core runtime" "" "daxo_fftf daxo_fft")
daxo_pkgconfig(daxo_fftf   DAXO_fftf   2.0.0 "DAXO FFT, single precision" "" "")
daxo_pkgconfig(daxo_fft    DAXO_fft    2.0.0 "DAXO FFT, double precision" "" "")
daxo_pkgconfig(daxo_vml    DAXO_vml    1.2.0 "DAXO vector math" "" "")
daxo_pkgconfig(daxo_signal DAXO_signal 2.0.0 "DAXO one-dimensional signal primitives" "daxo_core" "daxo_fftf daxo_fft daxo_vml")
daxo_pkgconfig(daxo_image  DAXO_image  2.0.0 "DAXO two-dimensional image primitives" "daxo_core" "daxo_signal")
