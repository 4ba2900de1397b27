# The Windows zip: what a Windows player downloads, unpacks anywhere and runs.
#
#   cmake --workflow --preset windows-zip   build-win/lottery-digits-VERSION-win64.zip
#
# One folder, lottery-digits-VERSION-win64, holding:
#   lottery-digits.exe, lottery-draws.exe   the programs (they need nothing but Windows)
#   locale/ru/LC_MESSAGES/, locale/uk/...   the Russian and Ukrainian messages of
#                                           lottery-draws, found beside the .exe
#                                           wherever it lies
#   examples/                               Tyraji.txt, an empty Rezult.txt, answer.txt,
#                                           history.csv (a short published history)
#   manual/, manual/ru/                     the manual pages of both programs as HTML
#   first-run.txt, first-run-ru.txt         what to type in cmd to begin
#   README.md, docs/                        the README and its topic pages
# Included by cmake/packaging.cmake in the place of the Debian package's rules;
# draws/CMakeLists.txt installs lottery-draws and its catalogues.

install(TARGETS lottery-digits RUNTIME DESTINATION .)
# The README with the topic pages and the picture it links to, where its links lead.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

# The example as a run needs it: the draws, the answer to the prompt, and the
# report file, which the program writes only when it is there.
set(lottery_zip_dir ${PROJECT_BINARY_DIR}/zip)
file(WRITE ${lottery_zip_dir}/Rezult.txt "")
install(FILES
  ${PROJECT_SOURCE_DIR}/examples/Tyraji.txt
  ${PROJECT_SOURCE_DIR}/examples/answer.txt
  ${lottery_zip_dir}/Rezult.txt
  ${PROJECT_SOURCE_DIR}/packaging/windows/history.csv
  DESTINATION examples)

# The notes are read in Notepad, Windows 7's too: CR LF line ends, and UTF-8
# with the byte order mark that the sources start with, by which it knows them.
foreach(note first-run.txt first-run-ru.txt)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/${note} ${lottery_zip_dir}/${note} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${lottery_zip_dir}/${note} DESTINATION .)
endforeach()

# The manual pages as HTML, rendered by groff from the pages of docs/ with the
# words of the build filled in: here the example and the README lie in the
# unpacked folder. (-k reads the pages as UTF-8; -Wchar leaves out groff's
# warnings of the first pass, whose PostScript fonts have no Cyrillic letters,
# while the HTML itself has every letter.)
find_program(LOTTERY_GROFF groff)
if(NOT LOTTERY_GROFF)
  message(FATAL_ERROR "The Windows zip needs groff for the manual pages as HTML (Debian: groff)")
endif()
set(lottery_zip_name lottery-digits-${PROJECT_VERSION}-win64)
set(EXAMPLE_DIR ${lottery_zip_name}/examples)
set(DOC_DIR ${lottery_zip_name})
set(lottery_html_pages "")
foreach(page lottery-digits lottery-draws)
  foreach(language en ru)
    if(language STREQUAL "en")
      set(source ${PROJECT_SOURCE_DIR}/docs/${page}.1)
      set(folder manual)
    else()
      set(source ${PROJECT_SOURCE_DIR}/docs/${language}/${page}.1)
      set(folder manual/${language})
    endif()
    set(filled ${lottery_zip_dir}/${folder}/${page}.1)
    set(html ${lottery_zip_dir}/${folder}/${page}.html)
    configure_file(${source} ${filled} @ONLY)
    add_custom_command(OUTPUT ${html}
      COMMAND ${LOTTERY_GROFF} -k -man -Thtml -Wchar ${filled} > ${html}
      DEPENDS ${filled}
      COMMENT "Rendering the manual page ${folder}/${page} as HTML")
    list(APPEND lottery_html_pages ${html})
    install(FILES ${html} DESTINATION ${folder})
  endforeach()
endforeach()
add_custom_target(lottery_manual_html ALL DEPENDS ${lottery_html_pages})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME lottery-digits)
set(CPACK_PACKAGE_VENDOR "lottery-digits")
set(CPACK_PACKAGE_FILE_NAME ${lottery_zip_name})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
