// The words of check for each problem of a draws file, in the user's
// language: check prints them, and so does every command that refuses a file
// check flags.
#pragma once

#include <cstdio>
#include <string>

#include "draws/draws_check.h"

namespace draws {

// The message of a problem, in the user's language.
std::string describeProblem(const Problem& problem);

// The same for a problem found in the open file, read to its end by now: a file
// of nothing but NUL and Ctrl-Z bytes, empty as lottery-digits sees it, is told
// by what it holds, not as an empty one.
std::string describeProblemIn(const Problem& problem, std::FILE* file);

}  // namespace draws
