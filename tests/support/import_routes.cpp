/*
 * Builds random tables of lottery draws and checks that the different ways of importing one table
 * give the same result. A caller passes the table from makeRoutedSource to importRoutesDisagree,
 * which drops its blank rows and scans the rest into two first readings, one with the table's own
 * settling count and one with a count no table reaches. Each reading must be finished before its
 * columns are chosen, and the columns before any draws are taken. A plain second pass over the
 * rows is the yardstick: the result of every other route that applies is written out as text and
 * compared with it.
 */
#include "tests/support/import_routes.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "draws/import/import_state.h"

namespace testing_support {

namespace {

using draws::ImportOptions;
using draws::SourceRow;
using draws::importing::DrawTaking;
using draws::importing::FirstReading;
using draws::importing::Outcome;
using draws::importing::Request;
using draws::importing::Shape;
using draws::importing::Survey;
using draws::importing::TakenDraws;

// The day `days` after 1 January 2020, as its year, month and day.
void dayAfter(int32_t days, int32_t& year, int32_t& month, int32_t& day) {
  // Starts from a day of January 2020 that may be far too large and takes off whole months until
  // it fits. For 60 days: 61 - 31 = 30, then 30 - 29 = 1, so 1 March 2020. The days must not be
  // negative, since nothing here steps back into 2019.
  year = 2020;
  month = 1;
  day = 1 + days;
  for (;;) {
    // Worked out anew for each month, as the year may have moved on.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const int32_t lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day <= lengths[month - 1]) return;
    day -= lengths[month - 1];
    if (++month == 13) {
      month = 1;
      ++year;
    }
  }
}

std::string dateText(int32_t days, bool dayFirst) {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  dayAfter(days, year, month, day);
  char text[16];
  if (dayFirst) {
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  }
  return text;
}

// Everything a route gives, written out to be compared and shown.
std::string described(const TakenDraws& draws, int32_t numbers) {
  std::string text;
  for (size_t draw = 0; draw < draws.drawNumbers.size(); ++draw) {
    text += "line " + std::to_string(draws.lines[draw]) + ": draw " + std::to_string(draws.drawNumbers[draw]) +
            ", date " + std::to_string(draws.dates[draw]) + ", numbers";
    // The numbers of all draws lie in one flat row: with 4 to a draw, draw 2 has the places 8 to
    // 11.
    for (int32_t k = 0; k < numbers; ++k) text += " " + std::to_string(draws.drawn[draw * numbers + k]);
    text += "\n";
  }
  for (const auto& message : draws.problems.messages) {
    text += "problem on line " + std::to_string(message.line) + " (" +
            std::to_string(static_cast<int>(message.kind)) + "): " + message.text + "\n";
  }
  // The totals and flags count as well, so a route that finds the same draws but notes other
  // problems still differs.
  text += "lowest outside " + std::to_string(draws.problems.lowestOutside) + ", highest outside " +
          std::to_string(draws.problems.highestOutside) + ", fewest " + std::to_string(draws.problems.fewest) +
          "\nbonus note: " + draws.bonusNote + "\nzero " + std::to_string(draws.anyZero) + ", repeat " +
          std::to_string(draws.anyRepeat) + "\n";
  return text;
}

// The rows as the delimited source hands them on.
struct HandedRows {
  // Views into the strings of the RoutedSource, which must outlive them and stay unchanged.
  std::vector<std::vector<std::string_view>> views;
  std::vector<SourceRow> rows;
};

void handOn(const RoutedSource& source, HandedRows& handed) {
  for (const std::vector<std::string>& fields : source.rows) {
    handed.views.emplace_back(fields.begin(), fields.end());
  }
  // A row of empty fields alone is no row: the delimited source hands on none.
  for (size_t at = 0; at < handed.views.size(); ++at) {
    const auto& fields = handed.views[at];
    if (std::all_of(fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); })) continue;
    handed.rows.push_back({static_cast<int64_t>(at + 1), fields, source.separator});
  }
}

}  // namespace

