# nlohmann's JSON library (Debian's nlohmann-json3-dev, header-only) as the target `json`,
# in every build. The cross builds must not search the host's /usr/include (its headers
# would shadow MinGW's and emscripten's own), so they get a folder that holds nothing but
# a link to nlohmann's headers, made here at configure time.
if(WIN32 OR EMSCRIPTEN)
  set(INTRO_JSON_HEADERS /usr/include/nlohmann CACHE PATH
      "Folder of nlohmann's headers (nlohmann/json.hpp) for the cross builds")
  if(NOT EXISTS "${INTRO_JSON_HEADERS}/json.hpp")
    message(FATAL_ERROR "No json.hpp in '${INTRO_JSON_HEADERS}' (apt-get install nlohmann-json3-dev)")
  endif()
  set(json_include ${CMAKE_BINARY_DIR}/json-include)
  file(REMOVE ${json_include}/nlohmann)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK ${INTRO_JSON_HEADERS} ${json_include}/nlohmann SYMBOLIC)
  add_library(json INTERFACE)
  target_include_directories(json SYSTEM INTERFACE ${json_include})
else()
  find_package(nlohmann_json 3 REQUIRED)
  add_library(json INTERFACE)
  target_link_libraries(json INTERFACE nlohmann_json::nlohmann_json)
endif()
