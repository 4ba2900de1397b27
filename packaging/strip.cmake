# Run by CPack on the files it has installed for the package, before it packs
# them: every ELF file (the programs) loses, as Debian strips programs, the
# sections that only name the compiler and its options (.comment, .note);
# CPack has taken their symbols already.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_LOTTERY_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not strip ${file}")
  endif()
endforeach()
