# SDL2: window, events, GL context, audio output.
dev_package=libsdl2-dev
build_windows() {
  cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_web() {
  # Its CMake knows Emscripten: video, audio and events through the browser.
  cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
