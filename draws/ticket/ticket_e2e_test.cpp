// lottery-draws ticket run as a user runs it, in a scratch directory: every
// byte of its output, its exit code and the files it leaves, and each refusal
// in its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "draws/draws_check_test_cases.h"
#include "draws/draws_test_runs.h"

namespace {

using namespace draws_testing;

// A 3-of-10 game: six draws, newest first, the last three without dates. The
// ticket 1 4 9 meets one number in each draw but the fourth from the top,
// which holds two.
const std::string kSmallGame =
    " 3 10\n"
    "   6  010203  2024-03-08\n"
    "   5  040506  2024-03-01\n"
    "   4  010405  2024-02-23\n"
    "   3  070809\n"
    "   2  011008\n"
    "   1  020309\n";

// The expected counts of 6 draws by hand: of the 120 draws of 3 of 10, a
// ticket of three meets 0, 1, 2, 3 of its numbers in 35, 63, 21 and 1.
TEST(DrawsTicket, CsvEveryByte) {
  const std::string kTicketOfThree =
      "matches,draws,expected,z\n0,0,1.750,-1.57\n1,5,3.150,1.51\n2,1,1.050,-0.05\n3,0,0.050,-0.22\n";
  struct Row {
    std::vector<std::string> numbers;
    std::string csv;
  };
  const Row rows[] = {
      {{"1", "4", "9"}, kTicketOfThree},
      // The order typed and leading zeros change nothing.
      {{"09", "4", "001"}, kTicketOfThree},
      {{"9"}, "matches,draws,expected,z\n0,4,4.200,-0.18\n1,2,1.800,0.18\n"},
      // Eight of ten: every draw holds at least one, so 0 has no z.
      {{"1", "2", "3", "4", "5", "6", "7", "8"},
       "matches,draws,expected,z\n0,0,0.000,\n1,0,0.400,-0.65\n2,3,2.800,0.16\n3,3,2.800,0.16\n"},
      // The whole pool: every draw holds all three, exactly.
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       "matches,draws,expected,z\n0,0,0.000,\n1,0,0.000,\n2,0,0.000,\n3,6,6.000,\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", kSmallGame);
    std::vector<std::string> arguments = {"ticket", "--format", "csv"};
    arguments.insert(arguments.end(), row.numbers.begin(), row.numbers.end());
    const RunResult run = runDraws(dir, arguments);
    EXPECT_EQ(run.exitCode, 0) << row.numbers.size();
    EXPECT_EQ(run.err, "") << row.numbers.size();
    EXPECT_EQ(run.out, row.csv) << row.numbers.size();
  }
  // To a file, in Russian, of a named file and a period: the figures keep their point.
  ScratchDir dir;
  dir.write("game.txt", kSmallGame);
  const RunResult run = runDraws(
      dir, {"ticket", "--file", "game.txt", "--skip", "3", "--format=csv", "--output", "t.csv", "9"}, kRussian);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.read("t.csv"), "matches,draws,expected,z\n0,1,2.100,-1.39\n1,2,0.900,1.39\n");
}

