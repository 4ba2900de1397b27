# Cross-compiling the Windows program with Debian's mingw-w64 (64-bit, the posix
# thread model):
#   cmake --toolchain cmake/mingw-w64.cmake -S . -B build-win
# The program is one .exe that needs nothing beyond what every Windows has; when
# Wine is installed, the tests of the build run under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LOTTERY_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${LOTTERY_MINGW_PREFIX}-g++-posix ${LOTTERY_MINGW_PREFIX}-g++ REQUIRED)
# GoogleTest, built from its sources for the tests, also compiles C.
find_program(CMAKE_C_COMPILER NAMES ${LOTTERY_MINGW_PREFIX}-gcc-posix ${LOTTERY_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${LOTTERY_MINGW_PREFIX}-windres)

# Headers, libraries and packages come from the cross sysroot only, never from
# the build machine; programs run at build time are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${LOTTERY_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
