# Cross-building for 64-bit Windows with Debian's mingw-w64 (POSIX threads), on Linux.
# The libraries built for Windows by scripts/windows/libraries live in one cache folder, one
# prefix per library and version; KORALIS_WINDOWS_LIBRARIES names that folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# Passed on to try_compile projects, which read the toolchain file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORALIS_WINDOWS_LIBRARIES)
if(NOT KORALIS_WINDOWS_LIBRARIES AND DEFINED ENV{KORALIS_WINDOWS_LIBRARIES})
  set(KORALIS_WINDOWS_LIBRARIES $ENV{KORALIS_WINDOWS_LIBRARIES})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(pkgconfig_folders /usr/${MINGW_TRIPLET}/lib/pkgconfig)
if(KORALIS_WINDOWS_LIBRARIES)
  file(GLOB windows_prefixes LIST_DIRECTORIES true ${KORALIS_WINDOWS_LIBRARIES}/prefix/*)
  list(APPEND CMAKE_FIND_ROOT_PATH ${windows_prefixes})
  foreach(prefix ${windows_prefixes})
    list(APPEND pkgconfig_folders ${prefix}/lib/pkgconfig ${prefix}/share/pkgconfig)
  endforeach()
endif()
# pkg-config reads Windows' descriptions only, never Linux's.
string(REPLACE ";" ":" pkgconfig_path "${pkgconfig_folders}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkgconfig_path}")
set(ENV{PKG_CONFIG_PATH} "")
# Programs run here (the build's own tools) come from Linux; headers and libraries only from
# Windows' side.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
