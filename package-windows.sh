#!/usr/bin/env bash
# Sets up what is missing, cross-builds the Windows programs and writes
# dist/dudizu-windows-x64.zip: both programs, the default music and pictures, the page
# font with its licence, and README.txt.
#   ./package-windows.sh               the generator's default music and pictures
#   ./package-windows.sh --own-assets  what assets/ holds now: your music, pictures and
#                                      greetings.txt with the fallback fonts it needs, cut
#                                      to its characters (run ./run.sh --check first)
set -euo pipefail
cd "$(dirname "$0")"
own=false
case "${1:-}" in
  "") ;;
  --own-assets) own=true ;;
  *) echo "usage: $0 [--own-assets]" >&2; exit 2 ;;
esac

# Packages (MinGW-w64 too), the Linux build whose generator makes the default assets.
tools/setup.sh build windows
tools/windows/build.sh

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/dudizu
mkdir -p "$folder"
for program in intro-windowed intro-fullscreen; do
  x86_64-w64-mingw32-strip -o "$folder/$program.exe" "build-windows/main/$program.exe"
done
if $own; then
  tools/own_assets.sh "$folder" --crlf
else
  # The generator's defaults, whatever the local assets/ holds.
  build/tools/make-assets "$folder" >/dev/null
fi
cp /usr/share/fonts/truetype/paratype/PTS55F.ttf "$folder/"
sed 's/$/\r/' /usr/share/doc/fonts-paratype/copyright >"$folder/PT-Sans-licence.txt"
sed 's/$/\r/' tools/windows/README.txt >"$folder/README.txt"

mkdir -p dist
rm -f dist/dudizu-windows-x64.zip
(cd "$stage" && zip -q -r -X "$OLDPWD/dist/dudizu-windows-x64.zip" dudizu)
echo "dist/dudizu-windows-x64.zip: $(du -k dist/dudizu-windows-x64.zip | cut -f1) KiB"
