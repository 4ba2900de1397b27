// lottery-draws: the companion of lottery-digits. `check` reads a draws file as
// lottery-digits reads it and says where each problem is; `import` turns a
// history published as delimited text into a draws file; `stats` and `ticket`
// set its counts against what chance gives.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <sstream>
#include <new>
#include <string>

#include "app/help_format.h"
#include "app/option_faults.h"
#include "draws/check/check_command.h"
#include "draws/draws_format.h"
#include "draws/exit_codes.h"
#include "draws/import/import.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/shown_text.h"
#include "draws/stats/stats_command.h"
#include "draws/ticket/ticket_command.h"
#include "draws/whole_number.h"
#include "platform/program_files.h"
#include "platform/text_streams.h"
#include "platform/tool_files.h"
#include "project_config.h"

namespace {

// The option parser's own words in the help, in the user's language, and the
// names of the values and the arguments, which the options give as these keys.
void translateHelp(CLI::App& app) {
  auto formatter = std::make_shared<app::HelpFormatter>();
  app.formatter(formatter);
  formatter->label("Usage", _("Usage"));
  formatter->label("OPTIONS", _("OPTIONS"));
  formatter->label("SUBCOMMAND", _("COMMAND"));
  formatter->label("SUBCOMMANDS", _("COMMANDS"));
  formatter->label("Positionals", _("Positionals"));
  formatter->label("REQUIRED", _("REQUIRED"));
  formatter->label("TEXT", _("TEXT"));
  formatter->label("INT", _("INT"));
  formatter->label("NUMBER", _("NUMBER"));
  formatter->label("FILE", _("FILE"));
  formatter->label("SOURCE", _("SOURCE"));
  formatter->label("COLUMN", _("COLUMN"));
  formatter->label("COLUMNS", _("COLUMNS"));
  formatter->label("NAME", _("NAME"));
  formatter->label("CHARACTER", _("CHARACTER"));
  formatter->label("ORDER", _("ORDER"));
  formatter->label("FORMAT", _("FORMAT"));
  formatter->label("DATE", _("DATE"));
}

// An option's value that is empty (`--output ''`) names nothing: refused, not
// taken for the default or for the standard output.
constexpr char kEmptyValue[] = "an empty value";
const CLI::Validator kNotEmpty(
    [](const std::string& value) { return value.empty() ? std::string(kEmptyValue) : std::string(); }, "");

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The option parser's own usage errors, those a user can meet, in the user's
// language; any other is shown as the parser words it.
std::string usageText(const CLI::ParseError& error) {
  const std::string text = error.what();
  const std::string required = " is required";
  if (text == "A subcommand is required") return _("a command is required: check, import, stats or ticket");
  if (endsWith(text, required)) {
    return draws::formatText(_("%s is required"), text.substr(0, text.size() - required.size()).c_str());
  }
  for (const char* start :
       {"The following argument was not expected: ", "The following arguments were not expected: "}) {
    if (startsWith(text, start)) {
      return draws::formatText(_("not expected: %s"), text.substr(std::string(start).size()).c_str());
    }
  }
  const std::string unconverted = "Could not convert: ";
  const size_t equals = text.find(" = ");
  if (startsWith(text, unconverted) && equals != std::string::npos) {
    return draws::formatText(_("%s: \"%s\" is not a value it takes"),
                             text.substr(unconverted.size(), equals - unconverted.size()).c_str(),
                             text.substr(equals + 3).c_str());
  }
  if (error.get_name() == "ValidationError" && endsWith(text, std::string(": ") + kEmptyValue)) {
    return draws::formatText(_("%s needs a value, not an empty one"), text.substr(0, text.find(':')).c_str());
  }
  const size_t atMost = text.find(": At Most 1 required but received ");
  if (atMost != std::string::npos) {
    return draws::formatText(_("%s is given more than once"), text.substr(0, atMost).c_str());
  }
  const size_t missing = text.find(" required ");
  if (error.get_name() == "ArgumentMismatch" && missing != std::string::npos && endsWith(text, " missing")) {
    return draws::formatText(_("%s needs a value"), text.substr(0, text.find(':')).c_str());
  }
  const size_t to = text.find(" arguments to ");
  if (error.get_name() == "ArgumentMismatch" && to != std::string::npos) {
    const size_t comma = text.find(',', to);
    return draws::formatText(_("%s takes one value"), text.substr(to + 14, comma - to - 14).c_str());
  }
  return text;
}

// Standard output that cannot be written (a full disk, a closed handle) is a
// failure, not a success. When it fails after import has put its file in
// place, the message says so: a retry would otherwise meet a file it was told
// had not been made.
int finish(int code, const std::string* written = nullptr) {
  if (!platform::flushText(stdout)) {
    if (written != nullptr) {
      draws::printError(_("lottery-draws: %s is written, but its summary cannot be written to the standard "
                             "output\n"),
                   draws::shownName(*written).c_str());
    } else {
      draws::printError(_("lottery-draws: cannot write the standard output\n"));
    }
    return draws::kExitUsage;
  }
  return code;
}

// The help or the version, which the option parser writes, shown as every
// other message is (on a Windows console, as characters).
int show(CLI::App& app, const CLI::Error& request) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = app.exit(request, out, err);
  draws::printOut("%s", out.str().c_str());
  draws::printError("%s", err.str().c_str());
  return code;
}

