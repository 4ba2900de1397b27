// lottery-draws' command line read one way for every command: counts in
// decimal and echoed as typed, no empty value taken for a default, and an
// option it does not have named as unknown, in each language, before anything
// else is said of the command line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "draws/draws_test_runs.h"
#include "tests/support/run_program.h"

namespace {

using namespace draws_testing;

const char kSource[] = "Draw,A,B,C\n7,1,2,3\n";
const char kDraws[] = " 3 36\r\n   7  010203\r\n";

struct Row {
  std::vector<std::string> arguments;
  std::string err;
};

// Each row refused with exit 2 and exactly its message, and nothing written
// beside the source and the draws file the folder starts with.
void expectRefused(const std::vector<Row>& rows, const std::vector<std::string>& environment = kEnglish) {
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("source.csv", kSource);
    dir.write("Tyraji.txt", kDraws);
    const RunResult run = runDraws(dir, row.arguments, environment);
    std::string shown;
    for (const std::string& argument : row.arguments) shown += "[" + argument + "] ";
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err, row.err) << shown;
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Tyraji.txt", "source.csv"})) << shown;
    EXPECT_EQ(dir.read("Tyraji.txt"), kDraws) << shown;
  }
}

std::string tryHelp(const std::string& command) {
  return "Try 'lottery-draws" + command + " --help' for more information.\n";
}

// --draws is read as --numbers and --pool are: a leading zero is no octal, and
// a hexadecimal or an exponent is no count; a count beyond any range is shown
// as it was typed.
TEST(DrawsOptions, CountsAreDecimalAndShownAsTyped) {
  ScratchDir dir;
  dir.write("Tyraji.txt", longDrawsFile(12));
  const RunResult ten = runDraws(dir, {"stats", "--draws", "10", "--format", "csv"});
  ASSERT_EQ(ten.exitCode, 0) << ten.err;
  for (const char* typed : {"010", "0010", " 10"}) {
    const RunResult run = runDraws(dir, {"stats", "--draws", typed, "--format", "csv"});
    EXPECT_EQ(run.exitCode, 0) << typed << ": " << run.err;
    EXPECT_EQ(run.out, ten.out) << typed;
  }
  // The edges: the last draw of the file taken, the first beyond it refused.
  EXPECT_EQ(runDraws(dir, {"stats", "--draws", "012"}).exitCode, 0);
  const std::vector<Row> rows = {
      {{"stats", "--draws", "013"}, "lottery-draws: --draws 013, but Tyraji.txt holds 12 draws\n"},
      {{"stats", "--draws", "99999999999999999999"},
       "lottery-draws: --draws 99999999999999999999, but Tyraji.txt holds 12 draws\n"},
      {{"stats", "--draws", "-99999999999999999999"},
       "lottery-draws: --draws must be 1 or more, not -99999999999999999999\n"},
      {{"stats", "--draws", "0x10"}, "lottery-draws: --draws: \"0x10\" is not a value it takes\n" + tryHelp(" stats")},
      {{"stats", "--draws", "1e1"}, "lottery-draws: --draws: \"1e1\" is not a value it takes\n" + tryHelp(" stats")},
      {{"stats", "--draws", "0o17"}, "lottery-draws: --draws: \"0o17\" is not a value it takes\n" + tryHelp(" stats")},
      {{"stats", "--skip", "0x3"}, "lottery-draws: --skip: \"0x3\" is not a value it takes\n" + tryHelp(" stats")},
      {{"stats", "--skip", "99999999999999999999"},
       "lottery-draws: --skip 99999999999999999999, but Tyraji.txt holds 12 draws\n"},
      {{"stats", "--skip", "004", "--draws", "09"}, "lottery-draws: --draws 09 --skip 004, but Tyraji.txt holds 12 draws\n"},
      {{"ticket", "--draws", "0x10", "1", "2"},
       "lottery-draws: --draws: \"0x10\" is not a value it takes\n" + tryHelp(" ticket")},
      {{"ticket", "--draws", "99999999999999999999", "1", "2"},
       "lottery-draws: --draws 99999999999999999999, but Tyraji.txt holds 12 draws\n"},
  };
  for (const Row& row : rows) {
    const RunResult run = runDraws(dir, row.arguments);
    EXPECT_EQ(run.exitCode, 2) << row.arguments[1] << " " << row.arguments[2];
    EXPECT_EQ(run.err, row.err) << row.arguments[1] << " " << row.arguments[2];
  }
  // import's own counts, the same way.
  ScratchDir importing;
  importing.write("source.csv", kSource);
  const RunResult import = runDraws(importing, {"import", "--numbers", "003", "--pool", "036", "source.csv"});
  EXPECT_EQ(import.exitCode, 0) << import.err;
  EXPECT_EQ(importing.read("Tyraji.txt"), kDraws);
}

