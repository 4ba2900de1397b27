#include "draws/period.h"

#include <string_view>

#include "draws/import/dates.h"
#include "draws/draws_lines.h"
#include "draws/messages.h"

namespace draws {

namespace {

constexpr int32_t kDateLength = 10;

bool isDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// An ISO date the calendar has, as YYYYMMDD; 0 for anything else.
int32_t isoDateValue(std::string_view text) {
  if (text.size() != static_cast<size_t>(kDateLength)) return 0;
  for (int32_t i = 0; i < kDateLength; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : !isDigit(static_cast<uint8_t>(text[i]))) return 0;
  }
  DateReading reading{};
  if (!readDate(text, reading)) return 0;
  return dateValue(reading, DateOrder::unknown);
}

bool readDateOption(const char* name, const std::string& text, int32_t& date, std::string& refusal) {
  if (text.empty()) return true;
  date = isoDateValue(text);
  if (date != 0) return true;
  refusal = formatText(_("%s must be a date written YYYY-MM-DD, not \"%s\""), name, text.c_str());
  return false;
}

// The dates of the window as a sentence ends with them.
std::string windowText(const Period& period) {
  if (period.from != 0 && period.to != 0) {
    return formatText(_("from %s to %s"), isoDate(period.from).c_str(), isoDate(period.to).c_str());
  }
  if (period.from != 0) return formatText(_("from %s on"), isoDate(period.from).c_str());
  return formatText(_("up to %s"), isoDate(period.to).c_str());
}

}  // namespace

bool readPeriod(const PeriodOptions& options, Period& period, std::string& refusal) {
  period = {kEveryDraw, 0, 0, 0};
  if (options.drawsGiven) {
    if (options.draws < 1) {
      refusal = formatText(_("--draws must be 1 or more, not %lld"), static_cast<long long>(options.draws));
      return false;
    }
    period.draws = options.draws;
  }
  if (options.skipGiven) {
    if (options.skip < 0) {
      refusal = formatText(_("--skip must be 0 or more, not %lld"), static_cast<long long>(options.skip));
      return false;
    }
    period.skip = options.skip;
  }
  if (!readDateOption("--from", options.from, period.from, refusal)) return false;
  if (!readDateOption("--to", options.to, period.to, refusal)) return false;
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
  const int64_t index = span_.fileDraws++;
  if (date != 0) ++span_.fileDated;
  if (index < period_.skip) return false;
  if (period_.from != 0 || period_.to != 0) {
    if (date == 0 || (period_.from != 0 && date < period_.from) || (period_.to != 0 && date > period_.to)) {
      return false;
    }
  }
  ++span_.available;
  if (span_.draws >= period_.draws) return false;
  const DrawsLine& line = *draw.line;
  const int32_t drawNumber = draw.drawNumber;
  if (span_.draws++ == 0) {
    span_.newestLine = line.number;
    span_.newestDrawNumber = drawNumber;
  }
  span_.oldestLine = line.number;
  span_.oldestDrawNumber = drawNumber;
  if (date != 0) {
    if (span_.earliestDate == 0 || date < span_.earliestDate) span_.earliestDate = date;
    if (date > span_.latestDate) span_.latestDate = date;
  }
  return true;
}

std::string periodShortfall(const Period& period, const PeriodSpan& span, const std::string& path) {
  const bool dated = period.from != 0 || period.to != 0;
  const auto count = [](int64_t value) { return static_cast<long long>(value); };
  const auto plural = [](int64_t value) { return static_cast<unsigned long>(value); };
  if (dated && span.fileDated == 0) {
    return formatText(_("%s has no dates after the numbers of its draws, which --from and --to choose by"),
                      path.c_str());
  }
  if (dated && span.available == 0) {
    return formatText(_("no draw of %s is dated %s"), path.c_str(), windowText(period).c_str());
  }
  if (span.available == 0) {
    return formatText(ngettext("--skip %lld, but %s holds %lld draw", "--skip %lld, but %s holds %lld draws",
                               plural(span.fileDraws)),
                      count(period.skip), path.c_str(), count(span.fileDraws));
  }
  if (period.draws == kEveryDraw || span.available >= period.draws) return "";
  if (dated) {
    return formatText(ngettext("--draws %lld, but %s holds %lld draw dated %s",
                               "--draws %lld, but %s holds %lld draws dated %s", plural(span.available)),
                      count(period.draws), path.c_str(), count(span.available), windowText(period).c_str());
  }
  if (period.skip > 0) {
    return formatText(ngettext("--draws %lld --skip %lld, but %s holds %lld draw",
                               "--draws %lld --skip %lld, but %s holds %lld draws", plural(span.fileDraws)),
                      count(period.draws), count(period.skip), path.c_str(), count(span.fileDraws));
  }
  return formatText(ngettext("--draws %lld, but %s holds %lld draw", "--draws %lld, but %s holds %lld draws",
                             plural(span.fileDraws)),
                    count(period.draws), path.c_str(), count(span.fileDraws));
}

std::string describePeriod(const PeriodSpan& span) {
  std::string text =
      formatText(ngettext("%lld draw", "%lld draws", static_cast<unsigned long>(span.draws)),
                 static_cast<long long>(span.draws));
  if (span.draws == 1) {
    text += formatText(_(", No. %d (line %lld)"), span.newestDrawNumber, static_cast<long long>(span.newestLine));
  } else {
    text += formatText(_(", No. %d to %d (lines %lld to %lld)"), span.oldestDrawNumber, span.newestDrawNumber,
                       static_cast<long long>(span.newestLine), static_cast<long long>(span.oldestLine));
  }
  if (span.earliestDate != 0 && span.earliestDate == span.latestDate) {
    text += formatText(_(", dated %s"), isoDate(span.earliestDate).c_str());
  } else if (span.earliestDate != 0) {
    text += formatText(_(", dated %s to %s"), isoDate(span.earliestDate).c_str(), isoDate(span.latestDate).c_str());
  }
  return text;
}

int32_t dateOfDraw(const DrawRead& draw) {
  const DrawsLine& line = *draw.line;
  const int64_t end = line.dataLength < line.kept ? line.dataLength : line.kept;
  int64_t pos = draw.afterNumbers;
  while (pos < end && (line.bytes[pos] == ' ' || line.bytes[pos] == '\t')) ++pos;
  if (pos == draw.afterNumbers || pos + kDateLength > end) return 0;
  const uint8_t* date = line.bytes + pos;
  if (pos + kDateLength < end && date[kDateLength] != ' ' && date[kDateLength] != '\t') return 0;
  int32_t value = 0;
  for (int32_t i = 0; i < kDateLength; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? date[i] != '-' : !isDigit(date[i])) return 0;
    if (!dash) value = value * 10 + (date[i] - '0');
  }
  return value;
}

std::string isoDate(int32_t date) {
  char text[kDateLength + 1];
  formatDate(date, text);
  return text;
}

}  // namespace draws
