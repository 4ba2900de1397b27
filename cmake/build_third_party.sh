#!/usr/bin/env bash
# The libraries that lottery-draws needs and Debian builds for Linux only,
# built for Windows from Debian's own source packages: libcsv, and the runtime
# of GNU gettext (libintl). Static libraries, so that the .exe needs nothing but
# Windows. Run by the Windows build's configure (cmake/windows_third_party.cmake):
#
#   cmake/build_third_party.sh DESTINATION HOST C-COMPILER
#
# DESTINATION gets include/ and lib/ with the headers and the libraries; its
# sources/ and build/ keep the work. A library already built (its stamp names
# the source package's version) is not built again, so that only the first
# configure of a build tree takes the minutes this needs. The sources come from
# `apt-get source`, for which apt needs Debian's source entries: running
# `bash .ci/ensure_packages.sh windows` adds them.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: build_third_party.sh DESTINATION HOST C-COMPILER" >&2
  exit 2
fi
destination=$1
host=$2
compiler=$3
jobs=${LOTTERY_THIRD_PARTY_JOBS:-8}

mkdir -p "$destination"/{sources,build,include,lib}
destination=$(cd "$destination" && pwd)
log=$destination/build.log

# The version apt would fetch: a newer Debian revision is built afresh.
candidateVersion() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'
}

# Fetches and unpacks the source package into sources/NAME; prints its folder.
fetchSources() {
  local name=$1
  local folder=$destination/sources/$name
  rm -rf "$folder"
  mkdir -p "$folder"
  if ! (cd "$folder" && apt-get source -q --only-source "$name") >>"$log" 2>&1; then
    echo "Debian's source package $name cannot be fetched (see $log);" \
      "run 'bash .ci/ensure_packages.sh windows', which adds the source entries to apt" >&2
    exit 1
  fi
  local unpacked
  unpacked=$(find "$folder" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || { echo "apt-get source $name unpacked nothing (see $log)" >&2; exit 1; }
  # Debian's patches are applied to the sources the generated build files came
  # from, and leave those newer; with every file of one age, make takes the
  # shipped configure and makefiles as they are, instead of regenerating them
  # with autotools that the machine need not have. The patches change nothing
  # that a static library for Windows is built from.
  find "$unpacked" -exec touch -h -d @1600000000 {} +
  echo "$unpacked"
}

# Builds one library unless the stamp says this version is built already.
buildLibrary() {
  local name=$1 function=$2
  local version stamp
  version=$(candidateVersion "$name")
  stamp=$destination/$name.built
  # Without the source entries the version is unknown: what is built stays.
  if [ -f "$stamp" ] && { [ -z "$version" ] || [ "$(cat "$stamp")" = "$version" ]; }; then
    return 0
  fi
  echo "-- Building $name ${version:-} for $host from Debian's source package (once per build tree; log: $log)"
  local sources
  sources=$(fetchSources "$name")
  rm -rf "$destination/build/$name"
  mkdir -p "$destination/build/$name"
  (cd "$destination/build/$name" && "$function" "$sources") >>"$log" 2>&1 || {
    echo "Building $name for $host failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  }
  echo "${version:-unknown}" >"$stamp"
}

# The options every autoconf build here gets: the build machine named (an old
# config.guess cannot name it), the cross host, static libraries only.
build=$(gcc -dumpmachine 2>/dev/null || echo x86_64-linux-gnu)
commonOptions=(--build="$build" --host="$host" --prefix="$destination" --disable-shared --enable-static
  CC="$compiler" CFLAGS="-O2")

# Each step chained: the function runs where a failure would not stop it.
buildLibcsv() {
  "$1/configure" "${commonOptions[@]}" &&
    make -j"$jobs" &&
    make install
}

# Only the runtime (gettext-runtime/intl): the tools that make catalogues are
# the build machine's. Windows' own locks instead of a thread library, and no
# iconv (Debian has none for Windows): the catalogues are UTF-8, the program
# asks for UTF-8, and so nothing is converted.
buildLibintl() {
  "$1/gettext-runtime/configure" "${commonOptions[@]}" \
    --enable-threads=windows --disable-java --disable-csharp --disable-libasprintf \
    --disable-rpath --without-libiconv-prefix am_cv_func_iconv=no &&
    make -j"$jobs" -C intl &&
    make -C intl install
}

buildLibrary libcsv buildLibcsv
buildLibrary gettext buildLibintl