// An empty value names nothing: refused, not taken for the default file or
// for the standard output, whether it is a word of its own or follows "=".
TEST(DrawsOptions, AnEmptyValueIsRefused) {
  const std::vector<std::string> import = {"import", "--numbers", "3", "--pool", "36"};
  const auto importWith = [&](std::vector<std::string> rest) {
    std::vector<std::string> arguments = import;
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return arguments;
  };
  std::vector<Row> rows;
  for (const char* option : {"--output", "--encoding", "--draw-column", "--number-columns", "--date-column"}) {
    const std::string err =
        std::string("lottery-draws: ") + option + " needs a value, not an empty one\n" + tryHelp(" import");
    rows.push_back({importWith({option, "", "--force", "source.csv"}), err});
    rows.push_back({importWith({std::string(option) + "=", "--force", "source.csv"}), err});
  }
  const std::string statsErr = "lottery-draws: --output needs a value, not an empty one\n" + tryHelp(" stats");
  rows.push_back({{"stats", "--output", ""}, statsErr});
  rows.push_back({{"stats", "--output=", "Tyraji.txt"}, statsErr});
  expectRefused(rows);
  expectRefused({{{"stats", "--output", ""},
                  "lottery-draws: для --output нужно значение, а не пустая строка\n"
                  "Подробнее: 'lottery-draws stats --help'.\n"}},
                kRussian);
}

// An option the command does not have is named as unknown, first, with the one
// it most likely shortens or misspells; a value that looks like an option
// (`--draws -3`) is still the value.
TEST(DrawsOptions, AnUnknownOptionIsNamedInEachLanguage) {
  expectRefused({
      {{"--bogus"}, "lottery-draws: unknown option --bogus\n" + tryHelp("")},
      {{"check", "--bogus"}, "lottery-draws: unknown option --bogus\n" + tryHelp(" check")},
      {{"check", "-x"}, "lottery-draws: unknown option -x\n" + tryHelp(" check")},
      {{"import", "--number", "6", "--pool", "45", "source.csv"},
       "lottery-draws: unknown option --number; did you mean --numbers?\n" + tryHelp(" import")},
      {{"import", "--numbers", "3", "--pool", "36", "--outptu", "x.txt", "source.csv"},
       "lottery-draws: unknown option --outptu; did you mean --output?\n" + tryHelp(" import")},
      {{"import", "--numbers", "3", "--pool", "36", "--forse", "source.csv"},
       "lottery-draws: unknown option --forse; did you mean --force?\n" + tryHelp(" import")},
      {{"stats", "--form=csv"}, "lottery-draws: unknown option --form; did you mean --format?\n" + tryHelp(" stats")},
      {{"stats", "--numbers", "3"}, "lottery-draws: unknown option --numbers\n" + tryHelp(" stats")},
      {{"stats", "--draws", "-3"}, "lottery-draws: --draws must be 1 or more, not -3\n"},
      {{"import", "--numbers", "3", "--pool", "36", "--output", "-x", "source.csv"},
       "lottery-draws: unknown option -x\n" + tryHelp(" import")},
  });
  expectRefused({{{"--bogus"}, "lottery-draws: неизвестный параметр --bogus\nПодробнее: 'lottery-draws --help'.\n"},
                 {{"import", "--number", "6"},
                  "lottery-draws: неизвестный параметр --number; может быть, имелся в виду --numbers?\n"
                  "Подробнее: 'lottery-draws import --help'.\n"}},
                kRussian);
  expectRefused({{{"--bogus"}, "lottery-draws: невідомий параметр --bogus\nДокладніше: 'lottery-draws --help'.\n"},
                 {{"import", "--number", "6"},
                  "lottery-draws: невідомий параметр --number; можливо, мався на увазі --numbers?\n"
                  "Докладніше: 'lottery-draws import --help'.\n"}},
                kUkrainian);
  // What is after "--" is no option, and the words an option knows stay known.
  ScratchDir dir;
  dir.write("-x.csv", kSource);
  const RunResult run = runDraws(dir, {"import", "--numbers=3", "--pool", "36", "--", "-x.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(dir.read("Tyraji.txt"), kDraws);
}

// Each line's characters, as a terminal gives each its column.
std::vector<std::string> charactersOf(const std::string& line) {
  std::vector<std::string> characters;
  for (const char c : line) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty()) {
      characters.back() += c;
    } else {
      characters.emplace_back(1, c);
    }
  }
  return characters;
}

