#!/usr/bin/env bash
# Runs the README's set-up commands word for word, as a newcomer would: taken
# from the English "Set-up" section (its indented lines, in order), each run in
# a fresh clone of the committed state with no standard input. A set-up line
# that no longer works fails here, and so does a README whose list of
# prerequisites lacks a package that the lists of .ci/ensure_packages.sh name.
#
#   bash .ci/setup.sh          the first command: build, run the example
#   bash .ci/setup.sh 1 2      the first and then the second (every test)
#
# Uncommitted changes are not in the clone.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t commands < <(awk '/^## Set-up/{on=1; next} on && /^## /{exit} on && /^    [^ ]/{sub(/^    /, ""); print}' README.md)
[ ${#commands[@]} -ge 2 ] || { echo "The README's Set-up section has fewer than two commands" >&2; exit 1; }

# The prerequisites beside the commands name every package of the lists the
# two commands install, in both languages.
. .ci/ensure_packages.sh
for title in "## Set-up" "## Сборка и первый запуск"; do
  section=$(awk -v title="$title" '$0 == title {on=1; next} on && /^## /{exit} on' README.md)
  for package in $(package_list build test); do
    grep -qF "\`$package\`" <<<"$section" \
      || { echo "The README's \"$title\" section does not name the package $package" >&2; exit 1; }
  done
done

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "Note: the clone has the committed state; the uncommitted changes are not in it." >&2
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Open to all as a checkout is: the permission tests run the built program as
# another user.
chmod 755 "$scratch"
git clone -q --no-hardlinks . "$scratch/repo"

for number in "${@:-1}"; do
  case "$number" in
    1 | 2) ;;
    *) echo "usage: bash .ci/setup.sh [1] [2]" >&2; exit 2 ;;
  esac
  command=${commands[$((number - 1))]}
  echo "== README set-up command $number: $command"
  (cd "$scratch/repo" && bash -c "$command" </dev/null) 2>&1 | tee "$scratch/output-$number.txt"
done

# The first command shows the console and the report, translated for the
# terminal, and leaves the example's console and report in the scratch folder:
# those are the expected ones, byte for byte.
case " ${*:-1} " in
  *" 1 "*)
    grep -qF "Stop - Program terminated." "$scratch/output-1.txt" \
      || { echo "The first set-up command did not show the console and the report" >&2; exit 1; }
    bash .ci/check_example.sh "$scratch/repo/scratch"
    ;;
esac
echo "README set-up command(s) ${*:-1}: passed"
