// The Windows headers as this layer uses them, and the way between our handles
// and the system's.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
// Windows 7 and later: every call used here is there, so the program runs on any
// Windows still in use.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
#include <windows.h>

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// Our handles are 32 bits wide. The system keeps the value of every kernel
// handle within 32 bits so that 32- and 64-bit processes can pass them to each
// other, and a handle stored in 32 bits and sign-extended is the same handle.
// Kernel handles are multiples of four, so 0, 1 and 2 are free to name the
// standard handles, which are looked up at each use: a process may be given
// other ones after its start.
inline HANDLE systemHandle(Handle handle) {
  switch (handle) {
    case kStandardInput:
      return GetStdHandle(STD_INPUT_HANDLE);
    case kStandardOutput:
      return GetStdHandle(STD_OUTPUT_HANDLE);
    case kStandardError:
      return GetStdHandle(STD_ERROR_HANDLE);
    default:
      return reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle));
  }
}

inline Handle handleOf(HANDLE handle) { return static_cast<Handle>(reinterpret_cast<intptr_t>(handle)); }

}  // namespace platform
