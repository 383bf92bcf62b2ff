# The Hercules build's art: the sprite masters of data/art/sprites and the
# sources of data/art/herc, converted at build time by tools/herc_art_gen into
# the arrays declared in data/herc_art.h.
add_executable(herc_art_gen
  ${CMAKE_SOURCE_DIR}/tools/herc_art_gen_main.cpp
  ${CMAKE_SOURCE_DIR}/tools/herc_canvas.cpp
  ${CMAKE_SOURCE_DIR}/tools/herc_art_sprites.cpp
  ${CMAKE_SOURCE_DIR}/tools/herc_art_panel.cpp
  ${CMAKE_SOURCE_DIR}/tools/herc_art_roll_marks.cpp
  ${CMAKE_SOURCE_DIR}/tools/herc_art_pictures.cpp
  ${CMAKE_SOURCE_DIR}/tools/art_sprites.cpp
  ${CMAKE_SOURCE_DIR}/tools/art_small.cpp
  ${CMAKE_SOURCE_DIR}/platform/font8x8.cpp)
target_include_directories(herc_art_gen PRIVATE ${CMAKE_SOURCE_DIR})

set(VRK_HERC_ART_DIR ${CMAKE_SOURCE_DIR}/data/art)
set(VRK_HERC_ART_OUT ${CMAKE_BINARY_DIR}/generated/art)
file(MAKE_DIRECTORY ${VRK_HERC_ART_OUT})
file(GLOB VRK_HERC_ART_SRC CONFIGURE_DEPENDS ${VRK_HERC_ART_DIR}/herc/* ${VRK_HERC_ART_DIR}/stamps/*.txt)
file(GLOB VRK_HERC_SPRITE_SRC CONFIGURE_DEPENDS ${VRK_HERC_ART_DIR}/sprites/*.txt)

foreach(part sprites panel pictures)
  if(part STREQUAL "sprites")
    set(_deps ${VRK_HERC_SPRITE_SRC})
  else()
    set(_deps ${VRK_HERC_ART_SRC} ${VRK_HERC_ART_DIR}/panel_font.txt)
  endif()
  add_custom_command(
    OUTPUT ${VRK_HERC_ART_OUT}/herc_art_${part}.cpp
    COMMAND herc_art_gen ${part} ${VRK_HERC_ART_DIR} ${VRK_HERC_ART_OUT}/herc_art_${part}.cpp
    DEPENDS herc_art_gen ${_deps}
    COMMENT "Converting Hercules art: ${part}"
    VERBATIM)
  list(APPEND VRK_HERC_ART_GENERATED ${VRK_HERC_ART_OUT}/herc_art_${part}.cpp)
endforeach()

add_library(vrk_art_herc STATIC ${VRK_HERC_ART_GENERATED})
target_include_directories(vrk_art_herc PUBLIC ${CMAKE_SOURCE_DIR})

# The preview also draws the Hercules sheets.
if(TARGET art_preview)
  target_sources(art_preview PRIVATE ${CMAKE_SOURCE_DIR}/tools/herc_art_preview.cpp)
  target_link_libraries(art_preview PRIVATE vrk_art_herc)
  target_compile_definitions(art_preview PRIVATE VRK_HERC_PREVIEW=1)
endif()
