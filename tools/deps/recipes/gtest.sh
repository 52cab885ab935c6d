# googletest, from the sources libgtest-dev ships: the Windows build's unit tests.
local_source=/usr/src/googletest
local_version=libgtest-dev
build_windows() {
  cmake_build "$src" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
}
