# The manual as a reader meets it before installing: every page the README
# points to with `man -l` is one the build makes (the README names the
# default build folder, build/), with every word filled in; the examples keep
# their quotes when man shows them and in HTML; and no topic page has a section
# twice.
# Run with SOURCE_DIR, BINARY_DIR, MAN and GROFF (each where the machine has it).
file(READ ${SOURCE_DIR}/README.md readme)
string(REGEX MATCHALL "man -l [^`,) ]+" pointed "${readme}")
if(NOT pointed)
  message(FATAL_ERROR "README.md points to no manual page with man -l")
endif()
foreach(item IN LISTS pointed)
  string(REPLACE "man -l " "" path "${item}")
  if(NOT path MATCHES "^build/")
    message(FATAL_ERROR "README.md points to ${path}, a page the build does not fill in")
  endif()
  string(REGEX REPLACE "^build/" "${BINARY_DIR}/" built "${path}")
  if(NOT EXISTS ${built})
    message(FATAL_ERROR "README.md points to ${path}, which the build does not make")
  endif()
  file(READ ${built} page)
  string(REGEX MATCH "@[A-Z_]+@" unfilled "${page}")
  if(unfilled)
    message(FATAL_ERROR "${path} still holds ${unfilled}")
  endif()
endforeach()

if(MAN)
  foreach(language IN ITEMS en ru)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=200 ${MAN} -l
        ${BINARY_DIR}/man/${language}/lottery-draws.1
      OUTPUT_VARIABLE shown ERROR_QUIET RESULT_VARIABLE failed)
    string(FIND "${shown}" "\"Ball 1" quoted)
    if(failed OR quoted EQUAL -1)
      message(FATAL_ERROR "man -l build/man/${language}/lottery-draws.1 shows the example without its quotes")
    endif()
  endforeach()
endif()

# The zip's HTML pages are the same pages through groff.
if(GROFF)
  execute_process(COMMAND ${GROFF} -k -man -Thtml -Wchar ${BINARY_DIR}/man/en/lottery-draws.1
    OUTPUT_VARIABLE html ERROR_QUIET RESULT_VARIABLE failed)
  string(FIND "${html}" "&quot;Ball 1" quoted)
  if(failed OR quoted EQUAL -1)
    message(FATAL_ERROR "the HTML page of lottery-draws shows the example without its quotes")
  endif()
endif()

file(GLOB topics ${SOURCE_DIR}/docs/*.md ${SOURCE_DIR}/docs/ru/*.md)
foreach(topic IN LISTS topics)
  file(STRINGS ${topic} headings REGEX "^#" ENCODING UTF-8)
  set(once ${headings})
  list(REMOVE_DUPLICATES once)
  list(LENGTH headings all)
  list(LENGTH once distinct)
  if(NOT all EQUAL distinct)
    message(FATAL_ERROR "${topic} has a section twice")
  endif()
endforeach()
