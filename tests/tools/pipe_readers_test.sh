#!/usr/bin/env bash
# Under `set -o pipefail`, a pipe into a reader that stops early (head, grep -q, grep -m)
# fails whenever the writer is still writing when the reader closes: the writer dies of
# SIGPIPE (emcc of BrokenPipeError) and the pipeline takes its status, at random. Those
# scripts read to the end instead (sed -n 1p). Checked over every script that turns
# pipefail on and every sourced fragment (a .sh without #!: the deps recipes and the Wine
# session are sourced under pipefail), after the checker has shown it catches each form.
# Usage: pipe_readers_test.sh SOURCE_DIR
set -u
root=$1
. "$(dirname "$0")/../support/checks.sh"

# early_readers FILE...: each pipe into an early reader, as "FILE:LINE: command".
early_readers() {
  awk '
    FNR == 1 { held = "" }
    held == "" && /^[[:space:]]*#/ { next }
    {
      if (held == "") start = FNR
      held = held $0 " "
      if ($0 ~ /(\||\\)[[:space:]]*$/) { sub(/\\[[:space:]]*$/, "", held); next }
      if (held ~ /(^|[^|])\|[[:space:]]*(head([[:space:]]|$|\))|grep[[:space:]]+(-[A-Za-z]*[qm]|--quiet|--max-count))/)
        print FILENAME ":" start ": " held
      held = ""
    }' "$@"
}

# in_scope FILE: a script run under pipefail, or a fragment that may be sourced by one.
in_scope() {
  local first
  first=$(sed -n 1p "$1")
  case $first in
    '#!'*sh*) grep -Eq '^[[:space:]]*set[[:space:]].*(-[a-z]*o[[:space:]]+pipefail|pipefail)' "$1" ;;
    '#!'*) false ;;
    *) [[ $1 == *.sh ]] ;;
  esac
}

# The checker on the forms it must catch, and on the ones it must leave.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fixture() { printf '%b' "$2" >"$work/$1"; }
fixture head-one.sh '#!/usr/bin/env bash\nset -euo pipefail\nid=$(emcc --version | head -1)\n'
fixture grep-q.sh '#!/bin/bash\nset -o pipefail\nprintf "a\\nb\\n" |\n  grep -q a && echo yes\n'
fixture grep-m.sh '#!/bin/bash\nset -eo pipefail\nn=$(seq 9 | grep -m1 5)\n'
fixture fragment.sh '# sourced by a pipefail driver\nv=$(g++ --version | head -n1 | cut -d" " -f1)\n'
fixture no-pipefail.sh '#!/bin/bash\nset -u\nv=$(emcc --version | head -1)\n'
fixture reads-all.sh '#!/bin/bash\nset -o pipefail\n# emcc --version | head -1 is the old way\nv=$(emcc --version | sed -n 1p)\ntrue || head -c 3 file\ngrep -q x file\n'
for case in head-one.sh:1 grep-q.sh:1 grep-m.sh:1 fragment.sh:1 no-pipefail.sh:0 reads-all.sh:0; do
  name=${case%:*} want=${case#*:}
  found=0
  in_scope "$work/$name" && found=$(early_readers "$work/$name" | wc -l)
  check "the checker finds $want early reader(s) in $name (found $found)" test "$found" -eq "$want"
done

# The repository's own scripts.
scripts=()
while IFS= read -r -d '' file; do
  in_scope "$file" && scripts+=("$file")
done < <(find "$root" -type d \( -name .git -o -name node_modules -o -name 'build*' -o -name dist \) -prune -o \
  -type f \( -name '*.sh' -o -perm -u+x \) -size -1000k -print0)
check "scripts under pipefail found (${#scripts[@]}, tools/deps/build.sh among them)" \
  bash -c "printf '%s\n' \"\$@\" | grep -qx '$root/tools/deps/build.sh'" _ "${scripts[@]}"
found=$(early_readers "${scripts[@]}")
check "no script under pipefail pipes into a reader that stops early${found:+:
$found}" test -z "$found"

finish_checks
