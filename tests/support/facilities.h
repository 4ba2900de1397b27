// What a test needs that a machine may lack. Outside CI (CI unset) a test that
// lacks it says what is missing and is skipped; in CI it fails, for the CI
// machine must have everything.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Empty when a pseudo-terminal can be opened, else what is missing: a chroot or
// a container without /dev/pts mounted has none.
inline std::string pseudoTerminalProblem() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return "no pseudo-terminal can be opened here (posix_openpt fails)";
  int slave = -1;
  if (grantpt(master) == 0 && unlockpt(master) == 0) slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (slave >= 0) close(slave);
  close(master);
  return slave >= 0 ? "" : "no pseudo-terminal can be opened here (is /dev/pts mounted?)";
}

}  // namespace testing_support

// First in a test: a non-empty problem (a std::string) skips it outside CI and
// fails it in CI.
#define LOTTERY_TEST_NEEDS(problem)                                 \
  do {                                                              \
    const std::string lottery_problem = (problem);                  \
    if (!lottery_problem.empty()) {                                 \
      if (std::getenv("CI") != nullptr) FAIL() << lottery_problem;  \
      GTEST_SKIP() << lottery_problem;                              \
    }                                                               \
  } while (false)
