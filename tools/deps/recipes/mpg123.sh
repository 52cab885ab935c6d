# libmpg123: MP3 decoding for libsndfile; the library alone, without its player, output
# modules or network code.
dev_package=libmpg123-dev
build_windows() {
  configure_build "$src" --disable-components --enable-libmpg123 --disable-modules --disable-network
}
