#!/usr/bin/env bash
# Builds the static libraries of a cross build (TARGET: windows, MinGW-w64 x86_64; web,
# emscripten wasm32) from Debian's own source packages, at the versions of this machine's
# installed Linux -dev packages (or a version a recipe pins), and prints the prefix that
# holds them all.
# Usage: tools/deps/build.sh TARGET
#
# Each library is a recipe in tools/deps/recipes/NAME.sh, listed in order in
# tools/deps/TARGET.list. Every library is cached on its own outside the clone, in
# ${XDG_CACHE_HOME:-~/.cache}/dudizu-deps/TARGET/NAME-KEY, KEY being a hash of its source
# version, its recipe, this driver, the toolchain and the keys of the libraries it builds
# on; so adding a library builds only that one. The prefix printed is the union of them
# all (hard links), keyed on all the keys. Progress goes to stderr, each build's output to
# a log in the work folder (kept when the build fails).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
target=${1:?usage: tools/deps/build.sh windows|web}
jobs=$(nproc)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/dudizu-deps
say() { echo "$target deps: $*" >&2; }

case $target in
  windows)
    host=x86_64-w64-mingw32
    toolchain_id=$(cat "$root/cmake/mingw-w64.cmake"; $host-g++-posix --version | sed -n 1p) ;;
  web)
    # Every optimised emscripten link needs Debian's node modules (acorn).
    export NODE_PATH=/usr/share/nodejs
    host=wasm32-unknown-emscripten
    toolchain_id=$(emcc --version | sed -n 1p) ;;
  *) say "unknown target (windows or web)"; exit 2 ;;
esac
mapfile -t names < <(grep -v '^\s*\(#\|$\)' "$here/$target.list")

