#!/usr/bin/env bash
# The Windows program: cross-built with mingw-w64, its platform tests and the
# end-to-end cases that Windows stages as POSIX does, run under Wine. Installs
# what a fresh machine lacks; needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/ensure_packages.sh
# The native build of the Wine tests configures lottery-draws too (CLI11, libcsv, GNU gettext).
ensure_package_lists wine

# A Wine folder of this run's own, removed at the end with the Wine server that
# serves it. Wine says nothing of its own, shows no window and installs no
# browser or .NET runtime into the folder.
scratch=$(mktemp -d)
export WINEPREFIX="$scratch/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
finish() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# The server and Wine's own services are kept for the whole run, so that every
# test starts at once. Started here with nothing but a log as their output,
# they never hold a pipe that a test waits to see closed. Making the folder
# takes a while; it is done once, before any test.
mkdir "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
if ! wineboot --init </dev/null >"$scratch/wineboot.log" 2>&1; then
  cat "$scratch/wineboot.log"
  exit 1
fi

# The Windows program and its platform tests under Wine (the windows preset),
# then the end-to-end cases run against that program (the wine preset).
cmake --preset windows
cmake --build --preset windows
ctest --preset windows -j"$(nproc)"

cmake --preset wine
cmake --build --preset wine
ctest --preset wine -j"$(nproc)"
