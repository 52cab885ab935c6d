# libsndfile: the audio files (MP3, Ogg Vorbis, Opus, FLAC, WAV), with the libraries above
# and no programs. FLAC__NO_DLL: FLAC's header would otherwise import its functions
# from a DLL.
dev_package=libsndfile1-dev
deps=(ogg vorbis flac opus mpg123 lame)
build_windows() {
  PKG_CONFIG_LIBDIR="$deps_prefix/lib/pkgconfig" PKG_CONFIG_PATH= CFLAGS="-O2 -DFLAC__NO_DLL" \
    cmake_build "$src" -DBUILD_SHARED_LIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_REGTEST=OFF -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=ON -DINSTALL_MANPAGES=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_ALSA=ON -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON -DCMAKE_DISABLE_FIND_PACKAGE_Speex=ON
}
