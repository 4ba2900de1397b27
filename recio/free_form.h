// Free-form input: values typed without fixed columns, separated by blanks,
// commas, a slash or the end of the line.
//
// Everything here is reached by what a user may type at the prompt: separators,
// repeat counts, null values, the slash, and quoted or parenthesised values
// (refused).
#pragma once

#include <cstdint>

#include "recio/unit.h"

namespace recio {

// Resets the statement state; the statement has already begun as every input statement does.
void beginFreeForm();
// Reads the next value into the target; a null value leaves the target as it was.
void readFreeFormValue(Unit& unit, int32_t* target);
// Skips what the line holds after the last value, unless its end has been met already.
void endFreeForm(Unit& unit);

}  // namespace recio
