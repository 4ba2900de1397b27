// The exit codes of the tool, the same for every command.
#pragma once

namespace draws {

constexpr int kExitSuccess = 0;
constexpr int kExitProblems = 1;  // problems found, or a source refused
constexpr int kExitUsage = 2;     // a usage error, or a file that cannot be opened or read

}  // namespace draws
