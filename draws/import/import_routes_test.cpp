// The routes import takes to the draws of a history, side by side on random
// histories: as the rows come (once the first rows have told the columns),
// from the records of the first reading, and from a second reading, the plain
// one. Each route that gives the draws gives the same draws and the same
// problems.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/import_routes.h"

namespace {

using testing_support::importRoutesDisagree;
using testing_support::makeRoutedSource;
using testing_support::RoutedSource;

TEST(ImportRoutes, EveryRouteGivesWhatASecondReadingGives) {
  std::mt19937 random(20270103);
  const auto pick = [&random](uint32_t count) { return static_cast<uint32_t>(random() % count); };
  int tookAsTheyCame = 0;
  constexpr int kRounds = 6000;
  for (int round = 0; round < kRounds; ++round) {
    const RoutedSource source = makeRoutedSource(pick);
    bool asTheyCame = false;
    ASSERT_EQ(importRoutesDisagree(source, &asTheyCame), "") << "round " << round;
    tookAsTheyCame += asTheyCame ? 1 : 0;
  }
  // The route under test is the one most histories take.
  EXPECT_GT(tookAsTheyCame, kRounds / 4);
}

}  // namespace
