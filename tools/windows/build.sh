#!/usr/bin/env bash
# Cross-builds the Windows programs, and the Windows tests, into build-windows/ with the
# static libraries of tools/windows/build-deps.sh (built once, then cached).
# Usage: tools/windows/build.sh [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(tools/windows/build-deps.sh)
export INTRO_WINDOWS_PREFIX=$prefix
. tools/compiler_cache.sh
if [ ! -f build-windows/CMakeCache.txt ] || [ $# -gt 0 ] ||
   ! grep -q "^INTRO_WINDOWS_PREFIX:PATH=$prefix\$" build-windows/CMakeCache.txt; then
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DINTRO_WINDOWS_PREFIX="$prefix" -DINTRO_BENCH=OFF -DINTRO_WERROR=ON "$@" >/dev/null
fi
cmake --build build-windows -j "$(nproc)"
