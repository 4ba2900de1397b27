#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# and run (the sanitizers preset): a finding ends the process that meets it with
# an exit code that no end of the program's run has (86, 87; the preset's test
# environment sets them) and its report on standard error, which fails the test.
# Leaks are looked for in the test processes, which end normally; the program
# ends without the check.
set -euo pipefail
cd "$(dirname "$0")/.."

# strace for the fault-injection tests, setpriv (util-linux) for the permission
# faults; CLI11, libcsv and GNU gettext for lottery-draws.
. .ci/ensure_packages.sh
ensure_package_lists sanitizers

cmake --preset sanitizers
cmake --build --preset sanitizers
ctest --preset sanitizers -j"$(nproc)"
