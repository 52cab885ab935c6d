#!/usr/bin/env bash
# Two intro-record builds recording the same video alternately: the median wall time of
# each and its speed as a multiple of real time, with the load average at each run.
# Usage (from assets/): recorder_ab.sh OLD_INTRO_RECORD NEW_INTRO_RECORD [RUNS] [SECONDS] [FPS]
set -eu
old=$1 new=$2 runs=${3:-3} seconds=${4:-10} fps=${5:-30}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
wall() {  # wall PROGRAM: seconds of one recording
  local start end
  start=$(date +%s.%N)
  "$1" --fps "$fps" --duration "$seconds" "$out/v.mp4" </dev/null >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f\n", b - a }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
a=() b=()
for i in $(seq "$runs"); do
  a+=("$(wall "$old")"); echo "run $i old ${a[-1]} s (load $(cut -d' ' -f1 /proc/loadavg))"
  b+=("$(wall "$new")"); echo "run $i new ${b[-1]} s (load $(cut -d' ' -f1 /proc/loadavg))"
done
ma=$(printf '%s\n' "${a[@]}" | median)
mb=$(printf '%s\n' "${b[@]}" | median)
awk -v a="$ma" -v b="$mb" -v s="$seconds" 'BEGIN {
  printf "old: median %.2f s, %.2fx real time\nnew: median %.2f s, %.2fx real time\nnew / old speed: %.2f\n", a, s / a, b, s / b, a / b }'
