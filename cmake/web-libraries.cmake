# The libraries of the web build, as the targets the Linux build gets from pkg-config:
# static wasm archives from the prefix that tools/deps/build.sh web fills. GL and GLU are
# emscripten's own (WebGL under its GL 1.x emulation); there is no fontconfig in a
# browser: the page font is a file the page writes into the program's file system.
set(INTRO_WEB_PREFIX "$ENV{INTRO_WEB_PREFIX}" CACHE PATH "Prefix of the static web libraries")
if(NOT EXISTS "${INTRO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No static web libraries in '${INTRO_WEB_PREFIX}' (run tools/deps/build.sh web)")
endif()

function(intro_web_library name)
  cmake_parse_arguments(arg "" "" "ARCHIVES;INCLUDES" ${ARGN})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(a ${arg_ARCHIVES})
    list(APPEND archives "${INTRO_WEB_PREFIX}/lib/lib${a}.a")
  endforeach()
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${INTRO_WEB_PREFIX}/include;${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

intro_web_library(SDL2 ARCHIVES SDL2)
intro_web_library(OPENMPT ARCHIVES openmpt)
intro_web_library(JPEG ARCHIVES jpeg)
# FreeType reads colour emoji fonts' PNG pictures with libpng, which inflates with zlib.
intro_web_library(FREETYPE ARCHIVES freetype png16 z INCLUDES "${INTRO_WEB_PREFIX}/include/freetype2")
intro_web_library(HARFBUZZ ARCHIVES harfbuzz INCLUDES "${INTRO_WEB_PREFIX}/include/harfbuzz")
intro_web_library(HARFBUZZ_SUBSET ARCHIVES harfbuzz-subset INCLUDES "${INTRO_WEB_PREFIX}/include/harfbuzz")
intro_web_library(FRIBIDI ARCHIVES fribidi INCLUDES "${INTRO_WEB_PREFIX}/include/fribidi")
# The maker's HEIC photos: libheif with its HEVC decoder.
intro_web_library(HEIF ARCHIVES heif de265)
intro_web_library(VO_AACENC ARCHIVES vo-aacenc INCLUDES "${INTRO_WEB_PREFIX}/include/vo-aacenc")
intro_web_library(SNDFILE ARCHIVES sndfile mp3lame mpg123 FLAC vorbisenc vorbis opus ogg)
# MP3 decoded directly too (platform/mpeg_audio.h).
intro_web_library(MPG123 ARCHIVES mpg123)
foreach(name GL GLU FONTCONFIG)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
endforeach()

# libopenmpt reports errors with C++ exceptions, which the module loader catches.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sALLOW_MEMORY_GROWTH=1)
