# LAME's library: libsndfile builds its MP3 support only with both MPEG libraries, the
# encoder too. The library alone. Debian ships no libmp3lame-dev here; its runtime
# package names the same source.
dev_package=libmp3lame0
build_windows() {
  configure_build "$src" --disable-frontend --disable-decoder --disable-gtktest --disable-analyzer-hooks
}
build_web() {
  fresh_config_scripts "$src"
  configure_build "$src" --disable-frontend --disable-decoder --disable-gtktest --disable-analyzer-hooks
}
