// One frame of the out-of-window scene, in its fixed order of steps.
#include "display/display.h"
#include "view/horizon.h"
#include "view/mountains.h"
#include "view/transform.h"
#include "view/view.h"
#include "world/world.h"

void view_frame_render() {
    shake_update();
    horizon_build();
    mountains_render();
    objects_render();
    lock_on_update();
    missile_animations_draw();
    weapons_tick();
    cockpit_overlay_apply();
}
