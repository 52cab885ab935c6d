# The libraries of the Windows build, as the targets the Linux build gets from pkg-config:
# static archives from the prefix that tools/deps/build.sh windows fills, and the
# system's own import libraries for everything else.
set(INTRO_WINDOWS_PREFIX "$ENV{INTRO_WINDOWS_PREFIX}" CACHE PATH "Prefix of the static Windows libraries")
if(NOT EXISTS "${INTRO_WINDOWS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No static Windows libraries in '${INTRO_WINDOWS_PREFIX}' (run tools/deps/build.sh windows)")
endif()

function(intro_windows_library name)
  cmake_parse_arguments(arg "" "" "ARCHIVES;SYSTEM;DEFINES;INCLUDES" ${ARGN})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(a ${arg_ARCHIVES})
    list(APPEND archives "${INTRO_WINDOWS_PREFIX}/lib/lib${a}.a")
  endforeach()
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${INTRO_WINDOWS_PREFIX}/include;${arg_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${archives};${arg_SYSTEM}")
endfunction()

# The Win32 libraries SDL's static archive needs (its sdl2.pc lists them).
intro_windows_library(SDL2 ARCHIVES SDL2
  SYSTEM m kernel32 user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8
  DEFINES SDL_MAIN_HANDLED)
intro_windows_library(OPENMPT ARCHIVES openmpt SYSTEM rpcrt4)
# libsndfile and the codecs it was built with, each after those it calls.
intro_windows_library(SNDFILE ARCHIVES sndfile mp3lame mpg123 FLAC vorbisenc vorbis opus ogg SYSTEM shlwapi m)
# MP3 decoded directly too (platform/mpeg_audio.h).
intro_windows_library(MPG123 ARCHIVES mpg123 SYSTEM shlwapi m)
intro_windows_library(JPEG ARCHIVES jpeg)
# FreeType reads colour emoji fonts' PNG pictures with libpng, which inflates with zlib.
intro_windows_library(FREETYPE ARCHIVES freetype png16 z INCLUDES "${INTRO_WINDOWS_PREFIX}/include/freetype2")
intro_windows_library(HARFBUZZ ARCHIVES harfbuzz INCLUDES "${INTRO_WINDOWS_PREFIX}/include/harfbuzz")
intro_windows_library(FRIBIDI ARCHIVES fribidi INCLUDES "${INTRO_WINDOWS_PREFIX}/include/fribidi")
intro_windows_library(GL SYSTEM opengl32)
set_property(TARGET PkgConfig::GL PROPERTY INTERFACE_COMPILE_OPTIONS
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/windows/gl_versions.h")
intro_windows_library(GLU SYSTEM glu32 opengl32)
# No fontconfig: the page font is found in the Windows font folder or beside the program.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)

# Everything linked in: the programs import only Windows' own DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)
# GUI programs: no console window opens when one is double-clicked.
set(CMAKE_WIN32_EXECUTABLE ON)
set(GTest_DIR "${INTRO_WINDOWS_PREFIX}/lib/cmake/GTest")
