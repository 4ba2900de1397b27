// Messages on Windows: a console is written through its wide-character calls,
// as lottery-digits writes it, so that Russian text is legible whatever code
// page the console has; a file or a pipe gets the UTF-8 bytes, as on Linux.
#include "platform/text_streams.h"

#include <fcntl.h>
#include <io.h>

#include <string>

#include "platform/win32/console.h"
#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {

void startTextStreams() {
  // A history piped in keeps its CR bytes and whatever follows a Ctrl-Z.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void putText(std::FILE* stream, const char* text, size_t size) {
  const HANDLE target = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (target == INVALID_HANDLE_VALUE || !isConsole(target)) {
    std::fwrite(text, 1, size, stream);
    return;
  }
  // What the stream holds goes first, so that the texts keep their order.
  std::fflush(stream);
  const std::wstring wide = wideOf(text, size);
  size_t done = 0;
  while (done < wide.size()) {
    DWORD put = 0;
    if (!WriteConsoleW(target, wide.data() + done, static_cast<DWORD>(wide.size() - done), &put, nullptr) || put == 0) {
      // A console that takes no more: the bytes through the stream, whose
      // error flag then tells the program.
      std::fwrite(text, 1, size, stream);
      return;
    }
    done += put;
  }
}

}  // namespace platform
