// The texts the program writes in the worked example (a 6-of-45 lottery, two
// draws, 2 typed), as code page 866 bytes, with the site and e-mail address of
// the build.
#pragma once

#include <string>

namespace testing_support {

// "Rezult.txt" after the whole run: 54 lines, each ended by CR LF.
std::string workedExampleReport();

// What the title statement alone leaves in "Rezult.txt": its three records.
std::string titleOnlyReport();

// Standard output of the whole run with standard input redirected (no echo of
// the typed line), the stop message and the last line ends included.
std::string workedExampleConsole();

// The first count lines of workedExampleConsole, each with its line end.
std::string workedExampleConsoleLines(int count);

// The console bytes of the title statement: the title line, and the line end
// its empty last record leaves open.
std::string consoleTitle();

// The console bytes of the prompt statement after the title; its line stays
// open until the keyboard read.
std::string consolePrompt();

}  // namespace testing_support
