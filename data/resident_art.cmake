# The Hercules build's resident pictures, its loading pictures and the
# cockpit frame list: drawing scripts in data/art/herc, converted at build
# time by tools/resident_art_gen into the arrays of data/resident_art.h.
add_executable(resident_art_gen
  ${CMAKE_SOURCE_DIR}/tools/resident_art_gen.cpp
  ${CMAKE_SOURCE_DIR}/tools/herc_frame_figures.cpp
  ${CMAKE_SOURCE_DIR}/tools/herc_canvas.cpp
  ${CMAKE_SOURCE_DIR}/tools/art_small.cpp
  ${CMAKE_SOURCE_DIR}/platform/font8x8.cpp)
target_include_directories(resident_art_gen PRIVATE ${CMAKE_SOURCE_DIR})

set(VRK_RESIDENT_ART_OUT ${CMAKE_BINARY_DIR}/generated/art/resident_art.cpp)
file(GLOB VRK_RESIDENT_ART_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/herc/*.draw
                                                 ${CMAKE_SOURCE_DIR}/data/art/herc/*.txt)
add_custom_command(
  OUTPUT ${VRK_RESIDENT_ART_OUT}
  COMMAND resident_art_gen ${CMAKE_SOURCE_DIR}/data/art ${VRK_RESIDENT_ART_OUT}
  DEPENDS resident_art_gen ${VRK_RESIDENT_ART_SRC} ${CMAKE_SOURCE_DIR}/data/art/stamps/jet_top.txt
          ${CMAKE_SOURCE_DIR}/data/art/panel_font.txt
  COMMENT "Converting art: resident pictures"
  VERBATIM)
add_library(vrk_art_resident STATIC ${VRK_RESIDENT_ART_OUT})
target_include_directories(vrk_art_resident PUBLIC ${CMAKE_SOURCE_DIR})

# Preview: PNGs of the five pictures and of the cockpit frame over a test
# pattern (not part of all).
add_executable(resident_art_preview EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/resident_art_preview.cpp
                                                     ${CMAKE_SOURCE_DIR}/host/png_writer.cpp
                                                     ${CMAKE_SOURCE_DIR}/host/output_file.cpp)
target_include_directories(resident_art_preview PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(resident_art_preview PRIVATE vrk_art_resident PNG::PNG)
