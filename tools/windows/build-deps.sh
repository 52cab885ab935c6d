#!/usr/bin/env bash
# The Windows (x86_64, MinGW-w64) static libraries the cross build links, built from
# Debian's own source packages and cached per library (tools/deps/build.sh). Prints the
# prefix on stdout; progress goes to stderr.
set -euo pipefail
exec "$(dirname "$0")/../deps/build.sh" windows
