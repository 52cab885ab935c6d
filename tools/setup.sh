#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: installs missing Debian packages, configures and
# builds into the given directory, and makes the default assets that are not there yet.
# Usage: tools/setup.sh BUILD_DIR [run|record|test|windows|web] [extra cmake arguments...]
# run and record build only the four programs and the asset generator (record also
# installs ffmpeg); test, windows and web build everything.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$1
purpose=${2:-run}
shift 2 || shift $#

packages=(g++ cmake make pkg-config
  libsdl2-dev libopenmpt-dev libsndfile1-dev libmpg123-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-paratype libpng-dev
  libharfbuzz-dev libfribidi-dev
  # JSON for the maker page's calls, header-only; the cross builds get its headers alone.
  nlohmann-json3-dev
  # greetings.txt in any script: Noto for every script but CJK, CJK, colour emoji.
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji)
programs_only=0
case $purpose in
  run) programs_only=1 ;;
  record) programs_only=1; packages+=(ffmpeg) ;;
  # zlib: the tests' checksums of drawn pages; ccache: the objects kept between clones
  # (tools/compiler_cache.sh).
  *) packages+=(libgtest-dev libbenchmark-dev zlib1g-dev ccache) ;;
esac
if [ "$purpose" = test ]; then
  # xserver-xorg-video-dummy and x11-xserver-utils (xrandr): an X server whose display
  # mode can change, for the fullscreen program's mode test.
  packages+=(xvfb xauth x11-utils xdotool imagemagick ffmpeg x11-xserver-utils xserver-xorg-video-dummy)
  # The audio-file tests encode their songs with Debian's own encoders.
  packages+=(sox lame vorbis-tools opus-tools flac)
fi
# The Windows build (package-windows.sh, and the Windows tests unless INTRO_SKIP_WINDOWS=1):
# MinGW-w64 and the tools that build the libraries from Debian's source packages; the
# tests also need Wine.
windows_tests=0
[ "$purpose" = test ] && [ "${INTRO_SKIP_WINDOWS:-0}" != 1 ] && windows_tests=1
if [ "$purpose" = windows ] || [ $windows_tests = 1 ]; then
  packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix nasm autoconf automake libtool
    dpkg-dev zip)
fi
if [ $windows_tests = 1 ]; then
  packages+=(wine wine64)
fi
# The web build (package-web.sh, and the web tests unless INTRO_SKIP_WEB=1): Debian's
# emscripten and the tools that build the libraries from source packages; the tests also
# need chromium; both need npm (the maker page's MP4 muxer, mediabunny, and the tests'
# playwright-core, pinned by tools/web/package-lock.json).
web_tests=0
[ "$purpose" = test ] && [ "${INTRO_SKIP_WEB:-0}" != 1 ] && web_tests=1
web_build=0
if [ "$purpose" = web ] || [ $web_tests = 1 ]; then web_build=1; fi
if [ $web_build = 1 ]; then
  packages+=(emscripten autoconf automake libtool autotools-dev dpkg-dev python3)
  # The fonts the maker carries (tools/web/carried_fonts.py): HarfBuzz's subsetter, the
  # Unihan tables, fontTools and Pillow for the emoji pictures.
  packages+=(libharfbuzz-bin unicode-data python3-fonttools python3-pil)
  # Node may come with its own npm, outside Debian's packages.
  command -v npm >/dev/null || packages+=(npm)
fi
if [ $web_tests = 1 ]; then
  # libheif-examples: heif-enc makes the maker tests' HEIC photos.
  packages+=(chromium libheif-examples)
fi

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

targets=()
if [ $programs_only = 1 ]; then
  targets=(--target intro-windowed intro-fullscreen intro-record intro-check make-assets)
  # A first configuration leaves the tests and benchmarks out (and their libraries).
  [ -f "$build_dir/CMakeCache.txt" ] || set -- -DINTRO_TESTS=OFF -DINTRO_BENCH=OFF "$@"
fi
. tools/compiler_cache.sh
if [ ! -f "$build_dir/CMakeCache.txt" ] || [ $# -gt 0 ]; then
  cmake -S . -B "$build_dir" "$@" >/dev/null
fi
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"

if [ $web_build = 1 ] && { [ ! -d tools/web/node_modules/playwright-core ] || [ ! -d tools/web/node_modules/mediabunny ]; }; then
  (cd tools/web && npm ci --no-audit --no-fund --silent)
fi

if [ -x "$build_dir/tools/make-assets" ]; then
  "$build_dir/tools/make-assets" --keep assets
fi
