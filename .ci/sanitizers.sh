#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# and run: a finding ends the process that meets it with an exit code of its own
# and its report on standard error, which fails the test.
set -euo pipefail
cd "$(dirname "$0")/.."

# strace for the fault-injection tests, setpriv (util-linux) for the permission faults.
. .ci/ensure_packages.sh
ensure_packages cmake g++ make libgtest-dev strace util-linux

# Exit codes that no end of the program's run has; leaks are looked for in the
# test processes, which end normally (the program ends without the check).
export ASAN_OPTIONS="exitcode=86:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="exitcode=87:print_stacktrace=1:halt_on_error=1"

cmake -S . -B build-asan -DLOTTERY_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
