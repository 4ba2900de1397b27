# How the program is linked.
#
# A run does little work next to the start of its process, and most of a
# dynamically linked start is the loader's: finding the shared C library, mapping
# it, resolving its symbols. Linked statically, the program is one file that the
# system maps and runs at once, and its start costs less than that of /bin/true.
# The program uses no C++ runtime beyond the language itself (no streams, no
# exceptions), so the static file stays small.
#
# Sanitized builds stay dynamic: their runtimes cannot be linked statically.
# Other systems keep their own defaults. The top directory applies the options
# to the program target.
option(LOTTERY_STATIC_PROGRAM "Link lottery-digits statically on Linux for a fast start" ON)

set(LOTTERY_PROGRAM_LINK_OPTIONS "")
if(LOTTERY_STATIC_PROGRAM AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT LOTTERY_SANITIZE AND NOT LOTTERY_FUZZ)
  set(LOTTERY_PROGRAM_LINK_OPTIONS -static)
  message(STATUS "lottery-digits: linked statically")
else()
  message(STATUS "lottery-digits: linked with the system's default")
endif()
