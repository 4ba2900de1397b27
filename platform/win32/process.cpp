// The process: its start, its memory and its end.
#include "platform/platform.h"
#include "platform/win32/console.h"
#include "platform/win32/system.h"

namespace platform {

namespace {

// A process started without a standard handle (by a service or a scheduler
// that gives it none) would fail its first console write and end with an error
// where the run should go on; as on every other system, such a handle reads
// nothing and takes every byte.
void fillStandardHandles() {
  constexpr DWORD kStandard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (const DWORD which : kStandard) {
    const HANDLE current = GetStdHandle(which);
    if (current != nullptr && current != INVALID_HANDLE_VALUE) continue;
    const HANDLE none = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (none != INVALID_HANDLE_VALUE) SetStdHandle(which, none);
  }
}

}  // namespace

void startProcess() {
  // A drive that is not ready or a medium that is missing is reported to the
  // program as a failure instead of a message box that waits for a user.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  fillStandardHandles();
}

void* allocateMemory(size_t size) { return HeapAlloc(GetProcessHeap(), 0, size); }

void releaseMemory(void* memory) {
  if (memory != nullptr) HeapFree(GetProcessHeap(), 0, memory);
}

void endProcess(int32_t code) {
  discardTypedAhead();
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace platform
