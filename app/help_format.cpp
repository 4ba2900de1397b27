#include "app/help_format.h"

#include <sstream>

namespace app {

namespace {

// A name in the left column, its description from the column width on (below
// it where the name reaches that far), each further line of the description
// indented as far: the parser's own layout, counted in characters.
std::string helpLine(const std::string& name, const std::string& description, size_t width) {
  std::ostringstream out;
  const std::string left = "  " + name;
  out << left;
  const size_t shown = columnsOf(left);
  if (shown < width) out << std::string(width - shown, ' ');
  if (!description.empty()) {
    if (shown >= width) out << "\n" << std::string(width, ' ');
    for (const char c : description) {
      out.put(c);
      if (c == '\n') out << std::string(width, ' ');
    }
  }
  out << "\n";
  return out.str();
}

}  // namespace

size_t columnsOf(const std::string& text) {
  size_t columns = 0;
  // Every byte but a UTF-8 continuation byte starts a character.
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
  return helpLine(make_option_name(option, isPositional) + make_option_opts(option), make_option_desc(option),
                  get_column_width());
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  return helpLine(command->get_display_name(true), command->get_description(), get_column_width());
}

std::string HelpFormatter::make_option_name(const CLI::Option* option, bool isPositional) const {
  if (isPositional) return get_label(option->get_name(true, false));
  return CLI::Formatter::make_option_name(option, isPositional);
}

}  // namespace app
