// Text in another encoding made UTF-8: the history a user imports may come from
// a spreadsheet that writes a code page of its own.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
namespace platform {
// Whether text can be converted from the named encoding (a name as iconv knows it:
// "CP1251", "CP866", "ISO-8859-1", "UTF-8", ...).
bool knowsEncoding(const char* name);
// One conversion of a text from the named encoding to UTF-8, block after block
// from its start to its end: what the start set holds to the last byte (the
// byte order a UTF-16 mark gives), however many blocks the text takes.
class Utf8Conversion {
 public:
  explicit Utf8Conversion(const char* name);
  ~Utf8Conversion();
  Utf8Conversion(const Utf8Conversion&) = delete;
  Utf8Conversion& operator=(const Utf8Conversion&) = delete;
  // Whether the encoding is known and the conversion could start.
  bool started() const;
  // Converts `size` bytes at `text`, the next of the text, appending to `out`.
  // Returns how many were converted: less than `size` where the byte at that
  // offset is not text in that encoding, or a sequence is cut by the end (the
  // rest of it comes first in the next block).
  size_t convert(const char* text, size_t size, std::string& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
// A whole text converted at once, as Utf8Conversion converts it.
size_t convertToUtf8(const char* name, const char* text, size_t size, std::string& out);
}  // namespace platform
