# FriBidi: the direction of greeting lines (the Unicode bidirectional algorithm). The
# library alone: no documentation.
dev_package=libfribidi-dev
build_windows() {
  configure_build "$src" --disable-docs
}
build_web() {
  fresh_config_scripts "$src"
  configure_build "$src" --disable-docs
}
