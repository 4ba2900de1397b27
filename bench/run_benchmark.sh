#!/usr/bin/env bash
# Times the program on its largest table against the start of /bin/true, the floor
# of any process, and shows the two scale cases beside it.
#
#   bench/run_benchmark.sh PROGRAM
#
# LOTTERY_BENCH_RUNS sets the number of timed runs of each fast case (default 2000).
# Exits with 1 when the largest table takes more than 1.5 times the floor.
set -euo pipefail

program=$(realpath "${1:?usage: run_benchmark.sh PROGRAM}")
runs=${LOTTERY_BENCH_RUNS:-2000}
here=$(cd "$(dirname "$0")" && pwd)
target_ratio=1.5

# hyperfine times the runs, jq reads its results, GNU time measures peak memory.
missing=()
for package in hyperfine jq time; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The benchmark needs these Debian packages: ${missing[*]} (sudo apt-get install ${missing[*]})" >&2
    exit 2
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

# The files live in memory, so that the timings are the program's and not the
# disk's; one more copy of the largest table on the disk shows what the file
# system adds.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  memory_dir=/dev/shm
else
  memory_dir=${TMPDIR:-/tmp}
  echo "No /dev/shm here: the files are in $memory_dir, whose file system the timings include." >&2
fi
work=$(mktemp -d "$memory_dir/lottery-digits-bench.XXXXXX")
disk=$(mktemp -d "$(dirname "$program")/bench-disk.XXXXXX")
trap 'rm -rf "$work" "$disk"' EXIT

prepare() {  # folder, then the options of make_draws.awk
  local folder=$1
  shift
  mkdir -p "$folder"
  awk -v draws=365 "$@" -f "$here/make_draws.awk" > "$folder/Tyraji.txt"
  printf '365\r\n' > "$folder/answer.txt"
  : > "$folder/Rezult.txt"
}
echo "Writing the draws files..."
prepare "$work/largest"
prepare "$work/after" -v after=1000000
prepare "$work/long" -v longLine=100000000
prepare "$disk/largest"

# Each case runs once first, and must give the largest table's report.
for folder in "$work/largest" "$work/after" "$work/long" "$disk/largest"; do
  (cd "$folder" && "$program" < answer.txt > /dev/null)
  cmp -s "$work/largest/Rezult.txt" "$folder/Rezult.txt" || {
    echo "The report in $folder differs from the largest table's" >&2
    exit 2
  }
done

# Every command is started the same way: by sh, with the answer file as standard
# input, in the folder of its files. hyperfine subtracts the start of sh itself.
# Its warnings that runs this short are hard to time are expected here: the many
# runs and the median are the answer to them.
command_in() { echo "cd '$1' && exec $2 < answer.txt"; }
time_runs() {  # results file, then the options of hyperfine
  local results=$1
  shift
  hyperfine --shell=sh --style=none --export-json "$results" "$@" 2> "$work/hyperfine.log" || {
    cat "$work/hyperfine.log" >&2
    exit 2
  }
}
# hyperfine runs one command's runs after the other's; in rounds that take turns,
# a machine that slows down or speeds up meanwhile weighs on every case alike.
rounds=10
echo "Timing $runs runs of each fast case, in $rounds rounds..."
for round in $(seq "$rounds"); do
  time_runs "$work/fast-$round.json" --warmup 20 --runs $(((runs + rounds - 1) / rounds)) \
    -n floor "$(command_in "$work/largest" /bin/true)" \
    -n largest "$(command_in "$work/largest" "'$program'")" \
    -n after "$(command_in "$work/after" "'$program'")" \
    -n disk "$(command_in "$disk/largest" "'$program'")"
done
echo "Timing 10 runs of the 100 MB line..."
time_runs "$work/long.json" --warmup 1 --runs 10 -n long "$(command_in "$work/long" "'$program'")"

# Peak resident memory of one run, in KiB.
peak_memory() { (cd "$1" && /usr/bin/time -f %M -o "$work/peak" "$program" < answer.txt > /dev/null) && cat "$work/peak"; }

# The median wall time of a case over all its runs in the results files given.
median() {
  local name=$1
  shift
  jq -n -r --arg name "$name" '[inputs | .results[] | select(.command == $name) | .times[]] | sort
    | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end' "$@"
}
floor=$(median floor "$work"/fast-*.json)
row() {  # label, median in seconds, folder for the peak memory (or none)
  local memory=""
  [ "$3" = none ] || memory="$(peak_memory "$3") KiB"
  awk -v label="$1" -v time="$2" -v floor="$floor" -v memory="$memory" \
    'BEGIN { printf "%-52s %10.3f ms %9.2f   %s\n", label, time * 1000, time / floor, memory }'
}
largest=$(median largest "$work"/fast-*.json)
echo
printf '%-52s %13s %9s   %s\n' "Case (median of the runs)" "wall time" "x floor" "peak memory"
row "/bin/true, the floor of process start" "$floor" none
row "largest table: 365 draws of 20 numbers, 365 typed" "$largest" "$work/largest"
row "the same with a million lines after the draws" "$(median after "$work"/fast-*.json)" "$work/after"
row "the same with a first draw line of 100 MB" "$(median long "$work/long.json")" "$work/long"
row "the largest table, its files on the disk" "$(median disk "$work"/fast-*.json)" "$disk/largest"
echo
ratio=$(awk -v a="$largest" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')
echo "Median ratio of the largest table to the floor: $ratio (target: at most $target_ratio)"
if awk -v r="$ratio" -v t="$target_ratio" 'BEGIN { exit !(r > t) }'; then
  echo "Target missed"
  exit 1
fi
echo "Target met"
