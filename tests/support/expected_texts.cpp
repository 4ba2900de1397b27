#include "tests/support/expected_texts.h"

#include <initializer_list>

#include "tests/support/run_program.h"

namespace testing_support {

namespace {

// Lines written readably in UTF-8 (Russian texts converted to code page 866),
// each ended by CR LF. The configured addresses are added unconverted.
std::string linesOf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::string kSite = LOTTERY_SITE_ADDRESS;
const std::string kEmail = LOTTERY_CONTACT_EMAIL;

std::string title() { return cp866("ПРОГРАММА ОПРЕДЕЛЕНИЯ КОЛИЧЕСТВА ЦИФР В ТИРАЖАХ ЛОТЕРЕИ"); }
std::string prompt() { return cp866("ВВЕДИТЕ КОЛИЧЕСТВО ТИРАЖЕЙ"); }
std::string siteLine() {
  return cp866("Последние версии программы и результаты тиражей украинских лотерей");
}
std::string siteAddressLine() { return cp866("смотрите на сайте \"") + kSite + "\"."; }
std::string slogan() { return cp866(":-) \"Д Ж Е К - П О Т  и л и  С М Е Р Т Ь  !\" :-("); }
const std::string kStars = "* * * * * * * * * * * * * * *";
const std::string kCredits =
    "Program lottery-digits 1.0, (c) the lottery-digits authors";

std::string countLine(int digit, int count) {
  const std::string number = std::to_string(count);
  return cp866("     \" ") + std::to_string(digit) + cp866("\" всего: ") + std::string(5 - number.size(), ' ') +
         number;
}

std::string blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

}  // namespace

std::string titleOnlyReport() { return linesOf({"", blanks(5) + title(), ""}); }

std::string workedExampleReport() {
  return linesOf({
      "",                                                                        // 1
      blanks(5) + title(),                                                       // 2
      "",                                                                        // 3
      "",                                                                        // 4
      cp866("     В   2 тиражах лотереи типа  6 из  45 выпало цифр:"),           // 5
      "",                                                                        // 6
      countLine(0, 3), countLine(1, 4), countLine(2, 5), countLine(3, 4),       // 7-10
      countLine(4, 3), countLine(5, 2), countLine(6, 0), countLine(7, 1),       // 11-14
      countLine(8, 1), countLine(9, 1),                                          // 15-16
      "",                                                                        // 17
      cp866("     В порядке возрастания"),                                       // 18
      "",                                                                        // 19
      countLine(6, 0), countLine(7, 1), countLine(8, 1), countLine(9, 1),       // 20-23
      countLine(5, 2), countLine(0, 3), countLine(4, 3), countLine(1, 4),       // 24-27
      countLine(3, 4), countLine(2, 5),                                          // 28-29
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
      "",                                                                        // 40
      "",                                                                        // 41
      blanks(8) + siteLine(),                                                    // 42
      blanks(18) + siteAddressLine(),                                            // 43
      "",                                                                        // 44
      blanks(14) + slogan(),                                                     // 45
      "",                                                                        // 46
      "",                                                                        // 47
      blanks(23) + kStars,                                                       // 48
      "",                                                                        // 49
      " " + kCredits,                                                            // 50
      blanks(25) + "E-mail: " + kEmail,                                          // 51
      "",                                                                        // 52
      "",                                                                        // 53
      blanks(23) + kStars,                                                       // 54
  });
}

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

std::string consolePrompt() { return "\r\n\r\n" + blanks(4) + prompt(); }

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
