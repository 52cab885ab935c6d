#!/usr/bin/env bash
# Two imaging_bench builds timing the same greeting page (BM_Page_Whole: one Windows-1251
# page drawn with its glow) alternately: the median of each and new / old, so that a
# change to the text drawing shows whether the built-in pages got slower.
# Usage: page_ab.sh OLD_IMAGING_BENCH NEW_IMAGING_BENCH [RUNS]
set -eu
old=$1 new=$2 runs=${3:-5}
time_of() {  # time_of BENCH: real ms per page
  "$1" --benchmark_filter='^BM_Page_Whole$' --benchmark_min_time=0.5 --benchmark_color=false 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g' | awk '$1 == "BM_Page_Whole" && $3 == "ms" { print $2 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
a=() b=()
for i in $(seq "$runs"); do
  a+=("$(time_of "$old")"); echo "run $i old ${a[-1]} ms (load $(cut -d' ' -f1 /proc/loadavg))"
  b+=("$(time_of "$new")"); echo "run $i new ${b[-1]} ms (load $(cut -d' ' -f1 /proc/loadavg))"
done
ma=$(printf '%s\n' "${a[@]}" | median)
mb=$(printf '%s\n' "${b[@]}" | median)
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "old: median %.3f ms\nnew: median %.3f ms\nnew / old: %.3f (target <= 1.05)\n", a, b, b / a }'
