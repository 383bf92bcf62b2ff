# The CGA build's art: text-art sources in data/art, converted at build time
# by tools/art_gen into byte arrays (declared in data/cga_art.h).
add_executable(art_gen
  ${CMAKE_SOURCE_DIR}/tools/art_gen_main.cpp
  ${CMAKE_SOURCE_DIR}/tools/art_small.cpp
  ${CMAKE_SOURCE_DIR}/tools/art_pictures.cpp
  ${CMAKE_SOURCE_DIR}/tools/art_sprites.cpp
  ${CMAKE_SOURCE_DIR}/tools/art_loading.cpp)

set(VRK_ART_DIR ${CMAKE_SOURCE_DIR}/data/art)
set(VRK_ART_OUT ${CMAKE_BINARY_DIR}/generated/art)
file(MAKE_DIRECTORY ${VRK_ART_OUT})
file(GLOB VRK_ART_SMALL_SRC CONFIGURE_DEPENDS ${VRK_ART_DIR}/*.txt)
file(GLOB VRK_ART_DRAW_SRC CONFIGURE_DEPENDS ${VRK_ART_DIR}/*.draw ${VRK_ART_DIR}/stamps/*.txt)
file(GLOB VRK_ART_SPRITE_SRC CONFIGURE_DEPENDS ${VRK_ART_DIR}/sprites/*.txt)

foreach(part small pictures sprites loading)
  if(part STREQUAL "small")
    set(_deps ${VRK_ART_SMALL_SRC})
  elseif(part STREQUAL "pictures" OR part STREQUAL "loading")
    set(_deps ${VRK_ART_DRAW_SRC} ${VRK_ART_DIR}/panel_font.txt)
  else()
    set(_deps ${VRK_ART_SPRITE_SRC})
  endif()
  add_custom_command(
    OUTPUT ${VRK_ART_OUT}/cga_art_${part}.cpp
    COMMAND art_gen ${part} ${VRK_ART_DIR} ${VRK_ART_OUT}/cga_art_${part}.cpp
    DEPENDS art_gen ${_deps}
    COMMENT "Converting art: ${part}"
    VERBATIM)
  list(APPEND VRK_ART_GENERATED ${VRK_ART_OUT}/cga_art_${part}.cpp)
endforeach()

add_library(vrk_art_cga STATIC ${VRK_ART_GENERATED})
target_include_directories(vrk_art_cga PUBLIC ${CMAKE_SOURCE_DIR})

# Preview: PNG contact sheets of every picture and sprite set (not part of all).
add_executable(art_preview EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/art_preview.cpp)
target_link_libraries(art_preview PRIVATE vrk_art_cga)
