#!/usr/bin/env bash
# Measures lottery-digits at the limit of its job, and lottery-draws on a long
# history; prints every figure and whether it meets its target. It reports and
# never fails on a figure: exit 0 when everything could be measured, 2 when
# something needed is missing or a run goes wrong.
#
#   bench/run_benchmark.sh [--disk FOLDER] PROGRAM [DRAWS_TOOL]
#
# PROGRAM is lottery-digits, DRAWS_TOOL lottery-draws (its part is left out
# without it). FOLDER, on a disk-backed file system, holds the disk case
# (default: a temporary folder beside PROGRAM).
#
# LOTTERY_BENCH_ROUNDS sets the rounds of the short runs (default 2000),
# LOTTERY_BENCH_DRAWS_ROUNDS those of the draws tool (default 10).
set -euo pipefail
shopt -s inherit_errexit

disk_parent=
if [ "${1:-}" = --disk ]; then
  disk_parent=${2:?usage: run_benchmark.sh [--disk FOLDER] PROGRAM [DRAWS_TOOL]}
  shift 2
fi
program=$(realpath "${1:?usage: run_benchmark.sh [--disk FOLDER] PROGRAM [DRAWS_TOOL]}")
draws_tool=
[ -n "${2:-}" ] && draws_tool=$(realpath "$2")
[ -n "$disk_parent" ] || disk_parent=$(dirname "$program")
rounds=${LOTTERY_BENCH_ROUNDS:-2000}
draws_rounds=${LOTTERY_BENCH_DRAWS_ROUNDS:-10}
here=$(cd "$(dirname "$0")" && pwd)
cc=${CC:-cc}
cxx=${CXX:-c++}

# The targets: the largest table within 1.2 x its exact floor (a run that
# converts and tallies 14,600 digits and writes its report cannot come closer
# to calls that compute nothing without a second statement path, which buys a
# user nothing: see docs/speed.md), what is not read within 1.1 x, check within
# 10 x wc -l, import within 2 x the libcsv floor.
target_largest_ratio=1.20
target_floor_ratio=1.10
target_check_ratio=10
target_import_ratio=2

# The packages come from the one installer (.ci/ensure_packages.sh, its list
# "bench"): strace gives the calls of a real run, valgrind counts its
# instructions, GNU time its peak memory, the compilers build the floors and the
# harness, and the floor of import is built against libcsv.
# shellcheck source=../.ci/ensure_packages.sh
. "$here/../.ci/ensure_packages.sh"
ensure_package_lists bench || { echo "The benchmark needs the packages of: bash .ci/ensure_packages.sh --list bench" >&2; exit 2; }
if ! strace -qq -o /dev/null /bin/true 2>/dev/null; then
  echo "strace is not allowed to trace here; the floor is made from a trace of a real run" >&2
  exit 2
fi

# The files in memory (tmpfs) time the program and not the disk; the same case
# on a disk-backed folder shows what the file system adds.
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" = tmpfs ]; then
  memory_parent=/dev/shm
else
  echo "No writable tmpfs at /dev/shm: the memory case is left out" >&2
  memory_parent=
fi
verdicts=()
[ -n "$memory_parent" ] || verdicts+=("left out: the largest table on tmpfs (no writable tmpfs at /dev/shm)")
disk_type=$(df --output=fstype "$disk_parent" | tail -1)
[ "$disk_type" != tmpfs ] || echo "Note: $disk_parent is on tmpfs, so the disk case is not on a disk" >&2
scratch=$(mktemp -d "${memory_parent:-${TMPDIR:-/tmp}}/lottery-bench.XXXXXX")
disk=$(mktemp -d "$disk_parent/bench-disk.XXXXXX")
trap 'rm -rf "$scratch" "$disk"' EXIT
tools=$scratch/tools
mkdir -p "$tools"

# Every binary that is timed runs as a copy made with cp: the same bytes as the
# linker wrote them have run up to 8 % slower than a copy of them, which would
# hide the few per cent that the figures must tell apart.
timed_copy() { cp "$1" "$2"; }

"$cc" -O2 -o "$tools/time_pairs" "$here/time_pairs.c"
# The floor's table is made from a trace by the reader the tracing tests use.
"$cxx" -O2 -std=c++20 -I "$here/.." -o "$tools/floor_table" "$here/floor_table.cpp" "$here/../tests/support/trace.cpp"
"$cc" -O2 -static -o "$tools/two_byte_floor.linked" "$here/two_byte_floor.c"
timed_copy "$tools/two_byte_floor.linked" "$tools/two_byte_floor"
timed_copy "$program" "$tools/lottery-digits"
program=$tools/lottery-digits