# --- Debian source packages, fetched once per version and shared by both targets. ---
mkdir -p "$cache"
# One build at a time on this machine: agents and CI runs share the cache.
exec 9>"$cache/.lock"
flock 9
sources=$cache/sources
apt_dir=$cache/apt
apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
apt_ready=0
apt_lists() {
  [ $apt_ready = 1 ] && return
  # A private apt configuration listing the machine's own archives as source archives,
  # so that no server is named here.
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  shopt -s nullglob
  for f in /etc/apt/sources.list.d/*.sources; do
    sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb /deb-src /p' "$f" >"$apt_dir/parts/$(basename "$f" .list)-src.list"
  done
  shopt -u nullglob
  say "reading the source package lists"
  apt-get -q "${apt_private[@]}" update >"$apt_dir/update.log" 2>&1 || { tail -20 "$apt_dir/update.log" >&2; exit 1; }
  apt_ready=1
}
# source_version DEV_PACKAGE: "source=version" of an installed package.
source_version() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1" 2>/dev/null ||
    { say "$1 is not installed (run tools/setup.sh first)"; exit 1; }
}
# fetch_source SOURCE=VERSION: sets src_dir to the unpacked source package (fetched once).
fetch_source() {
  local sv=$1 dir=$sources/${1/=/_}
  if [ ! -f "$dir/.complete" ]; then
    apt_lists
    rm -rf "$dir"; mkdir -p "$dir"
    say "fetching $sv"
    (cd "$dir" && apt-get -q "${apt_private[@]}" source --download-only "$sv" &&
      for dsc in *.dsc; do dpkg-source -x "$dsc" src; done) >"$dir.log" 2>&1 ||
      { tail -20 "$dir.log" >&2; exit 1; }
    # apt has checked the files' hashes against the signed index.
    touch "$dir/.complete"
  fi
  src_dir=$dir/src
}

# --- Helpers for recipes. In a recipe: $src (the source), $prefix (install here), $work,
# $deps_prefix (the union of the libraries it builds on), $host, $jobs. ---
run_logged() {  # command...
  if ! "$@" >>"$log" 2>&1; then
    say "$name failed; the end of $log:"
    tail -30 "$log" >&2
    exit 1
  fi
}
cmake_build() {  # source-dir cmake-options...
  local dir=$1; shift
  local configure=(cmake)
  local extra=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
    -DCMAKE_PREFIX_PATH="$deps_prefix")
  if [ $target = windows ]; then
    extra+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake")
  else
    # emcmake's default emulator takes a flag that node 20 refuses; every try_run would fail.
    configure=(emcmake cmake)
    extra+=("-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
      -DCMAKE_FIND_ROOT_PATH="$deps_prefix")
  fi
  run_logged env INTRO_WINDOWS_PREFIX="$deps_prefix" "${configure[@]}" -S "$dir" -B "$work/build" "${extra[@]}" "$@"
  run_logged cmake --build "$work/build" -j "$jobs"
  run_logged cmake --install "$work/build"
}
configure_build() {  # source-dir configure-options... (autotools, built out of tree)
  local dir=$1; shift
  mkdir -p "$work/build"
  # Cross builds ask pkg-config only about the libraries built here.
  local env=(PKG_CONFIG_LIBDIR="$deps_prefix/lib/pkgconfig:$deps_prefix/share/pkgconfig" PKG_CONFIG_PATH=
    CPPFLAGS="-I$deps_prefix/include" LDFLAGS="-L$deps_prefix/lib")
  if [ $target = windows ]; then
    (cd "$work/build" && run_logged env "${env[@]}" CC=$host-gcc-posix CXX=$host-g++-posix \
      CFLAGS="${CFLAGS:--O2}" CXXFLAGS="${CXXFLAGS:--O2}" \
      "$dir/configure" --host=$host --prefix="$prefix" --disable-shared --enable-static "$@")
  else
    (cd "$work/build" && run_logged env "${env[@]}" CFLAGS="${CFLAGS:--O2}" CXXFLAGS="${CXXFLAGS:--O2}" \
      emconfigure "$dir/configure" --host=$host --prefix="$prefix" --disable-shared --enable-static "$@")
  fi
  local make=(make); [ $target = web ] && make=(emmake make)
  (cd "$work/build" && run_logged "${make[@]}" -j "$jobs" && run_logged "${make[@]}" install)
}
# Old config.sub/config.guess do not know wasm32-emscripten; the system's do.
fresh_config_scripts() {  # source-dir
  find "$1" -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  find "$1" -name config.guess -exec cp /usr/share/misc/config.guess {} \;
}

# --- Each library in its own cached prefix. ---
declare -A key_of
all_keys=()
for name in "${names[@]}"; do
  recipe=$here/recipes/$name.sh
  unset -f build_windows build_web
  # A recipe sets dev_package (an installed -dev package whose source package it builds),
  # source_pin ("source=version" of a source package the archive serves, when it lacks the
  # installed package's own) or local_source (a folder a package installs, with
  # local_version), and deps.
  dev_package=; source_pin=; local_source=; local_version=; deps=()
  . "$recipe"
  if [ -n "$source_pin" ]; then sv=$source_pin
  elif [ -n "$dev_package" ]; then sv=$(source_version "$dev_package")
  else sv=$(source_version "$local_version"); fi
  dep_keys=()
  for d in "${deps[@]}"; do dep_keys+=("$d-${key_of[$d]:?$name needs $d listed before it}"); done
  key=$( (echo "$sv"; echo "$toolchain_id"; printf '%s\n' "${dep_keys[@]}"; cat "$recipe" "$0") | sha256sum | cut -c1-16)
  key_of[$name]=$key
  all_keys+=("$name-$key")
  prefix=$cache/$target/$name-$key
  [ -f "$prefix/.complete" ] && continue

  work=$cache/$target/work-$name-$key
  log=$work/build.log
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  deps_prefix=$work/deps
  mkdir -p "$deps_prefix"
  for d in "${dep_keys[@]}"; do cp -alf "$cache/$target/$d/." "$deps_prefix/"; done
  if [ -n "$local_source" ]; then src_dir=$local_source; else fetch_source "$sv"; fi
  src=$src_dir
  # The recipe may patch its copy, never the shared source.
  cp -a "$src" "$work/src"; src=$work/src
  say "$name ($sv): building"
  start=$SECONDS
  "build_$target"
  # libtool archives name the build folders; nothing here needs them.
  find "$prefix" -name '*.la' -delete
  echo "$sv" >"$prefix/version.txt"
  touch "$prefix/.complete"
  rm -rf "$work"
  say "$name: $((SECONDS - start)) s"
done

union_key=$(printf '%s\n' "${all_keys[@]}" | sha256sum | cut -c1-16)
union=$cache/$target/all-$union_key
if [ ! -f "$union/.complete" ]; then
  rm -rf "$union"; mkdir -p "$union"
  for k in "${all_keys[@]}"; do cp -alf "$cache/$target/$k/." "$union/"; done
  rm -f "$union/.complete" "$union/version.txt"
  for k in "${all_keys[@]}"; do cat "$cache/$target/$k/version.txt"; done >"$union/versions.txt"
  touch "$union/.complete"
fi
echo "$union"
