#include "draws/shown_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace draws {

namespace {

// The length of the UTF-8 sequence starting at `at`, or 0 where it is no sound
// one (a stray continuation byte, an overlong form, a cut sequence).
size_t sequenceLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 0;
  uint32_t value = 0;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could start only overlong forms, and a lead above 0xF4 only values past
  // U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t next = 1; next < length; ++next) {
    const auto byte = static_cast<unsigned char>(text[at + next]);
    if ((byte & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte & 0x3F);
  }
  // The smallest value that needs each length, indexed by the length: E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

void appendEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
  }
}

// U+202A to U+202E (embeddings and overrides) and U+2066 to U+2069 (isolates),
// as UTF-8: E2 80 AA-AE and E2 81 A6-A9.
bool isBidirectionalControl(std::string_view text, size_t at) {
  if (static_cast<unsigned char>(text[at]) != 0xE2) return false;
  const auto second = static_cast<unsigned char>(text[at + 1]);
  const auto third = static_cast<unsigned char>(text[at + 2]);
  return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

std::string shown(std::string_view text, size_t most, bool doubleBackslash) {
  std::string out;
  size_t characters = 0;
  size_t at = 0;
  while (at < text.size()) {
    if (characters == most) {
      out += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(text[at]);
    const size_t length = sequenceLength(text, at);
    ++characters;
    if (length == 0) {
      appendEscape(out, byte);
      ++at;
    } else if (length == 1) {
      if (byte < 0x20 || byte == 0x7F) {
        appendEscape(out, byte);
      } else if (byte == '\\' && doubleBackslash) {
        out += "\\\\";
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      // U+0080 to U+009F: the C1 controls, which some terminals obey.
      appendEscape(out, static_cast<unsigned char>(text[at + 1]));
      at += 2;
    } else if (length == 3 && isBidirectionalControl(text, at)) {
      const auto second = static_cast<unsigned char>(text[at + 1]);
      const auto third = static_cast<unsigned char>(text[at + 2]);
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", 0x2000 | ((second & 0x3F) << 6) | (third & 0x3F));
      out += escape;
      at += length;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace

std::string shownText(std::string_view text, size_t most) { return shown(text, most, true); }

std::string shownName(std::string_view name) { return shown(name, name.size(), false); }

std::string commandWord(std::string_view word, Shell shell) {
  // What no shell reads as anything but itself; on Windows a backslash too,
  // and letters beyond ASCII (a Cyrillic name), which cmd passes as they are.
  bool plain = !word.empty();
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::strchr("._/-+,:=", c) != nullptr ||
                      (shell == Shell::cmd && (c == '\\' || byte >= 0x80)));
  }
  if (plain) return std::string(word);
  if (shell == Shell::posix) {
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }
  // The rules by which a Windows program splits its command line: backslashes
  // are themselves, but before a quote each stands for half as many, so those
  // before a quote of the word and before the closing quote are doubled.
  std::string out = "\"";
  size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + "\"";
}

bool isUtf8(std::string_view text, size_t& badAt) {
  for (size_t at = 0; at < text.size();) {
    // Most text is ASCII: passed over without decoding.
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const size_t length = sequenceLength(text, at);
    if (length == 0) {
      // badAt is written only on this path.
      badAt = at;
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace draws
