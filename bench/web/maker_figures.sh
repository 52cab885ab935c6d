#!/usr/bin/env bash
# The maker page's figures, one run on this machine: the page's size (and gzipped), time
# from opening to its first still, the still at a moment (median of 9 moments across the
# show, files unchanged, and after a photo was swapped), nine photos added (decoded,
# re-encoded, checked), and saving: the time and the greeting's size against the photos.
# Usage: bench/web/maker_figures.sh MAKER.html PHOTOS_DIR (1.jpg ... 9.jpg or .png/.webp)
set -euo pipefail
page=$(realpath "$1") photos=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "page: $(du -k "$page" | cut -f1) KiB, $(gzip -9 -c "$page" | wc -c | awk '{ printf "%d", $1 / 1024 }') KiB gzipped"
node "$here/maker_figures.js" "$page" "$photos"
