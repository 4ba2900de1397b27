#!/usr/bin/env bash
# Measures `lottery-draws stats`, with every answer it gives (the pairs, the
# shapes of the draws and --compare among them), on a history of 1,000,000
# draws of 6 of 45 against `lottery-draws check` on the same file, in each of
# its formats, and its peak memory at 100,000 and at 1,000,000 draws; and, for
# the figure alone, the same on 20 of 80, whose 190 pairs a draw weigh most.
# It reports and never fails on a figure: exit 0 when everything could be
# measured, 2 when something needed is missing or a run goes wrong.
#
#   bench/stats_benchmark.sh DRAWS_TOOL [COMMAND WORD...]
#
# COMMAND WORD... is another command that counts the draws, measured the same
# way on a history of 20 of 80 (bench/ticket_benchmark.sh: ticket and its
# numbers); stats by default.
#
# LOTTERY_BENCH_DRAWS_ROUNDS sets the rounds (default 10).
set -euo pipefail
shopt -s inherit_errexit

draws_tool=$(realpath "${1:?usage: stats_benchmark.sh DRAWS_TOOL [COMMAND WORD...]}")
shift
counting=("$@")
[ ${#counting[@]} -gt 0 ] || counting=(stats)
name=${counting[0]}
rounds=${LOTTERY_BENCH_DRAWS_ROUNDS:-10}
here=$(cd "$(dirname "$0")" && pwd)
cc=${CC:-cc}

# The targets: the same pass as check with counts kept beside it, and only
# counts, so no more memory for ten times the draws.
target_ratio=2
target_memory_ratio=1.10

for tool in "$cc" /usr/bin/time awk; do
  command -v "$tool" > /dev/null || { echo "The benchmark needs $tool (Debian: gcc, time, gawk or mawk)" >&2; exit 2; }
done

# The files in memory (tmpfs), so that the disk is not what is timed.
parent=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && parent=/dev/shm
scratch=$(mktemp -d "$parent/lottery-stats-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$cc" -O2 -o "$scratch/time_pairs" "$here/time_pairs.c"

echo "Writing the histories..." >&2
big=$scratch/draws-1000000
small=$scratch/draws-100000
keno=$scratch/keno-1000000
mkdir -p "$big" "$small" "$keno"
# stats on the game its target is set for; another command on 20 of 80.
game=()
[ "$name" = stats ] && game=(-v numbers=6 -v pool=45)
awk -v draws=1000000 "${game[@]}" -f "$here/make_draws.awk" > "$big/Tyraji.txt"
awk -v draws=100000 "${game[@]}" -f "$here/make_draws.awk" > "$small/Tyraji.txt"
awk -v draws=1000000 -f "$here/make_draws.awk" > "$keno/Tyraji.txt"
for folder in "$big" "$small"; do
  (cd "$folder" && "$draws_tool" "${counting[@]}" --format csv > "$name.csv" 2> "$name.err") ||
    { echo "lottery-draws $name fails on the history it is timed on:" >&2; head -5 "$folder/$name.err" >&2; exit 2; }
done

echo "Timing $name and check, $rounds rounds each..." >&2
verdicts=()
echo "== lottery-draws ${counting[*]} on a history of 1,000,000 draws of $(head -c 5 "$big/Tyraji.txt" | awk '{ print $1 " of " $2 }') ($(du -h "$big/Tyraji.txt" | cut -f1))"
formats=(text csv html)
# --compare sets the newest half beside the older half: every draw counted once more.
[ "$name" = stats ] && formats+=(compare)
for format in "${formats[@]}"; do
  arguments=(--format "$format")
  [ "$format" = compare ] && arguments=(--draws 500000 --compare)
  results=$scratch/$format.txt
  (cd "$big" && "$scratch/time_pairs" -r "$rounds" -w 1 -- "$name-$format" "$draws_tool" "${counting[@]}" "${arguments[@]}" \
    -- check "$draws_tool" check Tyraji.txt > "$results")
  ratio=$(awk '$1 == "ratio" && $3 == "check" { print $4; exit }' "$results")
  spread=$(awk '$1 == "ratio" && $3 == "check" { printf "%.2f-%.2f", $5, $6; exit }' "$results")
  counting_ms=$(awk -v a="$name-$format" '$1 == "time" && $2 == a { printf "%.1f", $3 * 1000; exit }' "$results")
  check_ms=$(awk '$1 == "time" && $2 == "check" { printf "%.1f", $3 * 1000; exit }' "$results")
  printf '  %s %-22s median %7s ms, check %7s ms: %5.2f x check (quartiles %s)\n' \
    "$name" "${arguments[*]}" "$counting_ms" "$check_ms" "$ratio" "$spread"
  verdicts+=("$(awk -v r="$ratio" -v t="$target_ratio" -v f="${arguments[*]}" -v c="$name" \
    'BEGIN { printf "%-7s %s %s within %s x check", (r <= t ? "met" : "missed"), c, f, t }')")
done
if [ "$name" = stats ]; then
  results=$scratch/keno.txt
  (cd "$keno" && "$scratch/time_pairs" -r "$rounds" -w 1 -- stats "$draws_tool" stats --format csv \
    -- check "$draws_tool" check Tyraji.txt > "$results")
  printf '  20 of 80, stats --format csv: %5.2f x check (no target: 190 pairs a draw)\n' \
    "$(awk '$1 == "ratio" && $3 == "check" { print $4; exit }' "$results")"
fi

peak() { (cd "$1" && /usr/bin/time -f %M -o "$scratch/peak" "$draws_tool" "${counting[@]}" --format html > /dev/null) && cat "$scratch/peak"; }
memory_small=$(peak "$small")
memory_big=$(peak "$big")
printf '  Peak memory (GNU time, maximum resident set): %d KiB at 100,000 draws, %d KiB at 1,000,000\n' \
  "$memory_small" "$memory_big"
verdicts+=("$(awk -v a="$memory_big" -v b="$memory_small" -v t="$target_memory_ratio" \
  'BEGIN { printf "%-7s memory flat: 1,000,000 draws within %s x 100,000", (a / b <= t ? "met" : "missed"), t }')")

echo
echo "== Targets"
printf '  %s\n' "${verdicts[@]}"
