# The game library: one folder per subsystem at the top of the tree.
set(POP_GAME_FOLDERS foundation data hero balloons progression ui audio network devtools rendering)
set(POP_GAME_SOURCES "")
foreach(folder IN LISTS POP_GAME_FOLDERS)
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${POP_SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND POP_GAME_SOURCES ${folder_sources})
endforeach()

add_library(game STATIC ${POP_GAME_SOURCES})
add_library(pop::game ALIAS game)
target_include_directories(game PUBLIC "${POP_SOURCE_DIR}")
target_link_libraries(game
  PUBLIC engine
  PRIVATE pop_options PkgConfig::GMPXX OpenSSL::Crypto nlohmann_json::nlohmann_json)
