// How stats knows a report it wrote, so that it replaces that one unasked and
// no other file: a CSV by its header, a page by the line of its head that names
// its maker, a text by its heading, whatever language it was written in.
#include <cstring>
#include <regex>
#include <string>
#include <string_view>

#include "draws/stats/stats_formats.h"

namespace draws {

namespace {

// The text's heading as every language words it, then the blank line below
// it: "NAME: lottery 6 of 45, 156 draws, No. 1 to 156 (lines 2 to 157)" and its
// Russian and Ukrainian words alike, one draw's "(line 2)" and the dates too.
bool startsWithTextHeading(std::string_view beginning) {
  static const std::regex kHeading(
      "[^\\n]+: [^\\d\\n]+ \\d+ [^\\d\\n]+ \\d+, [^\\n]*\\d+[^\\n]*\\([^\\d\\n]+\\d+([^\\d\\n]+\\d+)?\\)[^\\n]*\\n\\n");
  const size_t end = beginning.find("\n\n");
  if (end == std::string_view::npos) return false;
  const std::string heading(beginning.substr(0, end + 2));
  return std::regex_match(heading, kHeading);
}

}  // namespace

bool isStatsReport(std::string_view beginning) {
  if (beginning.substr(0, std::strlen(kStatsCsvHeader)) == kStatsCsvHeader) return true;
  // The page's head: the maker's line comes within its first few lines.
  if (beginning.substr(0, 16) == "<!DOCTYPE html>\n" &&
      beginning.substr(0, 512).find(kStatsPageMaker) != std::string_view::npos) {
    return true;
  }
  return startsWithTextHeading(beginning);
}

}  // namespace draws
