// The out-of-window view: the routines the rest of the game calls.
#pragma once

void view_reset();         // new flight: lock-on, missile animation and view state
void view_frame_render();  // one frame of the out-of-window scene
