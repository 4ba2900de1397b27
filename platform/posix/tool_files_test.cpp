#include "platform/tool_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace platform {
namespace {

using testing_support::ScratchDir;

std::vector<std::string> namesIn(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each kind of name, as the reading and the claim of an output see it: only a
// regular file is opened or claimed, a link is followed by the reading and
// never by the claim, and nothing waits.
TEST(ToolFilesTest, OnlyARegularFileIsReadOrClaimed) {
  ScratchDir dir;
  dir.write("file", "bytes\n");
  ASSERT_EQ(chmod(dir.file("file").c_str(), 0640), 0);
  std::filesystem::create_directory(dir.file("folder"));
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
  ASSERT_EQ(symlink("file", dir.file("to-file").c_str()), 0);
  ASSERT_EQ(symlink("/dev/null", dir.file("to-device").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  struct sockaddr_un address {};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir.file("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(listener);

  struct Row {
    std::string name;
    FileKind read;  // what the reading finds (regular: opened)
    int readError;
    FileKind claimed;  // what the claim finds (regular: claimed)
  };
  const Row rows[] = {
      {"file", FileKind::regular, 0, FileKind::regular},
      {"missing", FileKind::missing, ENOENT, FileKind::missing},
      {"folder", FileKind::directory, 0, FileKind::directory},
      {"pipe", FileKind::namedPipe, 0, FileKind::namedPipe},
      {"socket", FileKind::socket, 0, FileKind::socket},
      {"to-file", FileKind::regular, 0, FileKind::symbolicLink},
      {"to-device", FileKind::characterDevice, 0, FileKind::symbolicLink},
      {"dangling", FileKind::missing, ENOENT, FileKind::symbolicLink},
      {"/dev/null", FileKind::characterDevice, 0, FileKind::characterDevice},
  };
  for (const Row& row : rows) {
    const std::string path = row.name[0] == '/' ? row.name : dir.file(row.name);
    const ReadingFile reading = openRegularForReading(path.c_str());
    EXPECT_EQ(reading.kind, row.read) << row.name;
    EXPECT_EQ(reading.error, row.readError) << row.name;
    EXPECT_EQ(reading.file != nullptr, row.read == FileKind::regular) << row.name;
    if (reading.file != nullptr) {
      char line[16] = {};
      EXPECT_NE(std::fgets(line, sizeof line, reading.file), nullptr);
      EXPECT_STREQ(line, "bytes\n");
      std::fclose(reading.file);
    }
    OutputClaim claim = claimOutput(path.c_str());
    EXPECT_EQ(claim.kind, row.claimed) << row.name;
    EXPECT_EQ(claim.error, 0) << row.name;
    EXPECT_FALSE(claim.inUse) << row.name;
    EXPECT_EQ(claim.handle != kNoHandle, row.claimed == FileKind::regular) << row.name;
    if (claim.handle != kNoHandle) {
      EXPECT_EQ(claim.mode, 0640u) << row.name;
    }
    closeClaim(claim);
    EXPECT_EQ(claim.handle, kNoHandle);
  }
}

// The claim is the exclusive lock that lottery-digits takes on its report: it
// fails while another open of the file holds one, in this process or another,
// and blocks another until it is closed.
TEST(ToolFilesTest, AClaimFailsWhileTheFileIsHeldAndHoldsItUntilClosed) {
  ScratchDir dir;
  dir.write("report", "held\n");
  const int holder = open(dir.file("report").c_str(), O_RDWR);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  OutputClaim refused = claimOutput(dir.file("report").c_str());
  EXPECT_TRUE(refused.inUse);
  EXPECT_EQ(refused.handle, kNoHandle);
  close(holder);

  OutputClaim claim = claimOutput(dir.file("report").c_str());
  ASSERT_NE(claim.handle, kNoHandle);
  EXPECT_FALSE(claim.inUse);
  const int other = open(dir.file("report").c_str(), O_RDWR);
  EXPECT_NE(flock(other, LOCK_SH | LOCK_NB), 0);
  closeClaim(claim);
  EXPECT_EQ(flock(other, LOCK_SH | LOCK_NB), 0);
  close(other);
}

// The new file is nowhere in its directory until it is named; named without
// replacing, it does not take a name already there; abandoned, it leaves
// nothing.
TEST(ToolFilesTest, ANewFileHasNoNameUntilItIsNamed) {
  ScratchDir dir;
  dir.write("old", "old\n");
  const std::string text = "new\n";

  NewFile file = createNewFile(dir.path.c_str());
  ASSERT_NE(file.handle, kNoHandle) << file.error;
  EXPECT_EQ(writeNewFile(file, text.data(), text.size()), 0);
  EXPECT_EQ(storeNewFile(file), 0);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"old"});
  EXPECT_EQ(nameNewFile(file, dir.file("old").c_str(), false).naming, Naming::exists);
  EXPECT_EQ(file.handle, kNoHandle);
  EXPECT_EQ(dir.read("old"), "old\n");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"old"});

  file = createNewFile(dir.path.c_str());
  ASSERT_NE(file.handle, kNoHandle);
  EXPECT_EQ(writeNewFile(file, text.data(), text.size()), 0);
  abandonNewFile(file);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"old"});

  file = createNewFile(dir.path.c_str());
  EXPECT_EQ(writeNewFile(file, text.data(), text.size()), 0);
  EXPECT_EQ(setNewFileMode(file, 0600), 0);
  const NamingResult replaced = nameNewFile(file, dir.file("old").c_str(), true);
  EXPECT_EQ(replaced.naming, Naming::named);
  EXPECT_EQ(replaced.error, 0);
  EXPECT_EQ(dir.read("old"), "new\n");
  struct stat status {};
  ASSERT_EQ(stat(dir.file("old").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);

  file = createNewFile(dir.path.c_str());
  EXPECT_EQ(writeNewFile(file, text.data(), text.size()), 0);
  EXPECT_EQ(nameNewFile(file, dir.file("fresh").c_str(), false).naming, Naming::named);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"fresh", "old"}));

  const NewFile nowhere = createNewFile(dir.file("missing-folder").c_str());
  EXPECT_EQ(nowhere.handle, kNoHandle);
  EXPECT_EQ(nowhere.error, ENOENT);
}

}  // namespace
}  // namespace platform
