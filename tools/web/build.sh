#!/usr/bin/env bash
# Builds the web page's program (build-web/main/dudizu.js) and the web tests' programs
# with Debian's emscripten, on the static libraries of tools/deps/build.sh web (built
# once, then cached).
# Usage: tools/web/build.sh [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/../.."
# Every optimised emscripten link needs Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
prefix=$(tools/deps/build.sh web)
export INTRO_WEB_PREFIX=$prefix
if [ ! -f build-web/CMakeCache.txt ] || [ $# -gt 0 ] ||
   ! grep -q "^INTRO_WEB_PREFIX:PATH=$prefix\$" build-web/CMakeCache.txt; then
  # emcmake's default emulator takes a flag that node 20 refuses.
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DINTRO_WEB_PREFIX="$prefix" \
    -DINTRO_BENCH=OFF -DINTRO_WERROR=ON "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" \
    "$@" >/dev/null
fi
cmake --build build-web -j "$(nproc)"
# The fonts the maker page carries, beside the program (made once, then kept).
/usr/bin/python3 tools/web/carried_fonts.py build-web/main/carried-fonts
