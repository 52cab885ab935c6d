# libheif: HEIC photos (an iPhone's) for the maker page, decoded with libde265 into
# pixels with the file's rotation and mirroring applied (web only). Decoding HEVC only:
# no encoder, no AV1, no plugins, no examples, no threads (the maker's program has none).
# The archive here does not serve the source of the installed security updates (+deb12u2,
# +deb12u3); the update before them is pinned, contained as libde265.sh says.
source_pin=libheif=1.15.1-1+deb12u1
deps=(libde265)
build_web() {
  # Built by emscripten, libheif carries its own JavaScript bindings (embind); the maker
  # calls its C interface and needs none of them.
  sed -i '/#include "heif_emscripten.h"/d' "$src/libheif/heif.cc"
  PKG_CONFIG_LIBDIR="$deps_prefix/lib/pkgconfig" PKG_CONFIG_PATH= \
    cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DENABLE_PLUGIN_LOADING=OFF -DWITH_EXAMPLES=OFF \
    -DWITH_LIBDE265=ON -DWITH_LIBDE265_PLUGIN=OFF -DWITH_X265=OFF -DWITH_DAV1D=OFF -DWITH_AOM_ENCODER=OFF \
    -DWITH_AOM_DECODER=OFF -DWITH_SvtEnc=OFF -DWITH_RAV1E=OFF -DENABLE_MULTITHREADING_SUPPORT=OFF \
    -DENABLE_PARALLEL_TILE_DECODING=OFF -DBUILD_TESTING=OFF
  # Fail here, not at the maker's link, when libheif was built without its HEVC decoder.
  if ! grep -q 'libde265' "$prefix/lib/pkgconfig/libheif.pc"; then
    say "libheif: built without libde265"
    exit 1
  fi
}
