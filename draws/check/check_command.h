// The check command: the problems of a draws file in the form editors and
// terminals understand (FILE:LINE:COLUMN: message), or, with none, what the
// file holds and how many draws lottery-digits can be asked to count.
#pragma once

#include <cstdio>
#include <string>

#include "draws/draws_check.h"
#include "draws/exit_codes.h"
#include "draws/problem_messages.h"

namespace draws {

int runCheck(const std::string& path);

}  // namespace draws
