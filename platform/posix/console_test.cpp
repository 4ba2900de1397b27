/*
 * Drives the terminal and text side of the platform layer through real pseudo-terminals and pipes.
 * Keys written to a master are read back with readTypedLine on its slave, and text sent through
 * writeText into a pipe is compared byte by byte with the expected encoding. The locale cases
 * change the environment of the whole process and the state settleConsole keeps, so they save the
 * variables first and settle again after putting them back.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/posix/console.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace platform {
namespace {

// A pseudo-terminal in its default (canonical) mode: what is written to the
// master side is typed on the terminal.
struct Terminal {
  // -1 marks an end that was not opened, which the destructor leaves alone. The slave is opened
  // last, so a test that finds it valid knows the whole setup worked.
  int master = -1;
  int slave = -1;
  Terminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened only after the master is granted and unlocked. O_NOCTTY keeps the
    // new terminal from becoming the controlling one of the test process.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~Terminal() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  // In canonical mode the slave has nothing to read until a line end or the end-of-input key
  // (\x04) arrives, so keys should end in one of them.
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
  // A new terminal for each row, so that whatever one row leaves unread cannot reach the next.
  for (const auto& row : cases) {
    Terminal terminal;
    ASSERT_GE(terminal.slave, 0);
    terminal.type(row.typed);
    uint8_t bytes[132];
    const ReadResult got = readTypedLine(terminal.slave, bytes, row.capacity);
    EXPECT_EQ(got.failure, Failure::none);
    // Built from got.count, the string checks the count and the bytes together: "abcdef" in a
    // capacity of 8 must give 6 + 2 = 8 bytes.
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
  // The delay lets the read start while nothing is typed, when a non-blocking read would fail with
  // EAGAIN instead of waiting.
  std::thread typist([&terminal] {
    usleep(100 * 1000);
    terminal.type("7\n");
  });
  uint8_t bytes[132];
  const ReadResult got = readTypedLine(terminal.slave, bytes, 132);
  // The thread holds a reference to terminal, so it must end before terminal is destroyed.
  typist.join();
  EXPECT_EQ(got.failure, Failure::none);
  // EXPECT_EQ does not stop the test, so a negative count can get here; cast to size_t it would be
  // a huge length.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(got.count > 0 ? got.count : 0)),
            "7\r\n");
}

TEST(ConsoleTest, OnlyATerminalIsACharacterDevice) {
  LOTTERY_TEST_NEEDS(testing_support::pseudoTerminalProblem());
  Terminal terminal;
  ASSERT_GE(terminal.slave, 0);
  EXPECT_TRUE(isCharacterDevice(terminal.slave));
  const int null = open("/dev/null", O_RDWR);
  // To the system /dev/null is a character device too; the function answers true for a terminal
  // only.
  EXPECT_FALSE(isCharacterDevice(null));
  close(null);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(isCharacterDevice(ends[0]));
  close(ends[0]);
  close(ends[1]);
}

// What writeText puts into a pipe, with the locale's variables set (nullptr:
// not set) and the console settled again.
std::string textWritten(const std::string& bytes, const char* all, const char* type, const char* lang) {
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  const char* values[] = {all, type, lang};
  // Copies, because setenv and unsetenv may invalidate the pointer getenv gave. wasSet keeps a
  // variable that was empty apart from one that was not set.
  std::string saved[3];
  bool wasSet[3];
  for (int at = 0; at < 3; ++at) {
    const char* old = getenv(names[at]);
    wasSet[at] = old != nullptr;
    if (wasSet[at]) saved[at] = old;
    if (values[at] == nullptr) {
      unsetenv(names[at]);
    } else {
      setenv(names[at], values[at], 1);
    }
  }
  // The locale is looked at only here, so this must follow the changes above and come before
  // writeText.
  settleConsole();
  int ends[2];
  if (pipe(ends) != 0) return "(no pipe)";
  // Nobody reads until the write is over, so the output must fit in the pipe. The longest text
  // here is 10240 bytes, at most 30720 as UTF-8, under the 64 KiB a Linux pipe holds by default.
  const Failure failure =
      writeText(ends[1], reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
  // With the writing end still open, the read loop would never see the end of the input.
  close(ends[1]);
  std::string written;
  char chunk[4096];
  for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;) written.append(chunk, size_t(got));
  close(ends[0]);
  for (int at = 0; at < 3; ++at) {
    if (wasSet[at]) {
      setenv(names[at], saved[at].c_str(), 1);
    } else {
      unsetenv(names[at]);
    }
  }
  settleConsole();
  return failure == Failure::none ? written : "(failed)";
}

TEST(ConsoleTest, TheLocaleOfTheFirstVariableSetDecidesWhetherTextIsWrittenAsUtf8) {
  const std::string text = testing_support::cp866("Тиражи\r\n");
  // LC_ALL goes before LC_CTYPE, and that before LANG: with "C", "C.UTF-8", "C.UTF-8" the first
  // decides and the bytes stay code page 866.
  const struct {
    const char* all;
    const char* type;
    const char* lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "ru_RU.utf8", true},
      {nullptr, nullptr, "sr_RS.UTF-8@latin", true},
      {nullptr, nullptr, "UTF-8", true},
      {nullptr, nullptr, "ru_RU.KOI8-R", false},
      {nullptr, nullptr, "ru_RU.CP866", false},
      {nullptr, nullptr, "ru_RU", false},
      {nullptr, nullptr, "C.UTF-16", false},
      {nullptr, "ru_RU.UTF-8", "C", true},
      {nullptr, "C", "C.UTF-8", false},
      {"C", "C.UTF-8", "C.UTF-8", false},
      {"C.UTF-8", "C", "C", true},
      // Set but empty is not set.
      {"", "", "C.UTF-8", true},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(textWritten(text, row.all, row.type, row.lang), row.utf8 ? testing_support::utf8Of866(text) : text)
        << (row.all ? row.all : "-") << " " << (row.type ? row.type : "-") << " " << (row.lang ? row.lang : "-");
  }
}

TEST(ConsoleTest, EveryByteOfTheCodePageIsWrittenAsItsCharacter) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  // Many times over, so that a text longer than any record is written whole.
  std::string text;
  // 40 copies of 256 bytes make 10240, zero bytes included, so the length has to come from size()
  // and not from a terminator.
  for (int copy = 0; copy < 40; ++copy) text += every;
  EXPECT_EQ(textWritten(text, "C.UTF-8", nullptr, nullptr), testing_support::utf8Of866(text));
}

}  // namespace
}  // namespace platform
