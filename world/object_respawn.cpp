// A fighter shot down comes back: moved on by 3 in the high words of x and
// z (196608 units east and north) with three hit points; altitude and type
// stay.
#include "core/game_state.h"
#include "world/world.h"

void object_respawn(int index) {
    if (index < 0 || index >= kWorldObjectCount) return;
    WorldObject& o = gs.world.world_area.world_objects[index];
    o.x += 0x30000;
    o.z += 0x30000;
    o.state = 3;
}
