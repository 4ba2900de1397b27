# Installation and the Debian package.
#
#   cmake --install build                 the program, its manual page, the README
#                                         and the example under the install prefix
#   (cd build && cpack -G DEB)            lottery-digits_VERSION_ARCH.deb, which
#                                         installs under /usr: configure the build
#                                         with -DCMAKE_INSTALL_PREFIX=/usr, so that
#                                         the manual page names the right folders
include(GNUInstallDirs)

install(TARGETS lottery-digits RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page names where the example and the README are installed, and the
# addresses that the program shows.
set(EXAMPLE_DIR ${CMAKE_INSTALL_FULL_DOCDIR}/examples)
set(DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/docs/lottery-digits.1 ${CMAKE_CURRENT_BINARY_DIR}/lottery-digits.1 @ONLY)
# Manual pages are installed compressed, the way the system's own are.
find_program(LOTTERY_GZIP gzip)
if(LOTTERY_GZIP)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/lottery-digits.1.gz
    COMMAND ${LOTTERY_GZIP} -9 -n -k -f lottery-digits.1
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/lottery-digits.1
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
  add_custom_target(manual-page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/lottery-digits.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lottery-digits.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lottery-digits.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/Tyraji.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/answer.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/README.md
  ${CMAKE_CURRENT_SOURCE_DIR}/examples/make_draws.py
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lottery-digits)
set(CPACK_PACKAGE_VENDOR "lottery-digits")
set(CPACK_PACKAGE_CONTACT "${LOTTERY_CONTACT_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "counts how often each digit occurs in the numbers of lottery draws")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads a history of draws from Tyraji.txt, asks how many draws to count, ranks the digits 0 to 9 by how often they occur and writes their shares in per cent to Rezult.txt. Russian texts in code page 866.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "lottery-digits maintainers <${LOTTERY_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A statically linked program depends on nothing; a dynamically linked one (a
# sanitized build, say) on what the system's tool finds it needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