# A folder with a draws file made by make_draws.awk (its options follow), the
# typed answer 365 and an empty report.
prepare() {
  local folder=$1
  shift
  mkdir -p "$folder"
  awk "$@" -f "$here/make_draws.awk" > "$folder/Tyraji.txt"
  printf '365\r\n' > "$folder/answer.txt"
  : > "$folder/Rezult.txt"
}

# Runs the program once in the folder, as every timed run does.
run_once() {
  (cd "$1" && "$program" < answer.txt > /dev/null) || {
    echo "lottery-digits failed in $1" >&2
    exit 2
  }
}

# The file-calls floor of a folder's run: a trace of the real run there, turned
# into the table that file_calls_floor.c makes again, built statically. The
# floor's own trace must then make the program's calls, one for one, or the
# figures would compare the program with something else.
make_floor() {
  local folder=$1 name=$2
  local trace=(strace -qq -y -s 0 -e signal=none -o)
  mkdir -p "$tools/$name"
  (cd "$folder" && "${trace[@]}" "$tools/$name/trace" "$program" < answer.txt > /dev/null)
  "$tools/floor_table" "$tools/$name/trace" > "$tools/$name/floor_calls.h" ||
    { echo "The floor of the $name case cannot make every call of the program" >&2; exit 2; }
  "$cc" -O2 -static -I "$tools/$name" -o "$tools/$name/floor.linked" "$here/file_calls_floor.c"
  timed_copy "$tools/$name/floor.linked" "$tools/$name/floor"
  (cd "$folder" && "${trace[@]}" "$tools/$name/floor-trace" "$tools/$name/floor" < answer.txt > /dev/null)
  # The floor wrote its own bytes into the report: the real one comes back.
  cp "$tools/report.txt" "$folder/Rezult.txt"
  "$tools/floor_table" --compare "$tools/$name/trace" "$tools/$name/floor-trace" ||
    { echo "The floor of the $name case does not make the program's calls" >&2; exit 2; }
  echo "$tools/$name/floor"
}

# time_pairs with its results in a file; its options and commands follow.
pairs() {
  local results=$1
  shift
  "$tools/time_pairs" "$@" > "$results"
}
ratio_of() { awk -v a="$2" '$1 == "ratio" && $3 == a { print $4; exit }' "$1"; }
spread_of() { awk -v a="$2" '$1 == "ratio" && $3 == a { printf "%.2f-%.2f", $5, $6; exit }' "$1"; }
time_of() { awk -v a="$2" '$1 == "time" && $2 == a { printf "%.3f", $3 * 1000; exit }' "$1"; }
# One line of ratios: label, results file, the command compared with, target (or none).
ratio_row() {
  local label=$1 results=$2 against=$3 target=$4 verdict=""
  local ratio
  ratio=$(ratio_of "$results" "$against")
  if [ "$target" != none ]; then
    verdict=$(awk -v r="$ratio" -v t="$target" 'BEGIN { print (r <= t ? "target met" : "target missed") " (at most " t ")" }')
  fi
  printf '    %-40s %6.2f  (quartiles %s)  %s\n' "$label" "$ratio" "$(spread_of "$results" "$against")" "$verdict"
}
# Peak resident memory of one run of a command in a folder, in KiB.
peak_memory() {
  local folder=$1 input=$2
  shift 2
  (cd "$folder" && /usr/bin/time -f %M -o "$tools/peak" "$@" < "$input" > /dev/null) && cat "$tools/peak"
}
judge() {  # what, the figure, its upper bound
  verdicts+=("$(awk -v w="$1" -v v="$2" -v t="$3" 'BEGIN { printf "%-7s %s", (v <= t ? "met" : "missed"), w }')")
}

echo "Writing the draws files..."
places=()
[ -z "$memory_parent" ] || places+=("$scratch/largest")
places+=("$disk/largest")
for folder in "${places[@]}"; do prepare "$folder" -v draws=365; done
reference=${places[0]}
# The floors write blanks into the report; the real one is kept aside.
run_once "$reference"
cp "$reference/Rezult.txt" "$tools/report.txt"
for folder in "${places[@]}"; do
  run_once "$folder"
  cmp -s "$tools/report.txt" "$folder/Rezult.txt" || { echo "The report in $folder differs" >&2; exit 2; }
