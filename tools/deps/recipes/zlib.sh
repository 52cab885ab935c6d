# zlib: inflating the PNG images of colour emoji fonts (for libpng).
# The archive here does not serve the source of the installed security update (+deb12u1:
# an infinite loop and a heap buffer overflow, CVE-2026-27171 and CVE-2026-85091); the
# release before it is pinned instead, without those two fixes, until the archive serves
# the update (then drop source_pin for dev_package=zlib1g-dev).
source_pin=zlib=1:1.2.13.dfsg-1
# zlib's own configure script (not autotools): the static library and its two headers.
zlib_build() {  # configure-environment...
  (cd "$src" && run_logged env "$@" ./configure --static --prefix="$prefix")
  local make=(make); [ $target = web ] && make=(emmake make)
  (cd "$src" && run_logged "${make[@]}" -j "$jobs" libz.a && run_logged "${make[@]}" install)
}
build_windows() {
  zlib_build CHOST=$host CC=$host-gcc-posix AR=$host-ar RANLIB=$host-ranlib CFLAGS=-O2
}
build_web() {
  zlib_build CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2
}
