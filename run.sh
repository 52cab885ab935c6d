#!/usr/bin/env bash
# Sets up (packages, build, default assets) and runs the show from assets/.
# ./run.sh                      the windowed show
# ./run.sh --fullscreen         the fullscreen show (switches the display to 1024 x 768)
# ./run.sh --check              intro-check: will the show in assets/ look as designed?
# ./run.sh [--fullscreen] --from SECONDS   the show from that moment (a preview)
set -euo pipefail
cd "$(dirname "$0")"
program=intro-windowed
case "${1:-}" in
  --fullscreen) program=intro-fullscreen; shift ;;
  --check) program=intro-check; shift ;;
esac
tools/setup.sh build run
cd assets
exec ../build/main/$program "$@"
