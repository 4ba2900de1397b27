/*
 * Answers a command line made of options by printing either the usage or the version, and turns
 * the outcome into the process's exit code. The whole argument list is checked before anything is
 * printed, so one unknown word refuses the run even when it follows a valid option. The answer
 * goes out through recio::showText and complaints through recio::reportText, both taking bytes
 * with an explicit length. No state is kept between calls.
 */
#include "app/options.h"

#include <cstdint>
#include <cstring>

#include "layouts/cp866.h"
#include "project_config.h"
#include "recio/statements.h"

namespace app {

namespace {

// The usage, kept readable in the source and stored in code page 866 like every
// other text of the program; the platform shows it as characters where the
// locale or the console asks for them.
constexpr auto kUsage = layouts::cp866(
    u8"Использование: lottery-digits [--help | --version]\r\n"
    u8"\r\n"
    u8"Программа читает историю тиражей лотереи из файла \"Tyraji.txt\", спрашивает,\r\n"
    u8"сколько тиражей учесть, считает, как часто в них выпадала каждая цифра\r\n"
    u8"от 0 до 9, и пишет отчёт в файл \"Rezult.txt\". Оба файла должны уже быть\r\n"
    u8"в текущем каталоге: программа их не создаёт, а старое содержимое\r\n"
    u8"\"Rezult.txt\" заменяет отчётом.\r\n"
    u8"\r\n"
    u8"На запрос \"ВВЕДИТЕ КОЛИЧЕСТВО ТИРАЖЕЙ\" наберите число тиражей от 1 до 365\r\n"
    u8"(считаются первые строки тиражей файла) и нажмите Enter.\r\n"
    u8"\r\n"
    u8"Коды завершения: 0 - отчёт готов; 1 - ошибка (сообщение о ней на\r\n"
    u8"стандартном выводе ошибок) или число больше пределов программы;\r\n"
    u8"129 - не сосчитано ни одной цифры; 2 - неизвестный аргумент.\r\n"
    u8"\r\n"
    u8"  -h, --help     эта справка\r\n"
    u8"  -V, --version  версия программы и её адреса\r\n"
    u8"\r\n"
    u8"Подробно: man lottery-digits. Файл тиражей проверяет и готовит\r\n"
    u8"программа lottery-draws (lottery-draws --help).\r\n"
    u8"\r\n"
    u8"Usage: lottery-digits [--help | --version]\r\n"
    u8"\r\n"
    u8"The program reads a history of lottery draws from the file \"Tyraji.txt\",\r\n"
    u8"asks how many draws to take into account, counts how often each digit\r\n"
    u8"0 to 9 occurs in them and writes the report to the file \"Rezult.txt\".\r\n"
    u8"Both files must already exist in the current directory: the program\r\n"
    u8"creates neither, and the report replaces the old content of \"Rezult.txt\".\r\n"
    u8"\r\n"
    u8"At the prompt \"ВВЕДИТЕ КОЛИЧЕСТВО ТИРАЖЕЙ\" (enter the number of draws)\r\n"
    u8"type a number of draws from 1 to 365 (the first draw lines of the file\r\n"
    u8"are counted) and press Enter.\r\n"
    u8"\r\n"
    u8"Exit codes: 0 the report is complete; 1 an error (its report is on\r\n"
    u8"standard error) or a number beyond the program's limits; 129 no digit\r\n"
    u8"was counted at all; 2 an unknown argument.\r\n"
    u8"\r\n"
    u8"  -h, --help     this text\r\n"
    u8"  -V, --version  the program's version and addresses\r\n"
    u8"\r\n"
    u8"In full: man lottery-digits. The draws file is checked and made by the\r\n"
    u8"program lottery-draws (lottery-draws --help).\r\n");

// The macros must expand to string literals, since adjacent literals are what joins them here. It
// has to stay an array: answerOptions takes its length with sizeof, which on a pointer would give
// the pointer's size.
constexpr char kVersion[] =
    "lottery-digits " LOTTERY_VERSION "\r\n" LOTTERY_SITE_ADDRESS "\r\n" LOTTERY_CONTACT_EMAIL "\r\n";

// These values are also listed in the exit codes of both halves of kUsage, so a change here needs
// one there.
constexpr int kAnswered = 0;
constexpr int kNotWritten = 1;
constexpr int kUnknownArgument = 2;

// Matches whole words and case: "--hel", "-hV" and "--help=x" all fail.
bool isOption(const char* argument, const char* shortName, const char* longName) {
  return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

bool isKnown(const char* argument) {
  return isOption(argument, "-h", "--help") || isOption(argument, "-V", "--version");
}

// The result is dropped because the caller's exit code already tells of the failure.
void writeError(const char* text) {
  (void)recio::reportText(reinterpret_cast<const uint8_t*>(text), static_cast<int32_t>(std::strlen(text)));
}

int answerWith(const uint8_t* text, int32_t length) {
  if (recio::showText(text, length)) return kAnswered;
  writeError("lottery-digits: the answer could not be written to standard output\r\n");
  return kNotWritten;
}

}  // namespace

// Needs argc above 1: with no arguments the loop would check nothing and strcmp would get the null
// pointer that ends argv.
int answerOptions(int argc, char** argv) {
  for (int at = 1; at < argc; ++at) {
    // For "--help -x" the first word passes and "-x" ends the call with 2, with no usage shown; of
    // several unknown words only the first is named.
    if (isKnown(argv[at])) continue;
    writeError("lottery-digits: unknown argument \"");
    writeError(argv[at]);
    writeError("\"; see lottery-digits --help\r\n");
    return kUnknownArgument;
  }
  // Every argument is an option: the first one is answered.
  if (isOption(argv[1], "-h", "--help")) return answerWith(kUsage.bytes, kUsage.length);
  // Reached by elimination, so an option added to isKnown alone would print the version. The 1
  // taken off leaves out the terminating zero byte.
  return answerWith(reinterpret_cast<const uint8_t*>(kVersion), sizeof kVersion - 1);
}

}  // namespace app
