#!/usr/bin/env bash
# Two intro-record builds recording the same video alternately: the median wall time of
# each, its speed as a multiple of real time, and the CPU seconds (recorder and ffmpeg,
# user + system) per second of show, with the load average at each run. CPU time is the
# figure the machine's other work moves least. Pass the same program twice for the
# figures of one build.
# Usage (from assets/): recorder_ab.sh OLD_INTRO_RECORD NEW_INTRO_RECORD [RUNS] [SECONDS] [FPS] [WxH]
set -eu
old=$1 new=$2 runs=${3:-3} seconds=${4:-10} fps=${5:-30} size=${6:-1024x768}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
wall() {  # wall PROGRAM: "WALL CPU" seconds of one recording
  local TIMEFORMAT='%R %U %S' t
  t=$( { time "$1" --fps "$fps" --size "$size" --duration "$seconds" "$out/v.mp4" </dev/null >/dev/null 2>&1; } 2>&1 ) ||
    { echo "$1 failed" >&2; exit 1; }
  awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' <<<"$t"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
a=() b=() ca=() cb=()
for i in $(seq "$runs"); do
  read -r w c < <(wall "$old"); a+=("$w") ca+=("$c")
  echo "run $i old $w s, $c CPU s (load $(cut -d' ' -f1 /proc/loadavg))"
  read -r w c < <(wall "$new"); b+=("$w") cb+=("$c")
  echo "run $i new $w s, $c CPU s (load $(cut -d' ' -f1 /proc/loadavg))"
done
ma=$(printf '%s\n' "${a[@]}" | median)
mb=$(printf '%s\n' "${b[@]}" | median)
mca=$(printf '%s\n' "${ca[@]}" | median)
mcb=$(printf '%s\n' "${cb[@]}" | median)
awk -v a="$ma" -v b="$mb" -v ca="$mca" -v cb="$mcb" -v s="$seconds" -v size="$size" -v fps="$fps" 'BEGIN {
  printf "%s at %s fps, %s s of show\n", size, fps, s
  printf "old: median %.2f s, %.2fx real time, %.2f CPU s per show second\n", a, s / a, ca / s
  printf "new: median %.2f s, %.2fx real time, %.2f CPU s per show second\n", b, s / b, cb / s
  printf "new / old speed: %.2f\n", a / b }'
