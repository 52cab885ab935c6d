# libpng: the PNG images colour emoji fonts (Noto Color Emoji) hold, for FreeType.
# The archive here does not serve the source of the installed security update; the one
# before it (with the same CVE fixes up to it) is pinned instead.
source_pin=libpng1.6=1.6.39-2+deb12u5
deps=(zlib)
libpng_options=(-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF)
build_windows() {
  cmake_build "$src" "${libpng_options[@]}"
}
build_web() {
  # No SIMD code for wasm.
  cmake_build "$src" "${libpng_options[@]}" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}
