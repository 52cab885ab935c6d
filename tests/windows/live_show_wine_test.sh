#!/usr/bin/env bash
# End to end: intro-windowed.exe under Wine, in the session of tools/windows/wine-session.sh
# (its own X server, a null ALSA device, so that the show plays through WASAPI).
# Usage: live_show_wine_test.sh INTRO_WINDOWED_EXE WRITE_SHORT_MODULE
set -u
exe=$(realpath "$1") write_module=$2

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

press() {  # press WINDOW KEY: a real key press (XTEST) into the window
  xdotool mousemove --window "$1" 100 100 sleep 0.2 click 1 sleep 0.2 key "$2"
}

# 1. The window, a time mark, Escape; the music plays through the null device meanwhile.
"$write_module" velorine.it 60
wine "$exe" >"$work/out1" 2>&1 &
pid=$!
id=$(wait_for_window dudizu)
check "the window titled dudizu appears" test -n "$id"
info=$(xwininfo -id "$id" 2>/dev/null)
check "client area 960 x 704" bash -c "grep -q 'Width: 960' <<<'$info' && grep -q 'Height: 704' <<<'$info'"
sleep 3  # past the one-second pause and the first frame
press "$id" space
sleep 0.5
press "$id" Escape
wait_exit $pid 30; code=$?
check "Escape ends it with exit code 0 (got $code)" test "$code" -eq 0
check "a Space press writes mark 0 with CR LF into log.txt" grep -qaE '^0 : [0-9.e+-]+'$'\r''$' log.txt
check "the log holds nothing else" test "$(wc -l <log.txt)" -eq 1

# 2. A short module: the show ends by itself once it has played out.
"$write_module" velorine.it 1.5
wine "$exe" >"$work/out2" 2>&1 &
pid=$!
wait_exit $pid 60; code=$?
check "it ends by itself after a short module (exit code $code)" test "$code" -eq 0

# 3. The owner's song in each format, with no module beside it: it plays to its end and
# the show ends by itself (a song that did not load would leave a message box and a
# silent show that waits for Escape).
rm -f velorine.it
sox -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 1.5 sine 440 vol 0.5
lame --quiet "$work/tone.wav" "$work/tone.mp3"
oggenc -Q "$work/tone.wav" -o "$work/tone.ogg"
opusenc --quiet "$work/tone.wav" "$work/tone.opus"
flac -s "$work/tone.wav" -o "$work/tone.flac"
for ext in mp3 ogg opus flac wav; do
  cp "$work/tone.$ext" "music.$ext"
  wine "$exe" >"$work/out-$ext" 2>&1 &
  pid=$!
  wait_exit $pid 60; code=$?
  pid=
  check "music.$ext: the show ends by itself with the song (exit code $code)" test "$code" -eq 0
  check "music.$ext: no line about the music ($(grep -a 'music' "$work/out-$ext" | head -c 200))" \
    test -z "$(grep -a 'playing without music' "$work/out-$ext")"
  rm -f "music.$ext"
done

# 4. No music: a message box names the file; after it, a silent show until Escape.
wine "$exe" >"$work/out3" 2>&1 &
pid=$!
box=$(wait_for_window intro)
check "no module: a message box" test -n "$box"
press "$box" Return
id=$(wait_for_window dudizu)
check "no module: the show window after the box" test -n "$id"
sleep 3
check "no module: the show goes on without music" kill -0 $pid
press "$id" Escape
wait_exit $pid 30; code=$?
check "no module: Escape ends it (exit code $code)" test "$code" -eq 0
check "no module: the line (on stderr too) names the file" grep -q '^intro: playing without music: velorine.it' "$work/out3"

# 5. A greetings.txt with a problem (its line 3 too wide): a message box names it; after
# it, the show with the giver's page. Black photos and notes keep the scene dark, so that
# white pixels are the page's text: the wide line out to the window's right edge (line n
# of the page has its top at 16 + 30 n in the window, whose top 64 rows are cut).
"$write_module" velorine.it 60
mkdir -p textures
for name in 1 2 3 4 5 6 7 8 9 notes1_1 notes1_2 notes1_3 notes1_4 notes2_1 notes1_mask notes2_mask; do
  convert -size 64x48 xc:black "textures/$name.jpg"
done
{ printf '=== page 0\n--- Test\n%s\n' "$(printf 'W%.0s' $(seq 120))"
  for p in 1 2 3 4; do printf '=== page %s\nPage %s\n' $p $p; done; } >greetings.txt
# As in the package: the page font beside the program (Wine has no Trebuchet MS).
cp "$exe" /usr/share/fonts/truetype/paratype/PTS55F.ttf "$work/"
wine "$work/$(basename "$exe")" >"$work/out5" 2>&1 &
pid=$!
box=$(wait_for_window intro)
check "a greetings.txt with a problem: a message box" test -n "$box"
press "$box" Return
id=$(wait_for_window dudizu)
sleep 3
import -window "$id" "$work/page.png"
white=$(white_pixels "$work/page.png" 900 46 60 24)
check "a greetings.txt with a problem: then the giver's wide line to the window's edge ($white white pixels)" \
  test "$white" -gt 30
press "$id" Escape
wait_exit $pid 30; code=$?
check "a greetings.txt with a problem: Escape ends the show (exit code $code)" test "$code" -eq 0
check "a greetings.txt with a problem: the line (on stderr too) names the file and line" \
  grep -q '^greetings.txt:3: the line is [0-9]* pixels wide' "$work/out5"

finish_checks
