#!/usr/bin/env bash
# Sets up what is missing, builds the web page's program and writes dist/dudizu.html: ONE
# page holding the program, the default music and pictures and the page font with its
# licence, that plays the whole show when opened from disk or from any web host; and
# dist/dudizu-maker.html, the page that makes a greeting of your own files in the browser
# (with the same files as its defaults) and saves it as one such page.
#   ./package-web.sh               the generator's default music and pictures
#   ./package-web.sh --own-assets  what assets/ holds now: your music, pictures and
#                                  greetings.txt with the fallback fonts it needs, cut
#                                  to its characters (run ./run.sh --check first)
set -euo pipefail
cd "$(dirname "$0")"
own=false
case "${1:-}" in
  "") ;;
  --own-assets) own=true ;;
  *) echo "usage: $0 [--own-assets]" >&2; exit 2 ;;
esac

# Packages (emscripten too), the Linux build whose generator makes the default assets.
tools/setup.sh build web
tools/web/build.sh >/dev/null

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if $own; then
  tools/own_assets.sh "$stage"
else
  # The generator's defaults, whatever the local assets/ holds.
  build/tools/make-assets "$stage" >/dev/null
fi
cp /usr/share/fonts/truetype/paratype/PTS55F.ttf "$stage/"
cp /usr/share/doc/fonts-paratype/copyright "$stage/PT-Sans-licence.txt"

mkdir -p dist
tools/web/make_page.py build-web/main/dudizu.js "$stage" dist/dudizu.html
tools/web/make_page.py --maker build-web/main/dudizu.js "$stage" dist/dudizu-maker.html
for page in dist/dudizu.html dist/dudizu-maker.html; do
  echo "$page: $(du -k "$page" | cut -f1) KiB"
done
