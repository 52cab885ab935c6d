# libopus: Opus decoding for libsndfile; no programs, no documentation. Its configure adds
# -D_FORTIFY_SOURCE=2 unless the flags define it already; MinGW's fortified calls need
# libssp, which nothing else here links.
dev_package=libopus-dev
build_windows() {
  CFLAGS="-O2 -D_FORTIFY_SOURCE=0" configure_build "$src" --disable-doc --disable-extra-programs --disable-stack-protector
}
build_web() {
  fresh_config_scripts "$src"
  CFLAGS="-O2 -D_FORTIFY_SOURCE=0" configure_build "$src" --disable-doc --disable-extra-programs \
    --disable-stack-protector --disable-rtcd --disable-intrinsics
}
