// The faults of the options that the option parser would misread, found
// before it reads the command line: it would take `--number 6` for a stray word
// and complain first that --numbers is missing, and take `--output= x` for
// `--output x`.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace app {

struct OptionFault {
  std::string message;  // empty when every option is known
  std::string command;  // " import" and the like, whose help the message points to
};

// The first option (a word that starts with "-" and a letter, or with "--")
// that neither the program nor the command it follows has, named in the
// user's language together with the option it most likely shortens or
// misspells; or an option given an empty value after "=". The words after
// "--", and the value an option takes, are left to the parser.
OptionFault findOptionFault(const CLI::App& program, int argc, const char* const* argv);

}  // namespace app
