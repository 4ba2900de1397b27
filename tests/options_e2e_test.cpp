// The program's options: the usage text and the version answered without
// touching a file, anything else refused with one line and exit code 2.
#include <dirent.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "project_config.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

const std::string kOldDraws = "old draws\r\n";
const std::string kOldReport = "old report\r\n";

std::set<std::string> namesIn(const ScratchDir& dir) {
  std::set<std::string> names;
  DIR* listing = opendir(dir.path.c_str());
  if (listing == nullptr) return names;
  for (dirent* entry; (entry = readdir(listing)) != nullptr;) names.insert(entry->d_name);
  closedir(listing);
  return names;
}

// Runs the program with the arguments under the locale (LC_ALL), with the two
// files present, and checks that neither changed and nothing was added.
RunResult runWithArguments(const std::string& locale, const std::vector<std::string>& arguments) {
  ScratchDir dir;
  dir.write("Tyraji.txt", kOldDraws);
  dir.write("Rezult.txt", kOldReport);
  const std::set<std::string> before = namesIn(dir);
  // The shell hands the program its arguments; it comes as the shell's $0.
  std::string script = "export LC_ALL='" + locale + "'; exec \"$0\"";
  for (const std::string& argument : arguments) script += " '" + argument + "'";
  RunOptions options;
  options.wrapper = {"/bin/sh", "-c", script};
  const RunResult result = runProgram(dir, options);
  EXPECT_EQ(dir.read("Tyraji.txt"), kOldDraws);
  EXPECT_EQ(dir.read("Rezult.txt"), kOldReport);
  EXPECT_EQ(namesIn(dir), before);
  return result;
}

std::string unknown(const std::string& argument) {
  return "lottery-digits: unknown argument \"" + argument + "\"; see lottery-digits --help\r\n";
}

TEST(Options, UsageAndVersionAreAnsweredAndAnythingElseIsRefusedWithoutTouchingAFile) {
  // The usage as a UTF-8 locale has it: both languages, what the program reads
  // and writes and where to read further.
  const RunResult help = runWithArguments("C.UTF-8", {"--help"});
  ASSERT_EQ(help.exitCode, 0) << help.err;
  const std::string usage = help.out;
  for (const char* part : {"Использование: lottery-digits", "Usage: lottery-digits", "\"Tyraji.txt\"", "\"Rezult.txt\"",
                           "ВВЕДИТЕ КОЛИЧЕСТВО ТИРАЖЕЙ", "man lottery-digits", "lottery-draws --help", "--version"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  const std::string version = std::string("lottery-digits ") + LOTTERY_VERSION + "\r\n" + LOTTERY_SITE_ADDRESS +
                              "\r\n" + LOTTERY_CONTACT_EMAIL + "\r\n";
  EXPECT_EQ(version.rfind("lottery-digits 1.0.0\r\n", 0), 0u);

  const struct {
    std::vector<std::string> arguments;
    std::string out;  // as a UTF-8 locale has it
    std::string err;
    int exitCode;
  } cases[] = {
      {{"--help"}, usage, "", 0},
      {{"-h"}, usage, "", 0},
      {{"--version"}, version, "", 0},
      {{"-V"}, version, "", 0},
      // Options alone: the first is answered.
      {{"--help", "--version"}, usage, "", 0},
      {{"-V", "-h"}, version, "", 0},
      {{"--verbose"}, "", unknown("--verbose"), 2},
      {{"--HELP"}, "", unknown("--HELP"), 2},
      {{"-v"}, "", unknown("-v"), 2},
      {{"help"}, "", unknown("help"), 2},
      {{"-"}, "", unknown("-"), 2},
      {{""}, "", unknown(""), 2},
      {{"Tyraji.txt"}, "", unknown("Tyraji.txt"), 2},
      {{"--help", "extra"}, "", unknown("extra"), 2},
  };
  for (const auto& row : cases) {
    const std::string shown = row.arguments.front() + (row.arguments.size() > 1 ? " " + row.arguments[1] : "");
    // Under any other locale the usage is in code page 866, the code page of
    // every other text of the program.
    for (const char* locale : {"C.UTF-8", "C", "ru_RU.KOI8-R"}) {
      const bool utf8 = std::string(locale) == "C.UTF-8";
      const RunResult run = runWithArguments(locale, row.arguments);
      EXPECT_EQ(run.exitCode, row.exitCode) << shown << " " << locale;
      EXPECT_EQ(run.err, row.err) << shown << " " << locale;
      EXPECT_EQ(run.out, utf8 ? row.out : cp866(row.out)) << shown << " " << locale;
    }
  }
}

}  // namespace
