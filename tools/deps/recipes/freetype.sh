# FreeType: the page font's glyphs. Only its own gzip code; no optional library.
dev_package=libfreetype-dev
build_windows() {
  cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON
}
build_web() {
  cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_ZLIB=ON
}