// The help of every command, in each language: the descriptions start in one
// column, counted in characters, and the values and arguments are named in the
// language of the help.
TEST(DrawsOptions, TheHelpIsAlignedByCharactersAndNamesItsValuesInEachLanguage) {
  struct Language {
    std::vector<std::string> environment;
    std::vector<std::string> importWords;  // in import's help
    std::string statsUsage;
  };
  const Language languages[] = {
      {kEnglish,
       {"Usage: lottery-draws import [OPTIONS] SOURCE\n", "  SOURCE REQUIRED ", "  --numbers NUMBER REQUIRED ",
        "  --output FILE ", "  --number-columns COLUMNS "},
       "Usage: lottery-draws stats [OPTIONS] [FILE]\n"},
      {kRussian,
       {"Использование: lottery-draws import [ПАРАМЕТРЫ] ИСТОЧНИК\n", "  ИСТОЧНИК ОБЯЗАТЕЛЬНО ",
        "  --numbers ЧИСЛО ОБЯЗАТЕЛЬНО ", "  --output ФАЙЛ ", "  --number-columns СТОЛБЦЫ "},
       "Использование: lottery-draws stats [ПАРАМЕТРЫ] [ФАЙЛ]\n"},
      {kUkrainian,
       {"Використання: lottery-draws import [ПАРАМЕТРИ] ДЖЕРЕЛО\n", "  ДЖЕРЕЛО ОБОВ'ЯЗКОВО ",
        "  --numbers ЧИСЛО ОБОВ'ЯЗКОВО ", "  --output ФАЙЛ ", "  --number-columns СТОВПЦІ "},
       "Використання: lottery-draws stats [ПАРАМЕТРИ] [ФАЙЛ]\n"},
  };
  constexpr size_t kDescriptionColumn = 30;
  ScratchDir dir;
  for (const Language& language : languages) {
    const std::string& name = language.environment.back();
    std::string imports;
    for (const char* command : {"", "check", "import", "stats"}) {
      std::vector<std::string> arguments = {"--help"};
      if (*command != '\0') arguments.insert(arguments.begin(), command);
      const RunResult help = runDraws(dir, arguments, language.environment);
      ASSERT_EQ(help.exitCode, 0) << name << " " << command;
      if (std::string(command) == "import") imports = help.out;
      if (std::string(command) == "stats") {
        EXPECT_NE(help.out.find(language.statsUsage), std::string::npos) << name << help.out;
      }
      std::istringstream lines(help.out);
      size_t described = 0;
      for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0) continue;
        const std::vector<std::string> characters = charactersOf(line);
        // A name too long for its column has its description on the next line.
        if (characters.size() <= kDescriptionColumn) continue;
        EXPECT_EQ(characters[kDescriptionColumn - 1], " ") << name << ": " << line;
        EXPECT_NE(characters[kDescriptionColumn], " ") << name << ": " << line;
        ++described;
      }
      EXPECT_GE(described, 2u) << name << " " << command;
    }
    for (const std::string& words : language.importWords) {
      EXPECT_NE(imports.find(words), std::string::npos) << name << ": " << words << "\n" << imports;
    }
  }
}

}  // namespace
