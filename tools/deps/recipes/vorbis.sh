# libvorbis: Ogg Vorbis decoding (and the encoder libsndfile links whether it writes or not).
dev_package=libvorbis-dev
deps=(ogg)
build_windows() {
  cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
}
build_web() {
  cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
}
