// For the tests of the Windows build: a fresh folder under the temporary folder,
// removed with its files, and the reading and writing of whole files in it.
#pragma once

#include <string>

#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {

// The bytes of a file by its path, shared with whoever else has it open.
inline std::string wholeFile(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  std::string all;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) all.append(chunk, got);
  CloseHandle(file);
  return all;
}

// The bytes of a file by its UTF-8 name (Cyrillic letters included), shared
// with whoever else has it open; "(absent)" where there is no such file.
inline std::string wholeFileByName(const std::string& name) {
  const HANDLE file = CreateFileW(wideOf(name.c_str()).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(absent)";
  std::string all;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) all.append(chunk, got);
  CloseHandle(file);
  return all;
}

// Makes or replaces the file with the bytes.
inline void writeWholeFile(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
  DWORD put = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(file);
}

struct ScratchFolder {
  std::string path;

  ScratchFolder() {
    char temporary[MAX_PATH];
    GetTempPathA(MAX_PATH, temporary);
    for (unsigned attempt = GetTickCount(); path.empty(); ++attempt) {
      const std::string candidate = std::string(temporary) + "lottery-digits-" + std::to_string(attempt);
      if (CreateDirectoryA(candidate.c_str(), nullptr)) path = candidate;
    }
  }
  ~ScratchFolder() {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = file(found.cFileName);
        SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveDirectoryA(name.c_str());
        } else {
          DeleteFileA(name.c_str());
        }
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return path + "\\" + name; }

  void write(const std::string& name, const std::string& bytes) const { writeWholeFile(file(name), bytes); }

  std::string read(const std::string& name) const { return wholeFile(file(name)); }

  bool exists(const std::string& name) const {
    return GetFileAttributesA(file(name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
};

}  // namespace platform
