# A program under test that another command starts (Wine, the words of
# LOTTERY_TEST_LAUNCHER) made one file the tests can run: a script at output
# that hands its arguments on to the launcher and the program.
function(lottery_launcher_script output program)
  set(script "#!/bin/sh\nexec")
  foreach(word IN LISTS LOTTERY_TEST_LAUNCHER ITEMS ${program})
    string(APPEND script " '${word}'")
  endforeach()
  file(GENERATE OUTPUT ${output} CONTENT "${script} \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
