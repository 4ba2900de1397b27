#!/usr/bin/env bash
# The fuzz targets of fuzz/ built with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (the fuzz preset), and run for a bounded time each
# from the seed corpus in the repository. A crash, a sanitizer finding, a hang
# (an input that takes longer than the timeout) or runaway memory fails the
# script; the input that caused it is left in build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/ensure_packages.sh
# CLI11, libcsv and GNU gettext: the configure step meets lottery-draws too.
ensure_package_lists fuzz

seconds="${LOTTERY_FUZZ_SECONDS:-60}"

cmake --preset fuzz
cmake --build --preset fuzz

mkdir -p build-fuzz/artifacts
for surface in draws typed_line readings_agree draws_lines delimited_source columns check_agrees import_routes; do
  # New inputs go to a corpus of this run; the seeds in the repository are only read.
  found="build-fuzz/corpus/$surface"
  mkdir -p "$found"
  echo "Fuzzing $surface for ${seconds}s"
  "build-fuzz/fuzz/fuzz_$surface" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=16384 \
    -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$surface-" \
    "$found" "fuzz/corpus/$surface"
done
