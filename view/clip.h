// Polygon clipping of a mountain face: the near plane in camera space, then
// the four edges of the view.
#pragma once

#include "view/view_types.h"

void clip_near_project();
void clip_left();
void clip_right();
void clip_top();
void clip_bottom();
CameraPoint near_clip_bisect(const CameraPoint& inside, const CameraPoint& outside);
