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
