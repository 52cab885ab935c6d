#!/usr/bin/env bash
# "Save video" timed, beside intro-record in the same run on this machine: the default
# greeting (the generator's files, the 2:26 module) saved as a video by the maker page in
# headless chromium (SwiftShader WebGL, software H.264), and intro-record making the same
# video at the same size and frame rate (llvmpipe, ffmpeg's x264); with the page's peak
# memory while it saves (VmHWM of chromium's renderer and GPU processes). The page's
# progress is printed every 30 s; VIDEO_FIGURES_KEEP=FILE keeps the page's video there.
# Usage: bench/web/video_figures.sh MAKER.html LINUX_BUILD_DIR [WxH]
set -euo pipefail
page=$(realpath "$1") linux=$(realpath "$2") size=${3:-1024x768}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$linux/tools/make-assets" "$work" >/dev/null
cp /usr/share/fonts/truetype/paratype/PTS55F.ttf "$work/"
node "$here/video_figures.js" "$page" "$size" | tee "$work/page.txt"
start=$(date +%s.%N)
(cd "$work" && "$linux/main/intro-record" --fps 30 --size "$size" "$work/record.mp4" 2>/dev/null)
end=$(date +%s.%N)
record=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
echo "intro-record --fps 30 --size $size: $record s, $(du -k "$work/record.mp4" | cut -f1) KiB"
saved=$(sed -n 's/^Save video at [0-9x]*: \([0-9.]*\) s.*/\1/p' "$work/page.txt")
awk -v a="$saved" -v b="$record" 'BEGIN { printf "Save video takes %.2f times intro-record'"'"'s time\n", a / b }'
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
