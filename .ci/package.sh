#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch folder and runs the
# unpacked program on the bundled example, as a user of the package would.
set -euo pipefail
cd "$(dirname "$0")/.."

# cmake and g++ build it; dpkg-deb (dpkg), dpkg-shlibdeps (dpkg-dev) and file,
# with which CPack finds the programs to look at, make and open the package; gzip
# compresses the manual page; man-db and groff check it.
. .ci/ensure_packages.sh
ensure_packages cmake g++ make dpkg-dev file gzip man-db groff-base

build=build-pkg
rm -rf "$build"
cmake -S . -B "$build" -DLOTTERY_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
packages=("$build"/lottery-digits_*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "Expected one package, found: ${packages[*]}" >&2; exit 1; }
package=${packages[0]}
dpkg-deb --info "$package"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$package" "$scratch/root"
docs=$scratch/root/usr/share/doc/lottery-digits
for file in usr/bin/lottery-digits usr/share/man/man1/lottery-digits.1.gz \
  usr/share/doc/lottery-digits/README.md usr/share/doc/lottery-digits/examples/Tyraji.txt \
  usr/share/doc/lottery-digits/examples/answer.txt; do
  [ -e "$scratch/root/$file" ] || { echo "The package lacks /$file" >&2; exit 1; }
done

# The manual page renders without a warning.
warnings=$(zcat "$scratch/root/usr/share/man/man1/lottery-digits.1.gz" | groff -k -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || { echo "The manual page has warnings: $warnings" >&2; exit 1; }
man -l "$scratch/root/usr/share/man/man1/lottery-digits.1.gz" | grep -q "6501" \
  || { echo "The manual page does not list the run-time errors" >&2; exit 1; }

# The unpacked program on the example gives the report of the program built here.
run_example() {  # program, folder
  mkdir -p "$2"
  cp "$docs/examples/Tyraji.txt" "$2/"
  : > "$2/Rezult.txt"
  (cd "$2" && "$1" < "$docs/examples/answer.txt" > console.txt)
}
run_example "$scratch/root/usr/bin/lottery-digits" "$scratch/unpacked"
run_example "$PWD/$build/lottery-digits" "$scratch/built"
cmp "$scratch/unpacked/Rezult.txt" "$scratch/built/Rezult.txt"
cmp "$scratch/unpacked/console.txt" "$scratch/built/console.txt"
tail -c 30 "$scratch/unpacked/console.txt" | grep -q "Stop - Program terminated." \
  || { echo "The unpacked program did not end with its stop message" >&2; exit 1; }
[ "$(wc -l < "$scratch/unpacked/Rezult.txt")" -eq 54 ] \
  || { echo "The unpacked program's report is not 54 lines long" >&2; exit 1; }
echo "Package $package: installed files present, example run gives the full report"
