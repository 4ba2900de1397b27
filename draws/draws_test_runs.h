// The draws tests' ways of running the two programs in a scratch folder, and
// what they look at afterwards: written once for the check, import, stats and
// hostile tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace draws_testing {

using testing_support::RunResult;
using testing_support::ScratchDir;

// LC_ALL outweighs whatever locale the tests run in, and an empty LANGUAGE
// leaves the choice to it.
inline const std::vector<std::string> kEnglish = {"LC_ALL=C.UTF-8", "LANGUAGE="};
// The Russian catalogue, without needing a Russian locale on the machine.
inline const std::vector<std::string> kRussian = {"LC_ALL=C.UTF-8", "LANGUAGE=ru"};
// And the Ukrainian one.
inline const std::vector<std::string> kUkrainian = {"LC_ALL=C.UTF-8", "LANGUAGE=uk"};

inline RunResult runDraws(const ScratchDir& dir, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment = kEnglish) {
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.arguments = arguments;
  options.environment = environment;
  return testing_support::runProgram(dir, options);
}

// lottery-digits on the draws file of the folder, asked for that many draws;
// the report file is what the folder holds.
inline RunResult runLotteryDigits(const ScratchDir& dir, int64_t draws) {
  testing_support::RunOptions options;
  options.input = std::to_string(draws) + "\n";
  options.program = testing_support::programPath();
  return testing_support::runProgram(dir, options);
}

// The names in the folder, sorted.
inline std::vector<std::string> filesIn(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A 6-of-45 draws file of that many draws, newest first, for the tests that
// hold a long history against a short one.
inline std::string longDrawsFile(int draws) {
  std::string file = " 6 45\r\n";
  for (int draw = draws; draw >= 1; --draw) {
    char line[40];
    std::snprintf(line, sizeof line, "%4d  %02d%02d%02d%02d%02d%02d 2023-12-23\r\n", draw % 10000, draw % 39 + 1,
                  draw % 39 + 2, draw % 39 + 3, draw % 39 + 4, draw % 39 + 5, draw % 39 + 6);
    file += line;
  }
  return file;
}

}  // namespace draws_testing
