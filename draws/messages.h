// The tool's messages: written in English in the source, shown in the user's
// language when a catalogue for it is installed (the Russian one comes with
// the tool). Every message is UTF-8 text, whatever the locale's character set.
#pragma once

#include <libintl.h>

#include <cstdint>
#include <string>

#include "platform/tool_files.h"

// The markers that xgettext looks for: _() translates at once, N_() marks a
// text that is translated later, where it is used.
#define _(text) gettext(text)
#define N_(text) text

namespace draws {

constexpr const char kTextDomain[] = "lottery-draws";

// Picks the language from the locale and finds the catalogue. LANGUAGE is
// honoured also where the locale is plain C (no LANG, LC_ALL or LC_MESSAGES),
// though the C library leaves it aside there: the messages are then taken as
// under C.UTF-8, the same C locale in UTF-8. Otherwise: beside the
// program in the build tree, else under the prefix the tool was installed to.
void setUpMessages(const char* programPath);

// printf-style formatting into a string; translated formats may reorder their
// arguments with %1$s and the like.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

// One byte of a file as a message shows it: a printable ASCII character in
// quotes, anything else by its code.
std::string showByte(uint8_t byte);

// What a name stands for, as a refusal says it: "a directory", "a named pipe"...
std::string describeKind(platform::FileKind kind);

}  // namespace draws
