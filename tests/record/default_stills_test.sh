#!/usr/bin/env bash
# The default show's stills at 10 s and 60 s (pages 0 and 2 over the scene) against the
# checksums they had before greetings in other scripts were drawn: the built-in pages and
# the scene keep every pixel. The checksums are of Debian 12's Mesa (llvmpipe) and
# FreeType with PT Sans; elsewhere the test is skipped.
# Usage: default_stills_test.sh INTRO_RECORD INTRO_CHECK MAKE_ASSETS
set -u
record=$1 intro_check=$2 make_assets=$3

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_assets" "$work" >/dev/null || { echo "FAILED: make-assets"; exit 1; }
cd "$work"
"$intro_check" | grep -qx "ok      font: PT Sans, the face the pages are laid out for" ||
  { echo "the page font is not PT Sans: skipped"; exit 77; }
# Frame and its SHA-256, of the file intro-record writes.
while read -r frame expected; do
  "$record" --frame "$frame" "still-$frame.png" 2>/dev/null
  actual=$(sha256sum "still-$frame.png" | cut -d' ' -f1)
  check "the still at $frame s is the same ($actual)" test "$actual" = "$expected"
done <<'STILLS'
10 0c88dfb1e3dbdeecf9df6098b16e8e3596e495168282970f0e7153d69c784c61
60 5ce74e47e397adc9bdd8be6f3ff93fc668f57021f990cb04857864533dfbaeb2
STILLS
finish_checks
