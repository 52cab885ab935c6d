#!/usr/bin/env bash
# The web page's figures beside the Linux build's, one run each on this machine: the
# page's size (and gzipped, as a web host sends it), time from opening to the start
# screen and from the click to the first frame, and frames per second of the live show at
# 1024 x 768 in headless chromium (SwiftShader) and of intro-fullscreen under Xvfb
# (llvmpipe), counted by Mesa's heads-up display (GALLIUM_HUD=fps, its values dumped to a
# file once a second).
# Usage: bench/web/page_figures.sh PAGE.html LINUX_BUILD_DIR ASSETS_DIR [SECONDS]
set -euo pipefail
page=$(realpath "$1") linux=$(realpath "$2") assets=$(realpath "$3") seconds=${4:-20}
here=$(cd "$(dirname "$0")" && pwd)

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "page: $(du -k "$page" | cut -f1) KiB, $(gzip -9 -c "$page" | wc -c | awk '{ printf "%d", $1 / 1024 }') KiB gzipped"
node "$here/page_figures.js" "$page" "$seconds" 1024x768

display=:$((190 + RANDOM % 50))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
hud=$(mktemp -d)
(cd "$assets" && DISPLAY=$display GALLIUM_HUD=fps GALLIUM_HUD_PERIOD=1 GALLIUM_HUD_DUMP_DIR="$hud" \
  timeout "$((seconds + 3))" "$linux/main/intro-fullscreen" >/dev/null 2>&1 || true)
# The first seconds hold the start-up pause and the preparation.
fps=$(awk 'NR > 3 { s += $1; n++ } END { if (n) printf "%.1f (%d one-second counts)", s / n, n; else print "none" }' \
  "$hud/fps" 2>/dev/null || echo none)
echo "Linux under Xvfb: $fps frames per second at 1024x768 (intro-fullscreen, llvmpipe)"
rm -rf "$hud"
