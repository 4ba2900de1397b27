// How every file of the tool is written: made without a name in the output's
// directory (or under a short temporary one where the file system cannot),
// stored on the device and only then named, so that it is either whole or not
// there at all, also after a power cut or a signal. Only a regular file is
// ever replaced, and only while no other program holds it; it keeps its
// permissions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/tool_files.h"

namespace draws {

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

// Makes the file at path whole, its content put by writeContent (which
// returns the system's error number, 0 when all was written), and only then
// names it. Without replace, a file already at path is left as it is (outcome
// exists).
WriteResult publishFile(const std::string& path, bool replace,
                        const std::function<int(const platform::NewFile&)>& writeContent);

// A file with text as its whole content (a report, say).
WriteResult writeWholeFile(const std::string& path, const std::string& text, bool replace);

// The first bytes of the regular file at path, at most `most` of them, for
// telling what wrote it; empty where there is no such file or it cannot be read.
std::string beginningOf(const std::string& path, size_t most);

// The message for an outcome other than written, without the program's name.
std::string describeWriteResult(const std::string& path, const WriteResult& result);

}  // namespace draws
