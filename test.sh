#!/usr/bin/env bash
# Sets up (packages, build, default assets) and runs every test: once in the normal
# build, once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# Needs no display and no sound card: starts its own Xvfb for the tests that open windows.
# Then the Windows build's tests under Wine, unless INTRO_SKIP_WINDOWS=1, and the web
# page's in headless chromium, unless INTRO_SKIP_WEB=1.
set -euo pipefail
cd "$(dirname "$0")"

tools/setup.sh build-test test -DINTRO_WERROR=ON
tools/setup.sh build-asan test -DINTRO_WERROR=ON -DINTRO_SANITIZE=ON -DINTRO_BENCH=OFF

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  display=:$((90 + RANDOM % 100))
  # -noreset: without it the server resets whenever its last client leaves, and a window
  # opened during the reset fails with "no display".
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

# Mesa's and the font libraries' own allocations are theirs to keep.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
echo "== tests, sanitizer build"
ctest --test-dir build-asan --output-on-failure -j 2 || status=1
echo "== tests"
ctest --test-dir build-test --output-on-failure -j 2 || status=1
# The Windows build under Wine (its own X server); INTRO_SKIP_WINDOWS=1 skips it.
if [ "${INTRO_SKIP_WINDOWS:-0}" != 1 ]; then
  echo "== Windows tests"
  tools/windows/test.sh build-test || status=1
fi
# The web page in headless chromium; INTRO_SKIP_WEB=1 skips it.
if [ "${INTRO_SKIP_WEB:-0}" != 1 ]; then
  echo "== web tests"
  tools/web/test.sh build-test || status=1
fi
exit $status
