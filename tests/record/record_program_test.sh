#!/usr/bin/env bash
# intro-record end to end: a short recording checked with ffprobe, repeatable frames
# and stills, and the failures that must leave nothing behind.
# Usage: record_program_test.sh INTRO_RECORD MODULE_FIXTURE
set -u
record=$1 fixture=$2
command -v ffprobe >/dev/null || { echo "no ffprobe: skipped"; exit 77; }

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
mkdir show empty out && cd show
length=$("$fixture" velorine.it 2.5) || { echo "FAILED: the module fixture"; exit 1; }
echo "module length: $length s"
# The live show's time marks, kept through a symlink as an owner might.
printf '0 : 12.5\r\n' >"$work/marks.txt"
ln -s "$work/marks.txt" log.txt

# 1. A short recording: one H.264 and one AAC stream, as long as the music to a frame.
"$record" --fps 30 --size 160x120 out.mp4 2>err; code=$?
check "recording exits 0 (got $code: $(cat err))" test "$code" -eq 0
streams=$(ffprobe -v error -show_entries stream=codec_type,codec_name,pix_fmt,width,height -of csv=p=0 out.mp4 | sort | tr '\n' ' ')
check "one H.264 160x120 yuv420p and one AAC stream ($streams)" \
  test "$streams" = "aac,audio h264,video,160,120,yuv420p "
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 out.mp4)
check "duration $duration s within a frame (1/30 s) of $length s" \
  awk -v d="$duration" -v l="$length" 'BEGIN { e = d - l; if (e < 0) e = -e; exit !(e <= 1 / 30) }'
left=$(ls -A | sort | tr '\n' ' ')
check "nothing else is left beside it ($left)" test "$left" = "err log.txt out.mp4 velorine.it "
check "the owner's log.txt keeps its marks" test "$(cat "$work/marks.txt")" = $'0 : 12.5\r'
check "log.txt is still the owner's symlink" test -L log.txt

# 2. Deterministic: a second recording decodes to the same pictures and sound.
"$record" --fps 30 --size 160x120 again.mp4 2>/dev/null
frames() { ffmpeg -v error -i "$1" -map 0:v -f framemd5 - | grep -v '^#'; }
sound() { ffmpeg -v error -i "$1" -map 0:a -f md5 -; }
check "the same frames twice" test "$(frames out.mp4)" = "$(frames again.mp4)"
count=$(frames out.mp4 | wc -l)
check "as many frames as the music needs ($count)" \
  awk -v n="$count" -v l="$length" 'BEGIN { e = n / 30 - l; if (e < 0) e = -e; exit !(e <= 1 / 30) }'
check "the same sound twice" test "$(sound out.mp4)" = "$(sound again.mp4)"
"$record" --fps 30 --size 160x120 --duration 1 short.mp4 2>/dev/null
check "--duration 1 stops after 30 frames" test "$(frames short.mp4 | wc -l)" -eq 30

# 3. Stills: the same picture twice, at the asked size.
"$record" --size 200x150 --frame 1.5 a.png 2>/dev/null; code_a=$?
"$record" --size 200x150 --frame 1.5 b.png 2>/dev/null; code_b=$?
check "stills exit 0 ($code_a, $code_b)" test "$code_a$code_b" = 00
check "two stills at 1.5 s are the same bytes" cmp -s a.png b.png
(cd "$work/empty" && PATH=/nonexistent "$record" --size 200x150 --frame 1.5 "$work/show/c.png" 2>/dev/null)
check "a still needs neither ffmpeg nor the module" test -s c.png
check "the still is 200 x 150" test "$(ffprobe -v error -show_entries stream=width,height -of csv=p=0 a.png)" = "200,150"
# At 1024 x 768 the pages are drawn as they always were: these are the bytes of this
# still (no textures, default fonts) from before the pages could scale. A new Mesa or
# font package changes them too; compare with the older build before updating.
(cd "$work/empty" && "$record" --fps 10 --frame 10 "$work/show/page.png" 2>/dev/null)
check "the 1024 x 768 still at 10 s has its old bytes" \
  test "$(md5sum <page.png | cut -d' ' -f1)" = 61da7621da317120479ef329daca8903

# 4. Failures: one line on stderr, a non-zero exit, no file (nor a temporary one) left.
touch "$work/plainfile"
failure() {  # failure DESCRIPTION WORD-IN-MESSAGE OUTPUT DIR-TO-RUN-IN ENV-SETTING [OPTION...]
  local what=$1 word=$2 output=$3 dir=$4 setting=$5; shift 5
  local before; before=$(ls -A "$work/out")
  (cd "$dir" && env "$setting" "$record" --fps 30 --size 160x120 "$@" "$output") 2>"$work/all"; local code=$?
  # The show's own lines for the pictures, which are missing here, are not the failure's.
  grep -v '^intro: textures/' "$work/all" >"$work/err"
  check "$what: non-zero exit (got $code)" test "$code" -ne 0
  check "$what: one line on stderr ($(head -c 200 "$work/err"))" test "$(wc -l <"$work/err")" -eq 1
  check "$what: the line says '$word'" grep -q "$word" "$work/err"
  check "$what: no output file left" test "$(ls -A "$work/out")" = "$before"
  [ -e "$output" ] && check "$what: $output does not exist" false
}
failure "no ffmpeg" ffmpeg "$work/out/a.mp4" "$work/show" PATH=/nonexistent
failure "missing module" velorine.it "$work/out/b.mp4" "$work/empty" KEEP=1
failure "output directory missing" "cannot write" "$work/out/missing/c.mp4" "$work/show" KEEP=1
failure "output under a plain file" "cannot write" "$work/plainfile/d.mp4" "$work/show" KEEP=1
# Stand-in encoders that read every frame and exit 0: one writes nothing, one writes
# bytes that are no MP4. ffmpeg's exit status alone must not name the file done.
mkdir "$work/silent-ffmpeg" "$work/garbage-ffmpeg"
printf '#!/bin/sh\ncat >/dev/null\nexit 0\n' >"$work/silent-ffmpeg/ffmpeg"
printf '#!/bin/sh\nfor last; do :; done\ncat >/dev/null\nhead -c 5000 /dev/urandom >"$last"\nexit 0\n' \
  >"$work/garbage-ffmpeg/ffmpeg"
chmod +x "$work/silent-ffmpeg/ffmpeg" "$work/garbage-ffmpeg/ffmpeg"
failure "an ffmpeg that exits 0 having written nothing" "out/f.mp4: ffmpeg reported success but the file is empty" \
  "$work/out/f.mp4" "$work/show" PATH="$work/silent-ffmpeg:$PATH"
failure "an ffmpeg that exits 0 having written no MP4" "out/g.mp4: ffmpeg reported success but the file is not an MP4" \
  "$work/out/g.mp4" "$work/show" PATH="$work/garbage-ffmpeg:$PATH"
failure "still into a missing directory" "cannot write" "$work/out/missing/e.png" "$work/show" KEEP=1 --frame 1

finish_checks
