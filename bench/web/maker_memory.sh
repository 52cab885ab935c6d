#!/usr/bin/env bash
# The maker page's memory with photos as phones take them, two pages side by side in the
# same run (before and after a change): the peak resident memory (VmHWM) of chromium's
# renderer and GPU process after nine 12-megapixel photos (4032 x 3024, turned upright by
# their EXIF orientation) are added and checked, a still is drawn and the greeting saved;
# and, where the page takes HEIC, the time to take one 12-megapixel HEIC photo.
# Usage: bench/web/maker_memory.sh BEFORE.html AFTER.html [PHOTOS_DIR]
# PHOTOS_DIR: where the photos are made (1.jpg ... 9.jpg, 12mp.heic), or kept from a run
# before (making them takes minutes); a fresh folder, removed after, without it.
# Target: renderer + GPU process at most 700 MiB for the page after.
set -euo pipefail
before=$(realpath "$1") after=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "${3:-}" ]; then
  photos=$(realpath "$3")
  mkdir -p "$photos"
else
  photos=$(mktemp -d)
  trap 'rm -rf "$photos"' EXIT
fi
for k in 1 2 3 4 5 6 7 8 9; do
  [ -f "$photos/$k.jpg" ] || convert -seed "$k" -size 4032x3024 plasma: -quality 85 "$photos/$k.jpg"
done
if [ ! -f "$photos/12mp.heic" ]; then
  convert -seed 10 -size 4032x3024 plasma: "PNG24:$photos/heic.png"
  heif-enc -q 80 -o "$photos/12mp.heic" "$photos/heic.png" >/dev/null
  rm "$photos/heic.png"
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for page in "$before" "$after"; do
  echo "== $page"
  node "$here/maker_memory.js" "$page" "$photos"
done
