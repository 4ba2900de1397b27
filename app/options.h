// The options of lottery-digits: a usage text and the version, each answered
// without opening a file, before any run.
#pragma once

namespace app {

// Answers the arguments the program was started with, which are all options;
// called only when there are some. Writes the usage text (--help, -h), the
// version and the two addresses (--version, -V), or, for any other argument,
// one line on standard error naming it; gives the exit code.
int answerOptions(int argc, char** argv);

}  // namespace app
