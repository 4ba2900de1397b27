// The fields of a row as import reads them. Where a source writes one thing
// across several fields (a date with blanks in it, in lines whose fields
// blanks part: "30 December 2023 24 27 31 40 44 49") or several things in one
// (a results page's "Тираж № 1621 от 30.12.2023: 2, 45, 13"), the fields are
// made over: the date one field, the draw number, the date and the first
// number fields of their own. Both readings of a source make them the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draws/import/column_facts.h"

namespace draws {

class RowParts {
 public:
  // The row's fields, made over where they need it; valid until the next
  // call, or as long as the fields given where nothing was made over.
  Fields of(Fields fields, char separator);
  // Whether the last row was a results page's line: its draw number first, its date second.
  bool resultLine() const { return resultLine_; }

 private:
  bool splitResultLine(Fields fields, char separator);
  bool joinDates(Fields fields);
  void add(std::string_view field);
  Fields made();

  std::string text_;                           // the bytes of the fields made, one after the other
  std::vector<std::pair<size_t, size_t>> at_;  // where each lies in text_
  std::vector<std::string_view> views_;
  bool resultLine_ = false;
};

}  // namespace draws
