# The browser build's libraries: the ones scripts/bootstrap-web built into its prefix, under the same target
# names the native build takes from the system, so the rest of the build is the same.
set(POP_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${POP_WEB_PREFIX}/stamps/imgui")
  message(FATAL_ERROR "No browser libraries in ${POP_WEB_PREFIX}: run scripts/bootstrap-web first")
endif()

# An imported target of static archives in the prefix, with its headers' folders.
function(pop_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;INCLUDES;LINK_OPTIONS")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(include_dirs "${POP_WEB_PREFIX}/include")
  foreach(folder IN LISTS arg_INCLUDES)
    list(APPEND include_dirs "${POP_WEB_PREFIX}/include/${folder}")
  endforeach()
  set(archives "")
  foreach(name IN LISTS arg_LIBS)
    list(APPEND archives "${POP_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include_dirs}"
                                             INTERFACE_LINK_LIBRARIES "${archives}"
                                             INTERFACE_LINK_OPTIONS "${arg_LINK_OPTIONS}")
endfunction()

# The game reports failures as exceptions; emscripten leaves them out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What the browser build's C++ library lacks of C++20 (coroutines by their standard names, floating-point
# charconv, bit_cast), and the stand-in for libepoxy's header.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")

find_package(Threads REQUIRED)
pop_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES SDL2)
pop_web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer INCLUDES SDL2)
# WebGL 2 through emscripten's own OpenGL ES 3 headers.
pop_web_library(PkgConfig::EPOXY LINK_OPTIONS -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
pop_web_library(PkgConfig::STB LIBS stb INCLUDES stb)
pop_web_library(PkgConfig::IMGUI LIBS imgui INCLUDES imgui)
pop_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES bullet)
pop_web_library(PkgConfig::GMPXX LIBS gmpxx gmp)
pop_web_library(OpenSSL::Crypto LIBS crypto)
pop_web_library(SQLite::SQLite3 LIBS sqlite3)
pop_web_library(nlohmann_json::nlohmann_json)
pop_web_library(glm::glm)
pop_web_library(Freetype::Freetype LIBS freetype INCLUDES freetype2)
pop_web_library(CLI11::CLI11)
pop_web_library(TinyGLTF::TinyGLTF LIBS tinygltf)
pop_web_library(meshoptimizer::meshoptimizer LIBS meshoptimizer)
pop_web_library(pop_recast LIBS DetourCrowd Detour Recast INCLUDES recastnavigation)
# No HTTP in the browser: the backend is off there (engine/net/HttpClientOffline.cpp).
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
pop_web_library(PkgConfig::VORBIS)
list(APPEND CMAKE_FIND_ROOT_PATH "${POP_WEB_PREFIX}")