// The options of the period, the same for every command that counts draws
// (draws/period.h).
// The counts are taken as typed and read as import reads its counts: decimal,
// whatever zeros lead them (010 is 10, 0x10 no count).
void addPeriodOptions(CLI::App* command, draws::PeriodOptions& period) {
  command->add_option("--draws", period.drawsTyped,
                      _("N, count the newest N draws (of the dates asked for, if any; default: all of them)"))
      ->type_name("NUMBER");
  command->add_option("--skip", period.skipTyped, _("M, leave out the M newest draws first"))->type_name("NUMBER");
  command->add_option("--from", period.from, _("DATE, count the draws dated DATE (YYYY-MM-DD) or later"))
      ->type_name("DATE");
  command->add_option("--to", period.to, _("DATE, count the draws dated DATE (YYYY-MM-DD) or earlier"))
      ->type_name("DATE");
}

// Which of the counts were given (0 is a value to refuse, not a default), and
// what they are; false, with the usage error said, where one is no number.
bool notePeriodGiven(const CLI::App* command, draws::PeriodOptions& period) {
  period.drawsGiven = command->count("--draws") > 0;
  period.skipGiven = command->count("--skip") > 0;
  const struct {
    const char* name;
    bool given;
    const std::string& typed;
    int64_t& value;
  } counts[] = {{"--draws", period.drawsGiven, period.drawsTyped, period.draws},
                {"--skip", period.skipGiven, period.skipTyped, period.skip}};
  for (const auto& count : counts) {
    if (!count.given || draws::readWholeNumber(count.typed, true, count.value)) continue;
    draws::printError("lottery-draws: %s\n", draws::formatText(_("%s: \"%s\" is not a value it takes"), count.name,
                                                              draws::shownText(count.typed).c_str())
                                                .c_str());
    draws::printError(_("Try 'lottery-draws%s --help' for more information.\n"),
                      (" " + command->get_name()).c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any file is opened, which would otherwise take a closed standard handle.
  platform::fillStandardHandles();
  platform::ignoreWriteSignals();
  platform::startTextStreams();
  argv = platform::utf8Arguments(argc, argv);
  draws::setUpMessages(argc > 0 ? argv[0] : "lottery-draws");

  CLI::App app{_("Checks a draws file for lottery-digits, and makes one from a published history."),
               "lottery-draws"};
  translateHelp(app);
  app.option_defaults()->group(_("Options"));
  app.set_help_flag("-h,--help", _("Show this help and exit"));
  // The version as lottery-digits gives it: the version, the site, the address to write to.
  app.set_version_flag("-V,--version",
                       std::string("lottery-draws ") + LOTTERY_VERSION + "\n" + LOTTERY_SITE_ADDRESS + "\n" +
                           LOTTERY_CONTACT_EMAIL,
                       _("Show the version and exit"));
  app.require_subcommand(1);

  // The help names the draws file and the limits as the format has them.
  const std::string drawsFileHelp = draws::formatText(_("The draws file (default %s)"), draws::kDrawsFileName);
  std::string checkFile = draws::kDrawsFileName;
  CLI::App* check = app.add_subcommand(
      "check", _("Check a draws file as lottery-digits reads it; report each problem as FILE:LINE:COLUMN"));
  check->group(_("Commands"));
  check->add_option("FILE", checkFile, drawsFileHelp)->type_name("");

  draws::ImportOptions options;
  CLI::App* import = app.add_subcommand("import", _("Make a draws file from delimited text (CSV and the like)"));
  import->group(_("Commands"));
  // Counts are read by the command itself: decimal, whatever zeros lead them.
  import
      ->add_option("--numbers", options.numbers,
                   draws::formatText(_("K, the numbers in one draw (1 to %d)"), draws::kMostNumbersPerDraw))
      ->type_name("NUMBER")
      ->required();
  import
      ->add_option("--pool", options.pool,
                   draws::formatText(_("N, the numbers are drawn from 1 to N (at most %d)"), draws::kLargestPool))
      ->type_name("NUMBER")
      ->required();
  import->add_option("--draw-column", options.drawColumn, _("COL, the column of the draw number: a position or a "
                                                            "header's name"))
      ->type_name("COLUMN")
      ->check(kNotEmpty);
  import->add_option("--number-columns", options.numberColumns,
                     _("COLS, the columns of the numbers: positions, ranges (2-7), names or ranges of names "
                       "(\"Ball 1-Ball 6\"), separated by commas"))
      ->type_name("COLUMNS")
      ->check(kNotEmpty);
  import->add_option("--date-column", options.dateColumn, _("COL, the column of the dates"))
      ->type_name("COLUMN")
      ->check(kNotEmpty);
  import->add_option("--date-order", options.dateOrder,
                     _("dmy or mdy: whether 03/04/2026 is the day first or the month first, where no date tells"))
      ->type_name("ORDER");
  import->add_flag("--newest-first", options.newestFirst,
                   _("The source has neither dates nor draw numbers, and its first draw is the newest"));
  import->add_flag("--oldest-first", options.oldestFirst,
                   _("The source has neither dates nor draw numbers, and its first draw is the oldest"));
  import->add_option("--encoding", options.encoding,
                     _("NAME, the source's encoding where it is not UTF-8 (CP1251, CP866, ISO-8859-1, ...)"))
      ->type_name("NAME")
      ->check(kNotEmpty);
  import->add_option("--delimiter", options.delimiter,
                     _("C, the separator of the fields (, ; | tab space) where the first lines cannot tell"))
      ->type_name("CHARACTER");
  import
      ->add_option("--output", options.output,
                   draws::formatText(_("The draws file to write (default %s)"), draws::kDrawsFileName))
      ->type_name("FILE")
      ->check(kNotEmpty);
  import->add_flag("--force", options.force, _("Replace the output if it exists"));
  import->add_option("SOURCE", options.source, _("The history to import (- for standard input)"))
      ->type_name("")
      ->required();

  draws::StatsOptions statsOptions;
  CLI::App* stats = app.add_subcommand(
      "stats", _("What the counts of a draws file mean: each digit, number, pair, sum and the like against what "
                 "chance gives"));
  stats->group(_("Commands"));
  addPeriodOptions(stats, statsOptions.period);
  stats->add_flag("--compare", statsOptions.compare,
                  _("Set the period beside the period of as many draws just before it"));
  stats->add_option("--title", statsOptions.title, _("TEXT, the lottery's name, above the report"))
      ->type_name("TEXT");
  stats->add_option("--format", statsOptions.format, _("text, csv or html (default text)"))->type_name("FORMAT");
  stats->add_option("--output", statsOptions.output, _("The file to write (default: the standard output)"))
      ->type_name("FILE")
      ->check(kNotEmpty);
  stats->add_flag("--force", statsOptions.force, _("Replace the output even if it is no report of stats"));
  stats->add_option("FILE", statsOptions.path, drawsFileHelp)->type_name("");

  draws::TicketOptions ticketOptions;
  CLI::App* ticket = app.add_subcommand(
      "ticket", _("How a ticket's numbers would have done in every draw, beside what chance gives"));
  ticket->group(_("Commands"));
  ticket->add_option("--file", ticketOptions.path, drawsFileHelp)
      ->type_name("FILE")
      ->check(kNotEmpty);
  addPeriodOptions(ticket, ticketOptions.period);
  ticket->add_option("--format", ticketOptions.format, _("text, csv or html (default text)"))->type_name("FORMAT");
  ticket->add_option("--output", ticketOptions.output, _("The file to write (default: the standard output)"))
      ->type_name("FILE")
      ->check(kNotEmpty);
  ticket->add_option("--title", ticketOptions.title,
                     _("TEXT, the lottery's name, above the report and as the page's title"));
  ticket->add_option("NUMBER", ticketOptions.numbers, _("The ticket's numbers, each once, from 1 to the pool"))
      ->type_name("");

  // Each command has its own help option, made before the group was named.
  for (CLI::App* command : {check, import, stats, ticket}) command->get_help_ptr()->group(_("Options"));

  const app::OptionFault fault = app::findOptionFault(app, argc, argv);
  if (!fault.message.empty()) {
    draws::printError("lottery-draws: %s\n", fault.message.c_str());
    draws::printError(_("Try 'lottery-draws%s --help' for more information.\n"), fault.command.c_str());
    return draws::kExitUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return finish(show(app, help));
  } catch (const CLI::CallForVersion& version) {
    return finish(show(app, version));
  } catch (const CLI::ParseError& error) {
    draws::printError("lottery-draws: %s\n", usageText(error).c_str());
    // The help of the command the error belongs to.
    const char* command = import->parsed()   ? " import"
                          : check->parsed()  ? " check"
                          : stats->parsed()  ? " stats"
                          : ticket->parsed() ? " ticket"
                                             : "";
    draws::printError(_("Try 'lottery-draws%s --help' for more information.\n"), command);
    return draws::kExitUsage;
  }
  // Every failed allocation, wherever it is, ends the run the same way.
  try {
    if (check->parsed()) return finish(draws::runCheck(checkFile));
    if (stats->parsed()) {
      if (!notePeriodGiven(stats, statsOptions.period)) return draws::kExitUsage;
      return finish(draws::runStats(statsOptions));
    }
    if (ticket->parsed()) {
      if (!notePeriodGiven(ticket, ticketOptions.period)) return draws::kExitUsage;
      return finish(draws::runTicket(ticketOptions));
    }
    const int code = draws::runImport(options);
    return finish(code, code == draws::kExitSuccess ? &options.output : nullptr);
  } catch (const std::bad_alloc&) {
    draws::printError(_("lottery-draws: out of memory\n"));
    return draws::kExitUsage;
  }
}
