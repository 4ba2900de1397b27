// Encodings on Windows: the system's code pages. Debian has no iconv for
// Windows, and the system converts every code page a user's history can come
// in; the names are those iconv knows, so that the option means the same on
// both systems.
#include "platform/encoding.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// UTF-16, which the code page calls do not read: its names stand for these.
constexpr UINT kUtf16LittleEndian = 1200;
constexpr UINT kUtf16BigEndian = 1201;
// Either, as its byte order mark says; big-endian without one, as iconv takes it.
constexpr UINT kUtf16ByMark = 0x10000 + 1200;

struct NamedCodePage {
  const char* name;
  UINT codePage;
};

// The names iconv gives the encodings a history is likely to be in, and their
// code pages. CPnnnn, WINDOWS-nnnn and IBMnnnn name code page nnnn.
constexpr NamedCodePage kNames[] = {
    {"UTF-8", CP_UTF8},       {"UTF8", CP_UTF8},           {"ASCII", 20127},       {"US-ASCII", 20127},
    {"ISO-8859-1", 28591},    {"ISO8859-1", 28591},        {"ISO_8859-1", 28591},  {"LATIN1", 28591},
    {"ISO-8859-2", 28592},    {"ISO8859-2", 28592},        {"LATIN2", 28592},      {"ISO-8859-5", 28595},
    {"ISO8859-5", 28595},     {"ISO-8859-15", 28605},      {"ISO8859-15", 28605},  {"LATIN-9", 28605},
    {"KOI8-R", 20866},        {"KOI8-U", 21866},           {"MACCYRILLIC", 10007}, {"SHIFT_JIS", 932},
    {"SJIS", 932},            {"GBK", 936},                {"BIG5", 950},          {"EUC-KR", 949},
    {"UTF-16", kUtf16ByMark}, {"UTF16", kUtf16ByMark},     {"UTF-16LE", kUtf16LittleEndian},
    {"UTF-16BE", kUtf16BigEndian},
};

bool sameName(const char* one, const char* other) {
  for (; *one != '\0' && *other != '\0'; ++one, ++other) {
    if (std::toupper(static_cast<unsigned char>(*one)) != std::toupper(static_cast<unsigned char>(*other))) {
      return false;
    }
  }
  return *one == *other;
}

// The number after a prefix such as "CP", or 0.
UINT numberAfter(const char* name, const char* prefix) {
  const size_t length = std::strlen(prefix);
  for (size_t at = 0; at < length; ++at) {
    if (std::toupper(static_cast<unsigned char>(name[at])) != prefix[at]) return 0;
  }
  const char* digits = name + length;
  if (*digits == '\0') return 0;
  for (const char* at = digits; *at != '\0'; ++at) {
    if (!std::isdigit(static_cast<unsigned char>(*at))) return 0;
  }
  return static_cast<UINT>(std::strtoul(digits, nullptr, 10));
}

// A code page whose text this layer can check byte by byte: one or two bytes a
// character (the stateful ones, such as ISO-2022, cannot say where a bad byte
// is), or UTF-8.
bool checkable(UINT codePage) {
  if (codePage == CP_UTF8) return true;
  if (codePage == 0 || codePage == 42 || codePage == 65000 || (codePage >= 50000 && codePage < 60000)) return false;
  CPINFO info;
  return IsValidCodePage(codePage) && GetCPInfo(codePage, &info) && info.MaxCharSize <= 2;
}

UINT codePageOf(const char* name) {
  UINT codePage = 0;
  for (const NamedCodePage& row : kNames) {
    if (sameName(row.name, name)) codePage = row.codePage;
  }
  if (codePage == 0) codePage = numberAfter(name, "CP");
  if (codePage == 0) codePage = numberAfter(name, "WINDOWS-");
  if (codePage == 0) codePage = numberAfter(name, "IBM");
  if (codePage == kUtf16ByMark || codePage == kUtf16LittleEndian || codePage == kUtf16BigEndian) return codePage;
  return checkable(codePage) ? codePage : 0;
}

// How many bytes the character starting at `lead` takes, as far as its first
// byte tells; the conversion of those bytes then says whether they are one.
size_t characterLength(UINT codePage, const CPINFO& info, unsigned char lead) {
  if (codePage == CP_UTF8) return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return info.MaxCharSize > 1 && IsDBCSLeadByteEx(codePage, lead) ? 2 : 1;
}

