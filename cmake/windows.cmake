# What the Windows build of the program needs beyond the compiler; read by the
# toolchain file.

# The C++ runtime, the compiler's support library and the thread library are
# linked into the .exe: a bare Windows has none of them, and the program then
# depends only on the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The tests of the build run under Wine when it is there, with its own
# diagnostics off: they would mix with what the tests read. Wine maps the
# Windows shared user data at a fixed address; with the address space laid out
# at random, about one start in two thousand finds something there already and
# the program never runs (exit 1, no output). setarch -R lays it out the same
# each time, for the programs that the tests start too.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(LOTTERY_WINE NAMES wine wine64)
  find_program(LOTTERY_SETARCH setarch)
  if(LOTTERY_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all)
    if(LOTTERY_SETARCH)
      list(APPEND CMAKE_CROSSCOMPILING_EMULATOR ${LOTTERY_SETARCH} -R)
    endif()
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR ${LOTTERY_WINE})
  endif()
endif()
