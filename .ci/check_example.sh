#!/usr/bin/env bash
# The one check of a run of the bundled example: the report and the console
# that the run left in FOLDER are, byte for byte, the expected ones of
# examples/expected/ (code page 866, CR LF). The set-up check and the package
# check both end with it.
#
#   bash .ci/check_example.sh FOLDER     FOLDER holds Rezult.txt and console.txt
#
# A difference is shown line by line, converted to UTF-8 with the line ends
# made visible.
set -euo pipefail
folder=${1:?usage: bash .ci/check_example.sh FOLDER}
expected=$(cd "$(dirname "$0")/../examples/expected" && pwd)

status=0
for file in Rezult.txt console.txt; do
  if [ ! -f "$folder/$file" ]; then
    echo "The example's run left no $file in $folder" >&2
    status=1
  elif ! cmp -s "$expected/$file" "$folder/$file"; then
    echo "The example's $file differs from examples/expected/$file (expected first):" >&2
    shown() { iconv -f CP866 -t UTF-8 "$1" | sed 's/\r$/<CR>/'; }
    diff <(shown "$expected/$file") <(shown "$folder/$file") >&2 || true
    status=1
  fi
done
[ "$status" -ne 0 ] || echo "The example's report and console: as expected, byte for byte"
exit "$status"
