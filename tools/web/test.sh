#!/usr/bin/env bash
# The web tests: builds the page's program, makes pages from a few sets of files (the
# default assets, a short module, a packed greetings.txt, a missing photo with a broken
# module) and the Linux references (intro-record --frame stills, show_numbers), then
# drives Debian's headless chromium through them (tools/web/page_test.js); then the
# maker's page with photos, a module and texts a person would bring, and its videos read
# back with ffprobe and ffmpeg (maker_test.js).
# Usage: tools/web/test.sh LINUX_BUILD_DIR (with make-assets, intro-record, show_numbers
# and write_short_module built)
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
linux_build=$(realpath "${1:-build-test}")
tools/web/build.sh >/dev/null || exit 1
[ -d tools/web/node_modules/playwright-core ] && [ -d tools/web/node_modules/mediabunny ] || (cd tools/web && npm ci --no-audit --no-fund --silent) || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
program=build-web/main/dudizu.js
font=/usr/share/fonts/truetype/paratype/PTS55F.ttf

# files NAME: a folder of what the show reads, the default assets to start with.
files() {
  local folder=$scratch/files-$1
  mkdir -p "$folder"
  "$linux_build/tools/make-assets" "$folder" >/dev/null || return 1
  cp "$font" "$folder/"
  echo "$folder"
}
page() {  # page NAME FOLDER
  tools/web/make_page.py "$program" "$2" "$scratch/$1.html"
}
set -e
default=$(files default)
page default "$default"
tools/web/make_page.py --maker "$program" "$default" "$scratch/maker.html"

short=$(files short)
"$linux_build/tests/e2e/write_short_module" "$short/velorine.it" 3
page short "$short"

# A three-second song beside the module: the song plays, not the module.
song=$(files song)
sox -n -r 44100 -c 2 -b 16 "$scratch/tone.wav" synth 3 sine 440 vol 0.5
oggenc -Q -o "$song/music.ogg" "$scratch/tone.wav"
page song "$song"

# greetings FOLDER: a greetings.txt whose first page is standard input, the others one line.
greetings() {
  { echo "=== page 0"; cat; printf '=== page %s\n--- %s\n' 1 1 2 2 3 3 4 4; echo "=== end"; } >"$1/greetings.txt"
}
own=$(files own)
greetings "$own" <<'TEXT'
--- Web
ЖЖЖЖЖ ЖЖЖЖЖ ЖЖЖЖЖ ЖЖЖЖЖ ЖЖЖЖЖ
WWWWWWWWWWWWWWWWWWWWWWWWWW
TEXT
page own "$own"

# Other scripts: the fallback fonts the greeting needs, cut to its characters, packed
# under fonts/ as package-web.sh --own-assets packs them.
scripts=$(files scripts)
greetings "$scripts" <<'TEXT'
--- Jörg & Łukasz
Alles Gute zum Geburtstag! Wszystkiego najlepszego!
--- 李明
生日快乐，万事如意！
--- דנה
!מזל טוב ויום הולדת שמח
--- Ελένη
Χρόνια πολλά!
TEXT
"$linux_build/tools/greeting-fonts" "$scripts/greetings.txt" "$scripts/fonts" >/dev/null
page scripts "$scripts"

# Colour emoji: Noto Color Emoji's PNG pictures, cut to the greeting's as packed.
emoji=$(files emoji)
greetings "$emoji" <<'TEXT'
--- Lena
🎂🎉❤️👍🏽 👨‍👩‍👧
Alles Gute!
TEXT
"$linux_build/tools/greeting-fonts" "$emoji/greetings.txt" "$emoji/fonts" >/dev/null
page emoji "$emoji"

broken=$(files broken)
rm "$broken/textures/3.jpg"
head -c 4096 /dev/urandom >"$broken/velorine.it"
page broken "$broken"

# What an owner brings to the maker: seven 4:3 photos, a square one, a large PNG, a module.
photos=$scratch/photos
mkdir -p "$photos"
for k in 1 2 3 4 6 7 8; do convert -seed $k -size 1600x1200 plasma: -quality 92 "$photos/$k.jpg"; done
convert -seed 5 -size 1200x1200 plasma: -quality 92 "$photos/5.jpg"
convert -seed 9 -size 4000x3000 plasma: -depth 8 "$photos/9.png"
"$linux_build/tests/e2e/write_short_module" "$scratch/short.it" 3
lame --quiet "$scratch/tone.wav" "$scratch/song.mp3"
# Photos as phones take them: a portrait one stored on its side (the test gives it EXIF
# orientation 6), red band at its top, blue at its bottom; a HEIC one, 4:3 with the same
# bands and a green strip at its left, and the same file cut short.
convert -size 600x800 xc:'#d0d040' -fill '#e01010' -draw 'rectangle 0,0 599,159' \
  -fill '#1030e0' -draw 'rectangle 0,640 599,799' -rotate -90 -quality 95 "$photos/portrait-stored.jpg"
convert -size 800x600 xc:'#d0d040' -fill '#e01010' -draw 'rectangle 0,0 799,119' \
  -fill '#1030e0' -draw 'rectangle 0,480 799,599' -fill '#20b040' -draw 'rectangle 0,120 99,479' "PNG24:$scratch/bands.png"
heif-enc -q 90 -o "$photos/bands.heic" "$scratch/bands.png" >/dev/null
head -c "$(($(stat -c %s "$photos/bands.heic") / 2))" "$photos/bands.heic" >"$photos/damaged.heic"

