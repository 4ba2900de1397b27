/*
 * Checks how a run ends, by the exit code and the exact bytes a child process leaves on its
 * standard streams. The ends never return, so each one is raised inside runInChild, where the
 * child sets up its own console and units; only the message texts are checked in the test process
 * itself. The later tests let real statements fail, to see what becomes of a half-built record and
 * of a second failure during closing.
 */
#include "recio/run_error.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "layouts/layout_builder.h"
#include "recio/run_state.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using namespace testing_support;
using layouts::LayoutBuilder;
using layouts::storedLayout;

// Kept by hand: a new error number is covered by the message test only once it is added here.
constexpr int32_t kEveryNumber[] = {
    kErrorIntegerTooLarge, kErrorNotAnInteger,    kErrorRealWithoutField, kErrorIntegerWithoutField,
    kErrorSecondRadixMark, kErrorRadixOutOfRange, kErrorTypedLineTooLong, kErrorInvalidAccess,
    kErrorAccessDenied,    kErrorFileNotFound,    kErrorTooManyOpenFiles, kErrorNoFreeUnit,
    kErrorWriteRefused,    kErrorDiskFull,        kErrorReadFailed,       kErrorEndOfFile,
    kErrorZeroRepeat,      kErrorSecondRepeat,    kErrorQuotedValue,      kErrorLiteralInInput,
    kErrorNoMemory,
};

TEST(RunErrorTest, EveryNumberHasAMessageOfItsOwnInOneSentence) {
  // Collects the messages met so far; an insert that adds nothing reveals a text already used by
  // another number.
  std::set<std::string> seen;
  for (const int32_t number : kEveryNumber) {
    const std::string message = runErrorMessage(number);
    // Must stop the test rather than just note the failure, because front and back below may not
    // be called on an empty string.
    ASSERT_FALSE(message.empty()) << number;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(message.front()))) << message;
    EXPECT_NE(message.back(), '.') << message;
    // The report puts the message on one line and adds the line end itself, so a line end within
    // the text would break its form.
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
    EXPECT_TRUE(seen.insert(message).second) << "shared by two numbers: " << message;
  }
  EXPECT_STREQ(runErrorMessage(1234), "");
}

TEST(RunErrorTest, ReportsNameTheStatementAndItsUnit) {
  const struct {
    StatementKind kind;
    bool console;  // the statement's unit: the console, or unit 1 on "Tyraji.txt"
    int32_t number;
    std::string err;
  } cases[] = {
      {StatementKind::input, false, kErrorEndOfFile,
       "\r\nrun-time error F6501: READ(Tyraji.txt)\r\n- End of file met before all values were read\r\n"},
      {StatementKind::input, true, kErrorNotAnInteger,
       "\r\nrun-time error F6101: READ(CON)\r\n- Character that cannot be part of an integer\r\n"},
      {StatementKind::output, false, kErrorDiskFull, "\r\nrun-time error F6422: WRITE(Tyraji.txt)\r\n- Disk full\r\n"},
      {StatementKind::closing, false, kErrorWriteRefused,
       "\r\nrun-time error F6421: CLOSE(Tyraji.txt)\r\n- Write refused by the system\r\n"},
      // A number without a message: its line is left out, the final line end is not.
      {StatementKind::input, true, 1234, "\r\nrun-time error F1234: READ(CON)\r\n\r\n"},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    dir.write("Tyraji.txt", "");
    const RunResult result = runInChild(
        [&] {
          createConsole();
          connectUnit(1, "Tyraji.txt", 10);
          Unit* unit = row.console ? findUnit(kConsole, Direction::input) : findUnit(unitNumbered(1), Direction::input);
          // Comes last before the failure, so that the row's kind and unit are what the report
          // finds. No real read, write or close takes place; only the context is set.
          beginStatement(row.kind, unit);
          raiseRunError(row.number);
        },
        {}, &dir);
    EXPECT_EQ(result.exitCode, 1) << row.number;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err));
    // The report goes to standard error even when the failing unit is the console, so standard
    // output stays empty.
    EXPECT_EQ(result.out, "");
  }
}

