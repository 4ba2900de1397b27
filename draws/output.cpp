#include "draws/output.h"

#include <libintl.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/text_streams.h"

namespace draws {

namespace {

void printTo(std::FILE* stream, const char* format, va_list arguments) {
  const std::string text = formatArguments(format, arguments);
  platform::putText(stream, text.data(), text.size());
}

}  // namespace

// vsnprintf unqualified: where the C library's own lacks what translated
// formats use (arguments taken by position, as in %2$d, and %zu: the Windows
// C runtime), gettext's header puts its own in its place.
std::string formatArguments(const char* format, va_list arguments) {
  char small[512];
  va_list again;
  va_copy(again, arguments);
  const int length = vsnprintf(small, sizeof small, format, arguments);
  if (length < 0) {
    va_end(again);
    return format;
  }
  std::string text;
  if (static_cast<size_t>(length) < sizeof small) {
    text.assign(small, static_cast<size_t>(length));
  } else {
    text.assign(static_cast<size_t>(length) + 1, '\0');
    vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(length));
  }
  va_end(again);
  return text;
}

void printOut(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  printTo(stdout, format, arguments);
  va_end(arguments);
}

void printError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  printTo(stderr, format, arguments);
  va_end(arguments);
}

}  // namespace draws