bool converts(UINT codePage, const char* text, size_t size) {
  return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text, static_cast<int>(size), nullptr, 0) > 0;
}

// The longest start of the text that is whole characters of the code page.
size_t textPrefix(UINT codePage, const char* text, size_t size) {
  if (converts(codePage, text, size)) return size;
  CPINFO info;
  if (!GetCPInfo(codePage, &info)) return 0;
  size_t at = 0;
  while (at < size) {
    const size_t length = characterLength(codePage, info, static_cast<unsigned char>(text[at]));
    if (at + length > size || !converts(codePage, text + at, length)) break;
    at += length;
  }
  return at;
}

// UTF-16 made UTF-8 up to the first unit that is not text (a surrogate out of
// its pair) or a character cut by the end; returns the bytes converted.
// The order is the mark's where the text starts with one, and holds from
// there to the end of the text, block after block (orderKnown then true).
size_t convertUtf16(UINT codePage, bool& orderKnown, bool& little, const char* text, size_t size,
                    std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t at = 0;
  if (!orderKnown && size >= 2) {
    orderKnown = true;
    little = codePage == kUtf16LittleEndian;
    // The mark says the order and is no text of its own.
    if (codePage == kUtf16ByMark && bytes[0] == 0xFF && bytes[1] == 0xFE) {
      little = true;
      at = 2;
    } else if (codePage == kUtf16ByMark && bytes[0] == 0xFE && bytes[1] == 0xFF) {
      at = 2;
    }
  }
  const auto unitAt = [&](size_t offset) {
    const unsigned first = bytes[offset];
    const unsigned second = bytes[offset + 1];
    return static_cast<wchar_t>(little ? first | second << 8 : first << 8 | second);
  };
  std::wstring wide;
  while (at + 2 <= size) {
    const wchar_t unit = unitAt(at);
    if (unit >= 0xDC00 && unit <= 0xDFFF) break;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (at + 4 > size) break;
      const wchar_t low = unitAt(at + 2);
      if (low < 0xDC00 || low > 0xDFFF) break;
      wide.push_back(unit);
      wide.push_back(low);
      at += 4;
      continue;
    }
    wide.push_back(unit);
    at += 2;
  }
  out += utf8Of(wide.data(), wide.size());
  return at;
}

}  // namespace

bool knowsEncoding(const char* name) { return codePageOf(name) != 0; }

// The code page, and of UTF-16 the byte order once the text's start has set it.
struct Utf8Conversion::State {
  UINT codePage;
  bool orderKnown;
  bool little;
};

Utf8Conversion::Utf8Conversion(const char* name) : state_(new State{codePageOf(name), false, false}) {}

Utf8Conversion::~Utf8Conversion() = default;

bool Utf8Conversion::started() const { return state_->codePage != 0; }

size_t Utf8Conversion::convert(const char* text, size_t size, std::string& out) {
  const UINT codePage = state_->codePage;
  if (codePage == 0) return 0;
  if (codePage == kUtf16ByMark || codePage == kUtf16LittleEndian || codePage == kUtf16BigEndian) {
    return convertUtf16(codePage, state_->orderKnown, state_->little, text, size, out);
  }
  // Converted in pieces, so that the wide copy of a long history stays small.
  // A piece ends on a whole character: one cut by the end of a piece starts
  // the next, and a byte that is not text starts a piece of nothing.
  constexpr size_t kPiece = 1 << 16;
  size_t done = 0;
  while (done < size) {
    const size_t piece = textPrefix(codePage, text + done, size - done < kPiece ? size - done : kPiece);
    if (piece == 0) break;
    const int count = MultiByteToWideChar(codePage, 0, text + done, static_cast<int>(piece), nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(codePage, 0, text + done, static_cast<int>(piece), wide.data(), count);
    out += utf8Of(wide.data(), wide.size());
    done += piece;
  }
  return done;
}

size_t convertToUtf8(const char* name, const char* text, size_t size, std::string& out) {
  Utf8Conversion conversion(name);
  return conversion.convert(text, size, out);
}

}  // namespace platform
