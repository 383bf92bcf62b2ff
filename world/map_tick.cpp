// The block-map tick: one tank step every frame, then one of two halves of
// the map work in turn.
#include "core/game_state.h"
#include "instruments/instruments.h"
#include "world/block_map.h"
#include "world/world.h"

void map_tick() {
    WorldData& w = gs.world;
    if (gs.flight.flight_flags.g_effect != 0xFF) {
        tank_move_step();
        if (w.map_tick_phase != 1) {
            w.map_tick_phase = 1;
            map_missiles_plot();
            map_player_update();
            map_fighters_plot();
        } else {
            w.map_tick_phase = 0;
            threat_radar_update();
            map_gs_blink();
            map_marks_plot();
            if (w.block_reconnoitred == 1) {
                map_sams_plot();
                map_tanks_update();
            }
        }
    }
    w.map_cleared = 0;
}
