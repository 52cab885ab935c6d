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
  mkdir -p "$folder/textures"
  cp assets/velorine.it "$folder/"
  for song in assets/music.mp3 assets/music.ogg assets/music.opus assets/music.flac assets/music.wav; do
    [ -f "$song" ] && cp "$song" "$folder/"
  done
  cp assets/textures/*.jpg "$folder/textures/"
  if [ -f assets/greetings.txt ]; then
    cp assets/greetings.txt "$folder/"
    # The fonts its other scripts fall back on, cut to its characters, with their
    # licences; Windows' own fonts come first where it has them. Emoji come from Windows'
    # Segoe UI Emoji: Noto Color Emoji's PNG bitmaps are not read there.
    build/tools/greeting-fonts --no-bitmap-colour assets/greetings.txt "$folder/fonts" >"$stage/fonts.txt" ||
      { echo "assets/greetings.txt cannot be used as it stands (./run.sh --check says why)" >&2; exit 1; }
    sed -n 's/.*(from \(.*\))$/\1/p' "$stage/fonts.txt" | while read -r source; do
      package=$(dpkg -S "$source" 2>/dev/null | head -n1 | cut -d: -f1)
      if [ -n "$package" ]; then
        sed 's/$/\r/' "/usr/share/doc/$package/copyright" >"$folder/fonts/$package-licence.txt"
      fi
    done
    rmdir "$folder/fonts" 2>/dev/null || true
  fi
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
