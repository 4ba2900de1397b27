#!/usr/bin/env bash
# The Debian packages each kind of work needs, and their installer: the one
# place that names them. The README's set-up commands and every CI script take
# their packages from here.
#
# Run, it installs what the named lists need and the machine lacks:
#   bash .ci/ensure_packages.sh build test
#   bash .ci/ensure_packages.sh --list package     (only names the packages)
# Sourced by the CI scripts, it gives them
#   ensure_package_lists LIST...   the same as running it with those lists
#   ensure_packages PACKAGE...     the named Debian packages themselves
#   package_list LIST...           the packages of the lists, one line
# Nothing is installed, and apt is not even asked, when all is there. apt-get
# runs through sudo only for a user who is not root.

# The lists. Each names what it needs beyond the lists it builds on.
#   build      the programs: lottery-digits needs a C++20 compiler alone; the
#              draws tool needs CLI11, libcsv, gettext (msgfmt makes its
#              Russian catalogue at build time) and Boost's headers (the
#              chi-square p-value of `stats`, from Boost.Math, header-only so
#              that the Windows cross build needs no Boost library)
#   test       the tests of the default build: GoogleTest, and strace for the
#              tests that watch the system calls (setpriv, which drops the
#              rights for the permission tests, is in util-linux, which every
#              Debian has), chromium, in which the page of `stats` is
#              opened headless, libc-l10n, the C library's own words
#              in Russian, which lottery-draws' Russian messages quote, and
#              locales, the C library's locale definitions, of which the
#              tests make a Russian locale with its decimal comma and the
#              Ukrainian locale by which they choose lottery-draws' Ukrainian
#              messages
#   sanitizers the same tests built with the sanitizers
#   package    the Debian package and its checks: dpkg-shlibdeps (dpkg-dev)
#              and file, with which CPack finds what is dynamically linked,
#              lintian, and man and groff for the manual pages' warnings
#   fuzz       the fuzz targets, built with clang's libFuzzer
#   windows    the Windows programs, cross-built with mingw-w64: the headers
#              of CLI11 and Boost, msgfmt, what unpacks and builds Debian's
#              source packages of libcsv and gettext for Windows (dpkg-source
#              and make; the source entries for apt are added too), and groff
#              for the manual pages as HTML in the zip
#   wine       the Windows build's tests, run under Wine: GoogleTest's sources
#              for the cross build, a native build (with the draws tool)
#              whose end-to-end tests run the .exe, and the C library's locale
#              definitions, of which the tests make the Russian locale that
#              gives Wine a Russian user interface
#   bench      the benchmark (bench/run_benchmark.sh): strace for the trace its
#              floor replays, valgrind to count instructions, GNU time for the
#              peak memory, the C compiler and the static C library for the
#              floors (libcsv-dev, of the build list, for the import's floor)

# The names are words without blanks: splitting them is meant.
# shellcheck disable=SC2207
package_list() {
  local list words=()
  for list in "$@"; do
    case "$list" in
      build) words+=(cmake ninja-build g++ libcli11-dev libcsv-dev gettext libboost-dev) ;;
      test | sanitizers) words+=($(package_list build) libgtest-dev strace chromium libc-l10n locales) ;;
      package) words+=($(package_list build) dpkg-dev file lintian man-db groff-base gzip) ;;
      fuzz) words+=($(package_list build) libgtest-dev clang-14 libclang-rt-14-dev) ;;
      windows) words+=(cmake ninja-build g++-mingw-w64-x86-64-posix gettext libcli11-dev libboost-dev dpkg-dev patch xz-utils make groff) ;;
      wine) words+=($(package_list windows build) libgtest-dev wine wine64 locales) ;;
      bench) words+=($(package_list build) strace valgrind time gcc libc6-dev) ;;
      *)
        echo "ensure_packages.sh: no package list '$list' (lists: build test sanitizers package fuzz windows wine bench)" >&2
        return 2
        ;;
    esac
  done
  # Each package once, in the order first named.
  printf '%s\n' "${words[@]}" | awk '!seen[$0]++' | paste -sd ' '
}

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Installing ${missing[*]} needs root: run this as root, or install sudo" >&2
      return 1
    fi
    as_root=(sudo)
  fi
  echo "Installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q -o DPkg::Lock::Timeout=600 || return
  # Another installation under way (a second CI script, say) is waited for.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" || return
}

# Debian's source packages (apt-get source), from which the Windows build makes
# the libraries that Debian builds for Linux only. A machine set up with binary
# entries alone gets a second file with the same places for sources, and the
# lists are read again; nothing is done when sources are known already.
ensure_source_entries() {
  local directory=/etc/apt/sources.list.d
  local entries=$directory/lottery-digits-sources.sources
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list "$directory"; then
    return 0
  fi
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  if [ -f "$directory/debian.sources" ]; then
    sed -E 's/^Types:.*/Types: deb-src/' "$directory/debian.sources" | "${as_root[@]}" tee "$entries" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    # One-line entries: the same lines for sources, in the form of a second file.
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list \
      | "${as_root[@]}" tee "$directory/lottery-digits-sources.list" >/dev/null
  else
    echo "ensure_packages.sh: no Debian entries found to add the sources beside" >&2
    return 1
  fi
  echo "Added Debian's source entries; reading the lists again"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q -o DPkg::Lock::Timeout=600
}

ensure_package_lists() {
  local packages
  packages=$(package_list "$@") || return
  # The names are words without blanks, split on purpose.
  # shellcheck disable=SC2086
  ensure_packages $packages || return
  case " $* " in
    *" windows "* | *" wine "*) ensure_source_entries ;;
  esac
}

# Run rather than sourced: install (or, with --list, name) the lists given.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  if [ $# -eq 0 ]; then
    echo "usage: bash .ci/ensure_packages.sh [--list] LIST... (lists: build test sanitizers package fuzz windows wine bench)" >&2
    exit 2
  fi
  if [ "$1" = "--list" ]; then
    shift
    package_list "$@"
  else
    ensure_package_lists "$@"
  fi
fi
