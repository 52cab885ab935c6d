# Sourced: a private Wine session on a private X server, for the Windows tests and for
# looking at the show. Sets DISPLAY, HOME, WINEPREFIX and friends; wine_session_end stops
# Wine, then the X server, and removes the scratch folder.
# Usage: [wine_screen=WIDTHxHEIGHT] . tools/windows/wine-session.sh
wine_scratch=$(mktemp -d)
mkdir -p "$wine_scratch/home"
# A null ALSA device gives Wine an audio endpoint without a sound card, so that the
# program's normal Windows audio path (WASAPI) opens and plays.
echo 'pcm.!default { type null }' >"$wine_scratch/home/.asoundrc"
export HOME=$wine_scratch/home
export WINEPREFIX=$wine_scratch/prefix
export WINEDEBUG=-all
# No Mono or Gecko: their installers would ask for the network.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Xvfb picks a free display and writes its number to fd 3; no server reset between
# programs.
Xvfb -displayfd 3 -screen 0 "${wine_screen:-1280x1024}x24" -nolisten tcp -noreset 3>"$wine_scratch/display" >"$wine_scratch/xvfb.log" 2>&1 &
wine_xvfb_pid=$!
for _ in $(seq 600); do
  [ -s "$wine_scratch/display" ] && break
  sleep 0.1
done
export DISPLAY=:$(head -n1 "$wine_scratch/display")
xdpyinfo >/dev/null 2>&1 || { echo "wine session: no X server at '$DISPLAY'" >&2; cat "$wine_scratch/xvfb.log" >&2; }
wineboot --init >/dev/null 2>&1
# One wine server for every program of the session: each start then costs less.
wineserver -p >/dev/null 2>&1

wine_session_end() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  kill "$wine_xvfb_pid" 2>/dev/null
  wait "$wine_xvfb_pid" 2>/dev/null
  rm -rf "$wine_scratch"
}
