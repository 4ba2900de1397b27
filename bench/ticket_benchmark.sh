#!/usr/bin/env bash
# Measures `lottery-draws ticket` as bench/stats_benchmark.sh measures stats:
# on a history of 1,000,000 draws of 20 of 80, against check on the same file,
# in each format, and its memory at 100,000 and 1,000,000 draws. The ticket is
# a keno pick of 10, the largest table of matches the history's game gives.
#
#   bench/ticket_benchmark.sh DRAWS_TOOL
#
# LOTTERY_BENCH_DRAWS_ROUNDS sets the rounds (default 10).
set -euo pipefail

exec bash "$(dirname "$0")/stats_benchmark.sh" "${1:?usage: ticket_benchmark.sh DRAWS_TOOL}" \
  ticket 3 11 19 27 35 43 51 59 67 75
