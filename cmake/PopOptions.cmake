# Compiler settings shared by every target of the project (not forced on a parent project).
add_library(pop_options INTERFACE)
target_compile_features(pop_options INTERFACE cxx_std_20)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # No fused multiply-adds the source does not spell: compilers differ in where they fuse, and a seeded
  # run must give the same numbers from every build (engine/core/PortableMath.h).
  target_compile_options(pop_options INTERFACE -Wall -Wextra -ffp-contract=off)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 warns falsely about overlapping copies in std::string's operator+ when optimising.
  target_compile_options(pop_options INTERFACE -Wno-restrict)
endif()
if(POP_SANITIZE)
  target_compile_options(pop_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(pop_options INTERFACE -fsanitize=address,undefined)
endif()
set(CMAKE_CXX_EXTENSIONS OFF)
