# libogg: the container of Ogg Vorbis and Opus files, for libsndfile.
dev_package=libogg-dev
build_windows() {
  cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}
build_web() {
  cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}
