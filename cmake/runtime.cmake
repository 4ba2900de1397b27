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
# Other systems keep their own defaults.
option(LOTTERY_STATIC_PROGRAM "Link lottery-digits statically on Linux for a fast start" ON)

# Decided at the end of the top directory, when the program target exists and
# every option that shapes the build (sanitizers included) has been set.
function(lottery_link_program_runtime)
  if(NOT TARGET lottery-digits OR NOT LOTTERY_STATIC_PROGRAM OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  get_directory_property(compile_options DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
  get_directory_property(link_options DIRECTORY ${CMAKE_SOURCE_DIR} LINK_OPTIONS)
  get_target_property(target_compile_options lottery-digits COMPILE_OPTIONS)
  get_target_property(target_link_options lottery-digits LINK_OPTIONS)
  set(everything "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} ${CMAKE_EXE_LINKER_FLAGS}"
                 "${compile_options} ${link_options} ${target_compile_options} ${target_link_options}")
  if(everything MATCHES "-fsanitize")
    message(STATUS "lottery-digits: linked dynamically (sanitizers are on)")
    return()
  endif()
  target_link_options(lottery-digits PRIVATE -static)
  message(STATUS "lottery-digits: linked statically")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lottery_link_program_runtime)
