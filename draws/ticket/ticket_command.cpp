#include "draws/ticket/ticket_command.h"

#include <algorithm>
#include <memory>

#include "draws/counted_file.h"
#include "draws/exit_codes.h"
#include "draws/messages.h"
#include "draws/shown_text.h"
#include "draws/ticket/ticket.h"
#include "draws/ticket/ticket_formats.h"

namespace draws {

namespace {

// What a number of more digits is read as.
constexpr auto kBeyondAnyPool = static_cast<int32_t>(kNumbersEnd);

// A number as a player types it: decimal digits alone, leading zeros allowed;
// one beyond any pool is kBeyondAnyPool, and refused once the pool is known.
bool readNumber(const std::string& text, int32_t& value) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  value = 0;
  for (const char c : text) value = std::min(kBeyondAnyPool, value * 10 + (c - '0'));
  return true;
}

// What can be told of the ticket before the file is read: every word a
// number, none given twice, at least one.
int refuseTicket(const std::vector<std::string>& words, std::vector<int32_t>& numbers) {
  if (words.empty()) return usageError(_("a ticket needs at least one number: lottery-draws ticket 3 7 12 ..."));
  for (const std::string& word : words) {
    int32_t value = 0;
    if (!readNumber(word, value)) {
      return usageError(formatText(_("\"%s\" is not a number of the ticket"), shownText(word).c_str()));
    }
    // Two numbers beyond any pool are refused as such, not as the same one.
    if (value < kBeyondAnyPool && std::find(numbers.begin(), numbers.end(), value) != numbers.end()) {
      return usageError(formatText(_("%d is given twice"), value));
    }
    numbers.push_back(value);
  }
  return kExitSuccess;
}

// What the file's pool decides: no more numbers than it holds, each of them
// in it, named as it was typed.
int refuseForPool(const std::vector<std::string>& words, const std::vector<int32_t>& numbers, const Lottery& lottery,
                  const std::string& path) {
  const int32_t pool = lottery.poolSize;
  if (numbers.size() > static_cast<size_t>(pool)) {
    return usageError(formatText(ngettext("%zu numbers, but the pool of %s holds %d number",
                                          "%zu numbers, but the pool of %s holds %d numbers",
                                          static_cast<unsigned long>(pool)),
                                 numbers.size(), path.c_str(), pool));
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > pool) {
      return usageError(
          formatText(_("%s is not in the pool of %s: its numbers are 1 to %d"), words[i].c_str(), path.c_str(), pool));
    }
  }
  return kExitSuccess;
}

}  // namespace

int runTicket(const TicketOptions& options) {
  Period period{};
  if (const int refused = refuseRequest(options.format, options.period, options.output, options.path, period);
      refused != kExitSuccess) {
    return refused;
  }
  std::vector<int32_t> numbers;
  if (const int refused = refuseTicket(options.numbers, numbers); refused != kExitSuccess) return refused;

  // The name as every message and the report show it: a name may hold control characters too.
  const std::string path = shownName(options.path);
  const Ticket ticket = makeTicket(numbers);
  // Some 50 kB of the newest draws of each match count: kept off the stack.
  const auto counted = std::make_unique<TicketCounted>();
  const auto pass = [&](std::FILE* file, ProblemHandler handler, void* context) {
    countTicket(file, ticket, period, handler, context, *counted);
    return PassTaken{counted->check, counted->span};
  };
  if (const int refused = countDrawsFile(
          options.path, period, _("lottery-draws: ticket counts a draws file only once check finds no problem in it\n"), pass);
      refused != kExitSuccess) {
    return refused;
  }
  if (const int refused = refuseForPool(options.numbers, numbers, counted->lottery, path); refused != kExitSuccess) {
    return refused;
  }

  const TicketReport report = makeTicketReport(path, options.title, *counted, ticket.numbers);
  if (options.format == "csv") return writeReport(ticketCsv(report), options.output);
  if (options.format == "html") return writeReport(ticketHtml(report), options.output);
  return writeReport(ticketText(report), options.output);
}

}  // namespace draws
