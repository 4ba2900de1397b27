#!/usr/bin/env bash
# The Windows programs: cross-built with mingw-w64, their own tests and the
# end-to-end cases that Windows stages as POSIX does, run under Wine, and the
# zip unpacked and run. Installs what a fresh machine lacks; needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/ensure_packages.sh
# The native build of the Wine tests configures lottery-draws too (CLI11, libcsv, GNU gettext);
# the Windows build makes libcsv and libintl from Debian's source packages.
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

# Every Windows program starts with the address space laid out the same each
# time (setarch -R, as in the presets): Wine maps the Windows shared user data
# at a fixed address, which a random layout now and then has taken already.
#
# The server and Wine's own services are kept for the whole run, so that every
# test starts at once. Started here with nothing but a log as their output,
# they never hold a pipe that a test waits to see closed. Making the folder
# takes a while; it is done once, before any test.
mkdir "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
if ! setarch -R wineboot --init </dev/null >"$scratch/wineboot.log" 2>&1; then
  cat "$scratch/wineboot.log"
  exit 1
fi

# The Windows programs and their own tests under Wine (the windows preset),
# the zip made of them, then the end-to-end cases run against the two .exe
# (the wine preset).
cmake --preset windows
cmake --build --preset windows
ctest --preset windows -j"$(nproc)"
cpack --preset windows

cmake --preset wine
cmake --build --preset wine
ctest --preset wine -j"$(nproc)"

# The zip as a player has it: unpacked into a fresh folder outside the build
# tree, where both programs run on the example. lottery-digits.exe writes the
# report that the native program writes; lottery-draws.exe passes the example,
# in English and, with the catalogues beside it, in Russian and Ukrainian.
zip=$(ls build-win/lottery-digits-*-win64.zip)
mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && cmake -E tar xf "$OLDPWD/$zip")
folder=$(ls -d "$scratch"/unpacked/lottery-digits-*-win64)
mkdir "$scratch/native"
cp examples/Tyraji.txt "$scratch/native/"
: >"$scratch/native/Rezult.txt"
(cd "$scratch/native" && "$OLDPWD/build-wine/lottery-digits" <"$OLDPWD/examples/answer.txt" >/dev/null)
zipFailed() {
  echo "The unpacked zip: $*" >&2
  exit 1
}
(cd "$folder/examples" && setarch -R wine ../lottery-digits.exe <answer.txt >"$scratch/console.txt") \
  || zipFailed "lottery-digits.exe failed on the example"
cmp "$folder/examples/Rezult.txt" "$scratch/native/Rezult.txt" \
  || zipFailed "lottery-digits.exe wrote another report than the native program"
english=$(cd "$folder/examples" && LC_ALL=C LANGUAGE= setarch -R wine ../lottery-draws.exe check) \
  || zipFailed "lottery-draws.exe check refused the example"
[ "$(head -n 1 <<<"$english")" = "Tyraji.txt: no problems found" ] \
  || zipFailed "lottery-draws.exe check said: $english"
russian=$(cd "$folder/examples" && LC_ALL=C.UTF-8 LANGUAGE=ru setarch -R wine ../lottery-draws.exe check) \
  || zipFailed "lottery-draws.exe check refused the example"
[ "$(head -n 1 <<<"$russian")" = "Tyraji.txt: ошибок нет" ] \
  || zipFailed "lottery-draws.exe did not find its Russian messages beside it: $russian"
ukrainian=$(cd "$folder/examples" && LC_ALL=C.UTF-8 LANGUAGE=uk setarch -R wine ../lottery-draws.exe check) \
  || zipFailed "lottery-draws.exe check refused the example"
[ "$(head -n 1 <<<"$ukrainian")" = "Tyraji.txt: помилок немає" ] \
  || zipFailed "lottery-draws.exe did not find its Ukrainian messages beside it: $ukrainian"
for page in manual/lottery-digits.html manual/lottery-draws.html manual/ru/lottery-digits.html \
  manual/ru/lottery-draws.html first-run.txt first-run-ru.txt README.md docs/windows.md docs/ru/windows.md \
  locale/ru/LC_MESSAGES/lottery-draws.mo locale/uk/LC_MESSAGES/lottery-draws.mo examples/history.csv; do
  [ -s "$folder/$page" ] || zipFailed "$page is missing or empty"
done
# Linked statically: the programs ask for nothing but the DLLs of Windows itself.
for program in "$folder"/*.exe; do
  while read -r dll; do
    case "${dll^^}" in
      KERNEL32.DLL | MSVCRT.DLL | ADVAPI32.DLL | SHELL32.DLL | USER32.DLL) ;;
      *) zipFailed "$(basename "$program") needs $dll, which Windows does not have" ;;
    esac
  done < <(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ {print $3}')
done
echo "The unpacked zip $zip: both programs ran on the example, needing only the DLLs of Windows"
