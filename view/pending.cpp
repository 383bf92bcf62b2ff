// Routines of the view not written yet: empty, so the frame loop is complete.
// Each moves to its own file when it is written.
#include "view/view.h"

void view_reset() {}
void view_frame_render() {}
