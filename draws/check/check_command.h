// The check command: the problems of a draws file in the form editors and
// terminals understand (FILE:LINE:COLUMN: message), or, with none, what the
// file holds and how many draws lottery-digits can be asked to count.
#pragma once

#include <cstdio>
#include <string>

#include "draws/draws_check.h"

namespace draws {

// The exit codes of the tool.
constexpr int kExitSuccess = 0;
constexpr int kExitProblems = 1;  // problems found, or a source refused
constexpr int kExitUsage = 2;     // a usage error, or a file that cannot be opened or read

// The message of a problem, in the user's language.
std::string describeProblem(const Problem& problem);

// The same for a problem found in the open file, read to its end by now: a file
// of nothing but NUL and Ctrl-Z bytes, empty as lottery-digits sees it, is told
// by what it holds, not as an empty one.
std::string describeProblemIn(const Problem& problem, std::FILE* file);

int runCheck(const std::string& path);

}  // namespace draws
