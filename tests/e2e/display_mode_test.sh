#!/usr/bin/env bash
# The fullscreen program gives the desktop its display mode back however it ends: the
# end of the music, Escape, SIGTERM and SIGINT (SDL turns both into the close message
# that the window's close button sends). Xvfb has one mode only, so this starts its own
# X server with the dummy video driver, which offers 1280 x 1024 and 1024 x 768.
# Usage: display_mode_test.sh INTRO_FULLSCREEN WRITE_SHORT_MODULE
set -u
fullscreen=$1 write_module=$2
command -v Xorg >/dev/null && [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
  { echo "no Xorg with the dummy driver (xserver-xorg-video-dummy): skipped"; exit 77; }
command -v xrandr >/dev/null && command -v xdotool >/dev/null || { echo "no xrandr/xdotool: skipped"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "Xorg takes a private configuration only from root: skipped"; exit 77; }

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
xorg=
trap '[ -n "$xorg" ] && kill $xorg 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
cat >dummy.conf <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x1024" "1024x768"
    Virtual 1280 1024
  EndSubSection
EndSection
CONF
exec 3>display
Xorg -displayfd 3 -noreset -nolisten tcp -config "$work/dummy.conf" -logfile "$work/xorg.log" >/dev/null 2>&1 &
xorg=$!
exec 3>&-
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
[ -s display ] || { echo "FAILED: Xorg did not start"; exit 1; }
export DISPLAY=:$(cat display)
wait_exit() {  # wait_exit PID SECONDS: the exit code, or 124 after SECONDS
  local t=0
  while kill -0 "$1" 2>/dev/null; do
    sleep 0.1; t=$((t + 1))
    [ $t -ge $(($2 * 10)) ] && { kill -KILL "$1"; wait "$1" 2>/dev/null; return 124; }
  done
  wait "$1"
}
mode() { xrandr | awk '/\*/ { print $1 }'; }
desktop=$(mode)
check "the desktop starts at 1280 x 1024 ($desktop)" test "$desktop" = 1280x1024

"$write_module" velorine.it 1.5
run() {  # run HOW: starts the show, ends it that way, checks the exit and the mode
  local how=$1 pid code
  # A background job starts with SIGINT ignored; the show must get it as from a terminal.
  env --default-signal=INT SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$fullscreen" 2>err &
  pid=$!
  local switched=
  for _ in $(seq 100); do [ "$(mode)" = 1024x768 ] && { switched=1; break; }; sleep 0.1; done
  check "$how: the show switches to 1024 x 768" test -n "$switched"
  sleep 1.2  # past the one-second pause
  case $how in
    Escape) xdotool key Escape ;;
    SIGTERM) kill -TERM $pid ;;
    SIGINT) kill -INT $pid ;;
  esac
  wait_exit $pid 30; code=$?
  check "$how: exit code 0 (got $code)" test "$code" -eq 0
  check "$how: the desktop is back at 1280 x 1024 ($(mode))" test "$(mode)" = 1280x1024
  xrandr --output DUMMY0 --mode 1280x1024 2>/dev/null  # the next case starts from the desktop
}
run "the end of the music"
rm velorine.it  # silent from here on: only the keys and signals end the show
run Escape
run SIGTERM
run SIGINT

finish_checks
