// lottery-draws' files on Windows: only regular files read, an output claimed
// against lottery-digits and found in use when another program writes it, and
// the new file given its name whole, over an existing file only when replacing.
#include "platform/tool_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/win32/scratch_folder.h"
#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// Opens an existing file with just the access and sharing given, so that a test can stand in for
// another program. The caller closes the handle; a refused open gives INVALID_HANDLE_VALUE.
HANDLE openWide(const std::string& name, DWORD access, DWORD sharing) {
  return CreateFileW(wideOf(name.c_str()).c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Goes through the wide call because the names are UTF-8 with Cyrillic letters, which CreateFileA
// would read in the process's code page. The handle shares nothing, so it must be closed before a
// test claims or reads the file.
void makeFile(const std::string& name, const std::string& bytes) {
  const HANDLE file = CreateFileW(wideOf(name.c_str()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD put = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(file);
}

// The names in the folder, for what a run leaves behind.
int entriesIn(const std::string& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((wideOf(folder.c_str()) + L"\\*").c_str(), &found);
  int count = 0;
  // A folder that cannot be searched counts as 0, the same as an empty one.
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    // The search also yields the folder itself and its parent, which are no leftovers.
    if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0) ++count;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return count;
}

TEST(Win32ToolFiles, OnlyARegularFileIsRead) {
  ScratchFolder folder;
  makeFile(folder.file("Тиражи.txt"), " 6 45\r\n");
  ReadingFile opened = openRegularForReading(folder.file("Тиражи.txt").c_str());
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.kind, FileKind::regular);
  char bytes[16] = {};
  // Sixteen bytes are asked for and seven come: five characters, CR and LF. The CR is counted
  // because the stream is binary; a text stream would drop it and give six.
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, opened.file), 7u);
  EXPECT_EQ(std::string(bytes), " 6 45\r\n");
  std::fclose(opened.file);

  CreateDirectoryW(wideOf(folder.file("папка").c_str()).c_str(), nullptr);
  const struct {
    std::string name;
    FileKind kind;
    int error;
  } refusals[] = {
      {folder.file("папка"), FileKind::directory, 0},
      {folder.file("нет.txt"), FileKind::missing, ENOENT},
      {"NUL", FileKind::characterDevice, 0},
  };
  // The folder is refused by the open and then known by its attributes, while NUL opens and is
  // turned away by its handle's type. In both the kind is the whole answer, so the error stays 0;
  // only the missing name carries one.
  for (const auto& row : refusals) {
    opened = openRegularForReading(row.name.c_str());
    EXPECT_EQ(opened.file, nullptr) << row.name;
    EXPECT_EQ(opened.kind, row.kind) << row.name;
    EXPECT_EQ(opened.error, row.error) << row.name;
  }
  RemoveDirectoryW(wideOf(folder.file("папка").c_str()).c_str());
}

