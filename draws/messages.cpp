#include "draws/messages.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "draws/output.h"
#include "platform/program_files.h"

namespace draws {

namespace {

// Where the build puts the compiled catalogues, beside the program (and where
// the Windows zip has them, beside the .exe).
constexpr const char kBuildTreeLocaleDir[] = "locale";

std::filesystem::path programDirectory(const char* programPath) {
  return platform::programFile(programPath).parent_path();
}

// The catalogues' folder given to gettext. On Windows in its wide form, so
// that a folder with letters beyond the ANSI code page (a user's own, say) is
// found all the same.
void bindCatalogueFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
  wbindtextdomain(kTextDomain, folder.c_str());
#else
  bindtextdomain(kTextDomain, folder.c_str());
#endif
}

// The C library takes LANGUAGE only where the messages' locale is not "C":
// there it would have the messages in ASCII, and a UTF-8 catalogue cannot be
// shown in it. The tool's messages are UTF-8 whatever the locale (the codeset is
// bound below), so a LANGUAGE given without any locale is taken at its word
// under the UTF-8 form of the C locale, which changes nothing else.
bool isPlainC(int category) {
  const char* name = std::setlocale(category, nullptr);
  return name != nullptr && (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0);
}

void honourLanguageInCLocale() {
  if (platform::languagesAsked().empty() || !isPlainC(LC_MESSAGES)) return;
  // The characters too, where they are plain C: the system's own words in a
  // message (strerror's) would otherwise come transliterated into ASCII.
  if (isPlainC(LC_CTYPE)) std::setlocale(LC_CTYPE, "C.UTF-8");
  std::setlocale(LC_MESSAGES, "C.UTF-8");
}

}  // namespace

void setUpMessages(const char* programPath) {
  std::setlocale(LC_ALL, "");
  honourLanguageInCLocale();
  std::filesystem::path directory = LOTTERY_DRAWS_LOCALEDIR;
  const std::filesystem::path programDir = programDirectory(programPath);
  const std::filesystem::path beside = programDir / kBuildTreeLocaleDir;
  const std::filesystem::path installed = programDir / LOTTERY_DRAWS_RELATIVE_LOCALEDIR;
  if (platform::isFolder(beside)) {
    directory = beside;
  } else if (platform::isFolder(installed)) {
    directory = installed.lexically_normal();
  }
  bindCatalogueFolder(directory);
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  textdomain(kTextDomain);
}

std::string formatText(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = formatArguments(format, arguments);
  va_end(arguments);
  return text;
}

std::string showByte(uint8_t byte) {
  if (byte > 0x20 && byte < 0x7F && byte != '\'') return formatText("'%c'", byte);
  return formatText("0x%02X", byte);
}

}  // namespace draws

namespace draws {

std::string describeKind(platform::FileKind kind) {
  switch (kind) {
    case platform::FileKind::directory:
      return _("a directory");
    case platform::FileKind::namedPipe:
      return _("a named pipe");
    case platform::FileKind::socket:
      return _("a socket");
    case platform::FileKind::characterDevice:
      return _("a character device");
    case platform::FileKind::blockDevice:
      return _("a block device");
    case platform::FileKind::symbolicLink:
      return _("a symbolic link");
    case platform::FileKind::missing:
    case platform::FileKind::regular:
    case platform::FileKind::other:
      break;
  }
  return _("a special file");
}

}  // namespace draws
