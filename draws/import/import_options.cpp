/*
 * Turns the text of import's options into checked values and words a fault in a named column. The
 * two readers return false on refusal and leave the caller's variable as it was.
 */
#include "draws/import/import_options.h"

#include "draws/import_limits.h"
#include "draws/messages.h"
#include "draws/shown_text.h"
#include "draws/whole_number.h"

namespace draws {

bool readCount(const std::string& text, int32_t low, int32_t high, int32_t& value) {
  int64_t read = 0;
  // The range is checked on the 64-bit reading, so 9999999999 is refused before the cast could
  // wrap it.
  if (!readWholeNumber(text, false, read) || read < low || read > high) return false;
  value = static_cast<int32_t>(read);
  return true;
}

std::string columnFault(const char* option, ColumnFault fault, const std::string& item) {
  switch (fault) {
    case ColumnFault::empty:
      return formatText(_("%s names no column"), option);
    case ColumnFault::zero:
      return formatText(_("%s: the columns count from 1, not 0"), option);
    case ColumnFault::tooFar:
      return formatText(_("%s: \"%s\" is past the farthest column a row can have, %d"), option,
                        shownText(item).c_str(), kFarthestColumn);
    case ColumnFault::backwards:
      return formatText(_("%s: the range \"%s\" runs backwards"), option, shownText(item).c_str());
    case ColumnFault::tooMany:
      return formatText(_("%s names more than %zu columns"), option, kMostColumnsNamed);
    case ColumnFault::none:
      break;
  }
  // Reached for ColumnFault::none, which gives an empty message.
  return {};
}

// Names and blanks are matched first, since the single-character branch refuses anything up to the
// space. There, OR with 0x20 folds case: 'A' (0x41) becomes 'a' (0x61).
bool readSeparator(const std::string& text, char& separator) {
  if (text == "tab" || text == "\\t" || text == "\t") {
    separator = '\t';
  } else if (text == "space" || text == " ") {
    separator = ' ';
  } else if (text.size() == 1 && text[0] > ' ' && text[0] < 0x7F && text[0] != '"' &&
             !(text[0] >= '0' && text[0] <= '9') && !((text[0] | 0x20) >= 'a' && (text[0] | 0x20) <= 'z')) {
    separator = text[0];
  } else {
    return false;
  }
  return true;
}

}  // namespace draws
