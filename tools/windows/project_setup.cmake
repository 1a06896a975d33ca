# What the project's own CMake needs when it builds for Windows with the
# toolchain file beside this one: the libraries that Debian has only for
# Linux, taken from their sources or headers, and the system libraries.

# nlohmann/json and fast_float are headers only: their folders alone, not the
# rest of /usr/include (Linux headers must not shadow mingw's).
set(_tankduel_headers ${PROJECT_BINARY_DIR}/windows-deps/include)
file(MAKE_DIRECTORY ${_tankduel_headers})
foreach(folder nlohmann fast_float)
  file(CREATE_LINK /usr/include/${folder} ${_tankduel_headers}/${folder} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${_tankduel_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# GoogleTest has no mingw package: built from Debian's source of it.
if(TANKDUEL_TESTS)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Windows 8 and later: GetLocaleInfoEx, CancelIoEx, WSAPoll.
add_compile_definitions(_WIN32_WINNT=0x0602 WINVER=0x0602 WIN32_LEAN_AND_MEAN NOMINMAX)
link_libraries(ws2_32)