done
largest_floor=$(make_floor "$reference" largest)

echo
echo "== lottery-digits, the largest table: 365 draws of 20 numbers, 365 typed"
echo "   $rounds rounds, each running the program and its three floors once, in turn:"
echo "   the same calls alone, a static program writing two bytes, /bin/true."
for folder in "${places[@]}"; do
  if [ "$folder" = "$disk/largest" ]; then where="on a disk-backed folder ($disk_type)"; else where="on tmpfs (/dev/shm)"; fi
  results=$tools/largest-$(basename "$(dirname "$folder")").txt
  echo "Timing $where..." >&2
  (cd "$folder" && pairs "$results" -r "$rounds" -w 50 -i answer.txt \
    -- program "$program" -- file-calls "$largest_floor" -- two-bytes "$tools/two_byte_floor" -- true /bin/true)
  echo
  echo "  $where: median wall times $(time_of "$results" program) ms (program),"
  echo "    $(time_of "$results" file-calls) ms (the same calls alone), $(time_of "$results" two-bytes) ms (two bytes), $(time_of "$results" true) ms (/bin/true)"
  echo "    median of the ratios of the pairs, program to:"
  ratio_row "the same calls alone" "$results" file-calls "$target_largest_ratio"
  ratio_row "the two-byte program" "$results" two-bytes none
  ratio_row "/bin/true" "$results" true none
  judge "largest table within $target_largest_ratio x the same calls alone, $where" \
    "$(ratio_of "$results" file-calls)" "$target_largest_ratio"
done

echo
echo "== Instructions of the largest table's run (callgrind, with an empty environment)"
# The C library's start looks at every environment variable (about 500
# instructions each, in the program and the floor alike), so both are counted
# with none: the figure is then the same for every caller. The count has no
# target: what users wait for is the wall time above.
valgrind=$(command -v valgrind)
(cd "$reference" && env -i "$valgrind" --tool=callgrind --callgrind-out-file="$tools/callgrind.out" "$program" < answer.txt > /dev/null 2> "$tools/callgrind.log")
(cd "$reference" && env -i "$valgrind" --tool=callgrind --callgrind-out-file="$tools/callgrind-floor.out" "$largest_floor" < answer.txt > /dev/null 2>> "$tools/callgrind.log")
instructions=$(awk '$1 == "totals:" { print $2 }' "$tools/callgrind.out")
floor_instructions=$(awk '$1 == "totals:" { print $2 }' "$tools/callgrind-floor.out")
printf '  the run: %d instructions; the same calls alone: %d (the start of the C library and the calls themselves);\n  the program'"'"'s own work: %d\n' \
  "$instructions" "$floor_instructions" "$((instructions - floor_instructions))"
echo "  where the run's go, by function, the most first:"
callgrind_annotate "$tools/callgrind.out" 2>/dev/null | awk '
  /^ *[0-9,]+ +\([ 0-9.]+%\) +[^ ]/ && !/PROGRAM TOTALS/ {
    line = $0; sub(/ \[[^]]*\]$/, "", line); sub(/\?\?\?:/, "", line)
    print "   " line
    if (++shown == 8) exit
  }'

echo
echo "== What is not read costs nothing"
prepare "$scratch/after" -v draws=365 -v after=1000000
prepare "$scratch/long" -v draws=365 -v longLine=1000000
for case in after long; do
  run_once "$scratch/$case"
  cmp -s "$tools/report.txt" "$scratch/$case/Rezult.txt" || { echo "The report with the $case case differs" >&2; exit 2; }
done
after_floor=$(make_floor "$scratch/after" after)
long_floor=$(make_floor "$scratch/long" long)
cmp -s "$tools/largest/floor_calls.h" "$tools/after/floor_calls.h" && same_calls="the same calls as the largest table" ||
  same_calls="OTHER CALLS than the largest table"
# The reads of the draws file (handle 3), from the floor's table of the run.
long_reads=$(awk -F', *' '$1 == "  {kRead" && $2 == 3 { reads += $7 } END { print reads + 0 }' "$tools/long/floor_calls.h")
echo "Timing the million lines after the draws and the line of a million bytes..." >&2
(pairs "$tools/after.txt" -r "$rounds" -w 50 -i "$scratch/after/answer.txt" \
  -- after -C "$scratch/after" "$program" -- largest -C "$reference" "$program" -- file-calls -C "$scratch/after" "$after_floor")
