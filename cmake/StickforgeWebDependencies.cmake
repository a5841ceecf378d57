# The browser build. SDL2, FreeType, Bullet and SQLite come from the prefix that scripts/web.sh
# builds from Debian's sources (given as CMAKE_FIND_ROOT_PATH); OpenAL and GL ES 3 are
# emscripten's own, as WebAudio and WebGL2. The targets keep the names of the native build, so
# the engine's lists are the same on both.
# A routine hands over to the one it awaits by a tail call (clang's symmetric transfer), which
# WebAssembly has only with its tail-call feature (Chromium 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The engine catches exceptions (a failing routine, a bad JSON value); emscripten turns catching
# off unless asked. Its frozen library cache has the JavaScript-based variant only.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
find_package(SQLite3 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Bullet REQUIRED)
add_library(Bullet::Bullet INTERFACE IMPORTED)
target_include_directories(Bullet::Bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(Bullet::Bullet INTERFACE ${BULLET_LIBRARIES})

find_path(SF_GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${SF_GLM_INCLUDE_DIR})
find_path(SF_NLOHMANN_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SF_NLOHMANN_INCLUDE_DIR})

add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lEGL)
