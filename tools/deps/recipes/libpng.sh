# libpng: the PNG images colour emoji fonts (Noto Color Emoji) hold, for FreeType.
# The archive here does not serve the source of the installed security update (+deb12u6);
# the update before it is pinned instead. What +deb12u6 fixes (a use after free in
# png_read_end after an incomplete zTXt, iTXt or iCCP chunk, which FreeType calls) cannot
# happen here: those chunks are not read at all (emoji pictures need none of them), so
# libpng skips them as unknown chunks without inflating them.
source_pin=libpng1.6=1.6.39-2+deb12u5
deps=(zlib)
libpng_build() {  # cmake-options...
  printf 'option READ_iCCP off\noption READ_iTXt off\noption READ_zTXt off\n' >"$work/no-compressed-chunks.dfa"
  cmake_build "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DDFA_XTRA="$work/no-compressed-chunks.dfa" "$@"
  # Fail here, not in a font, when the options did not take.
  if grep -Eq 'define PNG_READ_(iCCP|iTXt|zTXt|COMPRESSED_TEXT)_SUPPORTED' "$prefix/include/pnglibconf.h"; then
    say "libpng: pnglibconf.h still reads compressed chunks"
    exit 1
  fi
}
build_windows() {
  libpng_build
}
build_web() {
  # No SIMD code for wasm.
  libpng_build -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}
