# libopenmpt: the tracker module, without any optional library. -O2 without -g keeps the
# archive small (the default -g makes it 124 MB for Windows).
dev_package=libopenmpt-dev
openmpt_options() {
  local without=()
  for lib in zlib mpg123 ogg vorbis vorbisfile pulseaudio portaudio portaudiocpp sdl2 sndfile flac; do
    without+=("--without-$lib")
  done
  echo --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc "${without[@]}"
}
build_windows() {
  # shellcheck disable=SC2046
  configure_build "$src" $(openmpt_options)
}
build_web() {
  fresh_config_scripts "$src"
  # It reports errors with C++ exceptions.
  # shellcheck disable=SC2046
  CXXFLAGS="-O2 -fexceptions" configure_build "$src" $(openmpt_options)
}
