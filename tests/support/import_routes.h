// The draws of one source by each route import has to them, side by side:
// taken as the rows come, once the first rows have told the columns; taken
// from the records the first reading keeps; and taken from a second reading
// of the rows. The second reading is the plain one: every row read from its
// text. Each other route that gives the draws must give the same, its
// problems with their lines and texts included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct RoutedSource {
  int32_t numbers = 6;
  int32_t pool = 45;
  size_t settlingRows = 3;  // the draw rows after which the columns are first tried
  char separator = ',';
  std::vector<std::vector<std::string>> rows;  // each row's fields; its line is its place, from 1
};

// A source of a lottery's history as players bring them: a header or none,
// dates (written 2026-12-19, or the day first with dots) or none, draw
// numbers or none, and now and then what a route could take otherwise: a
// number outside the pool, twice in a draw or missing, a row of fewer
// fields, a word or a number with a blank, a draw number again, a bad date,
// a column that rises only for a while, a note below the draws. pick(n)
// gives a choice from 0 to n - 1.
RoutedSource makeRoutedSource(const std::function<uint32_t(uint32_t)>& pick);

// "" where every route that gives the draws gives the same draws as the
// second reading; otherwise which route differs, and both draws. Where the
// draws were taken as the rows came, tookAsTheyCame is set.
std::string importRoutesDisagree(const RoutedSource& source, bool* tookAsTheyCame = nullptr);

}  // namespace testing_support
