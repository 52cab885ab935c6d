#!/usr/bin/env bash
# Sets up (packages, build, default assets) and runs the show from assets/.
# ./run.sh               the windowed show
# ./run.sh --fullscreen  the fullscreen show (switches the display to 1024 x 768)
set -euo pipefail
cd "$(dirname "$0")"
program=intro-windowed
[ "${1:-}" = --fullscreen ] && program=intro-fullscreen
tools/setup.sh build run
cd assets
exec ../build/main/$program
