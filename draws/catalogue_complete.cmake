# Takes the messages from the sources (SOURCES, separated by |) into TEMPLATE
# and fails when the catalogue CATALOGUE lacks any of them.
string(REPLACE "|" ";" sources "${SOURCES}")
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --keyword=_ --keyword=N_ --from-code=UTF-8 -o ${TEMPLATE} ${sources}
  RESULT_VARIABLE extracted)
if(NOT extracted EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
execute_process(COMMAND ${MSGCMP} ${CATALOGUE} ${TEMPLATE} RESULT_VARIABLE compared)
if(NOT compared EQUAL 0)
  message(FATAL_ERROR "${CATALOGUE} lacks messages of the sources (above)")
endif()
