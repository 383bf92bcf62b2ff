// A wiped-out tank column comes back at full strength further north-east.
#include "core/game_state.h"
#include "frontend/frontend.h"
#include "world/block_map.h"

void tank_column_respawn(int column) {
    WorldData& w = gs.world;
    const TankColumnRange range = kTankColumns[column];
    w.column_leader[column] = range.first;
    for (int k = range.first; k < range.end; ++k) {
        WorldObject& tank = w.world_area.world_objects[kFirstTank + k];
        tank.x += 0x30000;  // high word + 3
        tank.z += 0x30000;
        tank.state = 3;
    }
    mission_goal_check();
}
