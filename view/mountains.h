// The two mountains: lattice placement, hit test, face order and drawing.
#pragma once

#include <cstdint>

void mountains_render();
void mountains_follow_grid();
void mountains_order();
bool vertex_relative_position();
void mountain_faces_order();
void mountain_face_a();
void mountain_face_b();
void mountain_face_c();
// Lattice high word for a jet high word h: rounded down to a multiple of 4,
// plus 4 when it was not one and `toward` (the heading points along +axis).
std::uint16_t lattice_high_word(std::uint16_t h, bool toward);