# What an owner may bring by mistake or too large to carry: a 450 MB WAV (sparse), a PDF as
# music, a .docx as a font, a 20000 x 15000 PNG; a song with tags and cover art; a 90 MB
# WAV, as large a song as a greeting carries.
brought=$scratch/brought
mkdir -p "$brought"
cp "$scratch/tone.wav" "$brought/big.wav"
truncate -s 450M "$brought/big.wav"
printf '%%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%% Tax return 2026: income, deductions\ntrailer << /Root 1 0 R >>\n%%%%EOF\n' \
  >"$brought/tax-return.pdf"
python3 - "$brought" <<'PY'
import struct, sys, zipfile, zlib
folder = sys.argv[1]
with zipfile.ZipFile(folder + '/bank statement.docx', 'w') as docx:
    docx.writestr('word/document.xml', '<w:document>Account 12345: balance</w:document>')
# A one-bit grey PNG: 20000 x 15000 pixels in a few kilobytes.
width, height = 20000, 15000
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
rows = zlib.compress((b'\0' + b'\xff' * (width // 8)) * height, 9)
with open(folder + '/huge.png', 'wb') as png:
    png.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 1, 0, 0, 0, 0)) +
              chunk(b'IDAT', rows) + chunk(b'IEND', b''))
PY
convert -seed 3 -size 400x400 plasma: -quality 90 "$brought/cover.jpg"
lame --quiet --tt "Happy birthday" --ta "The giver" --tl "Giver's library" --ti "$brought/cover.jpg" \
  --add-id3v2 "$scratch/tone.wav" "$brought/tagged.mp3"
sox -n -r 44100 -c 2 -b 16 "$brought/large.wav" synth 530 sine 440 vol 0.5
# The videos' song: five seconds, loud enough to tell from silence.
sox -n -r 44100 -c 2 -b 16 "$scratch/tone5.wav" synth 5 sine 330 vol 0.5
oggenc -Q -o "$scratch/song5.ogg" "$scratch/tone5.wav"

# The show's numbers in wasm, printed into a page.
{
  echo '<!doctype html><script>window.numbers = [];'
  echo 'var Module = { print: function (l) { numbers.push(l); }, postRun: [function () { window.numbersDone = true; }] };</script>'
  echo '<script>'; cat build-web/tests/web/show_numbers.js; echo '</script>'
} >"$scratch/numbers.html"
"$linux_build/tests/windows/show_numbers" >"$scratch/numbers-linux.txt"

# The recorder's stills, each drawn from its own files.
mkdir -p "$scratch/stills"
for still in default:10:1024x768 default:60:1024x768 default:60:2048x1536 own:10:1024x768 scripts:10:1024x768 \
  emoji:10:1024x768; do
  IFS=: read -r name seconds size <<<"$still"
  suffix=; [ "$size" = 1024x768 ] || suffix=-${size%x*}
  (cd "$scratch/files-$name" && "$linux_build/main/intro-record" --size "$size" --frame "$seconds" \
    "$scratch/stills/$name-$seconds$suffix.png" 2>/dev/null)
done
set +e

status=0
echo "== make_page.py: bad input, one line and exit code 1"
bad=$scratch/bad
mkdir -p "$bad/files"
printf 'var text = "</script>";\n' >"$bad/inline-end.js"
# case: what | program | folder | output | the line's end
while IFS='|' read -r what js folder out reason; do
  line=$(tools/web/make_page.py "$js" "$folder" "$out" 2>&1 >/dev/null)
  code=$?
  if [ $code -eq 1 ] && [ "$(printf '%s\n' "$line" | wc -l)" -eq 1 ] && [[ $line == *"$reason" ]] && [ ! -e "$bad/page.html" ]; then
    echo "ok: $what"
  else
    echo "FAILED: $what (exit code $code: $line)"; status=1
  fi
done <<CASES
a program that would end its script element|$bad/inline-end.js|$bad/files|$bad/page.html|it cannot be inlined
no program|$bad/none.js|$bad/files|$bad/page.html|No such file or directory
no folder of files|$program|$bad/none|$bad/page.html|not a folder
an output that cannot be written|$program|$bad/files|$bad/no/page.html|No such file or directory
CASES

# The maker's browser as a device that offers almost no fonts: DejaVu Sans and Noto Color
# Emoji only, so that the maker cannot pass on this machine's Noto fonts.
browser_fonts=$scratch/browser-fonts
mkdir -p "$browser_fonts/fonts" "$browser_fonts/cache"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf "$browser_fonts/fonts/"
cat >"$browser_fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$browser_fonts/fonts</dir><cachedir>$browser_fonts/cache</cachedir></fontconfig>
CONF

cd tools/web
WEB_TEST_DIR=$scratch WEB_TEST_STILLS=$scratch/stills WEB_TEST_NUMBERS=$scratch/numbers-linux.txt \
  node --test --test-concurrency=1 page_test.js || status=1
WEB_TEST_BROWSER_FONTS=$browser_fonts/fonts.conf WEB_TEST_DIR=$scratch WEB_TEST_PHOTOS=$photos \
  WEB_TEST_MODULE=$scratch/short.it WEB_TEST_SONG=$scratch/song.mp3 WEB_TEST_BROUGHT=$brought \
  WEB_TEST_SONG5=$scratch/song5.ogg WEB_TEST_RECORD=$linux_build/main/intro-record \
    node --test --test-concurrency=1 maker_test.js || status=1
exit $status
