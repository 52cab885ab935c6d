#!/usr/bin/env bash
# A greetings.txt with problems still shows the giver's pages: intro-record's still at
# 10 s and the live show draw page 0 as the file has it (a line too wide cut at the edge,
# the first 23 of 25 lines), never the built-in page, and say what is wrong on stderr.
# Usage: greeting_problems_test.sh INTRO_RECORD INTRO_WINDOWED
set -u
record=$1 windowed=$2
command -v compare >/dev/null || { echo "no ImageMagick: skipped"; exit 77; }

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# Black photos and notes: the scene stays dark, so that white pixels are the page's text.
mkdir textures
for name in 1 2 3 4 5 6 7 8 9 notes1_1 notes1_2 notes1_3 notes1_4 notes2_1 notes1_mask notes2_mask; do
  convert -size 64x48 xc:black "textures/$name.jpg"
done

# greetings.txt with page 0 as given (its lines as arguments), the other pages one line.
greeting() {
  { echo '=== page 0'; printf '%s\n' "$@"; for p in 1 2 3 4; do printf '=== page %s\nPage %s\n' $p $p; done; } \
    >greetings.txt
}
# still NAME: intro-record's 1024 x 768 still at 10 s (page 0) of the greetings.txt here;
# its stderr in NAME.err.
still() { "$record" --fps 10 --frame 10 "$1.png" 2>"$1.err"; }
# differing X Y W H A B: pixels that differ between two pictures in that rectangle.
differing() {
  convert "$5" -crop "$3x$4+$1+$2" +repage a.crop.png
  convert "$6" -crop "$3x$4+$1+$2" +repage b.crop.png
  compare -metric AE a.crop.png b.crop.png null: 2>&1 | cut -d' ' -f1
}

wide=$(printf 'W%.0s' $(seq 120))  # about 2400 pixels
rm -f greetings.txt && still builtin
greeting '--- Test' "$wide" && still wide
greeting '--- Test' ' ' && still control  # the same page, the wide line left blank
lines=(); for n in $(seq 25); do lines+=("Line $n"); done
greeting "${lines[@]}" && still tall
greeting "${lines[@]:0:23}" && still tall23

# Line 1 of page 0 has its top at 110; its glow reaches 6 pixels beyond its 24-pixel cell.
check "a line too wide: stderr names it ($(head -c 200 wide.err))" \
  grep -q '^greetings.txt:3: the line is [0-9]* pixels wide; at most 1008 fit on the page$' wide.err
check "a line too wide: the page is the giver's, not the built-in one ($(differing 0 160 1024 600 wide.png builtin.png))" \
  test "$(differing 0 160 1024 600 wide.png builtin.png)" -gt 1000
check "a line too wide: drawn on its own line, to the page's right edge" \
  test "$(differing 1000 104 24 36 wide.png control.png)" -gt 20
check "a line too wide: cut there, nothing drawn above or below it" \
  test "$(differing 0 0 1024 104 wide.png control.png)$(differing 0 140 1024 628 wide.png control.png)" = 00
check "25 lines: stderr names them ($(head -c 200 tall.err))" \
  grep -q '^greetings.txt:25: page 0 has more than 23 lines; ' tall.err
check "25 lines: the giver's first 23, the same picture as the page of those 23" \
  test "$(differing 0 0 1024 768 tall.png tall23.png)" = 0
check "25 lines: not the built-in page" test "$(differing 0 0 1024 768 tall.png builtin.png)" -gt 1000

# The live show: the problem on stderr, the giver's page in the window (its top 64 rows
# cut, so that line n has its top at 16 + 30 n): the wide line 1 drawn to the window's
# right edge, and nothing where the built-in page has its long line 3.
[ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null && command -v import >/dev/null ||
  { echo "skipped: the live show (no DISPLAY, xdotool or import)"; finish_checks; exit; }
for run in wide builtin; do
  if [ $run = wide ]; then greeting '--- Test' "$wide"; else rm -f greetings.txt; fi
  SDL_AUDIODRIVER=none "$windowed" 2>"live-$run.err" &
  pid=$!
  id=$(wait_for_window dudizu)
  sleep 3  # past the one-second pause and the first frame
  import -window "$id" "live-$run.png"
  xdotool mousemove --window "$id" 100 100 sleep 0.2 key Escape
  wait_exit $pid 20; code=$?
  pid=
  check "live show ($run): Escape ends it (exit code $code)" test "$code" -eq 0
done
check "live show: stderr names the line too wide" \
  grep -q '^greetings.txt:3: the line is [0-9]* pixels wide' live-wide.err
edge_wide=$(white_pixels live-wide.png 900 46 60 24) edge_builtin=$(white_pixels live-builtin.png 900 46 60 24)
check "live show: the giver's wide line out to the window's edge ($edge_wide white pixels there; built-in page: $edge_builtin)" \
  test "$edge_wide" -gt 30 -a "$edge_builtin" -eq 0
line3_wide=$(white_pixels live-wide.png 16 106 500 24) line3_builtin=$(white_pixels live-builtin.png 16 106 500 24)
check "live show: not the built-in page (line 3: $line3_wide white pixels; built-in page: $line3_builtin)" \
  test "$line3_wide" -eq 0 -a "$line3_builtin" -gt 300
finish_checks
