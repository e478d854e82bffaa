# The game's rooms (game/<room>) and the modules beside them (modules/<module>): one library each, linked to
# the parts its line of scripts/layers.txt names. A room's headers are seen as "<room>/File.h" only through
# its own include folder, which holds nothing but a link to the room, so a target sees the rooms it links
# and an include of any other room fails to compile.
file(STRINGS "${POP_SOURCE_DIR}/scripts/layers.txt" pop_layer_lines REGEX "^[a-z/]+:")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${POP_SOURCE_DIR}/scripts/layers.txt")

function(pop_part_target part out)
  if(part STREQUAL "engine")
    set(${out} engine PARENT_SCOPE)
  elseif(EXISTS "${POP_SOURCE_DIR}/game/${part}")
    set(${out} game_${part} PARENT_SCOPE)
  else()
    set(${out} module_${part} PARENT_SCOPE)
  endif()
endfunction()

function(pop_room part folder)
  pop_part_target(${part} target)
  set(below "")
  foreach(line IN LISTS pop_layer_lines)
    if(line MATCHES "^${part}:(.*)$")
      string(REGEX REPLACE "#.*" "" names "${CMAKE_MATCH_1}")
      string(REGEX MATCHALL "[^ \t]+" names "${names}")
      foreach(name IN LISTS names)
        pop_part_target(${name} name_target)
        list(APPEND below ${name_target})
      endforeach()
    endif()
  endforeach()
  set(include_root "${CMAKE_BINARY_DIR}/rooms/${part}")
  file(MAKE_DIRECTORY "${include_root}")
  file(CREATE_LINK "${folder}" "${include_root}/${part}" SYMBOLIC)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${include_root}")
  target_link_libraries(${target} PUBLIC engine ${below} PRIVATE pop_options)
endfunction()

set(POP_ROOMS kit data localization actors sound device progression pickups hero balloons views devtools
              backend run)
set(POP_MODULES flock pyramids grass)
foreach(room IN LISTS POP_ROOMS)
  pop_room(${room} "${POP_SOURCE_DIR}/game/${room}")
endforeach()
foreach(module IN LISTS POP_MODULES)
  pop_room(${module} "${POP_SOURCE_DIR}/modules/${module}")
endforeach()

# The libraries a room uses itself, where its field is theirs (numbers, ciphers, JSON documents); its
# headers use them too, so they pass on to the rooms above.
target_link_libraries(game_kit PUBLIC PkgConfig::GMPXX OpenSSL::Crypto nlohmann_json::nlohmann_json)
target_link_libraries(game_data PUBLIC OpenSSL::Crypto nlohmann_json::nlohmann_json)
target_link_libraries(game_backend PUBLIC OpenSSL::Crypto nlohmann_json::nlohmann_json)
target_link_libraries(game_devtools PUBLIC nlohmann_json::nlohmann_json)
target_link_libraries(game_views PUBLIC nlohmann_json::nlohmann_json)

# The whole game, every room, and the modules: what tests, benchmarks and tools link.
add_library(game INTERFACE)
add_library(pop::game ALIAS game)
list(TRANSFORM POP_ROOMS PREPEND game_ OUTPUT_VARIABLE pop_room_targets)
target_link_libraries(game INTERFACE ${pop_room_targets})
add_library(modules INTERFACE)
add_library(pop::modules ALIAS modules)
list(TRANSFORM POP_MODULES PREPEND module_ OUTPUT_VARIABLE pop_module_targets)
target_link_libraries(modules INTERFACE ${pop_module_targets})
