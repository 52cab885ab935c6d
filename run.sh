#!/usr/bin/env bash
# Sets up (packages, build, default assets) and runs the show from assets/.
# ./run.sh                      the windowed show
# ./run.sh --fullscreen         the fullscreen show (switches the display to 1024 x 768)
# ./run.sh --check              intro-check: will the show in assets/ look as designed?
# ./run.sh [--fullscreen] --from SECONDS   the show from that moment (a preview)
# ./run.sh --record OUT.mp4 [--size WxH] [--fps N]   the show from assets/ as a video
set -euo pipefail
cd "$(dirname "$0")"
program=intro-windowed
purpose=run
case "${1:-}" in
  --fullscreen) program=intro-fullscreen; shift ;;
  --check) program=intro-check; shift ;;
  --record)
    program=intro-record purpose=record
    shift
    # The recorder runs in assets/, so the output's name is made absolute here; options
    # may come before or after it.
    args=()
    while [ $# -gt 0 ]; do
      case $1 in
        --size|--fps|--duration) args+=("$1" "${2:-}"); shift $(( $# >= 2 ? 2 : 1 )) ;;
        -*) args+=("$1"); shift ;;
        /*) out=$1; shift ;;
        *) out=$PWD/$1; shift ;;
      esac
    done
    [ -n "${out:-}" ] || { echo "usage: ./run.sh --record OUT.mp4 [--size WxH] [--fps N]" >&2; exit 2; }
    set -- "${args[@]}" "$out"
    ;;
esac
tools/setup.sh build $purpose
cd assets
exec ../build/main/$program "$@"