// The table depends on nothing but what pick returns, so the same answers build the same table
// again. pick(n) must give a value below n, as the first call indexes the four pools.
RoutedSource makeRoutedSource(const std::function<uint32_t(uint32_t)>& pick) {
  RoutedSource source;
  const int32_t pools[] = {9, 45, 70, 80};
  source.pool = pools[pick(4)];
  source.numbers = 1 + static_cast<int32_t>(pick(4));
  source.settlingRows = 1 + pick(8);
  source.separator = pick(4) == 0 ? ';' : ',';
  const bool header = pick(3) != 0;
  const uint32_t dates = pick(3);  // none, written 2026-12-19, or the day first with dots
  const bool drawNumbers = pick(4) != 0;
  const bool falling = pick(3) != 0;
  const bool bonus = pick(5) == 0;
  // An unnamed column that counts up over the first half of the rows and is random after: with 40
  // rows it runs from 10 to 29. The settling count is at most 8, so the change can come well after
  // it.
  const bool risingForAWhile = pick(6) == 0;
  const bool noteBelow = pick(8) == 0;
  const size_t rows = 1 + pick(40);

  if (header) {
    std::vector<std::string> names;
    if (dates != 0) names.emplace_back("Date");
    if (drawNumbers) names.emplace_back("Draw");
    for (int32_t k = 1; k <= source.numbers; ++k) names.push_back("N" + std::to_string(k));
    if (bonus) names.emplace_back("Bonus");
    if (risingForAWhile) names.emplace_back("");
    source.rows.push_back(names);
  }
  int64_t drawNumber = 100 + pick(1000);
  // At most 40 rows, each moving 3 days at most, keep a falling day above 1800, so dayAfter never
  // gets a negative one.
  int32_t day = 2000 + static_cast<int32_t>(pick(1000));
  for (size_t row = 0; row < rows; ++row) {
    std::vector<std::string> fields;
    if (dates != 0) {
      const uint32_t odd = pick(80);
      fields.push_back(odd == 0 ? std::string("2023-02-30") : odd == 1 ? std::string() : dateText(day, dates == 2));
    }
    day += falling ? -1 - static_cast<int32_t>(pick(3)) : 1 + static_cast<int32_t>(pick(3));
    if (drawNumbers) {
      const uint32_t odd = pick(200);
      fields.push_back(odd == 0 ? std::string() : odd == 1 ? dateText(day, false) : std::to_string(drawNumber));
    }
    // About one row in 30 leaves the number as it was, so the next row repeats it; a step of 2
    // leaves a gap.
    if (pick(30) != 0) drawNumber += (falling ? -1 : 1) * (pick(30) == 0 ? 2 : 1);
    std::vector<uint32_t> drum;
    for (uint32_t n = 1; n <= static_cast<uint32_t>(source.pool); ++n) drum.push_back(n);
    for (int32_t k = 0; k < source.numbers; ++k) {
      // A shuffle of the first places only: each place swaps with itself or a later one, so the
      // numbers of a row are distinct. The smallest pool is 9 and a row has 4 numbers at most, so
      // pick is never asked for a value below 0.
      const size_t at = k + pick(static_cast<uint32_t>(drum.size()) - k);
      std::swap(drum[k], drum[at]);
    }
    for (int32_t k = 0; k < source.numbers; ++k) {
      uint32_t value = drum[k];
      const uint32_t odd = pick(250);
      if (odd == 0) value = 0;
      // Just outside the pool: 46 to 75 for a pool of 45.
      if (odd == 1) value = source.pool + 1 + pick(30);
      // The first number is drum[0] itself, so only a later one can repeat it.
      if (odd == 2 && k > 0) value = drum[0];
      std::string text = (pick(3) == 0 && value < 10 ? "0" : "") + std::to_string(value);
      if (odd == 3) text.clear();
      if (odd == 4) text = " " + text;
      if (odd == 5) text = "x";
      fields.push_back(text);
    }
    if (bonus) fields.push_back(std::to_string(1 + pick(static_cast<uint32_t>(source.pool))));
    if (risingForAWhile) fields.push_back(std::to_string(row < rows / 2 ? 10 + row : pick(1000)));
    // A row has at least one number, so there is a field to remove; a row of a single field
    // becomes empty and handOn skips it.
    if (pick(40) == 0) fields.pop_back();
    if (pick(40) == 0) fields.emplace_back();
    source.rows.push_back(fields);
  }
  if (noteBelow) source.rows.push_back({"Total", "300"});
  return source;
}

// Returns an empty text when the routes agree or there is nothing to compare, else the route that
// differs with both results. The flag may be null; it is only ever set to true, so the caller must
// clear it first.
std::string importRoutesDisagree(const RoutedSource& source, bool* tookAsTheyCame) {
  ImportOptions options;
  options.numbers = std::to_string(source.numbers);
  options.pool = std::to_string(source.pool);
  options.source = "source.csv";
  Request request{};
  request.options = &options;
  request.sourceName = "source.csv";
  request.outputName = "Tyraji.txt";
  request.numbers = source.numbers;
  request.pool = source.pool;
  request.dateOrder = draws::DateOrder::unknown;

  HandedRows handed;
  handOn(source, handed);
  FirstReading early(request, source.settlingRows);
  FirstReading recorded(request, SIZE_MAX);
  for (const SourceRow& row : handed.rows) {
    early.scan(row);
    recorded.scan(row);
  }
  // Without a row that reads as a draw there is nothing to choose columns from.
  if (recorded.survey().firstDraw == Survey::kNoRow) return "";
  Survey earlySurvey = early.finish(source.separator);
  Survey survey = recorded.finish(source.separator);
  Shape earlyShape;
  Shape shape;
  const Outcome earlyOutcome = draws::importing::chooseShape(request, earlySurvey, earlyShape, true);
  const Outcome outcome = draws::importing::chooseShape(request, survey, shape, true);
  // Only the outcomes are compared here; the shapes themselves are compared through the draws they
  // give.
  if (earlyOutcome != outcome) return "the columns are chosen otherwise after the rows were taken as they came";
  if (outcome != Outcome::fine) return "";

  DrawTaking again(request, survey, shape);
  for (const SourceRow& row : handed.rows) again.take(row);
  const std::string plain = described(again.draws(), source.numbers);
  const auto differs = [&](const char* route, const TakenDraws& draws) {
    const std::string given = described(draws, source.numbers);
    return given == plain ? std::string() : std::string(route) + ":\n" + given + "a second reading:\n" + plain;
  };

  DrawTaking fromRecords(request, survey, shape);
  // A reading may have kept no records, or they may not serve for this shape; the route is then
  // left out, which is no disagreement.
  if (recorded.records().kept && fromRecords.takeRecorded(recorded.records())) {
    const std::string difference = differs("from the records", fromRecords.draws());
    if (!difference.empty()) return difference;
  }
  TakenDraws taken;
  if (early.tookDraws(earlySurvey, earlyShape, taken)) {
    if (tookAsTheyCame != nullptr) *tookAsTheyCame = true;
    return differs("as the rows came", taken);
  }
  // Reached only when the early reading handed over no draws; its records are tried with its own
  // survey and shape, against the same second pass.
  DrawTaking fromEarlyRecords(request, earlySurvey, earlyShape);
  if (early.records().kept && fromEarlyRecords.takeRecorded(early.records())) {
    return differs("from the records of a reading that took none as they came", fromEarlyRecords.draws());
  }
  return "";
}

}  // namespace testing_support
