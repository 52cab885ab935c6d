# HarfBuzz: shaping greetings in any script, and the subsetter that cuts fallback fonts
# down to a greeting's characters. Its own OpenType code only: no FreeType, glib, ICU,
# cairo or graphite.
dev_package=libharfbuzz-dev
harfbuzz_options=(-DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF
  -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_INTROSPECTION=OFF -DHB_BUILD_UTILS=OFF
  -DHB_BUILD_SUBSET=ON -DHB_BUILD_TESTS=OFF)
build_windows() {
  cmake_build "$src" "${harfbuzz_options[@]}"
}
build_web() {
  cmake_build "$src" "${harfbuzz_options[@]}"
}
