// lottery-draws: the companion of lottery-digits. `check` reads a draws file as
// lottery-digits reads it and says where each problem is; `import` turns a
// history published as delimited text into a draws file.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <sstream>
#include <string>

#include "draws/check_command.h"
#include "draws/import.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/stats_command.h"
#include "platform/program_files.h"
#include "platform/text_streams.h"
#include "platform/tool_files.h"
#include "project_config.h"

namespace {

// The option parser's own words in the help, in the user's language.
void translateHelp(CLI::App& app) {
  auto formatter = app.get_formatter();
  formatter->label("Usage", _("Usage"));
  formatter->label("OPTIONS", _("OPTIONS"));
  formatter->label("SUBCOMMAND", _("COMMAND"));
  formatter->label("SUBCOMMANDS", _("COMMANDS"));
  formatter->label("Positionals", _("Positionals"));
  formatter->label("REQUIRED", _("REQUIRED"));
  formatter->label("TEXT", _("TEXT"));
  formatter->label("INT", _("INT"));
}

// Standard output that cannot be written (a full disk, a closed handle) is a
// failure, not a success. When it fails after import has put its file in
// place, the message says so: a retry would otherwise meet a file it was told
// had not been made.
int finish(int code, const std::string* written = nullptr) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (written != nullptr) {
      draws::printError(_("lottery-draws: %s is written, but its summary cannot be written to the standard "
                             "output\n"),
                   written->c_str());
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

}  // namespace

int main(int argc, char** argv) {
  // Before any file is opened, which would otherwise take a closed standard handle.
  platform::fillStandardHandles();
  platform::startTextStreams();
  argv = platform::utf8Arguments(argc, argv);
  draws::setUpMessages(argc > 0 ? argv[0] : "lottery-draws");

  CLI::App app{_("Checks a draws file for lottery-digits, and makes one from a published history."),
               "lottery-draws"};
  translateHelp(app);
  app.option_defaults()->group(_("Options"));
  app.set_help_flag("-h,--help", _("Show this help and exit"));
  app.set_version_flag("--version", std::string("lottery-draws ") + LOTTERY_VERSION, _("Show the version and exit"));
  app.require_subcommand(1);

  std::string checkFile = "Tyraji.txt";
  CLI::App* check = app.add_subcommand(
      "check", _("Check a draws file as lottery-digits reads it; report each problem as FILE:LINE:COLUMN"));
  check->group(_("Commands"));
  check->add_option("FILE", checkFile, _("The draws file (default Tyraji.txt)"));

  draws::ImportOptions options;
  CLI::App* import = app.add_subcommand("import", _("Make a draws file from delimited text (CSV and the like)"));
  import->group(_("Commands"));
  import->add_option("--numbers", options.numbers, _("K, the numbers in one draw (1 to 20)"))->required();
  import->add_option("--pool", options.pool, _("N, the numbers are drawn from 1 to N (at most 99)"))->required();
  import->add_option("--draw-column", options.drawColumn, _("COL, the column of the draw number: a position or a "
                                                            "header's name"));
  import->add_option("--number-columns", options.numberColumns,
                     _("COLS, the columns of the numbers: positions, ranges (2-7) or names, separated by commas"));
  import->add_flag("--reverse", options.reverse, _("Write the draws in the opposite order"));
  import->add_option("--output", options.output, _("The draws file to write (default Tyraji.txt)"));
  import->add_flag("--force", options.force, _("Replace the output if it exists"));
  import->add_option("SOURCE", options.source, _("The history to import"))->required();

  draws::StatsOptions statsOptions;
  CLI::App* stats = app.add_subcommand(
      "stats", _("What the counts of a draws file mean: each digit and each number against what chance gives"));
  stats->group(_("Commands"));
  stats->add_option("--draws", statsOptions.draws, _("N, count the first N draws (default: all of them)"));
  stats->add_option("--format", statsOptions.format, _("text, csv or html (default text)"));
  stats->add_option("--output", statsOptions.output, _("The file to write (default: the standard output)"));
  stats->add_option("FILE", statsOptions.path, _("The draws file (default Tyraji.txt)"));

  // Each command has its own help option, made before the group was named.
  for (CLI::App* command : {check, import, stats}) command->get_help_ptr()->group(_("Options"));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return finish(show(app, help));
  } catch (const CLI::CallForVersion& version) {
    return finish(show(app, version));
  } catch (const CLI::ParseError& error) {
    draws::printError("lottery-draws: %s\n", error.what());
    draws::printError(_("Try 'lottery-draws --help' for more information.\n"));
    return draws::kExitUsage;
  }
  if (check->parsed()) return finish(draws::runCheck(checkFile));
  if (stats->parsed()) {
    statsOptions.drawsGiven = stats->count("--draws") > 0;
    return finish(draws::runStats(statsOptions));
  }
  const int code = draws::runImport(options);
  return finish(code, code == draws::kExitSuccess ? &options.output : nullptr);
}
