// Walks an input record layout of the draws file as the record reader does for
// one statement: each call hands out the field that serves the next target,
// with the columns that skip items ask for before it. The column positions come
// from the layouts themselves, so that the checker and lottery-digits cannot
// disagree about where a field lies.
#pragma once

#include <cstdint>

#include "recio/record_layout.h"

namespace draws {

struct NextField {
  int32_t skip;   // columns to pass over first (never past the line's end)
  int32_t width;  // 0: the layout has no field left for a target on this line
};

struct LayoutWalk {
  const uint8_t* cursor;
  int32_t repeatLeft;
  int32_t width;
};

LayoutWalk startWalk(const recio::RecordLayout& layout);
NextField nextField(LayoutWalk& walk);

}  // namespace draws
