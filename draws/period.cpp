/*
 * Turns the options that limit a count of draws into a checked Period, decides draw by draw which
 * ones belong to it, and words the outcome. readPeriod comes first; a PeriodFilter then gets the
 * draws newest first and gathers in its PeriodSpan both what the file held and what was taken.
 * periodShortfall and describePeriod read that span once the pass is over. Dates travel as
 * YYYYMMDD integers, so comparing the numbers compares the days, and 0 stands for no date.
 */
#include "draws/period.h"

#include <cstdio>
#include <string_view>

#include "draws/calendar.h"
#include "draws/draws_format.h"
#include "draws/draws_lines.h"
#include "draws/messages.h"
#include "draws/shown_text.h"

namespace draws {

namespace {

// An ISO date the calendar has, as YYYYMMDD; 0 for anything else.
int32_t isoDateValue(std::string_view text) {
  // isoDigits gets a bare pointer without a length, so the length has to be settled before it.
  if (text.size() != static_cast<size_t>(kDateLength)) return 0;
  const int32_t value = isoDigits(reinterpret_cast<const uint8_t*>(text.data()));
  return isCalendarDay(value / 10000, value / 100 % 100, value % 100) ? value : 0;
}

// An empty option succeeds and leaves date untouched, so the caller must have set it to 0
// beforehand.
bool readDateOption(const char* name, const std::string& text, int32_t& date, std::string& refusal) {
  if (text.empty()) return true;
  date = isoDateValue(text);
  if (date != 0) return true;
  refusal = formatText(_("%s must be a date written YYYY-MM-DD, not \"%s\""), name, text.c_str());
  return false;
}

// A draw more in the span.
void recordDraw(PeriodSpan& span, const DrawRead& draw, int32_t date) {
  // The newest draw comes first: it fixes the newest end once, while the oldest end moves on with
  // each draw recorded.
  if (span.draws++ == 0) {
    span.newestLine = draw.line->number;
    span.newestDrawNumber = draw.drawNumber;
  }
  span.oldestLine = draw.line->number;
  span.oldestDrawNumber = draw.drawNumber;
  if (date != 0) {
    // 0 lies below every real date, so an unset earliestDate needs its own test; latestDate can
    // start from 0 without one.
    if (span.earliestDate == 0 || date < span.earliestDate) span.earliestDate = date;
    if (date > span.latestDate) span.latestDate = date;
  }
}

// The dates of the window as a sentence ends with them.
std::string windowText(const Period& period) {
  // At least one bound must be set: with both at 0 the last return would word a date of zeros.
  if (period.from != 0 && period.to != 0) {
    return formatText(_("from %s to %s"), isoDate(period.from).c_str(), isoDate(period.to).c_str());
  }
  if (period.from != 0) return formatText(_("from %s on"), isoDate(period.from).c_str());
  return formatText(_("up to %s"), isoDate(period.to).c_str());
}

// A count as the messages show it: as typed (a count beyond any range too),
// else its number.
std::string shownCount(const std::string& typed, int64_t value) {
  return typed.empty() ? std::to_string(value) : shownText(typed);
}

}  // namespace

bool readPeriod(const PeriodOptions& options, Period& period, std::string& refusal) {
  // Filled before the checks, because the refusals below quote the shown counts and readDateOption
  // relies on both dates starting at 0. After a refusal the period is left part filled.
  period = {kEveryDraw, 0, 0, 0, shownCount(options.drawsTyped, options.draws),
            shownCount(options.skipTyped, options.skip)};
  if (options.drawsGiven) {
    if (options.draws < 1) {
      refusal = formatText(_("--draws must be 1 or more, not %s"), period.drawsShown.c_str());
      return false;
    }
    // A count beyond any file is still a limit, not every draw.
    period.draws = options.draws == kEveryDraw ? kEveryDraw - 1 : options.draws;
  }
  if (options.skipGiven) {
    if (options.skip < 0) {
      refusal = formatText(_("--skip must be 0 or more, not %s"), period.skipShown.c_str());
      return false;
    }
    period.skip = options.skip;
  }
  if (!readDateOption("--from", options.from, period.from, refusal)) return false;
  if (!readDateOption("--to", options.to, period.to, refusal)) return false;
  // Equal dates pass and make a window of one day.
  if (period.from != 0 && period.to != 0 && period.from > period.to) {
    refusal = formatText(_("--from %s is after --to %s"), options.from.c_str(), options.to.c_str());
    return false;
  }
  if (options.skipGiven && (period.from != 0 || period.to != 0)) {
    refusal = _("--skip does not combine with --from or --to: the dates already say where the period ends");
    return false;
  }
  return true;
}

bool PeriodFilter::takes(const DrawRead& draw) {
  const int32_t date = dateOfDraw(draw);
  // The place from the top, counted from 0 before anything is turned away, so fileDraws covers
  // skipped draws too. With a skip of 3, places 0 to 2 drop out and the fourth draw is the first
  // considered.
  const int64_t index = span_.fileDraws++;
  if (date != 0) ++span_.fileDated;
  if (index < period_.skip) return false;
  if (period_.from != 0 || period_.to != 0) {
    if (date == 0 || (period_.from != 0 && date < period_.from) || (period_.to != 0 && date > period_.to)) {
      return false;
    }
  }
  // Raised before the limit is tested, so it goes on counting after the period is full: with
  // --draws 2 over seven draws, draws stops at 2 and available reaches 7. periodShortfall needs
  // that difference.
  ++span_.available;
  if (span_.draws >= period_.draws) return false;
  recordDraw(span_, draw, date);
  return true;
}

// Leaves fileDraws, fileDated and available alone, so a span filled only this way suits
// describePeriod but not periodShortfall.
void addToSpan(PeriodSpan& span, const DrawRead& draw) { recordDraw(span, draw, dateOfDraw(draw)); }

std::string periodShortfall(const Period& period, const PeriodSpan& span, const std::string& path) {
  // As typed where readPeriod made the period, else the numbers themselves.
  const std::string draws = period.drawsShown.empty() ? std::to_string(period.draws) : period.drawsShown;
  const std::string skip = period.skipShown.empty() ? std::to_string(period.skip) : period.skipShown;
  const bool dated = period.from != 0 || period.to != 0;
  const auto count = [](int64_t value) { return static_cast<long long>(value); };
  const auto plural = [](int64_t value) { return static_cast<unsigned long>(value); };
  // Tested before the empty window below, since an undated file leaves available at 0 as well and
  // would get the less telling message.
  if (dated && span.fileDated == 0) {
    return formatText(_("%s has no dates after the numbers of its draws, which --from and --to choose by"),
                      path.c_str());
  }
  if (dated && span.available == 0) {
    return formatText(_("no draw of %s is dated %s"), path.c_str(), windowText(period).c_str());
  }
  if (span.available == 0) {
    return formatText(ngettext("--skip %s, but %s holds %lld draw", "--skip %s, but %s holds %lld draws",
                               plural(span.fileDraws)),
                      skip.c_str(), path.c_str(), count(span.fileDraws));
  }
  // kEveryDraw is larger than any count a file reaches, so without its own test an unlimited
  // period would be reported as short.
  if (period.draws == kEveryDraw || span.available >= period.draws) return "";
  if (dated) {
    return formatText(ngettext("--draws %s, but %s holds %lld draw dated %s",
                               "--draws %s, but %s holds %lld draws dated %s", plural(span.available)),
                      draws.c_str(), path.c_str(), count(span.available), windowText(period).c_str());
  }
  // Names the whole file's count, not what the skip left: --draws 5 --skip 3 over seven draws
  // finds 4 available, and the message says 7.
  if (period.skip > 0) {
    return formatText(ngettext("--draws %s --skip %s, but %s holds %lld draw",
                               "--draws %s --skip %s, but %s holds %lld draws", plural(span.fileDraws)),
                      draws.c_str(), skip.c_str(), path.c_str(), count(span.fileDraws));
  }
  return formatText(ngettext("--draws %s, but %s holds %lld draw", "--draws %s, but %s holds %lld draws",
                             plural(span.fileDraws)),
                    draws.c_str(), path.c_str(), count(span.fileDraws));
}

std::string drawCountText(int64_t draws) {
  return formatText(ngettext("%lld draw", "%lld draws", static_cast<unsigned long>(draws)),
                    static_cast<long long>(draws));
}

std::string describePeriod(const PeriodSpan& span) {
  std::string text = drawCountText(span.draws);
  if (span.draws == 1) {
    text += formatText(_(", No. %d (line %lld)"), span.newestDrawNumber, static_cast<long long>(span.newestLine));
  } else {
    text += formatText(_(", No. %d to %d (lines %lld to %lld)"), span.oldestDrawNumber, span.newestDrawNumber,
                       static_cast<long long>(span.newestLine), static_cast<long long>(span.oldestLine));
  }
  // Undated draws do not count here: the range covers the dated ones, and is left out where there
  // are none.
  if (span.earliestDate != 0 && span.earliestDate == span.latestDate) {
    text += formatText(_(", dated %s"), isoDate(span.earliestDate).c_str());
  } else if (span.earliestDate != 0) {
    text += formatText(_(", dated %s to %s"), isoDate(span.earliestDate).c_str(), isoDate(span.latestDate).c_str());
  }
  return text;
}

int32_t dateOfDraw(const DrawRead& draw) {
  const DrawsLine& line = *draw.line;
  // The end handed on is the smaller of the two lengths, so it exceeds neither.
  const int64_t end = line.dataLength < line.kept ? line.dataLength : line.kept;
  return dateAfterNumbers(line.bytes, draw.afterNumbers, end).value;
}

// Splits the number by division: 20240307 gives 2024, 3 and 7, padded to 2024-03-07.
std::string isoDate(int32_t date) {
  char text[16];
  // Unqualified: on Windows libintl.h (through messages.h) makes it a macro for its own.
  snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000 % 10000, date / 100 % 100, date % 100);
  return text;
}

}  // namespace draws
