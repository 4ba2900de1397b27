// Writing a draws file as lottery-digits reads it: the header (the numbers per
// draw right-aligned in columns 1-2, the pool size in columns 3-5), then a line
// per draw: its number right-aligned in columns 1-4 (the last four digits of a
// longer one), two blanks, each number as two digits, and where known two
// blanks and the date as YYYY-MM-DD; every line ends in CR LF.
// The file is made without a name in the output's directory (or under a short
// temporary one where the file system cannot), stored on the device and only
// then named, so that it is either whole or not there at all, also after a
// power cut or a signal. Only a regular file is ever replaced, and only while
// no other program holds it; it keeps its permissions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tool_files.h"

namespace draws {

void appendHeaderLine(std::string& text, int32_t numbersPerDraw, int32_t poolSize);
void appendDrawLine(std::string& text, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw);

// The draws to write, in the order given.
struct DrawsToWrite {
  int32_t numbersPerDraw;
  int32_t poolSize;
  const std::vector<uint64_t>* drawNumbers;  // [draw]
  const std::vector<uint8_t>* numbers;       // [draw * numbersPerDraw + k]
  const std::vector<uint32_t>* order;        // the draws, first line first
  const std::vector<int32_t>* dates = nullptr;  // [draw] YYYYMMDD, after the numbers; nullptr: none
};

enum class WriteOutcome : uint8_t {
  written,
  exists,    // a file is at the name and no replacing was asked for
  notAFile,  // the name is a directory, a device, a pipe, a socket or a link
  inUse,     // another program holds the file (lottery-digits its report)
  failed,
};

struct WriteResult {
  WriteOutcome outcome;
  std::string failure;     // what failed, for the message: the system's words
  platform::FileKind kind; // with notAFile
};

// What stands at the output's name before any work is done: outcome written
// when the file may be written there.
WriteResult lookAtOutput(const std::string& path, bool replace);

// Without replace, a file already at path is left as it is (outcome exists).
WriteResult writeDrawsFile(const std::string& path, const DrawsToWrite& draws, bool replace);

// Any other file of the tool (a report, say) with text as its whole content,
// made, named and refused as a draws file is.
WriteResult writeWholeFile(const std::string& path, const std::string& text, bool replace);

// The message for an outcome other than written, without the program's name.
std::string describeWriteResult(const std::string& path, const WriteResult& result);

}  // namespace draws
