// The object transform: relative position, rotation into the camera frame
// and perspective projection.
#pragma once

#include "view/view_types.h"

bool object_relative_position();
// Rotates relative_vector into camera_point; with to_table, also into the
// camera_table entry at camera_cursor. Fails when the point is behind.
bool object_to_camera(bool to_table = true);
// Projects camera_point; with to_table, stores the ScreenPoint at
// screen_cursor and advances it. Fails below depth 128.
bool object_project(bool to_table = true);
// Projection of a point that belongs to no world object (mountain vertices,
// near-clip cuts): sets the view positions and centre offsets only.
bool point_project(const CameraPoint& p);
void objects_render();
