# libopus: Opus decoding for libsndfile; no programs, no documentation.
dev_package=libopus-dev
build_windows() {
  configure_build "$src" --disable-doc --disable-extra-programs --disable-stack-protector
}