TEST(Win32ToolFiles, TheClaimKeepsLotteryDigitsOutAndFindsAWriterInUse) {
  ScratchFolder folder;
  const std::string name = folder.file("Tyraji.txt");
  EXPECT_EQ(claimOutput(name.c_str()).kind, FileKind::missing);
  makeFile(name, "old\r\n");
  OutputClaim claim = claimOutput(name.c_str());
  ASSERT_NE(claim.handle, kNoHandle);
  EXPECT_FALSE(claim.inUse);
  // lottery-digits opens its report to write it, letting others read.
  const HANDLE report = openWide(name, GENERIC_WRITE, FILE_SHARE_READ);
  // The claim shares reading and deleting but not writing, so this open conflicts with it although
  // the file itself is writable.
  EXPECT_EQ(report, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  closeClaim(claim);
  EXPECT_EQ(claim.handle, kNoHandle);

  // The same open as before now succeeds, which shows that the claim alone stood in its way.
  const HANDLE writer = openWide(name, GENERIC_WRITE, FILE_SHARE_READ);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  claim = claimOutput(name.c_str());
  EXPECT_EQ(claim.handle, kNoHandle);
  // Here the writer came first: the claim does not share writing, so the system refuses it, and
  // that sharing violation is reported as in use, not as an error.
  EXPECT_TRUE(claim.inUse);
  CloseHandle(writer);
}

// Writes a new file with the bytes and names it, the claim held as the tool holds it.
NamingResult writeAndName(const std::string& folder, const std::string& target, const std::string& bytes,
                          bool replace) {
  // For a target not there yet this holds no handle, and the later steps run the same.
  OutputClaim claim = claimOutput(target.c_str());
  NewFile file = createNewFile(folder.c_str());
  EXPECT_NE(file.handle, kNoHandle) << file.error;
  EXPECT_EQ(writeNewFile(file, bytes.data(), bytes.size()), 0);
  EXPECT_EQ(setNewFileMode(file, claim.mode), 0);
  // Flushed before the naming, so that the target's name is not given to bytes still on their way
  // to the disk.
  EXPECT_EQ(storeNewFile(file), 0);
  const NamingResult naming = nameNewFile(file, target.c_str(), replace);
  // After a replace the naming has already closed the claim's handle, and this only resets the
  // field; otherwise the handle is closed here.
  closeClaim(claim);
  return naming;
}

TEST(Win32ToolFiles, TheNewFileTakesAFreeNameOrReplacesOnlyWhenAsked) {
  ScratchFolder scratch;
  const std::string folder = scratch.file("Лотерея");
  CreateDirectoryW(wideOf(folder.c_str()).c_str(), nullptr);
  const std::string target = folder + "\\Тиражи.txt";

  NamingResult naming = writeAndName(folder, target, "first\r\n", false);
  EXPECT_EQ(naming.naming, Naming::named);
  EXPECT_EQ(wholeFileByName(target), "first\r\n");
  EXPECT_EQ(entriesIn(folder), 1);

  naming = writeAndName(folder, target, "second\r\n", false);
  EXPECT_EQ(naming.naming, Naming::exists);
  EXPECT_EQ(wholeFileByName(target), "first\r\n");
  EXPECT_EQ(entriesIn(folder), 1) << "the abandoned new file is left behind";

  naming = writeAndName(folder, target, "third\r\n", true);
  EXPECT_EQ(naming.naming, Naming::named) << naming.error;
  EXPECT_EQ(wholeFileByName(target), "third\r\n");
  EXPECT_EQ(entriesIn(folder), 1);

  // Named, the new file is shown; under way, it is hidden (a dot does not hide
  // a name on Windows), so that what a killed run leaves is out of sight.
  EXPECT_EQ(GetFileAttributesW(wideOf(target.c_str()).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  NewFile underWay = createNewFile(folder.c_str());
  ASSERT_NE(underWay.handle, kNoHandle);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((wideOf(folder.c_str()) + L"\\.draws-*.tmp").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  EXPECT_NE(found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  abandonNewFile(underWay);

  // Abandoned before its naming, the new file leaves nothing.
  NewFile file = createNewFile(folder.c_str());
  ASSERT_NE(file.handle, kNoHandle);
  EXPECT_EQ(entriesIn(folder), 2);
  abandonNewFile(file);
  EXPECT_EQ(entriesIn(folder), 1);

  DeleteFileW(wideOf(target.c_str()).c_str());
  RemoveDirectoryW(wideOf(folder.c_str()).c_str());
}

TEST(Win32ToolFiles, ANewFileInAFolderThatIsNotThereIsRefused) {
  ScratchFolder scratch;
  NewFile file = createNewFile(scratch.file("нет").c_str());
  EXPECT_EQ(file.handle, kNoHandle);
  // A missing folder is not a name collision, so the first attempt ends the search for a free
  // name; running out of attempts would give EEXIST instead.
  EXPECT_EQ(file.error, ENOENT);
}

}  // namespace
}  // namespace platform
