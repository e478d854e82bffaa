# libFuzzer build: every target gets coverage and the sanitizers. Clang 14 cannot put edge coverage on
# coroutine frames ("Cannot represent a difference across sections"), so translation units that hold a
# coroutine are left out of the coverage (they still get the sanitizers).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "POP_FUZZ needs clang (cmake --preset fuzz)")
endif()

set(coverage_ignore "${CMAKE_BINARY_DIR}/fuzz-coverage-ignore.txt")
set(ignore_lines "")
file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${POP_SOURCE_DIR}/*.cpp")
list(FILTER all_sources EXCLUDE REGEX "/build[^/]*/")
foreach(source IN LISTS all_sources)
  file(STRINGS "${source}" coroutine_lines REGEX "co_(await|yield|return)")
  if(coroutine_lines)
    file(RELATIVE_PATH relative "${POP_SOURCE_DIR}" "${source}")
    string(APPEND ignore_lines "src:*${relative}\n")
  endif()
endforeach()
file(WRITE "${coverage_ignore}" "${ignore_lines}")

target_compile_options(pop_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined
                                             "-fsanitize-coverage-ignorelist=${coverage_ignore}")
target_link_options(pop_options INTERFACE -fsanitize=address,undefined)
