#!/usr/bin/env bash
# Copies what assets/ holds for a package into FOLDER: the module and any music.* song,
# the pictures, and greetings.txt with the fallback fonts its other scripts need, cut to
# its characters, with their licences. Called by package-windows.sh and package-web.sh.
# Usage: tools/own_assets.sh FOLDER [--crlf]   (--crlf: licences with Windows line ends)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
ends=cat
[ "${2:-}" = --crlf ] && ends="sed s/\$/\r/"
mkdir -p "$folder/textures"
cp assets/velorine.it "$folder/"
for song in assets/music.mp3 assets/music.ogg assets/music.opus assets/music.flac assets/music.wav; do
  [ -f "$song" ] && cp "$song" "$folder/"
done
cp assets/textures/*.jpg "$folder/textures/"
[ -f assets/greetings.txt ] || exit 0
cp assets/greetings.txt "$folder/"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
build/tools/greeting-fonts assets/greetings.txt "$folder/fonts" >"$report" ||
  { echo "assets/greetings.txt cannot be used as it stands (./run.sh --check says why)" >&2; exit 1; }
sed -n 's/.*(from \(.*\))$/\1/p' "$report" | while read -r source; do
  package=$(dpkg -S "$source" 2>/dev/null | sed -n 1p | cut -d: -f1)
  if [ -n "$package" ]; then
    $ends "/usr/share/doc/$package/copyright" >"$folder/fonts/$package-licence.txt"
  fi
done
rmdir "$folder/fonts" 2>/dev/null || true
