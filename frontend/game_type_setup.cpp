// The chosen kind of flight turned into its choice flags and its effects, at
// every new flight.
#include "core/game_state.h"
#include "frontend/frontend.h"
#include "frontend/menus.h"

namespace {

enum SimulationType { kMission = 0, kShowDemo = 1, kProduceDemo = 2, kCombat = 3, kCombatPractice = 4, kPractice = 5 };

bool chosen(int kind) { return gs.frontend.game_options.simulation_choice[kind] != 0; }

// COMBAT PRACTICE starts in the air, north-bound, tank full.
void airborne_start() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    p.fuel.high = 0xF8;
    p.fuel.low = 0;
    p.altitude = 16000;
    p.x = 0x10000;
    p.z = 0;
    p.throttle = 0xC800;
    p.gear_up = 1;
    p.speed = 0x7800;
    p.speed_sixteenth = 8;
    p.stick_pitch = 0x0C00;
    gs.flight.flight_flags.on_ground = 0;
}

}  // namespace

void game_type_setup() {
    GameOptions& o = gs.frontend.game_options;
    choice_flags_set();
    o.produce_demo = chosen(kProduceDemo) ? 0xFF : 0;
    gs.frontend.demo_playing = chosen(kShowDemo) ? 0xFF : 0;
    if (gs.frontend.demo_playing == 0xFF) demo_start_playback();
    if (chosen(kCombatPractice)) airborne_start();
    if (o.produce_demo == 0xFF) demo_start_recording();
    if (chosen(kMission)) mission_list();
    if (chosen(kShowDemo)) demo_load();
}