// Each row ties three values to one kind: for 3, the number M6103, the text "divide by 0" and the
// exit code 128 + 3 = 131. Kind 9 has no text, and its row pins the line that ends after the
// blank.
TEST(RunErrorTest, FloatingPointReportsEndWithTheirKindInTheExitCode) {
  const struct {
    int32_t kind;
    std::string err;
    int exitCode;
  } cases[] = {
      {kFaultInvalid, "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n", 129},
      {kFaultDivideByZero, "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by 0\r\n", 131},
      {kFaultOverflow, "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n", 132},
      // The kinds that this program's arithmetic never meets, which the runtime names all the same.
      {2, "\r\nrun-time error M6102: MATH\r\n- floating-point error: denormal\r\n", 130},
      {5, "\r\nrun-time error M6105: MATH\r\n- floating-point error: underflow\r\n", 133},
      {6, "\r\nrun-time error M6106: MATH\r\n- floating-point error: inexact\r\n", 134},
      {7, "\r\nrun-time error M6107: MATH\r\n- floating-point error: unemulated\r\n", 135},
      {8, "\r\nrun-time error M6108: MATH\r\n- floating-point error: square root\r\n", 136},
      {9, "\r\nrun-time error M6109: MATH\r\n- floating-point error: \r\n", 137},
      {10, "\r\nrun-time error M6110: MATH\r\n- floating-point error: stack overflow\r\n", 138},
      {11, "\r\nrun-time error M6111: MATH\r\n- floating-point error: stack underflow\r\n", 139},
      {12, "\r\nrun-time error M6112: MATH\r\n- floating-point error: explicitly generated\r\n", 140},
  };
  for (const auto& row : cases) {
    // No statement is begun here, since this report takes nothing from the statement context.
    const RunResult result = runInChild([&] {
      createConsole();
      raiseFloatingPointError(row.kind);
    });
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(showBytes(result.err), showBytes(row.err));
  }
}

// A half-built console record, or the rest of a typed line, is not shown when
// the console is closed after the failure.
TEST(RunErrorTest, TheConsoleGivesUpItsHalfBuiltRecord) {
  // The first write is complete and must reach standard output, where its leading blank does not
  // appear: " x" comes out as "x" and a line end. That shows that only the unfinished record is
  // given up.
  constexpr RecordLayout shown = storedLayout<LayoutBuilder<>{}.literal(u8" x", 2).end()>();
  constexpr RecordLayout broken = storedLayout<LayoutBuilder<>{}.literal(u8" abc", 4).integerField(3).end()>();
  const float real = 1.5f;
  const RunResult result = runInChild([&] {
    createConsole();
    beginWrite(kConsole, shown);
    endWrite();
    // The literal is already in the record when the real value meets the integer field. The write
    // then fails with F6206, and "abc" must not turn up in the output.
    beginWrite(kConsole, broken, {realArray(&real, 1)});
    endWrite();
    // Not reached when the write fails as it should; otherwise the run would end with 0 and the
    // check of the exit code would catch it.
    finishRun(0);
  });
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(showBytes(result.out), showBytes("x\r\n"));
  EXPECT_EQ(showBytes(result.err),
            showBytes("\r\nrun-time error F6206: WRITE(CON)\r\n- Real value without a fixed-point field to take it\r\n"));
}

// A failure met while closing after the report (here the report file's last
// block on a full disk) closes what is left without a second report.
TEST(RunErrorTest, OneReportPerRun) {
  constexpr RecordLayout line = storedLayout<LayoutBuilder<>{}.literal(u8"a", 1).end()>();
  ScratchDir dir;
  dir.write("Tyraji.txt", "");
  const RunResult result = runInChild(
      [&] {
        createConsole();
        connectUnit(1, "Tyraji.txt", 10);
        connectUnit(3, "/dev/full", 9);
        // The short record is held in the unit's buffer, so this write succeeds and the full
        // device is met only when the unit is closed.
        beginWrite(unitNumbered(3), line);
        endWrite();
        // Begun after the write, so that the one report names the read on unit 1 and not the write
        // on unit 3.
        beginStatement(StatementKind::input, findUnit(unitNumbered(1), Direction::input));
        raiseRunError(kErrorEndOfFile);
      },
      {}, &dir);
  EXPECT_EQ(result.exitCode, 1);
  // The whole text is compared, so a second report from the failed close would show up here.
  EXPECT_EQ(showBytes(result.err),
            showBytes("\r\nrun-time error F6501: READ(Tyraji.txt)\r\n- End of file met before all values were read\r\n"));
}

}  // namespace
}  // namespace recio
