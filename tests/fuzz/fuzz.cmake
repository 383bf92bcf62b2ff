# libFuzzer targets (clang only): one per file the game reads, each running
# the real game on the bytes. Built in a tree of their own:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVRK_FUZZ=ON
# scripts/fuzz builds them, makes their seeds and runs them.
file(GLOB VRK_FUZZERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
list(FILTER VRK_FUZZERS EXCLUDE REGEX ".*/fuzz_run\\.cpp$")
foreach(f ${VRK_FUZZERS})
  get_filename_component(name ${f} NAME_WE)
  add_executable(${name} ${f} ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_run.cpp
                         ${CMAKE_SOURCE_DIR}/tests/support/menu_prelude.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE vrk_host vrk_game_cga)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  list(APPEND VRK_FUZZ_TARGETS ${name})
endforeach()
# Seeds made by the game itself (run by scripts/fuzz).
add_executable(make_seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/make_seeds.cpp ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_run.cpp
                          ${CMAKE_SOURCE_DIR}/tests/support/menu_prelude.cpp)
target_include_directories(make_seeds PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(make_seeds PRIVATE vrk_host vrk_game_cga)
add_custom_target(fuzzers DEPENDS ${VRK_FUZZ_TARGETS} make_seeds)
