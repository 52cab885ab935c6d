#!/usr/bin/env bash
# End to end: the live programs in a real X server.
# Usage: live_show_test.sh INTRO_WINDOWED INTRO_FULLSCREEN WRITE_SHORT_MODULE
set -u
windowed=$1 fullscreen=$2 write_module=$3
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
command -v xwininfo >/dev/null && command -v xdotool >/dev/null || { echo "no xwininfo/xdotool: skipped"; exit 77; }

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"


# 1. Window, a time mark, Escape. No sound device: the show waits for the keys.
SDL_AUDIODRIVER=none "$windowed" 2>"$work/err1" &
pid=$!
id=$(wait_for_window dudizu)
check "the window appears" test -n "$id"
info=$(xwininfo -id "$id")
check "client area 960 x 704" bash -c "grep -q 'Width: 960' <<<'$info' && grep -q 'Height: 704' <<<'$info'"
check "at the top-left corner" bash -c "grep -q 'Absolute upper-left X:  0' <<<'$info' && grep -q 'Absolute upper-left Y:  0' <<<'$info'"
sleep 2  # past the one-second pause and the first frame
# Real key presses (XTEST) into the window under the pointer.
xdotool mousemove --window "$id" 100 100 sleep 0.2 key space
sleep 0.5
xdotool key Escape
wait_exit $pid 20; code=$?
check "Escape ends it with exit code 0 (got $code)" test "$code" -eq 0
check "a Space press writes mark 0 into log.txt" grep -qaE '^0 : [0-9.e+-]+'$'\r''$' log.txt
check "no pictures here: each of the sixteen files named once on stderr" \
  test "$(grep -c '^intro: textures/.*: no such file' "$work/err1")" -eq 16

# 2. The show ends by itself when a short module has played out.
"$write_module" velorine.it 1.5
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$windowed" 2>"$work/err2" &
pid=$!
wait_exit $pid 60; code=$?
check "it ends by itself after the music (exit code $code)" test "$code" -eq 0
check "the music reached the audio device" test -s "$work/audio.raw"

# 3. A broken module: one line on stderr, and a silent show that waits for Escape.
head -c 3000 /dev/urandom >velorine.it
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$windowed" 2>"$work/err5" &
pid=$!
id=$(wait_for_window dudizu)
sleep 3
check "a broken module: the show goes on without music" kill -0 $pid
xdotool mousemove --window "$id" 100 100 sleep 0.2 key Escape
wait_exit $pid 20; code=$?
check "a broken module: Escape still ends it (exit code $code)" test "$code" -eq 0
# (SDL's disk driver announces itself on stderr too; those lines are SDL's.)
check "a broken module: one line on stderr naming the file" \
  bash -c "[ \$(grep -v '^CRITICAL' '$work/err5' | grep -vc '^intro: textures/') -eq 1 ] && grep -q '^intro: .*velorine.it' '$work/err5'"

# 4. Failures are reported: no display, no 1024 x 768 mode for the fullscreen program.
env -u DISPLAY SDL_AUDIODRIVER=none "$windowed" 2>"$work/err3"; code=$?
check "no display: exit code 1 (got $code)" test "$code" -eq 1
check "no display: one line on stderr" test "$(wc -l <"$work/err3")" -eq 1
if xrandr 2>/dev/null | grep -q '1024x768'; then
  echo "skipped: this X server offers 1024 x 768"
else
  SDL_AUDIODRIVER=none "$fullscreen" 2>"$work/err4"; code=$?
  check "no 1024 x 768 mode: exit code 1 (got $code)" test "$code" -eq 1
  check "no 1024 x 768 mode: one line on stderr" test "$(wc -l <"$work/err4")" -eq 1
fi

# 5. --from: a bad value is one line and exit 2 before any window; a start at 2.5 s of a
# 3-second song plays only its last half second and then ends the show.
for program in "$windowed" "$fullscreen"; do
  SDL_AUDIODRIVER=none "$program" --from abc 2>"$work/err6"; code=$?
  check "--from abc: exit code 2 (got $code)" test "$code" -eq 2
  check "--from abc: the one line says why ($(cat "$work/err6"))" \
    test "$(cat "$work/err6")" = 'intro: --from: expected seconds from 0 to 3600, got "abc"'
done
"$write_module" velorine.it 3
rm -f "$work/audio.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$windowed" --from 2.5 2>"$work/err7" &
pid=$!
wait_exit $pid 60; code=$?
check "--from 2.5: it ends by itself after the music (exit code $code)" test "$code" -eq 0
# Stereo 16-bit frames that are not silent: about 0.5 s of 44100 Hz (3 s without --from).
sounding=$(od -An -v -td2 -w4 "$work/audio.raw" | awk '$1 != 0 || $2 != 0' | wc -l)
check "--from 2.5: about half a second of sound ($sounding frames)" \
  test "$sounding" -gt 11000 -a "$sounding" -lt 44100

finish_checks
