#!/usr/bin/env bash
# End to end with the default assets: the show starts, a few seconds in the screen shows
# note sprites and page 0, and the program ends by itself when the music has played out.
# Usage: default_assets_test.sh INTRO_WINDOWED MAKE_ASSETS
set -u
windowed=$1 make_assets=$2
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
command -v import >/dev/null && command -v convert >/dev/null || { echo "no ImageMagick: skipped"; exit 77; }

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
"$make_assets" "$work" >/dev/null || { echo "FAILED: make-assets"; exit 1; }
cd "$work"

# The disk driver plays in real time, so the show ends with the music (2 min 26 s).
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$windowed" 2>"$work/err" &
pid=$!
sleep 8  # one-second pause, preparation, a few seconds of show
import -window root "$work/shot.png"

# Mean brightness (0..1) of a region: WxH+X+Y in screen pixels.
mean() { convert "$work/shot.png" -crop "$1" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# Share of bright, strongly coloured pixels in a region, 0..1 (the dark blue ground is neither).
colourful() {
  convert "$work/shot.png" -crop "$1" +repage \
    -fx 'hi = max(r, max(g, b)); lo = min(r, min(g, b)); (hi > 0.4 && hi - lo > 0.25) ? 1 : 0' \
    -format '%[fx:mean]' info:
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The 1024 x 768 picture stands on the 960 x 704 client area's lower-left corner, so the
# page's first text line (y 80..104 in the picture) is at screen rows 16..40.
first_line=$(mean 500x24+16+16)
check "page 0's first line is bright text ($first_line)" above "$first_line" 0.12
# Note sprites in many colours fill the scene below the text.
coloured=$(colourful 940x200+10+480)
check "coloured notes below the text ($coloured)" above "$coloured" 0.02

code=124
for _ in $(seq 240); do
  kill -0 $pid 2>/dev/null || { wait $pid; code=$?; break; }
  sleep 1
done
check "the show ends by itself with the music (exit code $code)" test "$code" -eq 0
pid=
finish_checks
