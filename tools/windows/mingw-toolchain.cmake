# CMake toolchain for Windows x86_64 with Debian's mingw-w64 (posix threads,
# package g++-mingw-w64-x86-64-posix), finding the Qt that
# tools/windows/make_qt.sh built.
#
#   cmake -S . -B build-windows \
#     -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-toolchain.cmake \
#     [-DTANKDUEL_WINDOWS_QT=/path/to/windows-qt-6.4.2]
#
# TANKDUEL_WINDOWS_QT (a cache variable or the environment variable of that
# name) is the Qt prefix; by default the newest windows-qt-* under
# ${XDG_CACHE_HOME:-$HOME/.cache}/tankduel. NONE leaves Qt out (building Qt itself).
#
# The mingw runtime stays in DLLs, as Qt's own DLLs use it too (one copy of the
# C++ runtime for the program and Qt). A release ships the DLLs listed in
# TANKDUEL_MINGW_RUNTIME_DLLS next to the .exe files:
#   libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TANKDUEL_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TANKDUEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TANKDUEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TANKDUEL_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${TANKDUEL_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TANKDUEL_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${TANKDUEL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime DLLs, found where Debian's mingw packages put them.
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE _tankduel_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
  OUTPUT_VARIABLE _tankduel_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
set(TANKDUEL_MINGW_RUNTIME_DLLS
    ${_tankduel_libstdcxx} ${_tankduel_libgcc}
    /usr/${TANKDUEL_MINGW_TRIPLET}/lib/libwinpthread-1.dll)

if(NOT DEFINED TANKDUEL_WINDOWS_QT AND DEFINED ENV{TANKDUEL_WINDOWS_QT})
  set(TANKDUEL_WINDOWS_QT "$ENV{TANKDUEL_WINDOWS_QT}")
endif()
if(NOT DEFINED TANKDUEL_WINDOWS_QT)
  if(DEFINED ENV{XDG_CACHE_HOME})
    set(_tankduel_cache "$ENV{XDG_CACHE_HOME}/tankduel")
  else()
    set(_tankduel_cache "$ENV{HOME}/.cache/tankduel")
  endif()
  file(GLOB _tankduel_qts "${_tankduel_cache}/windows-qt-*/tankduel-qt.stamp")
  if(_tankduel_qts)
    list(SORT _tankduel_qts COMPARE NATURAL ORDER DESCENDING)
    list(GET _tankduel_qts 0 _tankduel_stamp)
    get_filename_component(TANKDUEL_WINDOWS_QT "${_tankduel_stamp}" DIRECTORY)
  else()
    message(FATAL_ERROR "No Windows Qt under ${_tankduel_cache}: run tools/windows/make_qt.sh "
                        "or set TANKDUEL_WINDOWS_QT")
  endif()
endif()
set(TANKDUEL_WINDOWS_QT "${TANKDUEL_WINDOWS_QT}" CACHE PATH "Qt prefix for Windows (NONE: none)")

# try_compile projects read this file again: hand them the same choice.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TANKDUEL_WINDOWS_QT)

if(NOT TANKDUEL_WINDOWS_QT STREQUAL "NONE")
  # Host tools (moc, rcc, uic) come from Debian's Qt of the same version.
  set(QT_HOST_PATH /usr CACHE PATH "")
  file(GLOB _tankduel_host_info /usr/lib/*-linux-gnu/cmake/Qt6HostInfo)
  get_filename_component(_tankduel_host_cmake "${_tankduel_host_info}" DIRECTORY)
  set(QT_HOST_PATH_CMAKE_DIR "${_tankduel_host_cmake}" CACHE PATH "")
  list(APPEND CMAKE_FIND_ROOT_PATH "${TANKDUEL_WINDOWS_QT}")
  list(APPEND CMAKE_PREFIX_PATH "${TANKDUEL_WINDOWS_QT}")
endif()

# Test programs (CTest, gtest_discover_tests) run under wine; not while
# building Qt itself, which ran without.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR AND NOT TANKDUEL_WINDOWS_QT STREQUAL "NONE")
  set(CMAKE_CROSSCOMPILING_EMULATOR env TANKDUEL_WINE_WAIT=0 "${CMAKE_CURRENT_LIST_DIR}/wine_run.sh")
endif()
