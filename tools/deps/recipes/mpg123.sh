# libmpg123: MP3 decoding for libsndfile; the library alone, without its player, output
# modules or network code.
#
# The archive here serves this package's .dsc, orig and Debian tarballs but not the
# upstream signature (.orig.tar.bz2.asc) the .dsc lists, and dpkg-source refuses a package
# with a listed file missing. So the source is unpacked here instead: the files apt fetched
# are checked against the .dsc's SHA-256 sums, the orig tarball unpacked, Debian's folder
# put over it and its patches applied in order, as dpkg-source does for "3.0 (quilt)".
local_version=libmpg123-dev
mpg123_version=$(source_version "$local_version")
local_source=$sources/${mpg123_version/=/_}-unpacked/src
if [ ! -f "$local_source/.complete" ]; then
  mpg123_fetched=$sources/${mpg123_version/=/_}-unpacked/fetched
  apt_lists
  rm -rf "$mpg123_fetched" "$local_source"
  mkdir -p "$mpg123_fetched" "$local_source"
  say "fetching $mpg123_version (without its upstream signature)"
  # apt's status is that of the missing signature; the sums below decide.
  (cd "$mpg123_fetched" && apt-get -q "${apt_private[@]}" source --download-only "$mpg123_version") \
    >"$mpg123_fetched.log" 2>&1 || true
  (cd "$mpg123_fetched" &&
    sed -n '/^Checksums-Sha256:/,/^[A-Z]/p' ./*.dsc | awk 'NF == 3 && $3 !~ /\.asc$/ {print $1 "  " $3}' >sums &&
    [ "$(wc -l <sums)" -ge 2 ] && sha256sum --quiet -c sums) ||
    { say "mpg123: the fetched files do not match the .dsc"; exit 1; }
  tar -xf "$mpg123_fetched"/*.orig.tar.* -C "$local_source" --strip-components=1
  tar -xf "$mpg123_fetched"/*.debian.tar.* -C "$local_source"
  (cd "$local_source" && while read -r patch _; do
      case $patch in ''|'#'*) continue ;; esac
      patch -s -p1 <"debian/patches/$patch" || exit 1
    done <debian/patches/series) || { say "mpg123: Debian's patches do not apply"; exit 1; }
  touch "$local_source/.complete"
fi
build_windows() {
  configure_build "$src" --disable-components --enable-libmpg123 --disable-modules --disable-network
}
build_web() {
  fresh_config_scripts "$src"
  configure_build "$src" --disable-components --enable-libmpg123 --disable-modules --disable-network \
    --with-cpu=generic_fpu
}
