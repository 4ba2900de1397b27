#include "draws/output.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/text_streams.h"

namespace draws {

namespace {

void printTo(std::FILE* stream, const char* format, va_list arguments) {
  char small[512];
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(small, sizeof small, format, arguments);
  if (length < 0) {
    va_end(again);
    return;
  }
  if (static_cast<size_t>(length) < sizeof small) {
    platform::putText(stream, small, static_cast<size_t>(length));
  } else {
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    platform::putText(stream, text.data(), static_cast<size_t>(length));
  }
  va_end(again);
}

}  // namespace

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
