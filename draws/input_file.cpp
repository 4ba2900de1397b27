/*
 * Opens a named source or words the refusal, telling a failed open from a file of the wrong kind.
 */
#include "draws/input_file.h"

#include <cstring>

#include "draws/messages.h"
#include "draws/shown_text.h"
#include "platform/tool_files.h"

namespace draws {

InputFile openInput(const std::string& path, bool standardInputForDash) {
  if (standardInputForDash && path == "-") return {stdin, {}};
  const platform::ReadingFile opened = platform::openRegularForReading(path.c_str());
  if (opened.file != nullptr) return {opened.file, {}};
  // A zero error with no file means that the name's kind was the obstacle, so there is no errno
  // text to show.
  if (opened.error != 0) {
    return {nullptr, formatText(_("cannot open %s: %s"), shownName(path).c_str(), std::strerror(opened.error))};
  }
  return {nullptr, formatText(_("cannot read %s: it is %s, not a regular file"), shownName(path).c_str(),
                              describeKind(opened.kind).c_str())};
}

void closeInput(InputFile& input) {
  if (input.file != nullptr && input.file != stdin) std::fclose(input.file);
  // Cleared so that a second call does nothing.
  input.file = nullptr;
}

}  // namespace draws
