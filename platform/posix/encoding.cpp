#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

namespace {

constexpr size_t kChunk = 4096;

iconv_t openConverter(const char* name) { return iconv_open("UTF-8", name); }

}  // namespace

bool knowsEncoding(const char* name) {
  const iconv_t converter = openConverter(name);
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(converter);
  return true;
}

size_t convertToUtf8(const char* name, const char* text, size_t size, std::string& out) {
  const iconv_t converter = openConverter(name);
  if (converter == reinterpret_cast<iconv_t>(-1)) return 0;
  char* in = const_cast<char*>(text);
  size_t left = size;
  char chunk[kChunk];
  while (left > 0) {
    char* to = chunk;
    size_t room = sizeof chunk;
    const size_t result = iconv(converter, &in, &left, &to, &room);
    out.append(chunk, static_cast<size_t>(to - chunk));
    // A full chunk is emptied and the conversion goes on; any other stop is a
    // byte that is not text in that encoding, or a sequence cut by the end.
    if (result == static_cast<size_t>(-1) && errno != E2BIG) break;
  }
  iconv_close(converter);
  return size - left;
}

}  // namespace platform
