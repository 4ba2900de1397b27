// stats --output replaces unasked only a report that stats itself wrote, in
// any of its three forms and languages: any other file at the name (an
// import's source, a player's spreadsheet or page, an empty file) is kept
// unless --force says it may go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draws/draws_test_runs.h"
#include "draws/stats/stats_test_game.h"
#include "tests/support/run_program.h"

namespace {

using namespace draws_testing;
using draws::testing::kSmallGame;

TEST(DrawsStatsOutput, AnEarlierReportIsReplacedUnasked) {
  for (const char* format : {"text", "csv", "html"}) {
    for (const auto& environment : {kEnglish, kRussian, kUkrainian}) {
      ScratchDir dir;
      dir.write("Tyraji.txt", kSmallGame);
      dir.write("other.txt", longDrawsFile(3));
      // The earlier report counted another file, in that language; the new one
      // is written in English.
      const RunResult first =
          runDraws(dir, {"stats", "--format", format, "--output", "report", "other.txt"}, environment);
      ASSERT_EQ(first.exitCode, 0) << format << first.err;
      const RunResult again = runDraws(dir, {"stats", "--format", format, "--output", "report"});
      EXPECT_EQ(again.exitCode, 0) << format << ": " << again.err;
      EXPECT_EQ(again.err, "") << format;
      const RunResult shown = runDraws(dir, {"stats", "--format", format});
      EXPECT_EQ(dir.read("report"), shown.out) << format;
    }
  }
}

TEST(DrawsStatsOutput, AnyOtherFileNeedsForce) {
  const std::vector<std::string> others = {
      "Draw,N1,N2,N3\n1,1,2,3\n",                                  // an import's source
      "kind;value\n1;2\n",                                         // a spreadsheet
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>Mine</title>\n",  // a page of the player's
      " 2  5\r\n   1  0102\r\n",                                   // a draws file
      "",                                                          // an empty file
  };
  for (const char* format : {"text", "csv", "html"}) {
    for (const std::string& other : others) {
      ScratchDir dir;
      dir.write("Tyraji.txt", kSmallGame);
      dir.write("mine", other);
      const RunResult refused = runDraws(dir, {"stats", "--format", format, "--output", "mine"});
      EXPECT_EQ(refused.exitCode, 2) << format << ": " << other;
      EXPECT_EQ(refused.out, "") << format;
      EXPECT_EQ(refused.err,
                "lottery-draws: mine is there already, and stats did not write it; give --force to replace it\n")
          << format << ": " << other;
      EXPECT_EQ(dir.read("mine"), other) << format;
      const RunResult forced = runDraws(dir, {"stats", "--format", format, "--output", "mine", "--force"});
      EXPECT_EQ(forced.exitCode, 0) << format << ": " << forced.err;
      EXPECT_EQ(dir.read("mine"), runDraws(dir, {"stats", "--format", format}).out) << format;
    }
  }
  ScratchDir dir;
  dir.write("Tyraji.txt", kSmallGame);
  dir.write("mine", "x\n");
  const RunResult russian = runDraws(dir, {"stats", "--output", "mine"}, kRussian);
  EXPECT_EQ(russian.err, "lottery-draws: mine уже есть, и записал его не stats; чтобы заменить его, укажите --force\n");
}

}  // namespace