long_rounds=$((rounds / 4 > 0 ? rounds / 4 : 1))
(pairs "$tools/long.txt" -r "$long_rounds" -w 10 -i "$scratch/long/answer.txt" \
  -- long -C "$scratch/long" "$program" -- largest -C "$reference" "$program" -- file-calls -C "$scratch/long" "$long_floor")
echo "  A million lines after the 366 read (the file: $(du -h "$scratch/after/Tyraji.txt" | cut -f1)); the run makes $same_calls."
echo "    median wall time $(time_of "$tools/after.txt" after) ms; median of the ratios of the pairs, this run to:"
ratio_row "the largest table alone" "$tools/after.txt" largest none
ratio_row "its own calls alone" "$tools/after.txt" file-calls "$target_floor_ratio"
echo "  A first draw line of 1,000,000 bytes, read through in $long_reads blocks ($long_rounds rounds)."
echo "    median wall time $(time_of "$tools/long.txt" long) ms; median of the ratios of the pairs, this run to:"
ratio_row "the largest table alone" "$tools/long.txt" largest none
ratio_row "its own calls alone" "$tools/long.txt" file-calls "$target_floor_ratio"
echo "  Peak memory (GNU time, maximum resident set):"
printf '    %-40s %6d KiB\n' "the largest table" "$(peak_memory "$reference" answer.txt "$program")" \
  "a million lines after the draws" "$(peak_memory "$scratch/after" answer.txt "$program")" \
  "a first draw line of 1,000,000 bytes" "$(peak_memory "$scratch/long" answer.txt "$program")"
judge "a million lines after the draws: within $target_floor_ratio x the largest table" \
  "$(ratio_of "$tools/after.txt" largest)" "$target_floor_ratio"
judge "a line of a million bytes: within $target_floor_ratio x its own calls alone" \
  "$(ratio_of "$tools/long.txt" file-calls)" "$target_floor_ratio"

