# Sanitized builds, chosen at configure time and applied to every target: the
# program, its libraries and the tests alike.
#
# LOTTERY_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer; any finding
# ends the process at once (nothing is recovered from), so a test that meets one
# fails.
#
# LOTTERY_FUZZ (clang only): the same sanitizers, and the coverage that guides
# the fuzzer, for the fuzz targets of fuzz/.
option(LOTTERY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(LOTTERY_FUZZ "Build the fuzz targets (clang)" OFF)

set(lottery_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

if(LOTTERY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LOTTERY_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(${lottery_sanitizer_flags} -fsanitize=fuzzer-no-link -g)
  add_link_options(${lottery_sanitizer_flags})
elseif(LOTTERY_SANITIZE)
  add_compile_options(${lottery_sanitizer_flags} -g)
  add_link_options(${lottery_sanitizer_flags})
  # The sanitizers' checks make the compiler's flow analysis see values it
  # cannot follow (in the standard library's own headers among them).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
