// Text in another encoding made UTF-8: the history a user imports may come from
// a spreadsheet that writes a code page of its own.
#pragma once
#include <cstddef>
#include <string>
namespace platform {
// Whether text can be converted from the named encoding (a name as iconv knows it:
// "CP1251", "CP866", "ISO-8859-1", "UTF-8", ...).
bool knowsEncoding(const char* name);
// Converts `size` bytes at `text` from the named encoding to UTF-8, appending to `out`.
// Returns how many input bytes were converted: less than `size` where the byte at that
// offset is not text in that encoding (or an incomplete sequence ends the input).
size_t convertToUtf8(const char* name, const char* text, size_t size, std::string& out);
}  // namespace platform
