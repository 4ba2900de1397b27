/*
 * Checks the one-pass count of a ticket against a slow recount that is simple enough to trust by
 * reading. Random draws are kept as structs and also written out as a draws file; countTicket
 * reads the file from memory, while the test walks the structs and works out the same figures. The
 * report made from that count is then checked against the recount as well. The seed is fixed, so a
 * failure comes back when the same build is run again.
 */
#include "draws/ticket/ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "draws/draws_check_test_cases.h"

namespace draws {
namespace {

using testing::Collected;
using testing::collect;

// Runs countTicket on a file held in memory. fmemopen wants a buffer it may write to, hence the
// copy; the size passed leaves out the zero added at its end. The stream and the copy are gone
// when this returns, so counted must not depend on either.
void countBytes(const std::string& bytes, const std::vector<int32_t>& numbers, const Period& period,
                Collected& collected, TicketCounted& counted) {
  std::string copy = bytes + '\0';
  std::FILE* file = fmemopen(copy.data(), bytes.size(), "rb");
  countTicket(file, makeTicket(numbers), period, collect, &collected, counted);
  std::fclose(file);
}

// A draw as the recount sees it: numbers in the order drawn, and an empty date where the line has
// none.
struct Draw {
  int32_t drawNumber;
  std::vector<int32_t> numbers;
  std::string date;
};

// A random history of the game, newest first, some lines dated.
std::vector<Draw> randomDraws(std::mt19937& random, int32_t k, int32_t pool, int32_t count) {
  std::vector<int32_t> all(pool);
  for (int32_t x = 1; x <= pool; ++x) all[x - 1] = x;
  std::vector<Draw> draws;
  for (int32_t i = 0; i < count; ++i) {
    // Shuffling the whole pool and taking the first k gives k different numbers in no order, so a
    // repeat within a draw cannot occur.
    std::shuffle(all.begin(), all.end(), random);
    // Draw numbers fall from count to 1, which puts the newest first as the file needs.
    Draw draw{count - i, std::vector<int32_t>(all.begin(), all.begin() + k), ""};
    if (random() % 3 != 0) {
      char date[11];
      // Days stop at 28 so that the date exists in every month. The dates follow no order beside
      // the draw numbers.
      std::snprintf(date, sizeof date, "20%02d-%02d-%02d", int(random() % 30), int(random() % 12 + 1),
                    int(random() % 28 + 1));
      draw.date = date;
    }
    draws.push_back(draw);
  }
  return draws;
}

// Writes the fixed columns of a draws file: a game of 6 from 45 starts with " 6 45", and draw 12
// may read "  12  030712192844  2011-05-09". Numbers are two digits with no blank between them,
// which holds for pools up to 99.
std::string fileOf(int32_t k, int32_t pool, const std::vector<Draw>& draws) {
  char header[16];
  std::snprintf(header, sizeof header, "%2d %2d\n", k, pool);
  std::string file = header;
  for (const Draw& draw : draws) {
    char start[8];
    std::snprintf(start, sizeof start, "%4d  ", draw.drawNumber);
    file += start;
    for (const int32_t x : draw.numbers) {
      char number[4];
      std::snprintf(number, sizeof number, "%02d", x);
      file += number;
    }
    if (!draw.date.empty()) file += "  " + draw.date;
    file += '\n';
  }
  return file;
}

// Looks up each number drawn in the ticket, so the order of either list does not matter.
int32_t matchesOf(const Draw& draw, const std::vector<int32_t>& ticket) {
  int32_t matches = 0;
  for (const int32_t x : draw.numbers) matches += std::count(ticket.begin(), ticket.end(), x) > 0 ? 1 : 0;
  return matches;
}

// The count of one pass against each draw matched on its own, on random games,
// tickets and periods: the draws of each match count, the newest of each, the
// longest stretch with fewer than two matches and where it lies.
TEST(TicketCount, AgainstADirectCountOnRandomFiles) {
  std::mt19937 random(31);
  struct Game {
    int32_t k;
    int32_t pool;
  };
  // The games include edges: with 1 number of 4 a draw can never hold 2 matches, so the stretch is
  // the whole period, and 99 is the largest pool that two digits can write.
  for (const Game game : {Game{6, 45}, Game{5, 36}, Game{20, 80}, Game{1, 4}, Game{3, 10}, Game{6, 99}}) {
    for (int32_t round = 0; round < 8; ++round) {
      const auto count = static_cast<int32_t>(random() % 300 + 1);
      const std::vector<Draw> draws = randomDraws(random, game.k, game.pool, count);
      std::vector<int32_t> all(game.pool);
      for (int32_t x = 1; x <= game.pool; ++x) all[x - 1] = x;
      std::shuffle(all.begin(), all.end(), random);
      // The ticket holds from 1 number up to the whole pool; with the whole pool every number
      // drawn is a match.
      const std::vector<int32_t> ticket(all.begin(), all.begin() + random() % game.pool + 1);
      const int64_t skip = round % 3 == 1 ? random() % count : 0;
      const int64_t limit = round % 2 == 0 ? kEveryDraw : random() % count + 1;
      // At least 1, since skip is below count and limit is 1 or more, so front() and back() of
      // taken exist. With 100 draws, a skip of 30 and a limit of 90, the 70 that remain are
      // counted.
      const int64_t counted = std::min<int64_t>(limit, count - skip);
      const std::vector<Draw> taken(draws.begin() + skip, draws.begin() + skip + counted);

      Collected collected;
      TicketCounted result;
      countBytes(fileOf(game.k, game.pool, draws), ticket, Period{limit, skip, 0, 0}, collected, result);
      ASSERT_TRUE(collected.problems.empty());
      ASSERT_EQ(result.draws, counted);
      EXPECT_EQ(result.span.newestDrawNumber, taken.front().drawNumber);
      EXPECT_EQ(result.span.oldestDrawNumber, taken.back().drawNumber);

      int64_t matchDraws[kMostMatches + 1] = {};
      std::vector<std::vector<const Draw*>> newest(kMostMatches + 1);
      int64_t longest = 0;
      int64_t longestFrom = -1;
      for (int64_t i = 0, run = 0; i < counted; ++i) {
        const int32_t matches = matchesOf(taken[i], ticket);
        ++matchDraws[matches];
        if (newest[matches].size() < kListedDraws) newest[matches].push_back(&taken[i]);
        run = matches < 2 ? run + 1 : 0;
        // Only a longer run replaces the one kept, so of equal stretches the newest wins. Matches
        // of 1, 0, 2, 1, 1 give a length of 2 from index 0, and the later pair changes nothing.
        if (run > longest) {
          longest = run;
          longestFrom = i - run + 1;
        }
      }
      for (int32_t j = 0; j <= kMostMatches; ++j) {
        ASSERT_EQ(result.matchDraws[j], matchDraws[j]) << j;
        for (size_t n = 0; n < newest[j].size(); ++n) {
          const MatchedDraw& kept = result.newest[j][n];
          EXPECT_EQ(kept.draw.drawNumber, newest[j][n]->drawNumber);
          EXPECT_EQ(kept.draw.date != 0 ? isoDate(kept.draw.date) : "", newest[j][n]->date);
          EXPECT_EQ(kept.matches, j);
          std::vector<int32_t> matched;
          for (const int32_t x : newest[j][n]->numbers) {
            if (std::count(ticket.begin(), ticket.end(), x) > 0) matched.push_back(x);
          }
          std::sort(matched.begin(), matched.end());
          // The numbers kept are expected in ascending order, whatever order they were drawn in.
          EXPECT_EQ(std::vector<int32_t>(kept.numbers, kept.numbers + j), matched);
        }
      }
      EXPECT_EQ(result.longestQuiet.length, longest);
      // Without a stretch, longestFrom is still -1 and must not be used as an index.
      if (longest > 0) {
        EXPECT_EQ(result.longestQuiet.newest.drawNumber, taken[longestFrom].drawNumber);
        EXPECT_EQ(result.longestQuiet.oldest.drawNumber, taken[longestFrom + longest - 1].drawNumber);
      }

      // The report lists the two highest counts met, the highest whole first.
      const TicketReport report = makeTicketReport("f", "", result, ticket);
      std::vector<int32_t> met;
      for (int32_t j = kMostMatches; j >= 0 && met.size() < 2; --j) {
        if (matchDraws[j] > 0) met.push_back(j);
      }
      ASSERT_EQ(report.countsListed, static_cast<int32_t>(met.size()));
      // The highest count takes its places first and the second gets what is left. If the list had
      // room for 10, counts of 3 and 40 draws would give 3 + 7; a highest count of 12 would leave
      // none for the second.
      int64_t wanted = std::min<int64_t>(matchDraws[met[0]], kListedDraws);
      if (met.size() > 1) wanted += std::min<int64_t>(matchDraws[met[1]], kListedDraws - wanted);
      ASSERT_EQ(static_cast<int64_t>(report.listed.size()), wanted);
      // Draws of both counts are mixed in file order, newest first. The strict comparison also
      // shows that no draw is listed twice.
      for (size_t n = 1; n < report.listed.size(); ++n) {
        EXPECT_LT(report.listed[n - 1].draw.line, report.listed[n].draw.line);
      }
      int64_t sum = 0;
      for (const MatchRow& row : report.rows) sum += row.draws;
      EXPECT_EQ(sum, counted);
      // One row for each count from 0 to the most possible: 6 numbers drawn against a ticket of 4
      // give 5 rows.
      EXPECT_EQ(report.rows.size(), static_cast<size_t>(std::min<int32_t>(game.k, ticket.size()) + 1));
    }
  }
}

}  // namespace
}  // namespace draws