if [ -n "$draws_tool" ]; then
  echo
  echo "== lottery-draws on a history of 1,000,000 draws"
  # The floor of import is the library's own parse, built here against it.
  "$cc" -O2 -o "$tools/libcsv_floor" "$here/libcsv_floor.c" -lcsv
  echo "Writing the histories..." >&2
  big=$scratch/draws-1000000
  small=$scratch/draws-100000
  mkdir -p "$big" "$small"
  awk -v draws=1000000 -f "$here/make_draws.awk" > "$big/Tyraji.txt"
  awk -v draws=1000000 -v csv=1 -f "$here/make_draws.awk" > "$big/history.csv"
  awk -v draws=100000 -f "$here/make_draws.awk" > "$small/Tyraji.txt"
  awk -v draws=100000 -v csv=1 -f "$here/make_draws.awk" > "$small/history.csv"
  # The same with a date column first (Date,Draw,B1,...,B6), which import reads as a date in every row.
  awk -v draws=1000000 -v numbers=6 -v pool=45 -v csv=1 -v dated=1 -f "$here/make_draws.awk" > "$big/dated.csv"
  wc=$(command -v wc)
  import=(import --numbers 20 --pool 80 --force --output imported.txt history.csv)
  import_dated=(import --numbers 6 --pool 45 --force --output imported-dated.txt dated.csv)
  for folder in "$big" "$small"; do
    (cd "$folder" && "$draws_tool" check Tyraji.txt > check.txt 2>&1) ||
      { echo "lottery-draws check finds problems in the history it is timed on:" >&2; head -5 "$folder/check.txt" >&2; exit 2; }
    (cd "$folder" && "$draws_tool" "${import[@]}" > import.txt 2>&1 && "$draws_tool" check imported.txt > /dev/null 2>&1) ||
      { echo "lottery-draws import fails on the history it is timed on, or check refuses what it wrote:" >&2; head -5 "$folder/import.txt" >&2; exit 2; }
  done
  (cd "$big" && "$draws_tool" "${import_dated[@]}" > import-dated.txt 2>&1 && "$draws_tool" check imported-dated.txt > /dev/null 2>&1) ||
    { echo "lottery-draws import fails on the dated history it is timed on, or check refuses what it wrote:" >&2; head -5 "$big/import-dated.txt" >&2; exit 2; }
  # The floor must have parsed the whole history: every line of it is a row.
  floor_rows=$("$tools/libcsv_floor" "$big/history.csv" | awk '{ print $1 }')
  [ "$floor_rows" = "$(wc -l < "$big/history.csv")" ] ||
    { echo "The libcsv floor finds $floor_rows rows in a history of $(wc -l < "$big/history.csv") lines" >&2; exit 2; }
  echo "Timing check and import, $draws_rounds rounds each..." >&2
  (cd "$big" && pairs "$tools/check.txt" -r "$draws_rounds" -w 1 -- check "$draws_tool" check Tyraji.txt -- wc-l "$wc" -l Tyraji.txt)
  (cd "$big" && pairs "$tools/import.txt" -r "$draws_rounds" -w 1 -- import "$draws_tool" "${import[@]}" \
    -- libcsv-floor "$tools/libcsv_floor" history.csv -- wc-l "$wc" -l history.csv)
  (cd "$big" && pairs "$tools/libcsv_floor.txt" -r "$draws_rounds" -w 1 -- libcsv-floor "$tools/libcsv_floor" history.csv \
    -- wc-l "$wc" -l history.csv)
  (cd "$big" && pairs "$tools/import-dated.txt" -r "$draws_rounds" -w 1 -- import "$draws_tool" "${import_dated[@]}" \
    -- libcsv-floor "$tools/libcsv_floor" dated.csv)
  echo "  check Tyraji.txt ($(du -h "$big/Tyraji.txt" | cut -f1)): median $(time_of "$tools/check.txt" check) ms, wc -l $(time_of "$tools/check.txt" wc-l) ms"
  ratio_row "check to wc -l on the same file" "$tools/check.txt" wc-l "$target_check_ratio"
  echo "  import history.csv ($(du -h "$big/history.csv" | cut -f1)): median $(time_of "$tools/import.txt" import) ms,"
  echo "    the libcsv floor $(time_of "$tools/import.txt" libcsv-floor) ms (the library's parse alone, each row's fields kept), wc -l $(time_of "$tools/import.txt" wc-l) ms"
  ratio_row "import to the libcsv floor" "$tools/import.txt" libcsv-floor "$target_import_ratio"
  ratio_row "import to wc -l on the same file" "$tools/import.txt" wc-l none
  ratio_row "the libcsv floor to wc -l" "$tools/libcsv_floor.txt" wc-l none
  echo "  import dated.csv ($(du -h "$big/dated.csv" | cut -f1), Date,Draw,B1,...,B6): median $(time_of "$tools/import-dated.txt" import) ms,"
  echo "    the libcsv floor $(time_of "$tools/import-dated.txt" libcsv-floor) ms"
  ratio_row "import with dates to the libcsv floor" "$tools/import-dated.txt" libcsv-floor "$target_import_ratio"
  echo "  Peak memory (GNU time, maximum resident set):"
  check_small=$(peak_memory "$small" /dev/null "$draws_tool" check Tyraji.txt)
  check_big=$(peak_memory "$big" /dev/null "$draws_tool" check Tyraji.txt)
  import_small=$(peak_memory "$small" /dev/null "$draws_tool" "${import[@]}")
  import_big=$(peak_memory "$big" /dev/null "$draws_tool" "${import[@]}")
  printf '    %-40s %8d KiB at 100,000 draws, %8d KiB at 1,000,000\n' check "$check_small" "$check_big" import "$import_small" "$import_big"
  judge "check within $target_check_ratio x wc -l" "$(ratio_of "$tools/check.txt" wc-l)" "$target_check_ratio"
  judge "import within $target_import_ratio x the libcsv floor" "$(ratio_of "$tools/import.txt" libcsv-floor)" "$target_import_ratio"
  judge "import with a date column within $target_import_ratio x the libcsv floor" \
    "$(ratio_of "$tools/import-dated.txt" libcsv-floor)" "$target_import_ratio"
  # Flat: ten times the draws may add a little bookkeeping, not a tenth of the history.
  judge "check's memory flat: 1,000,000 draws within 1.1 x 100,000" \
    "$(awk -v a="$check_big" -v b="$check_small" 'BEGIN { print a / b }')" 1.10
else
  echo
  echo "== lottery-draws: not built here, left out"
  verdicts+=("left out: lottery-draws (not built here)")
fi

echo
echo "== Targets"
printf '  %s\n' "${verdicts[@]}"
