// One input of a fuzz target as one run of the program: in a directory of its
// own, with the run's ends coming back here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Makes a scratch directory the current one, standard output /dev/null; once.
void enterScratchDirectory();

// Writes the bytes as the file's whole content.
void writeFile(const char* name, const uint8_t* bytes, size_t size);

// The file becomes standard input.
void takeStandardInputFrom(const char* name);

// Standard error goes to the file, emptied, so that a run's report can be read.
void takeStandardErrorTo(const char* name);

// The file's whole content.
std::string readFile(const char* name);

// Runs the routine as a fresh run of the program; the exit code of its end.
int32_t runToItsEnd(void (*routine)());

// Where the process would end: back to runToItsEnd.
[[noreturn]] void endOfRun(int32_t code);

}  // namespace fuzz
