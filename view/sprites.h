// Sprite choice and the depth-sorted display list.
#pragma once

#include <cstdint>

#include "display/display.h"

// First sprite_set_pointers entry of each shape type's group.
inline constexpr std::uint8_t sprite_sets_by_type[16] = {14, 18, 10, 35, 4, 0, 10, 10,
                                                         22, 22, 22, 22, 59, 34, 30, 26};

// Bank sector 0..11 of a roll high byte.
int bank_sector(std::uint8_t roll_high);
// Size level 0..15 of the current object (camera_point, far_flag, is_fighter).
int sprite_size_level();
// Far reference of shape `level` of the set behind sprite_set_pointers[entry].
FarRef sprite_shape(int entry, int level);

void object_sprite_queue();
int fighter_aspect_select();  // the group of the fighter's view
void display_list_insert(std::uint16_t node);  // node reference (index + 1)
void display_list_draw();