TEST(DrawsTicket, TextEveryByte) {
  ScratchDir dir;
  dir.write("Tyraji.txt", kSmallGame);
  const RunResult run = runDraws(dir, {"ticket", "--title", "Keno <small>", "9", "1", "4"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  // The longest stretch with fewer than two: the three oldest draws; chance
  // gives 6 draws, each quiet 98 times in 120, one that long 84.42 % of the time.
  EXPECT_EQ(run.out,
            "Keno <small>\n"
            "Tyraji.txt: lottery 3 of 10, 6 draws, No. 1 to 6 (lines 2 to 7), dated 2024-02-23 to 2024-03-08\n"
            "Ticket of 3 numbers: 1, 4, 9\n"
            "\n"
            "Matches  Draws  Chance gives      z\n"
            "      0      0         1.750  -1.57                ┃\n"
            "      1      5         3.150  +1.51  █████████████████████████┃██████████████\n"
            "      2      1         1.050  -0.05  ████████┃\n"
            "      3      0         0.050  -0.22  ┃\n"
            "█ the draws, ┃ what chance gives on average; z: how many standard deviations from it\n"
            "\n"
            "Draws with 2 or 1 match, newest first, 6 of 6:\n"
            "Draw        Date  Matches  Numbers matched\n"
            "   6  2024-03-08        1                1\n"
            "   5  2024-03-01        1                4\n"
            "   4  2024-02-23        2             1, 4\n"
            "   3           —        1                9\n"
            "   2           —        1                1\n"
            "   1           —        1                9\n"
            "\n"
            "Longest stretch with fewer than 2 matches: 3 draws in a row, from draw 1 to draw 3\n"
            "Chance that 6 draws hold a stretch this long or longer somewhere: 84.4 %\n"
            "The chances of a ticket are the same in every draw: these figures describe the history, not the next "
            "draw.\n");
  // In Russian the columns still align by characters, and every line is translated.
  const RunResult russian = runDraws(dir, {"ticket", "9", "1", "4"}, kRussian);
  EXPECT_EQ(russian.exitCode, 0);
  const std::string expected[] = {
      "Билет из 3 чисел: 1, 4, 9\n\n"
      "Совпадений  Тиражей  Случай даёт      z\n"
      "         0        0        1.750  -1.57                ┃\n",
      "Тиражи с 2 или 1 совпадением, сначала новые, 6 из 6:\n"
      "Тираж        Дата  Совпадений  Совпавшие числа\n"
      "    6  2024-03-08           1                1\n",
      "Самая длинная серия с менее чем 2 совпадениями: 3 тиража подряд, от тиража 1 до тиража 3\n"
      "Вероятность, что в 6 тиражах где-то найдётся серия такой длины или длиннее: 84.4 %\n"
      "Шансы билета в каждом тираже одни и те же: эти цифры описывают историю, а не следующий тираж.\n",
  };
  for (const std::string& part : expected) EXPECT_NE(russian.out.find(part), std::string::npos) << russian.out;
}

// At most 20 draws listed: the highest count met whole first, then the
// newest of the next; a ticket that every draw meets twice has no stretch.
TEST(DrawsTicket, TheListedDrawsAndNoStretch) {
  ScratchDir dir;
  dir.write("Tyraji.txt", longDrawsFile(100));
  // Draw d holds d % 39 + 1 to d % 39 + 6: the ticket 1 2 3 4 5 6 meets all
  // six in draw 39 and five in draws 1, 40 and 79.
  RunResult run = runDraws(dir, {"ticket", "--draws", "60", "--skip", "40", "1", "2", "3", "4", "5", "6"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\nDraws with 6 or 5 matches, newest first, 3 of 3:\n"
                         "Draw        Date  Matches   Numbers matched\n"
                         "  40  2023-12-23        5     2, 3, 4, 5, 6\n"
                         "  39  2023-12-23        6  1, 2, 3, 4, 5, 6\n"
                         "   1  2023-12-23        5     2, 3, 4, 5, 6\n\n"),
            std::string::npos)
      << run.out;
  // 7 is in 18 of the 100 draws (1 to 6, 40 to 45, 79 to 84): all of them,
  // then the newest two without it.
  run = runDraws(dir, {"ticket", "7"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t listed = run.out.find("\nDraws with 1 or 0 matches, newest first, 20 of 100:\n");
  ASSERT_NE(listed, std::string::npos) << run.out;
  std::vector<std::string> lines;
  for (size_t at = run.out.find('\n', run.out.find('\n', listed + 1) + 1); run.out[at + 1] != '\n';
       at = run.out.find('\n', at + 1)) {
    lines.push_back(run.out.substr(at + 1, 4));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{" 100", "  99", "  84", "  83", "  82", "  81", "  80", "  79", "  45",
                                             "  44", "  43", "  42", "  41", "  40", "   6", "   5", "   4", "   3",
                                             "   2", "   1"}))
      << run.out;
  ScratchDir whole;
  whole.write("Tyraji.txt", " 2  3\n   2  0102\n   1  0203\n");
  run = runDraws(whole, {"ticket", "1", "2", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\nEvery draw counted holds 2 or more of the ticket's numbers: there is no stretch with "
                         "fewer\nThe chances"),
            std::string::npos)
      << run.out;
}

// The draws column of the CSV against each draw of a random file matched on
// its own, for random games, tickets typed in any order and periods.
TEST(DrawsTicket, MatchesAgainstADirectCountOnRandomFiles) {
  std::mt19937 random(2027);
  for (int round = 0; round < 12; ++round) {
    const int k = static_cast<int>(random() % 20 + 1);
    const int pool = std::max(k, static_cast<int>(random() % 99 + 1));
    const int count = static_cast<int>(random() % 200 + 1);
    std::vector<int> all(pool);
    for (int x = 1; x <= pool; ++x) all[x - 1] = x;
    std::string file;
    char line[64];
    std::snprintf(line, sizeof line, "%2d %2d\n", k, pool);
    file += line;
    std::vector<std::vector<int>> draws;
    for (int draw = count; draw >= 1; --draw) {
      std::shuffle(all.begin(), all.end(), random);
      draws.emplace_back(all.begin(), all.begin() + k);
      std::snprintf(line, sizeof line, "%4d  ", draw);
      file += line;
      for (const int x : draws.back()) {
        std::snprintf(line, sizeof line, "%02d", x);
        file += line;
      }
      file += '\n';
    }
    std::shuffle(all.begin(), all.end(), random);
    const std::vector<int> ticket(all.begin(), all.begin() + random() % pool + 1);
    const int skip = round % 2 == 0 ? 0 : static_cast<int>(random() % count);
    std::vector<std::string> arguments = {"ticket", "--format", "csv", "--skip", std::to_string(skip)};
    for (const int x : ticket) arguments.push_back(std::to_string(x));

    std::vector<long> expected(std::min<size_t>(ticket.size(), k) + 1, 0);
    for (int i = skip; i < count; ++i) {
      long matches = 0;
      for (const int x : draws[i]) matches += std::count(ticket.begin(), ticket.end(), x);
      ++expected[matches];
    }
    ScratchDir dir;
    dir.write("Tyraji.txt", file);
    const RunResult run = runDraws(dir, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream rows(run.out);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "matches,draws,expected,z");
    std::vector<long> counted;
    for (int j = 0; std::getline(rows, row); ++j) {
      EXPECT_EQ(row.substr(0, row.find(',')), std::to_string(j));
      counted.push_back(std::stol(row.substr(row.find(',') + 1)));
    }
    EXPECT_EQ(counted, expected) << k << " of " << pool << ", " << ticket.size() << " numbers";
  }
}

// Each refusal names what it refuses; the numbers' range is tested at both
// edges of the pool.
TEST(DrawsTicket, BadInputIsRefusedByName) {
  struct Row {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  };
  const Row rows[] = {
      {{"ticket", "1"}, 0, ""},
      {{"ticket", "10"}, 0, ""},
      {{"ticket", "0"}, 2, "lottery-draws: 0 is not in the pool of Tyraji.txt: its numbers are 1 to 10\n"},
      {{"ticket", "11"}, 2, "lottery-draws: 11 is not in the pool of Tyraji.txt: its numbers are 1 to 10\n"},
      {{"ticket", "3", "0100"}, 2, "lottery-draws: 0100 is not in the pool of Tyraji.txt: its numbers are 1 to 10\n"},
      {{"ticket", "99999999999999999999"}, 2,
       "lottery-draws: 99999999999999999999 is not in the pool of Tyraji.txt: its numbers are 1 to 10\n"},
      {{"ticket", "4", "7", "04"}, 2, "lottery-draws: 4 is given twice\n"},
      {{"ticket", "4", "x7"}, 2, "lottery-draws: \"x7\" is not a number of the ticket\n"},
      {{"ticket", "4", "+7"}, 2, "lottery-draws: \"+7\" is not a number of the ticket\n"},
      {{"ticket"}, 2, "lottery-draws: a ticket needs at least one number: lottery-draws ticket 3 7 12 ...\n"},
      {{"ticket", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, 2,
       "lottery-draws: 11 numbers, but the pool of Tyraji.txt holds 10 numbers\n"},
      {{"ticket", "--format", "pdf", "1"}, 2, "lottery-draws: --format must be text, csv or html, not \"pdf\"\n"},
      {{"ticket", "--draws", "0", "1"}, 2, "lottery-draws: --draws must be 1 or more, not 0\n"},
      {{"ticket", "--draws", "7", "1"}, 2, "lottery-draws: --draws 7, but Tyraji.txt holds 6 draws\n"},
      {{"ticket", "--draws", "6", "1"}, 0, ""},
      {{"ticket", "--from", "2025-01-01", "1"}, 2,
       "lottery-draws: no draw of Tyraji.txt is dated from 2025-01-01 on\n"},
      {{"ticket", "--file", "missing.txt", "1"}, 2,
       "lottery-draws: cannot open missing.txt: No such file or directory\n"},
      {{"ticket", "--output", "Tyraji.txt", "1"}, 2,
       "lottery-draws: --output Tyraji.txt is the draws file itself; name another file\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", kSmallGame);
    const RunResult run = runDraws(dir, row.arguments);
    const std::string shown = row.arguments.back();
    EXPECT_EQ(run.exitCode, row.exitCode) << shown;
    EXPECT_EQ(run.err, row.err) << shown;
    if (row.exitCode != 0) EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"Tyraji.txt"}) << shown;
  }
  ScratchDir dir;
  dir.write("Tyraji.txt", kSmallGame);
  const RunResult russian = runDraws(dir, {"ticket", "11"}, kRussian);
  EXPECT_EQ(russian.exitCode, 2);
  EXPECT_EQ(russian.err, "lottery-draws: 11 нет среди чисел Tyraji.txt: в нём числа от 1 до 10\n");
}

// Every file of check's table that check flags is refused with check's own
// messages, and nothing is written; every one it passes is counted.
TEST(DrawsTicket, RefusesWhatCheckFlags) {
  for (const draws::testing::CheckCase& row : draws::testing::checkCases()) {
    ScratchDir dir;
    dir.write("Tyraji.txt", row.file);
    const RunResult check = runDraws(dir, {"check"});
    const RunResult ticket = runDraws(dir, {"ticket", "--format", "csv", "--output", "t.csv", "1"});
    if (row.problems.empty()) {
      EXPECT_EQ(ticket.exitCode, 0) << row.name << "\n" << ticket.err;
      EXPECT_TRUE(dir.exists("t.csv")) << row.name;
      continue;
    }
    EXPECT_EQ(ticket.exitCode, 1) << row.name;
    EXPECT_EQ(ticket.out, "") << row.name;
    EXPECT_EQ(ticket.err,
              check.out + "lottery-draws: ticket counts a draws file only once check finds no problem in it\n")
        << row.name;
    EXPECT_FALSE(dir.exists("t.csv")) << row.name;
  }
}

// The page: one bar of the draws and one of chance per match count, each with
// its <title>, the ticket's title as the page's, escaped.
TEST(DrawsTicket, ThePageHasATitleOnEveryBar) {
  ScratchDir dir;
  dir.write("Tyraji.txt", kSmallGame);
  const RunResult run =
      runDraws(dir, {"ticket", "--format", "html", "--output", "t.html", "--title", "Keno & <co>", "1", "4", "9"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string page = dir.read("t.html");
  EXPECT_NE(page.find("<title>Keno &amp; &lt;co&gt;</title>"), std::string::npos);
  const std::string bars[] = {
      "data-kind=\"matches\" data-value=\"0\" data-count=\"0\"",
      "data-kind=\"matches\" data-value=\"1\" data-count=\"5\"",
      "data-kind=\"matches\" data-value=\"2\" data-count=\"1\"",
      "data-kind=\"matches\" data-value=\"3\" data-count=\"0\"",
  };
  for (const std::string& bar : bars) EXPECT_NE(page.find(bar), std::string::npos) << bar;
  size_t rects = 0;
  size_t titled = 0;
  const std::string kBar = "<rect class=\"bar";
  for (size_t at = page.find(kBar); at != std::string::npos; at = page.find(kBar, at + 1)) {
    ++rects;
    const size_t end = page.find("</rect>", at);
    if (page.compare(page.find('>', at) + 1, 7, "<title>") == 0 && end != std::string::npos) ++titled;
  }
  EXPECT_EQ(rects, 8u);
  EXPECT_EQ(titled, rects);
  EXPECT_NE(page.find("<title>1 match: 5 draws, chance gives 3.150</title>"), std::string::npos);
  EXPECT_NE(page.find("<title>3 matches: chance gives 0.050</title>"), std::string::npos);
  EXPECT_NE(page.find("84.4 %"), std::string::npos);
  EXPECT_NE(page.find("these figures describe the history, not the next draw.</p>"), std::string::npos);
}

}  // namespace
