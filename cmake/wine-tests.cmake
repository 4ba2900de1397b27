# Initial cache of a native build whose end-to-end tests run the Windows program
# under Wine, given the .exe of a cross build (cmake/mingw-w64.cmake):
#   cmake -C cmake/wine-tests.cmake -DLOTTERY_TEST_PROGRAM=$PWD/build-win/lottery-digits.exe -S . -B build-wine
#   ctest --test-dir build-wine
# Wine's own diagnostics are off, so that standard error holds only the
# program's bytes. WINEPREFIX, when set, names the Wine folder to use; it must
# exist already, or the first test meets Wine's messages about making it.
set(LOTTERY_TEST_LAUNCHER "env;WINEDEBUG=-all;wine" CACHE STRING "Command put before the program under test")

# The cases that Windows stages as POSIX does; they must give the same bytes and
# exit codes. Left out: the terminal (a pseudo-terminal shown through Wine's
# console emulation is not the bytes the program wrote) and every test with a
# case staged by POSIX means that Windows lacks: a file size limit, another
# user, file permission bits, a named pipe, a tracer of system calls. The
# Windows build's own tests (ProgramTest) run the missing files of those, files
# held open by other programs, and the number typed at a console.
set(wine_tests
  ReportE2eTest.TheWorkedExampleGivesTheWholeReportAndConsole EndsE2eTest.EndsOfTheRunAgainstRealFiles DrawsFile.* Keyboard.* TableLimits.* HostileFiles.*
  HostileInput.* FaultsE2e.StandardOutputThatGoesAwayIsAFailedWriteOnTheConsole)
set(wine_tests_left_out HostileFiles.WhatIsNoFileIsRefusedAtItsConnect)
list(JOIN wine_tests ":" included)
list(JOIN wine_tests_left_out ":" excluded)
set(LOTTERY_TEST_FILTER "${included}-${excluded}" CACHE STRING "The end-to-end tests run against the Windows program")
