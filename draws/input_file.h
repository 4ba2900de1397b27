// The files lottery-draws reads: a regular file only, so that a device, a
// named pipe or a directory given by mistake is refused at once with what it
// is, and a pipe without a writer never holds the tool up.
#pragma once

#include <cstdio>
#include <string>

namespace draws {

struct InputFile {
  std::FILE* file;      // nullptr when refused
  std::string refusal;  // why, for the message, without the program's name
};

// Opens the named file for reading; with standardInputForDash, "-" is the
// standard input, whatever it is (a pipe from another program, say).
InputFile openInput(const std::string& path, bool standardInputForDash);

// Closes what openInput opened (the standard input is left open).
void closeInput(InputFile& input);

}  // namespace draws
