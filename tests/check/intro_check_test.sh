#!/usr/bin/env bash
# intro-check on the default assets (everything as designed, exit 0) and on asset folders
# broken one way each (exit 1 and the exact lines that say what is wrong).
# Usage: intro_check_test.sh INTRO_CHECK MAKE_ASSETS WRITE_SHORT_MODULE
set -u
intro_check=$1 make_assets=$2 write_short_module=$3
command -v convert >/dev/null || { echo "no ImageMagick: skipped"; exit 77; }

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_assets" "$work/default" >/dev/null || { echo "FAILED: make-assets"; exit 1; }

# Runs intro-check in folder $1; its report goes to $work/out.
run_check() { (cd "$1" && "$intro_check" >"$work/out" 2>"$work/err"); }
has_line() { grep -qxF -- "$1" "$work/out" || { echo "  missing: $1"; echo "  report:"; sed 's/^/    /' "$work/out"; false; }; }

run_check "$work/default"
code=$?
check "default assets: exit code 0 ($code)" test "$code" -eq 0
expected="ok      music: velorine.it plays 2 min 26 s; all five pages (until 2 min 0 s) show before it ends"
for k in 1 2 3 4 5 6 7 8 9; do
  expected+=$'\n'"ok      photo $k: textures/$k.jpg, 640 x 480"
done
expected+="
ok      mask 1: textures/notes1_mask.jpg, 128 x 128, grey
ok      mask 2: textures/notes2_mask.jpg, 128 x 128, grey
ok      note 1: textures/notes1_1.jpg, 128 x 128
ok      note 2: textures/notes1_2.jpg, 128 x 128
ok      note 3: textures/notes1_3.jpg, 128 x 128
ok      note 4: textures/notes1_4.jpg, 128 x 128
ok      note 5: textures/notes2_1.jpg, 128 x 128
ok      texts: built-in (there is no greetings.txt)
ok      font: PT Sans, the face the pages are laid out for
The show will look as designed."
check "default assets: the whole report" test "$(cat "$work/out")" = "$expected"
check "default assets: nothing on stderr" test ! -s "$work/err"

# A copy of the default folder, broken by the commands in $2; expected lines follow.
broken() {
  local name=$1 breakage=$2; shift 2
  rm -rf "$work/case" && cp -r "$work/default" "$work/case"
  (cd "$work/case" && eval "$breakage") || { check "$name: set-up" false; return; }
  run_check "$work/case"
  local code=$?
  check "$name: exit code 1 ($code)" test "$code" -eq 1
  for line in "$@"; do
    check "$name: $line" has_line "$line"
  done
}

# A phone's photo: decoded at half its size, but judged by the file's; a note, exit code 0.
rm -rf "$work/case" && cp -r "$work/default" "$work/case" && convert -size 4000x3000 xc:orange "$work/case/textures/2.jpg"
run_check "$work/case"
code=$?
check "photo far larger than needed: exit code 0 ($code)" test "$code" -eq 0
check "photo far larger than needed: its size in the file" grep -qxE \
  "note    photo 2: textures/2.jpg is 4000 x 3000 in [0-9]+ KB, far larger than needed \(1024 x 768 is plenty\); it only makes the start slower" "$work/out"

broken "missing photo" "rm textures/3.jpg" \
  "PROBLEM photo 3: textures/3.jpg cannot be loaded (no such file); its card shows another picture instead" \
  "1 problem: the show will not look as designed."
broken "broken JPEG" "echo 'not a picture' > textures/5.jpg" \
  "PROBLEM photo 5: textures/5.jpg cannot be loaded (not a JPEG file: starts with 0x6e 0x6f); its card shows another picture instead"
broken "square photo" "convert -size 600x600 xc:orange textures/7.jpg" \
  "PROBLEM photo 7: textures/7.jpg is 600 x 600, not 4:3; it is stretched on its 4:3 card"
broken "mask of another size" "convert -size 64x64 xc:gray50 textures/notes2_mask.jpg" \
  "ok      mask 2: textures/notes2_mask.jpg, 64 x 64, grey" \
  "PROBLEM note 5: textures/notes2_1.jpg is 128 x 128 but its mask textures/notes2_mask.jpg is 64 x 64; a note shows as a square unless its mask has its size"
broken "coloured mask" "convert -size 128x128 xc:red textures/notes1_mask.jpg" \
  "PROBLEM mask 1: textures/notes1_mask.jpg is not grey; its brightness becomes the notes' outline, so use a black and white picture"
broken "short module" "'$write_short_module' velorine.it 5" \
  "PROBLEM music: velorine.it plays 0 min 5 s and the show ends with it, before the last page has shown (until 2 min 0 s)"
broken "no module" "rm velorine.it" \
  "PROBLEM music: velorine.it: no such file (run from the assets directory); the show will run silent until Escape"
# U+10FFFD, a private-use character no font has.
no_font=$(printf '\364\217\277\275')
broken "bad greetings.txt" \
  "printf '=== page 0\nK\303\244se $no_font\n=== page 1\n%0300d\n=== page 2\n' 0 > greetings.txt" \
  "PROBLEM texts: greetings.txt: 3 pages; the show needs 5, from \"=== page 0\" to \"=== page 4\"" \
  "PROBLEM texts: greetings.txt:2: no font here has \"$no_font\" (U+10FFFD)" \
  "PROBLEM texts: greetings.txt:4: the line is 3000 pixels wide; at most 1008 fit on the page" \
  "note    texts: until greetings.txt is put right, the show draws its pages as they stand: a line too wide cut at the page's edge, a character no font has as a box, the first 23 lines of a longer page"
broken "greetings.txt a folder" "mkdir greetings.txt" \
  "PROBLEM texts: greetings.txt: not a regular file" \
  "note    texts: the show plays the built-in pages until greetings.txt can be read"

# The README's example greetings.txt: the report names it and the show is as designed.
rm -rf "$work/case" && cp -r "$work/default" "$work/case"
sed -n '/^Anything before the first page/,/^```/p' "$(dirname "$0")/../../README.md" | sed '$d' \
  > "$work/case/greetings.txt"
check "own greetings.txt: the README's example found" grep -q '^=== page 4$' "$work/case/greetings.txt"
run_check "$work/case"
code=$?
check "own greetings.txt: exit code 0 ($code)" test "$code" -eq 0
check "own greetings.txt: named" has_line "ok      texts: greetings.txt, five pages that fit; fonts: PT Sans"

# A greeting in three scripts: the report names the fonts it draws with.
rm -rf "$work/case" && cp -r "$work/default" "$work/case"
printf '=== page 0\n\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x8e\x81\n=== page 1\nb\n=== page 2\nc\n=== page 3\nd\n=== page 4\ne\n' \
  > "$work/case/greetings.txt"
run_check "$work/case"
code=$?
check "three scripts: exit code 0 ($code)" test "$code" -eq 0
check "three scripts: the fonts named" \
  has_line "ok      texts: greetings.txt, five pages that fit; fonts: PT Sans, Noto Sans CJK JP, Noto Color Emoji"
finish_checks
