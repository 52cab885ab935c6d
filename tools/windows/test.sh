#!/usr/bin/env bash
# The Windows tests: cross-builds, then runs under Wine + Xvfb (no sound card) the
# portable unit tests, the bit-for-bit comparison of the show's numbers with the Linux
# build, and the windowed program end to end.
# Usage: tools/windows/test.sh LINUX_BUILD_DIR (with show_numbers and write_short_module built)
set -uo pipefail
cd "$(dirname "$0")/../.."
linux_build=$(realpath "${1:-build-test}")
tools/windows/build.sh >/dev/null || exit 1

. tools/windows/wine-session.sh
trap wine_session_end EXIT

status=0
result() {  # result NAME CODE
  if [ "$2" -eq 0 ]; then echo "ok: $1"; else echo "FAILED: $1 (exit code $2)"; status=1; fi
}
echo "== the programs import only Windows' own DLLs"
# (shlwapi.dll: libmpg123's path helpers, part of every Windows since 2000.)
system_dlls=" advapi32.dll gdi32.dll glu32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll \
opengl32.dll setupapi.dll shell32.dll shlwapi.dll user32.dll version.dll winmm.dll "
for program in intro-windowed intro-fullscreen; do
  others=()
  for dll in $(x86_64-w64-mingw32-objdump -p "build-windows/main/$program.exe" | awk '/DLL Name:/ {print tolower($3)}'); do
    [[ $system_dlls == *" $dll "* ]] || others+=("$dll")
  done
  result "$program.exe imports no other DLL${others:+ (${others[*]})}" ${#others[@]}
done

# Fonts where Windows keeps them, for greetings in other scripts: Debian's Noto files
# stand in for Windows' own emoji, CJK and other-script faces.
wine_fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$wine_fonts"
for f in /usr/share/fonts/truetype/noto/{NotoColorEmoji,NotoSans-Regular,NotoSansHebrew-Regular,NotoSansArabic-Regular,NotoSansDevanagari-Regular,NotoSansThai-Regular}.ttf \
         /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc; do
  ln -sf "$f" "$wine_fonts/"
done

bin=build-windows/tests/windows
for t in windows_shell_tests windows_main_loop_tests windows_show_tests windows_imaging_tests \
         windows_platform_tests windows_text_tests; do
  echo "== $t (Wine)"
  (cd "$bin" && wine "./$t.exe" --gtest_brief=1 2>&1 | tr -d '\r' | tail -n 20)
  result "$t" $?
done

echo "== the show's numbers, Linux and Windows"
"$linux_build/tests/windows/show_numbers" >"$wine_scratch/numbers-linux.txt"
(cd "$bin" && wine ./show_numbers.exe) | tr -d '\r' >"$wine_scratch/numbers-windows.txt"
if [ -s "$wine_scratch/numbers-linux.txt" ] &&
   cmp -s "$wine_scratch/numbers-linux.txt" "$wine_scratch/numbers-windows.txt"; then
  echo "ok: $(wc -l <"$wine_scratch/numbers-linux.txt") lines of swarm and card state, the same bits"
else
  echo "FAILED: the Windows build's numbers differ from the Linux build's:"
  diff "$wine_scratch/numbers-linux.txt" "$wine_scratch/numbers-windows.txt" | sed -n 1,10p
  status=1
fi

echo "== intro-windowed.exe end to end (Wine)"
bash tests/windows/live_show_wine_test.sh build-windows/main/intro-windowed.exe \
  "$linux_build/tests/e2e/write_short_module" || status=1
exit $status
