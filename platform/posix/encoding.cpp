#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

namespace {

constexpr size_t kChunk = 4096;

iconv_t openConverter(const char* name) { return iconv_open("UTF-8", name); }

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

bool knowsEncoding(const char* name) {
  const iconv_t converter = openConverter(name);
  if (converter == kNoConverter) return false;
  iconv_close(converter);
  return true;
}

// The one converter of the text: iconv keeps the state a stateful encoding
// sets (UTF-16's byte order) from one call to the next.
struct Utf8Conversion::State {
  iconv_t converter;
};

Utf8Conversion::Utf8Conversion(const char* name) : state_(new State{openConverter(name)}) {}

Utf8Conversion::~Utf8Conversion() {
  if (state_->converter != kNoConverter) iconv_close(state_->converter);
}

bool Utf8Conversion::started() const { return state_->converter != kNoConverter; }

size_t Utf8Conversion::convert(const char* text, size_t size, std::string& out) {
  if (!started()) return 0;
  char* in = const_cast<char*>(text);
  size_t left = size;
  char chunk[kChunk];
  while (left > 0) {
    char* to = chunk;
    size_t room = sizeof chunk;
    const size_t result = iconv(state_->converter, &in, &left, &to, &room);
    out.append(chunk, static_cast<size_t>(to - chunk));
    // A full chunk is emptied and the conversion goes on; any other stop is a
    // byte that is not text in that encoding, or a sequence cut by the end.
    if (result == static_cast<size_t>(-1) && errno != E2BIG) break;
  }
  return size - left;
}

size_t convertToUtf8(const char* name, const char* text, size_t size, std::string& out) {
  Utf8Conversion conversion(name);
  return conversion.convert(text, size, out);
}

}  // namespace platform
