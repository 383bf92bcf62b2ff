// The goal test of the current mission, made after every event a goal can
// depend on; the flag shows the result of the last test.
#include "core/game_state.h"
#include "frontend/frontend.h"

namespace {

constexpr int kEnemyBase = 12;
constexpr int kFirstSamSite = 21;
constexpr int kFirstTank = 28;

bool destroyed(int object) {
    return (gs.world.world_area.world_objects[object].state & 0xFF) == 0;
}

bool sites_destroyed(int first, int last) {
    for (int i = first; i <= last; ++i)
        if (!destroyed(i)) return false;
    return true;
}

// The first tank column, wiped out and set up again, has moved into the next
// high-word square of Z.
bool tank_squadron_gone() {
    return ((gs.world.world_area.world_objects[kFirstTank].z >> 16) & 0xFF) != 0;
}

bool goal_met(int mission) {
    const WorldData& w = gs.world;
    const std::uint8_t block_x = w.current_block.x & 0xFF;
    const std::uint8_t block_z = w.current_block.z & 0xFF;
    switch (mission) {
    case 0: return tank_squadron_gone();
    case 1: return gs.frontend.kills.aircraft >= 2;
    case 2: return sites_destroyed(22, 24);
    case 3:
        return block_x == 1 && block_z == 2 && destroyed(kFirstSamSite) &&
               gs.frontend.game_options.landed_on_pad == 1;
    case 4: return tank_squadron_gone() && sites_destroyed(22, 26) && block_x < 2 && block_z == 0;
    case 5:
        return gs.frontend.kills.aircraft >= 3 && w.weapons_state.flare_count == 9 &&
               w.weapons_state.chaff_count == 9 && gs.flight.player_aircraft.missiles == 2;
    case 6: return destroyed(kEnemyBase);
    default: return false;  // no such mission: no goal to meet
    }
}

}  // namespace

void mission_goal_check() {
    GameOptions& o = gs.frontend.game_options;
    o.mission_complete = goal_met(o.mission_number) ? 1 : 0;
    o.landed_on_pad = 0;
}
