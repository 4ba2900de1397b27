# Run by CPack on the files it has installed for the Debian package, before it
# packs them: they are made into what Debian's own packaging tools make of the
# files of a package.
#   - Every ELF file (the programs) loses the sections that only name the
#     compiler and its options (.comment, .note); CPack has taken the symbols.
#   - Manual pages, and documents over 4 kB outside the examples, are
#     compressed with gzip -9n (no name, no time: the same file gives the same
#     bytes). The examples stay as they are, to be copied and run.
#   - The package's own files are added: the Debian changelog
#     (changelog.Debian.gz), the machine-readable copyright file, and the
#     lintian overrides, each with its reason.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
set(docs "${root}/${CPACK_LOTTERY_DOCDIR}")
if(NOT CPACK_LOTTERY_GZIP)
  message(FATAL_ERROR "The package needs gzip to compress its manual pages")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "Failed: ${shown}")
  endif()
endfunction()

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${root}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  file(SIZE "${file}" size)
  if(magic STREQUAL "7f454c46")
    run("${CPACK_LOTTERY_STRIP}" --remove-section=.comment --remove-section=.note "${file}")
  elseif(file MATCHES "^${root}/${CPACK_LOTTERY_MANDIR}/.*\\.[0-9]$")
    run("${CPACK_LOTTERY_GZIP}" -9 -n -f "${file}")
  elseif(file MATCHES "^${docs}/" AND NOT file MATCHES "^${docs}/examples/" AND size GREATER 4096)
    run("${CPACK_LOTTERY_GZIP}" -9 -n -f "${file}")
  endif()
endforeach()

file(COPY_FILE "${CPACK_LOTTERY_PACKAGING_DIR}/changelog" "${docs}/changelog.Debian")
run("${CPACK_LOTTERY_GZIP}" -9 -n -f "${docs}/changelog.Debian")
file(COPY_FILE "${CPACK_LOTTERY_PACKAGING_DIR}/copyright" "${docs}/copyright")
file(MAKE_DIRECTORY "${root}/${CPACK_LOTTERY_DATADIR}/lintian/overrides")
file(COPY_FILE "${CPACK_LOTTERY_PACKAGING_DIR}/lintian-overrides"
  "${root}/${CPACK_LOTTERY_DATADIR}/lintian/overrides/lottery-digits")
# Copied files keep the source's permissions; in the package they are plain
# documents.
foreach(file "${docs}/copyright" "${root}/${CPACK_LOTTERY_DATADIR}/lintian/overrides/lottery-digits")
  file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
