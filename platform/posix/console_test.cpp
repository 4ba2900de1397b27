#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/platform.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace platform {
namespace {

// A pseudo-terminal in its default (canonical) mode: what is written to the
// master side is typed on the terminal.
struct Terminal {
  int master = -1;
  int slave = -1;
  Terminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~Terminal() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  void type(const std::string& keys) const { (void)!write(master, keys.data(), keys.size()); }
};

TEST(ConsoleTest, OneTypedLineEndsInCarriageReturnAndLineFeed) {
  LOTTERY_TEST_NEEDS(testing_support::pseudoTerminalProblem());
  const struct {
    const char* typed;
    int32_t capacity;
    const char* expected;
  } cases[] = {
      {"12\n", 132, "12\r\n"},
      {"\n", 132, "\r\n"},
      {"abcdef\n", 8, "abcdef\r\n"},      // text fills all but the two bytes of the line end
      {"abcdefg\n", 8, "abcdefg\r"},      // one byte short: full, with no line end
      {"abcdefghij\n", 8, "abcdefgh"},    // longer: its first eight bytes
      {"\x04", 132, ""},                  // end of input on an empty line
  };
  for (const auto& row : cases) {
    Terminal terminal;
    ASSERT_GE(terminal.slave, 0);
    terminal.type(row.typed);
    uint8_t bytes[132];
    const ReadResult got = readTypedLine(terminal.slave, bytes, row.capacity);
    EXPECT_EQ(got.failure, Failure::none);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(got.count)), row.expected)
        << testing_support::showBytes(row.typed);
  }
}

TEST(ConsoleTest, ATerminalLeftNonBlockingIsWaitedForUntilALineIsTyped) {
  LOTTERY_TEST_NEEDS(testing_support::pseudoTerminalProblem());
  Terminal terminal;
  ASSERT_GE(terminal.slave, 0);
  // Whoever shares the terminal may have made it non-blocking.
  fcntl(terminal.slave, F_SETFL, fcntl(terminal.slave, F_GETFL) | O_NONBLOCK);
  std::thread typist([&terminal] {
    usleep(100 * 1000);
    terminal.type("7\n");
  });
  uint8_t bytes[132];
  const ReadResult got = readTypedLine(terminal.slave, bytes, 132);
  typist.join();
  EXPECT_EQ(got.failure, Failure::none);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(got.count > 0 ? got.count : 0)),
            "7\r\n");
}

TEST(ConsoleTest, OnlyATerminalIsACharacterDevice) {
  LOTTERY_TEST_NEEDS(testing_support::pseudoTerminalProblem());
  Terminal terminal;
  ASSERT_GE(terminal.slave, 0);
  EXPECT_TRUE(isCharacterDevice(terminal.slave));
  const int null = open("/dev/null", O_RDWR);
  EXPECT_FALSE(isCharacterDevice(null));
  close(null);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(isCharacterDevice(ends[0]));
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace platform
