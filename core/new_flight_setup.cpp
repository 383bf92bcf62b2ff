// Everything that belongs to one flight, set up from the world template and
// the per-flight resets, then the start values and the kind of flight.
#include <cstring>

#include "core/core.h"
#include "display/display.h"
#include "flight/flight.h"
#include "flight/flight_tables.h"
#include "frontend/frontend.h"
#include "instruments/instruments.h"
#include "view/view.h"
#include "world/world.h"
#include "world/world_template.h"

// Runs from broad to particular: template and zeroed aircraft, subsystem resets, fixed start
// values, then the kind of flight. A start value moved above the memset or the resets could be
// lost.
void new_flight_setup() {
    // CGA build: the frame counter starts again at each flight; the Hercules build counts on from power-on.
    if constexpr (kCgaBuild) gs.core.frame_counter = 0;
    std::memcpy(&gs.world.world_area, &world_template, kWorldAreaSize);
    // Fields given no value further down stay 0 unless one of the later calls sets them.
    std::memset(&gs.flight.player_aircraft, 0, sizeof gs.flight.player_aircraft);

    map_reset();
    threat_state_reset();
    message_timers_reset();
    fighters_reset();
    view_reset();
    effect_state_reset();
    controls_clear();
    weapons_reset();
    threat_counters_reset();
    flight_state_reset();

    if constexpr (kCgaBuild)
        if (gs.display.ega_present) flight_palette_set();

    WorldData& w = gs.world;
    w.hits_taken = 0;
    w.threat_state.enemy_missile_life = 0;
    w.ground_fire_clock = 30;
    w.ground_fire_rounds = 20;
    w.current_block = BlockPos{0, 0};
    w.blink_phase = 0;
    w.tank_turn = 39;
    w.block_reconnoitred = 1;
    w.map_cleared = 1;
    gs.core.controls.gs_request = 10;

    sam_sites_place();

    PlayerAircraft& p = gs.flight.player_aircraft;
    p.altitude = 64;
    p.x = 0x3000;
    p.z = 0x9000;
    p.bombs = 3;
    p.missiles = 2;
    p.gun_ammo = 0xF0;
    // Interrupts may have recorded Enter again since controls_clear released it.
    key_store(kKeyEnter, 0);
    // A reason left from the last flight would make frame_loop end this one after its first frame.
    gs.flight.end_reason = 0;
    p.panel_dirty = kDirtyAllItems;
    gs.frontend.kills = Kills{0, 0, 0};
    w.threat_state.sam_search_delay = 100;
    w.threat_state.sam_launch_delay = 100;
    w.threat_state.enemy_missile_type = 0;

    // Comes after the common start values, so whatever it writes for the chosen game stands.
    game_type_setup();
    cockpit_picture_show();
    panel_area_save();
}
