// The record writer's operations that the other services use.
#pragma once

#include "recio/unit.h"

namespace recio {

// Hands the unit's buffered bytes to the system (with line control on the console).
void flushUnit(Unit& unit);

// Writes CR LF to the console when its line is open.
void endConsoleLine(Unit& unit);

}  // namespace recio
