# libFuzzer targets (clang only): one per file the game reads, each running
# the real game on the bytes. Built in a tree of their own:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVRK_FUZZ=ON
# scripts/fuzz builds them, makes their seeds and runs them.
file(GLOB VRK_FUZZERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
list(FILTER VRK_FUZZERS EXCLUDE REGEX ".*/fuzz_run\\.cpp$")
# Each target and the seed maker exist once per build: fuzz_saved_game runs
# the CGA game, fuzz_saved_game_herc the Hercules game (whose saved games
# also hold the back-end's row tables and page variable).
set(_fuzz_support ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_run.cpp ${CMAKE_SOURCE_DIR}/tests/support/menu_prelude.cpp
                  ${CMAKE_SOURCE_DIR}/tests/support/game_build.cpp)
foreach(build cga herc)
  set(_suffix "")
  if(build STREQUAL "herc")
    set(_suffix "_herc")
  endif()
  foreach(f ${VRK_FUZZERS})
    get_filename_component(name ${f} NAME_WE)
    add_executable(${name}${_suffix} ${f} ${_fuzz_support})
    target_include_directories(${name}${_suffix} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name}${_suffix} PRIVATE vrk_host vrk_game_${build})
    target_link_options(${name}${_suffix} PRIVATE -fsanitize=fuzzer)
    list(APPEND VRK_FUZZ_TARGETS ${name}${_suffix})
  endforeach()
  # Seeds made by the game itself (run by scripts/fuzz).
  add_executable(make_seeds${_suffix} ${CMAKE_SOURCE_DIR}/tests/fuzz/make_seeds.cpp ${_fuzz_support})
  target_include_directories(make_seeds${_suffix} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(make_seeds${_suffix} PRIVATE vrk_host vrk_game_${build})
  list(APPEND VRK_FUZZ_TARGETS make_seeds${_suffix})
endforeach()
add_custom_target(fuzzers DEPENDS ${VRK_FUZZ_TARGETS})
