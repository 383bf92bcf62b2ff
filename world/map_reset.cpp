// Block map and tank-column state at a new flight.
#include <cstring>

#include "core/game_state.h"
#include "world/block_map.h"
#include "world/world.h"

// Empties the reconnaissance grid and the map's drawing state, then gives each tank column its
// full range with the first tank leading.
void map_reset() {
    WorldData& w = gs.world;
    std::memset(w.recon_grid, 0, sizeof w.recon_grid);
    w.block_reconnoitred = 0;
    w.blink_phase = 0;
    w.block_msg_timer = 0;
    gs.display.map_cursor = MapCursor{0, 0};
    gs.display.map_erase_dot = MapEraseDot{0, 0};
    gs.display.lamp_rect = LampRect{0, 0, 0};
    std::memset(w.tank_blip_facing, 0, sizeof w.tank_blip_facing);
    w.tank_step = TankStep{};

    w.recon_grid[0] = 1;  // the home block
    for (int n = 0; n < 4; ++n) {
        w.column_leader[n] = kTankColumns[n].first;
        w.column_end[n] = kTankColumns[n].end;
    }
    // While this is set, map_tanks_update skips erasing a previous blip.
    w.map_cleared = 1;
}
