#!/usr/bin/env bash
# Builds the Debian package as Debian builds one (the package preset, Debian's
# build flags), and checks it as Debian would: lintian, with every tag a
# failure unless packaging/lintian-overrides gives its reason; the package
# unpacked into a scratch root (dpkg -x), where both programs run on the
# bundled example; every manual page, English and Russian, read by man with
# groff's warnings on (.ci/manpages.sh).
#
#   bash .ci/package.sh       leaves build-pkg/lottery-digits_VERSION-REVISION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/ensure_packages.sh
ensure_package_lists package

build="build-pkg"
rm -rf "$build"

# Debian's flags for a package, as its own build tools pass them: the stack
# protector, the checked variants of the C library's calls, relocations made
# read-only and bound at the start. CMake takes them from the environment when
# it first configures; it has no place for the preprocessor's, which go with
# the compiler's.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="${CPPFLAGS:-} ${CXXFLAGS:-}" LDFLAGS
cmake --workflow --preset package

packages=("$build"/lottery-digits_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
  echo "Expected one package in $build, found: ${packages[*]}" >&2
  exit 1
fi
package=${packages[0]}
dpkg-deb --info "$package"
dpkg-deb --contents "$package"

# Every tag, down to the pedantic and informational ones, fails the check
# unless it is overridden. The overridden ones are shown first with their
# reasons (O:); shown, lintian counts them as failures too, so the verdict is
# a second run's.
echo "== lintian --pedantic"
lintian --pedantic --display-info --show-overrides "$package" || true
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$package" \
  || { echo "lintian found tags that packaging/lintian-overrides does not explain" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg -x "$package" "$root"
docs=$root/usr/share/doc/lottery-digits

# The package is built on Linux, so it holds both programs.
programs=(lottery-digits lottery-draws)
expected=(usr/share/doc/lottery-digits/README.md.gz usr/share/doc/lottery-digits/copyright
  usr/share/doc/lottery-digits/changelog.Debian.gz
  usr/share/doc/lottery-digits/examples/Tyraji.txt usr/share/doc/lottery-digits/examples/answer.txt)
pages=()
for program in "${programs[@]}"; do
  expected+=("usr/bin/$program")
  pages+=("usr/share/man/man1/$program.1.gz" "usr/share/man/ru/man1/$program.1.gz")
done
for file in "${expected[@]}" "${pages[@]}"; do
  [ -e "$root/$file" ] || { echo "The package lacks /$file" >&2; exit 1; }
done
# The README's topic pages in both languages (compressed when over 4 kB) and
# the example's expected files.
for page in code exit-codes faults installation speed terminals windows; do
  for file in usr/share/doc/lottery-digits/docs/$page.md usr/share/doc/lottery-digits/docs/ru/$page.md; do
    [ -e "$root/$file" ] || [ -e "$root/$file.gz" ] || { echo "The package lacks /$file" >&2; exit 1; }
  done
done
for file in Rezult.txt console.txt; do
  [ -e "$docs/examples/expected/$file" ] || { echo "The package lacks the example's expected $file" >&2; exit 1; }
done

# The programs are stripped, down to the sections that name the compiler.
for program in "${programs[@]}"; do
  if readelf -S "$root/usr/bin/$program" | grep -qE '\.(symtab|comment|debug)'; then
    echo "/usr/bin/$program is not stripped" >&2
    exit 1
  fi
done

echo "== manual pages"
bash .ci/manpages.sh "${pages[@]/#/$root/}"
# (Each page is read whole before it is searched: grep -q would leave man
# writing into a closed pipe.)
shown=$(man -l "$root/usr/share/man/man1/lottery-digits.1.gz")
grep -q "6501" <<<"$shown" || { echo "The manual page does not list the run-time errors" >&2; exit 1; }
# man finds the Russian pages where the package puts them, for a Russian user.
for program in "${programs[@]}"; do
  shown=$(MANPATH=$root/usr/share/man MANWIDTH=80 man -L ru "$program" 2>/dev/null) || true
  grep -q "НАЗВАНИЕ" <<<"$shown" || { echo "man -L ru $program does not show the Russian page" >&2; exit 1; }
done

echo "== the unpacked programs on the example"
# lottery-digits gives the example's expected report and console, byte for byte.
run_example() {  # program, folder
  mkdir -p "$2"
  cp "$docs/examples/Tyraji.txt" "$2/"
  : > "$2/Rezult.txt"
  (cd "$2" && "$1" < "$docs/examples/answer.txt" > console.txt)
}
run_example "$root/usr/bin/lottery-digits" "$scratch/unpacked"
bash .ci/check_example.sh "$scratch/unpacked"
echo "lottery-digits: the full report of the example"

# lottery-draws finds no problem in the example, which lottery-digits reads.
(cd "$scratch/unpacked" && "$root/usr/bin/lottery-draws" check Tyraji.txt) \
  || { echo "The unpacked lottery-draws did not pass the example" >&2; exit 1; }
echo "lottery-draws: the example passes its check"
echo "Package $package: lintian clean, installed files present, both programs run on the example"
