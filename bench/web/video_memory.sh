#!/usr/bin/env bash
# "Save video" of a long song at the larger size, written straight into a chosen file (the
# way the maker takes when the video would pass what a plain download holds), with the
# page's peak memory (VmHWM of chromium's renderer and GPU processes) sampled every
# minute: the memory must stay flat however long the song.
# Usage: bench/web/video_memory.sh MAKER.html [SONG_SECONDS] [WxH]
set -euo pipefail
page=$(realpath "$1") seconds=${2:-300} size=${3:-1440x1080}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill $server; rm -rf "$work"' EXIT
# Served on loopback: the chosen file stands in the page's private storage, which a
# file:// page does not have.
port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$(dirname "$page")" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
# A chord that moves, so that the encoder has sound to encode.
sox -n -r 44100 -c 2 "$work/long.ogg" synth "$seconds" sine 220-440 sine 330-660 tremolo 3 vol 0.4
node "$here/video_memory.js" "http://127.0.0.1:$port/$(basename "$page")" "$work/long.ogg" "$size"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
