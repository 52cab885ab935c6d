#!/usr/bin/env bash
# Builds the Windows (x86_64, MinGW-w64) static libraries the cross build links: SDL2,
# libopenmpt, FreeType, libjpeg-turbo and googletest, from Debian's own source packages at
# the versions of the Linux build's installed -dev packages. The source list is derived at
# run time from this machine's apt configuration (its binary entries turned into source
# entries in a private apt configuration), so no server is named here.
#
# The installed prefix is cached outside the clone, keyed on the source versions and this
# script; a second run only prints its path. Prints the prefix on stdout; progress goes to
# stderr, each build's output to a log in the work folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/mingw-w64.cmake
host=x86_64-w64-mingw32
jobs=$(nproc)

say() { echo "windows deps: $*" >&2; }

# Source package and version of each installed Linux -dev package the build mirrors.
versions=()
for dev in libsdl2-dev libopenmpt-dev libfreetype-dev libjpeg62-turbo-dev libgtest-dev; do
  v=$(dpkg-query -W -f='${source:Package}=${source:Version}' "$dev" 2>/dev/null) || {
    say "$dev is not installed (run tools/setup.sh first)"; exit 1; }
  versions+=("$v")
done
key=$( (printf '%s\n' "${versions[@]}"; cat "$0" "$toolchain") | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/dudizu-windows
prefix=$cache/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
say "building into $prefix (logs in $work)"

# A private apt configuration listing the machine's own archives as source archives.
apt_dir=$work/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb /deb-src /p' "$f" >"$apt_dir/parts/$(basename "$f" .list)-src.list"
done
shopt -u nullglob
apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
say "reading the source package lists"
apt-get -q "${apt_private[@]}" update >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; exit 1; }

src=$work/src
mkdir -p "$src"
packages=()
for v in "${versions[@]}"; do
  [ "${v%%=*}" = googletest ] || packages+=("$v")
done
say "fetching ${packages[*]}"
(cd "$src" && apt-get -q "${apt_private[@]}" source --download-only "${packages[@]}") >>"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log" >&2; exit 1; }
for dsc in "$src"/*.dsc; do
  # apt has checked the files' hashes against the signed index.
  (cd "$src" && dpkg-source -x "$dsc") >>"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; exit 1; }
done
source_dir() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1; }

run_logged() {  # name command...
  local name=$1; shift
  local start=$SECONDS
  if ! "$@" >>"$work/$name.log" 2>&1; then
    say "$name failed; the end of $work/$name.log:"
    tail -30 "$work/$name.log" >&2
    exit 1
  fi
  say "$name: $((SECONDS - start)) s"
}

cmake_build() {  # name source-dir cmake-options...
  local name=$1 dir=$2; shift 2
  run_logged "$name" cmake -S "$dir" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  run_logged "$name" cmake --build "$work/build-$name" -j "$jobs"
  run_logged "$name" cmake --install "$work/build-$name"
}

cmake_build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build freetype "$(source_dir freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON
cmake_build jpeg "$(source_dir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON
# googletest as libgtest-dev ships its sources.
cmake_build gtest /usr/src/googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF

# libopenmpt through its autotools package, without any optional library; -O2 without -g
# keeps the archive small.
openmpt=$(source_dir libopenmpt)
mkdir -p "$work/build-openmpt"
(
  cd "$work/build-openmpt"
  without=()
  for lib in zlib mpg123 ogg vorbis vorbisfile pulseaudio portaudio portaudiocpp sdl2 sndfile flac; do
    without+=("--without-$lib")
  done
  run_logged openmpt "$openmpt/configure" --host=$host --prefix="$prefix" \
    CC=$host-gcc-posix CXX=$host-g++-posix CFLAGS=-O2 CXXFLAGS=-O2 \
    --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
    --disable-doxygen-doc "${without[@]}"
  run_logged openmpt make -j "$jobs"
  run_logged openmpt make install
)

printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
say "done: $(du -sh "$prefix" | cut -f1)"
echo "$prefix"
