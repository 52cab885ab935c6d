# libde265: the HEVC decoder under libheif, for the maker's HEIC photos (web only).
# Decoding only: no SDL, no tools, no encoder, no SSE code for wasm.
# The archive here does not serve the source of the installed security updates (+deb12u3,
# +deb12u4: heap overflows and a use after free on crafted HEVC); the update before them
# is pinned. What they fix stays inside the maker's HEIC decoder: each photo is decoded
# by a fresh instance of that wasm program, with its own memory, thrown away after the
# one photo, so a crafted file can spoil no more than its own slot.
source_pin=libde265=1.0.11-1+deb12u2
build_web() {
  cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DENABLE_SDL=OFF -DENABLE_DECODER=OFF -DENABLE_ENCODER=OFF \
    -DDISABLE_SSE=ON
}
