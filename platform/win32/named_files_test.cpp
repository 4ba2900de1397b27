// Files by UTF-8 names on Windows: a name in Cyrillic letters is the file of
// that name.
#include "platform/named_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/win32/scratch_folder.h"
#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

std::string readStream(const std::string& name) {
  std::FILE* file = openStream(name.c_str(), "rb");
  if (file == nullptr) return "(cannot open)";
  std::string all;
  char chunk[256];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) all.append(chunk, got);
  std::fclose(file);
  return all;
}

void writeNew(const std::string& name, const std::string& bytes) {
  std::FILE* file = createNewStream(name.c_str());
  ASSERT_NE(file, nullptr) << name;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

TEST(Win32NamedFiles, ACyrillicNameIsTheFileOfThatName) {
  ScratchFolder folder;
  const std::string name = folder.file("Тиражи.txt");
  writeNew(name, " 6 45\r\n");
  // The system has it under the wide form of the name, not under ANSI bytes.
  EXPECT_NE(GetFileAttributesW(wideOf(name.c_str()).c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(nameExists(name.c_str()));
  EXPECT_EQ(readStream(name), " 6 45\r\n");
  EXPECT_EQ(createNewStream(name.c_str()), nullptr);
  EXPECT_EQ(errno, EEXIST);
  removeFile(name.c_str());
  EXPECT_FALSE(nameExists(name.c_str()));
  EXPECT_EQ(openStream(name.c_str(), "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST(Win32NamedFiles, TheFileNameStartsAfterEitherSlashOrADrive) {
  const struct {
    const char* path;
    size_t start;
  } rows[] = {{"Tyraji.txt", 0}, {"a\\b.txt", 2}, {"a/b.txt", 2}, {"C:b.txt", 2}, {"C:\\x\\y/z.txt", 7}, {"", 0}};
  for (const auto& row : rows) EXPECT_EQ(fileNameStart(row.path), row.start) << row.path;
}

}  // namespace
}  // namespace platform
