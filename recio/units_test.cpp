/*
 * Runs small programs in a child process through runInChild and judges them by exit code, captured
 * output and the files left in a scratch directory. A child makes the console before it connects
 * or looks up a unit, because createConsole empties the slot table. Most children end through
 * finishRun or a run-time error, so what is compared includes the bytes flushed at closing. Checks
 * on the units' own fields have to run inside the child, where the run state lives, and some of
 * them report back through exit codes.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/layout_builder.h"
#include "recio/run_error.h"
#include "recio/run_state.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using namespace testing_support;
using layouts::LayoutBuilder;
using layouts::storedLayout;

// The length is passed separately and may count surrounding blanks; connectUnit trims and
// terminates its own copy.
void connect(int16_t number, const std::string& name) {
  connectUnit(number, name.data(), static_cast<int32_t>(name.size()));
}

// Layouts of one literal each; on the console the first byte is the line control.
constexpr RecordLayout kNew = storedLayout<LayoutBuilder<>{}.literal(u8"new", 3).end()>();
constexpr RecordLayout kReport = storedLayout<LayoutBuilder<>{}.literal(u8"report", 6).end()>();
// The leading blank is used up as line control, so the console shows only the five letters.
constexpr RecordLayout kShown = storedLayout<LayoutBuilder<>{}.literal(u8" shown", 6).end()>();
constexpr RecordLayout kWritten = storedLayout<LayoutBuilder<>{}.literal(u8"written", 7).end()>();
constexpr RecordLayout kPrompt = storedLayout<LayoutBuilder<>{}.literal(u8" prompt", 7).end()>();
constexpr RecordLayout kNext = storedLayout<LayoutBuilder<>{}.literal(u8" next", 5).end()>();

// beginWrite finds the unit and makes a file's first cut. The literal itself is put by endWrite,
// which walks the layout to its end and then finishes the record.
void writeLine(UnitDesignator unit, const RecordLayout& layout) {
  beginWrite(unit, layout);
  endWrite();
}

// The name appears as connectUnit trimmed it, so a row with blanks around its name still expects
// the bare one.
std::string openReport(int number, const std::string& name, const std::string& message) {
  return "\r\nrun-time error F" + std::to_string(number) + ": OPEN(" + name + ")\r\n- " + message + "\r\n";
}

// A connect tries read-write, read-only and write-only in turn, and the last failure picks the
// error number.
TEST(UnitsTest, FailedConnectsEndTheRunNamingTheFile) {
  const struct {
    const char* what;
    std::string name;  // given to the connect as it stands
    bool unprivileged;
    int openFilesLimit;
    std::string err;
  } cases[] = {
      {"a missing file", "missing.txt", false, -1, openReport(6416, "missing.txt", "File not found")},
      {"blanks around the name", "  missing.txt   ", false, -1, openReport(6416, "missing.txt", "File not found")},
      {"a missing directory", "nowhere/missing.txt", false, -1,
       openReport(6416, "nowhere/missing.txt", "File not found")},
      {"a directory", "folder", false, -1,
       openReport(6412, "folder", "File cannot be opened for the access asked for")},
      {"no rights at all", "locked.txt", true, -1, openReport(6414, "locked.txt", "Access to the file denied")},
      {"no handle left", "present.txt", false, 3, openReport(6417, "present.txt", "Too many open files")},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    mkdir(dir.file("folder").c_str(), 0777);
    dir.write("present.txt", "x");
    dir.write("locked.txt", "secret");
    // Mode 0 does not stop a privileged process, hence the unprivileged option in the row that
    // uses this file.
    chmod(dir.file("locked.txt").c_str(), 0);
    RunOptions options;
    options.unprivileged = row.unprivileged;
    options.openFilesLimit = row.openFilesLimit;
    const RunResult result = runInChild(
        [&] {
          createConsole();
          connect(1, row.name);
          // Reached only if the connect succeeds; the run would then end with 0 instead of the
          // expected 1.
          finishRun(0);
        },
        options, &dir);
    EXPECT_EQ(result.exitCode, 1) << row.what;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err)) << row.what;
    EXPECT_EQ(result.out, "") << row.what;
    // All three attempts open existing files only, so a failed connect must leave no new file
    // behind.
    EXPECT_FALSE(dir.exists("missing.txt")) << row.what;
  }
}

TEST(UnitsTest, TwentyUnitsBesideTheConsoleAtMost) {
  ScratchDir dir;
  dir.write("f.txt", "");
  const RunResult result = runInChild(
      [&] {
        createConsole();
        // Slots 1 to 20 take the first twenty connects; the 21st opens the file but finds no slot.
        // One file serves them all, since slots are not matched by name.
        for (int16_t number = 1; number <= 21; ++number) connect(number, "f.txt");
        finishRun(0);
      },
      {}, &dir);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(showBytes(result.err), showBytes(openReport(6418, "f.txt", "No free unit left to connect the file to")));
}

TEST(UnitsTest, TheFirstOutputCutsTheFileAtItsWritePosition) {
  ScratchDir dir;
  dir.write("long.txt", std::string(3000, 'o') + "\r\n");
  dir.write("other.txt", "unit 1 is only read\r\n");
  const RunResult result = runInChild(
      [&] {
        createConsole();
        connect(1, "other.txt");
        connect(3, "long.txt");
        // Nothing has been read, so the write position is 0 and all 3002 bytes are cut. The second
        // record finds the unit already in write mode and is appended without another cut.
        writeLine(unitNumbered(3), kNew);
        writeLine(unitNumbered(3), kReport);
        finishRun(0);
      },
      {}, &dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dir.read("long.txt"), "new\r\nreport\r\n");
  // A unit never put in write mode is closed without a flush, so its file keeps its content.
  EXPECT_EQ(dir.read("other.txt"), "unit 1 is only read\r\n");
}

TEST(UnitsTest, OutputAfterReadingKeepsWhatWasReadAndReplacesTheRest) {
  ScratchDir dir;
  dir.write("mixed.txt", "first\r\nsecond\r\nthird\r\n");
  const RunResult result = runInChild(
      [&] {
        createConsole();
        connect(2, "mixed.txt");
        // As the reader leaves it after the first record of one block.
        Unit& unit = *findUnit(unitNumbered(2), Direction::input);
        const platform::ReadResult got = platform::readBytes(unit.handle, unit.buffer, unit.capacity);
        unit.input.validLength = got.count;
        // The first record, "first" with its line end, is 7 bytes long.
        unit.input.readPosition = 7;
        // The byte position has to match the system's position after the read, because
        // enterWriteMode counts back from it.
        unit.bytePosition = got.count;
        // Of 22 bytes read, 15 are unconsumed, so the file is cut at 22 - 15 = 7. The 7 consumed
        // bytes stay in the buffer, the position goes back to 0, and "new" with its line end
        // follows them: 12 bytes in all.
        writeLine(unitNumbered(2), kNew);
        finishRun(0);
      },
      {}, &dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(showBytes(dir.read("mixed.txt")), showBytes("first\r\nnew\r\n"));
}

// With mode 0444 the second attempt succeeds, and the refusal comes only when the first output
// tries to cut the file. With 0222 only the third attempt succeeds, and writing works normally.
TEST(UnitsTest, ProtectedFilesAreConnectedWithTheAccessThatRemains) {
  const struct {
    const char* what;
    mode_t mode;
    std::string out;
    std::string err;
    std::string file;
    int exitCode;
  } cases[] = {
      {"write-protected: connected for reading, refused at the first output", 0444, "shown\r\n",
       "\r\nrun-time error F6421: WRITE(p.txt)\r\n- Write refused by the system\r\n", "old content", 1},
      {"read-protected: connected for writing only", 0222, "shown\r\n", "", "written\r\n", 0},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    dir.write("p.txt", "old content");
    chmod(dir.file("p.txt").c_str(), row.mode);
    RunOptions options;
    options.unprivileged = true;
    const RunResult result = runInChild(
        [&] {
          createConsole();
          connect(3, "p.txt");
          // Appears in the output only if the connect before it succeeded.
          writeLine(kConsole, kShown);
          writeLine(unitNumbered(3), kWritten);
          finishRun(0);
        },
        options, &dir);
    // Makes the write-only file readable again for the comparison below.
    chmod(dir.file("p.txt").c_str(), 0666);
    EXPECT_EQ(result.exitCode, row.exitCode) << row.what;
    EXPECT_EQ(showBytes(result.out), showBytes(row.out)) << row.what;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err)) << row.what;
    EXPECT_EQ(dir.read("p.txt"), row.file) << row.what;
  }
}

// Exit codes of the child that checks the console on a terminal.
enum ConsoleCheck { kShared = 10, kSeparate, kWrongHandles };

TEST(UnitsTest, OneConsoleUnitWhenKeyboardAndScreenAreBothTerminals) {
  LOTTERY_TEST_NEEDS(testing_support::pseudoTerminalProblem());
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  const auto consoleCheck = [&terminal](bool screenToo) {
    return [&terminal, screenToo] {
      const int slave = open(terminal.c_str(), O_RDWR | O_NOCTTY);
      dup2(slave, 0);
      // Without this, standard output is not the terminal, and createConsole makes two units.
      if (screenToo) dup2(slave, 1);
      createConsole();
      if (!runState.units.consoleShared) _exit(kSeparate);
      Unit* input = findUnit(kConsole, Direction::input);
      // Saved now because the next findUnit changes the handle in this same shared unit.
      const platform::Handle inputHandle = input->handle;
      Unit* output = findUnit(kConsole, Direction::output);
      const bool right = input == output && inputHandle == platform::kStandardInput &&
                         output->handle == platform::kStandardOutput && output->characterDevice &&
                         output->mode == UnitMode::lineControlled && output->capacity == kConsoleBufferSize &&
                         std::string(output->name) == "CON";
      _exit(right ? kShared : kWrongHandles);
    };
  };
  EXPECT_EQ(runInChild(consoleCheck(true)).exitCode, kShared);
  EXPECT_EQ(runInChild(consoleCheck(false)).exitCode, kSeparate);
  // The terminal side depends on the master, so it stays open until both children have ended.
  close(master);
}

TEST(UnitsTest, RedirectedConsoleUnitsKeepTheirOwnLineState) {
  // Writing opens the output unit's line only; closing ends it.
  const RunResult result = runInChild([] {
    createConsole();
    Unit* input = findUnit(kConsole, Direction::input);
    Unit* output = findUnit(kConsole, Direction::output);
    // Distinct exit codes tell a wrong setup (3) from a wrong line state (4).
    if (input == output || input->characterDevice || output->handle != platform::kStandardOutput) _exit(3);
    writeLine(kConsole, kPrompt);
    if (input->lineOpen || !output->lineOpen) _exit(4);
    // The line left open by the first record makes the blank control write a line end before
    // "next"; closing supplies the last one.
    writeLine(kConsole, kNext);
    finishRun(0);
  });
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(showBytes(result.out), showBytes("prompt\r\nnext\r\n"));
}

}  // namespace
}  // namespace recio
