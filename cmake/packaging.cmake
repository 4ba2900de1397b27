# Installation and the Debian package.
#
#   cmake --install build --strip         the programs, their manual pages (English
#                                         and Russian), the README with its topic
#                                         pages (docs/*.md) and the example under
#                                         the install prefix
#   bash .ci/package.sh                   the Debian package, built with the
#                                         package preset (under /usr) and Debian's
#                                         build flags, then checked
#
# Each program installs itself, and its English manual page, where it is
# defined (draws/CMakeLists.txt for lottery-draws, with its message catalogue).
# This file installs lottery-digits, the Russian manual pages of every program
# (docs/ru/), the README with its topic pages and the example, and describes
# the package. What only
# a Debian package has (its changelog, the copyright file, the lintian
# overrides), the compressed pages and the fully stripped programs are made in
# the package's staging folder by packaging/finish_staging.cmake.
#
# How the packaged lottery-digits is linked: the package preset builds it
# dynamically (LOTTERY_STATIC_PROGRAM off), every other build statically.
# The static link saves the loader's work at every start, about 0.2 ms, which
# is what the benchmark in bench/ measures against /bin/true. A packaged
# program has a different duty: it must take the security fixes of the C
# library when libc6 is updated, which a copy of the library inside the program
# never does, and its dependencies must be what dpkg-shlibdeps finds. A person
# starting the program once for a report never notices 0.2 ms; so the package
# takes the shared C library, and the benchmark keeps the static program.
include(GNUInstallDirs)

# Windows has a zip of its own, laid out for a player who unpacks it.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
  return()
endif()

install(TARGETS lottery-digits RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's topic pages, in both languages, beside it as in the sources, so
# that its links hold.
foreach(page IN ITEMS code exit-codes faults installation speed terminals windows)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/${page}.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/ru/${page}.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs/ru)
endforeach()
install(FILES
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/Tyraji.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/answer.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/README.md
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/make_draws.py
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# What a run of the example gives, to compare a run with (cmp).
install(FILES
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/expected/Rezult.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/expected/console.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/expected)

set(lottery_packaging_dir ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(lottery_docs_dir ${CMAKE_CURRENT_SOURCE_DIR}/docs)

# The manual pages name where the example and the README are installed, the
# version, and the addresses that the program shows.
set(EXAMPLE_DIR ${CMAKE_INSTALL_FULL_DOCDIR}/examples)
set(DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})

# A manual page with the build's words filled in, installed in the section
# folder of its language (en: man1; ru: ru/man1). The package compresses it.
function(lottery_install_manual_page source language)
  get_filename_component(name ${source} NAME)
  set(built ${CMAKE_CURRENT_BINARY_DIR}/man/${language}/${name})
  configure_file(${source} ${built} @ONLY)
  if(language STREQUAL "en")
    install(FILES ${built} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${built} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endif()
endfunction()

lottery_install_manual_page(${lottery_docs_dir}/lottery-digits.1 en)

# The Debian changelog gives the package's version: the project's version with
# the Debian revision of its latest entry. An entry for another version means
# the changelog was forgotten when the version changed.
file(STRINGS ${lottery_packaging_dir}/changelog lottery_changelog_top LIMIT_COUNT 1)
if(NOT lottery_changelog_top MATCHES "^lottery-digits \\(([^-)]+)-([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the first line is not an entry of lottery-digits: ${lottery_changelog_top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the latest entry is for ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: add an entry for it")
endif()
set(lottery_debian_revision ${CMAKE_MATCH_2})

# Done when the whole project has been read, so that every program's target
# exists (lottery-draws comes from a subdirectory): the Russian manual pages of
# the programs that are built (docs/ru/NAME.1; each program installs its
# English page itself), and the package, whose description names the programs
# it holds. A macro, so that CPack sees the settings made here.
macro(lottery_finish_packaging)
  foreach(program IN ITEMS lottery-digits lottery-draws)
    if(TARGET ${program})
      lottery_install_manual_page(${lottery_docs_dir}/ru/${program}.1 ru)
    endif()
  endforeach()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME lottery-digits)
  set(CPACK_PACKAGE_VENDOR "lottery-digits")
  set(CPACK_PACKAGE_CONTACT "${LOTTERY_CONTACT_EMAIL}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${lottery_debian_revision})
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "lottery-digits maintainers <${LOTTERY_CONTACT_EMAIL}>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The synopsis and the paragraphs below it, no line longer than 80 columns.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "counts how often each digit occurs in the numbers of lottery draws")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "lottery-digits reads a history of lottery draws from the file Tyraji.txt,\n"
    "asks how many draws to take into account, ranks the digits 0 to 9 by how\n"
    "often they occur in the drawn numbers and writes their shares in per cent\n"
    "to the file Rezult.txt. Its texts are Russian, in code page 866.")
  if(TARGET lottery-draws)
    string(APPEND CPACK_PACKAGE_DESCRIPTION
      "\n.\n"
      "lottery-draws checks a draws file exactly as lottery-digits reads it and\n"
      "names the line and column of each problem; it also turns a history that a\n"
      "lottery publishes as CSV or text into a draws file.")
  endif()
  # What is dynamically linked depends on what dpkg-shlibdeps finds it needs.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  # The staged files made into what Debian's own tools make of them, before
  # CPack packs them: see packaging/finish_staging.cmake.
  find_program(LOTTERY_GZIP gzip)
  set(CPACK_LOTTERY_STRIP "${CMAKE_STRIP}")
  set(CPACK_LOTTERY_GZIP "${LOTTERY_GZIP}")
  set(CPACK_LOTTERY_PACKAGING_DIR "${lottery_packaging_dir}")
  set(CPACK_LOTTERY_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
  set(CPACK_LOTTERY_MANDIR "${CMAKE_INSTALL_MANDIR}")
  set(CPACK_LOTTERY_DATADIR "${CMAKE_INSTALL_DATADIR}")
  set(CPACK_PRE_BUILD_SCRIPTS ${lottery_packaging_dir}/finish_staging.cmake)
  include(CPack)
endmacro()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lottery_finish_packaging)
