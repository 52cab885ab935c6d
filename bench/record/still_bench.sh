#!/usr/bin/env bash
# A still late in the show against one at its start: `--frame 140` and `--frame 1` run
# alternately, and the median wall times and their ratio are printed (the frames before
# the still are stepped, not drawn, so the ratio should stay near 1).
# Usage (from assets/): still_bench.sh INTRO_RECORD [RUNS] [extra intro-record options...]
set -eu
record=$1 runs=${2:-5}
shift $(( $# >= 2 ? 2 : 1 ))
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seconds() {  # seconds FRAME [OPTION...]: wall time of one still, in seconds
  local frame=$1 start end
  shift
  start=$(date +%s.%N)
  "$record" "$@" --frame "$frame" "$out/still.png" >/dev/null 2>&1 || { echo "intro-record --frame $frame failed" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
early=() late=()
for _ in $(seq "$runs"); do
  early+=("$(seconds 1 "$@")")
  late+=("$(seconds 140 "$@")")
done
e=$(printf '%s\n' "${early[@]}" | median)
l=$(printf '%s\n' "${late[@]}" | median)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "--frame 1:   median $e s of $runs (${early[*]})"
echo "--frame 140: median $l s of $runs (${late[*]})"
echo "ratio 140 / 1: $(awk -v a="$l" -v b="$e" 'BEGIN { printf "%.2f", a / b }') (target: at most 3)"
