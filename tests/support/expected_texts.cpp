/*
 * Builds the byte strings that tests compare with the program's report file, console output and
 * standard error. Small helpers make single line texts without line ends; the exported functions
 * join these through linesOf and stack them into larger pieces, so a report grows from title to
 * counts to ranking to closing lines. The worked example is spelled out separately, with its
 * computed lines as literals, and so does not depend on the layout in reportOf. Russian text
 * passes through cp866 exactly once, before it is joined with the configured addresses.
 */
#include "tests/support/expected_texts.h"

#include <initializer_list>

#include "project_config.h"
#include "tests/support/run_program.h"

namespace testing_support {

namespace {

// Lines written readably in UTF-8 (Russian texts converted to code page 866),
// each ended by CR LF. The configured addresses are added unconverted.
std::string linesOf(std::initializer_list<std::string> lines) {
  // An empty element becomes a bare CR LF, which is how the callers write blank lines. Elements
  // must not bring a line end of their own, or the line numbering of the worked example shifts.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// These strings are built during static initialisation, so the functions that use them are meant
// for calls made once main has started.
const std::string kSite = LOTTERY_SITE_ADDRESS;
const std::string kEmail = LOTTERY_CONTACT_EMAIL;

// cp866 converts ASCII, the letters А to я, Ё and ё, and throws on anything else. A typographic
// quote or dash typed into one of these texts would therefore end the test with an exception.
std::string title() { return cp866("ПРОГРАММА ОПРЕДЕЛЕНИЯ КОЛИЧЕСТВА ЦИФР В ТИРАЖАХ ЛОТЕРЕИ"); }
std::string prompt() { return cp866("ВВЕДИТЕ КОЛИЧЕСТВО ТИРАЖЕЙ"); }
std::string siteLine() {
  return cp866("Последние версии программы и результаты тиражей украинских лотерей");
}
std::string siteAddressLine() { return cp866("смотрите на сайте \"") + kSite + "\"."; }
std::string slogan() { return cp866(":-) \"Д Ж Е К - П О Т  и л и  С М Е Р Т Ь  !\" :-("); }
const std::string kStars = "* * * * * * * * * * * * * * *";
// The version macro must expand to a string literal, because it is joined with its neighbours at
// compile time.
const std::string kCredits =
    "Program lottery-digits " LOTTERY_SHORT_VERSION ", (c) the lottery-digits authors";

std::string blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

// Widths are minimums: rightAligned pads but never cuts. countText(2, 5) gives the quoted digit as
// " 2" and the count as four blanks and a 5; a count of six digits would push the line one column
// wider.
std::string countText(int digit, int count) {
  return cp866("     \"") + rightAligned(digit, 2) + cp866("\" всего: ") + rightAligned(count, 5);
}

std::string summaryText(int drawCount, int numbersPerDraw, int poolSize) {
  return cp866("     В ") + rightAligned(drawCount, 3) + cp866(" тиражах лотереи типа ") + rightAligned(numbersPerDraw, 2) +
         cp866(" из ") + rightAligned(poolSize, 3) + cp866(" выпало цифр:");
}

std::string totalText(int totalDigits) { return cp866("     Всего выпало всех цифр: ") + rightAligned(totalDigits, 5); }

std::string ascendingHead() { return linesOf({"", cp866("     В порядке возрастания"), ""}); }

const char kTopFiveText[] = "     Первые 5 цифр, выпавшие больше всего раз:";

// The lines after the five most frequent digits, the same in every complete
// report (lines 40 to 54 of the worked example).
std::string closingLines() {
  // Each indented text stands one column further right than in workedExampleConsole (8 blanks here
  // against 7 there for the site line), because the console drops the first character of a record
  // and the file keeps it.
  return linesOf({"", "", blanks(8) + siteLine(), blanks(18) + siteAddressLine(), "", blanks(14) + slogan(), "", "",
                  blanks(23) + kStars, "", " " + kCredits, blanks(25) + "E-mail: " + kEmail, "", "",
                  blanks(23) + kStars});
}

}  // namespace

std::string titleOnlyReport() { return linesOf({"", blanks(5) + title(), ""}); }

std::string summaryLine(int drawCount, int numbersPerDraw, int poolSize) {
  return linesOf({summaryText(drawCount, numbersPerDraw, poolSize)});
}

std::string countLine(int digit, int count) { return linesOf({countText(digit, count)}); }

std::string totalLine(int totalDigits) { return linesOf({totalText(totalDigits)}); }

std::string reportUpToTheCounts(int drawCount, int numbersPerDraw, int poolSize,
                                const std::array<int, 10>& counts) {
  std::string report = titleOnlyReport() + linesOf({"", summaryText(drawCount, numbersPerDraw, poolSize), ""});
  for (int digit = 0; digit < 10; ++digit) report += countLine(digit, counts[digit]);
  return report;
}

// Nothing is checked for consistency: totalDigits need not be the sum of the counts, and the
// ranking is taken as given. The entries of rankedDigits index counts, so each must lie between 0
// and 9.
std::string reportOf(const ReportValues& values) {
  std::string report =
      reportUpToTheCounts(values.drawCount, values.numbersPerDraw, values.poolSize, values.counts) + ascendingHead();
  // The row of digits is gathered in the same loop as the ranked lines, so both show one order.
  // Five blanks and a width of 5 put the first digit in column 10, under the first percentage.
  std::string digitRow = blanks(5);
  for (int digit : values.rankedDigits) {
    report += countLine(digit, values.counts[digit]);
    digitRow += rightAligned(digit, 5);
  }
  std::string topFive = cp866(kTopFiveText);
  // The ranking runs from least to most frequent, so the top five are read backwards from its end.
  // The order 6 7 8 9 5 0 4 1 3 2 gives 2 3 1 4 0.
  for (int r = 9; r >= 5; --r) topFive += rightAligned(values.rankedDigits[r], 3);
  // percentRow must bring its own column padding, since only the five leading blanks and the
  // percent sign are added here. In the worked example it would start with three blanks before
  // ".0".
  return report + linesOf({"", totalText(values.totalDigits), "",
                           cp866("     Процентное распределение цифр по возрастанию:"), "",
                           blanks(5) + values.percentRow + " %", "", digitRow, "", topFive}) +
         closingLines();
}

// The empty braces stand for ten zero counts. Only one ranked line follows the heading, that of
// digit 0, and no closing lines are added.
std::string zeroTotalReport(int drawCount, int numbersPerDraw, int poolSize) {
  return reportUpToTheCounts(drawCount, numbersPerDraw, poolSize, {}) + ascendingHead() + countLine(0, 0);
}

std::string workedExampleReportUpToTheTopFive() {
  const std::string whole = workedExampleReport();
  // The inner search finds the heading and the outer one the line end after it; adding 2 keeps
  // that CR LF in the result.
  return whole.substr(0, whole.find("\r\n", whole.find(cp866(kTopFiveText))) + 2);
}

std::string workedExampleReport() {
  return linesOf({
      "",                                                                        // 1
      blanks(5) + title(),                                                       // 2
      "",                                                                        // 3
      "",                                                                        // 4
      cp866("     В   2 тиражах лотереи типа  6 из  45 выпало цифр:"),           // 5
      "",                                                                        // 6
      countText(0, 3), countText(1, 4), countText(2, 5), countText(3, 4),       // 7-10
      countText(4, 3), countText(5, 2), countText(6, 0), countText(7, 1),       // 11-14
      countText(8, 1), countText(9, 1),                                          // 15-16
      "",                                                                        // 17
      cp866("     В порядке возрастания"),                                       // 18
      "",                                                                        // 19
      countText(6, 0), countText(7, 1), countText(8, 1), countText(9, 1),       // 20-23
      countText(5, 2), countText(0, 3), countText(4, 3), countText(1, 4),       // 24-27
      countText(3, 4), countText(2, 5),                                          // 28-29
      "",                                                                        // 30
      cp866("     Всего выпало всех цифр:    24"),                               // 31
      "",                                                                        // 32
      cp866("     Процентное распределение цифр по возрастанию:"),               // 33
      "",                                                                        // 34
      "        .0  4.2  4.2  4.2  8.3 12.5 12.5 16.7 16.7 20.8 %",               // 35
      "",                                                                        // 36
      "         6    7    8    9    5    0    4    1    3    2",                 // 37
      "",                                                                        // 38
      cp866("     Первые 5 цифр, выпавшие больше всего раз:  2  3  1  4  0"),    // 39
  }) + closingLines();                                                          // 40-54
}

// Each pass moves end just past the next CR LF. A count of 0 gives an empty string; a count beyond
// the last line leaves end at npos, and substr then returns the whole console.
std::string workedExampleConsoleLines(int count) {
  const std::string whole = workedExampleConsole();
  size_t end = 0;
  for (int line = 0; line < count && end != std::string::npos; ++line) {
    end = whole.find("\r\n", end);
    if (end != std::string::npos) end += 2;
  }
  return whole.substr(0, end);
}

std::string consoleTitle() { return "\r\n" + blanks(4) + title() + "\r\n"; }

// The first CR LF ends the empty record that the title left open and the second makes a blank
// line, so this text fits only directly after consoleTitle.
std::string consolePrompt() { return "\r\n\r\n" + blanks(4) + prompt(); }

std::string promptLine() { return blanks(4) + prompt() + "\r\n"; }

// Equals the first five lines of workedExampleConsole; a change to the title or prompt layout has
// to be made in both.
std::string consoleUpToThePrompt() { return consoleTitle() + consolePrompt() + "\r\n"; }

// The report opens with an empty line, and the number follows the F without padding, so 7 would
// show as F7.
std::string runErrorReport(int number, const std::string& statement, const std::string& unit,
                           const std::string& message) {
  return "\r\nrun-time error F" + std::to_string(number) + ": " + statement + "(" + unit + ")\r\n- " + message +
         "\r\n";
}

std::string invalidOperationReport() { return "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n"; }

// Unlike the two run-time error reports, this one has no leading line end and takes a single line.
std::string refusalReport(const std::string& what, int value, int limit) {
  return what + " " + std::to_string(value) + " is above the limit of " + std::to_string(limit) + "\r\n";
}

// Every record shows without its first character, its line control; a line
// stays open until the next record, the keyboard read or the end.
std::string workedExampleConsole() {
  return linesOf({
      "",                                                                        // 1
      blanks(4) + title(),                                                       // 2
      "",                                                                        // 3
      "",                                                                        // 4
      blanks(4) + prompt(),                                                      // 5
      // The typed line is not echoed: nothing stands between the read's line
      // end and the empty first record of the notice.
      "",                                                                        // 6
      cp866("    РЕЗУЛЬТАТЫ РАСЧЕТА ПОМЕЩЕНЫ В ФАЙЛ \"Rezult.txt и др.\"."),      // 7
      "",                                                                        // 8
      "",                                                                        // 9
      "",                                                                        // 10
      blanks(7) + siteLine(),                                                    // 11
      blanks(17) + siteAddressLine(),                                            // 12
      "",                                                                        // 13
      blanks(13) + slogan(),                                                     // 14
      "",                                                                        // 15
      "",                                                                        // 16
      blanks(22) + kStars,                                                       // 17
      "",                                                                        // 18
      kCredits,                                                                  // 19
      blanks(24) + "E-mail: " + kEmail,                                          // 20
      "",                                                                        // 21
      "",                                                                        // 22
      blanks(22) + kStars,                                                       // 23
      "Stop - Program terminated.",                                              // 24
      "",                                                                        // 25
  });
}

}  // namespace testing_support
