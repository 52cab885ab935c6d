# VisualOn's AAC-LC encoder: the maker's videos get AAC sound where the browser has no
# AAC encoder of its own (Debian's chromium). Plain C, no dependencies; the web only.
# Not installed here as a -dev package: the archive's source is pinned.
source_pin=vo-aacenc=0.1.3-2
build_web() {
  fresh_config_scripts "$src"
  configure_build "$src" --disable-example
}
