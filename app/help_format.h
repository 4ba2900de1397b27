// The help of lottery-draws as the option parser lays it out, but with its
// columns aligned by characters (a Russian or Ukrainian name is twice as many
// bytes as letters) and the names of the arguments in the user's language.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace app {

class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option(const CLI::Option* option, bool isPositional) const override;
  std::string make_subcommand(const CLI::App* command) const override;
  // A positional argument's name (SOURCE, FILE) through the labels, as the
  // values' names (NUMBER, FILE) are: in the help and in the usage line.
  std::string make_option_name(const CLI::Option* option, bool isPositional) const override;
};

// The width of UTF-8 text on a terminal, one column a character.
size_t columnsOf(const std::string& text);

}  // namespace app
