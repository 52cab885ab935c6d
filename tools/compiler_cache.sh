# Sourced by the native and Windows build scripts: our own objects kept by ccache outside
# the clone (${XDG_CACHE_HOME:-~/.cache}/ccache), keyed on the compiler, its flags and the
# preprocessed source, so that a fresh clone compiles only what changed. Paths are hashed
# relative to the clone (and the working folder not at all), so that a clone in another
# folder finds the same objects; their debug information then names the first clone's
# folder. The web build does without: emscripten is no compiler ccache knows.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
fi
