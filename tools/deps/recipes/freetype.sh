# FreeType: the page font's glyphs, and colour emoji from PNG bitmaps (libpng, zlib).
dev_package=libfreetype-dev
deps=(zlib libpng)
freetype_options=(-DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON)
build_windows() {
  cmake_build "$src" "${freetype_options[@]}"
}
build_web() {
  cmake_build "$src" "${freetype_options[@]}"
}
