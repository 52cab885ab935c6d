# Shared by the end-to-end scripts: named checks that count failures, and the summary.
# Source it; call check DESCRIPTION COMMAND... for each check, then finish_checks.
failures=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
finish_checks() {
  echo "$failures failed"
  [ "$failures" -eq 0 ]
}
wait_exit() {  # wait_exit PID SECONDS: the exit code, or 124 after SECONDS (then killed)
  local t=0
  while kill -0 "$1" 2>/dev/null; do
    sleep 0.1; t=$((t + 1))
    [ $t -ge $(($2 * 10)) ] && { kill -KILL "$1"; wait "$1" 2>/dev/null; return 124; }
  done
  wait "$1"
}
wait_for_window() {  # wait_for_window NAME: the id of the visible window of that name (30 s at most)
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | sed -n 1p)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
white_pixels() {  # white_pixels PICTURE X Y W H: pixels of white text (every channel 240 or more) there
  convert "$1" -crop "$4x$5+$2+$3" +repage -fx 'min(r,min(g,b))>0.94' -format '%[fx:round(mean*w*h)]' info:
}
