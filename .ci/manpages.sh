#!/usr/bin/env bash
# Reads manual pages as man shows them, with groff's warnings on: any warning
# fails, and so does a page whose NAME line the index of manual pages (whatis,
# apropos) cannot read.
#
#   bash .ci/manpages.sh               the pages of docs/ (English) and
#                                      docs/ru/ (Russian), as written
#   bash .ci/manpages.sh PAGE...       the pages named (.gz or plain), such as
#                                      those a package installs
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/ensure_packages.sh
ensure_packages man-db groff-base

pages=("$@")
if [ ${#pages[@]} -eq 0 ]; then
  # The build fills in the words between at signs; a word stands in for each.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # Every program has its page in both languages: a missing one fails.
  for source in docs/lottery-digits.1 docs/lottery-draws.1 docs/ru/lottery-digits.1 docs/ru/lottery-draws.1; do
    [ -f "$source" ] || { echo "$source: no such manual page" >&2; exit 1; }
    page=$scratch/${source//\//_}
    sed -E 's/@[A-Z_]+@/placeholder/g' "$source" > "$page"
    pages+=("$page")
  done
fi
[ ${#pages[@]} -gt 0 ] || { echo "No manual page to check" >&2; exit 1; }

failed=0
for page in "${pages[@]}"; do
  # As lintian reads a page: UTF-8, the width of a terminal, groff's output
  # thrown away and its messages kept.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
  if [ -n "$warnings" ]; then
    echo "$page: groff warnings:" >&2
    echo "$warnings" >&2
    failed=1
  fi
  if ! lexgrog "$page" >/dev/null 2>&1; then
    echo "$page: man cannot read the NAME section (lexgrog)" >&2
    failed=1
  fi
done
[ $failed -eq 0 ] || exit 1
echo "Manual pages without warnings: ${#pages[@]}"
