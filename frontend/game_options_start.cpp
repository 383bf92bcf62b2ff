// The menu choices at program start.
#include "core/game_state.h"
#include "frontend/frontend.h"

void game_options_start_values() {
    GameOptions& o = gs.frontend.game_options;
    o.simulation_type = 3;  // COMBAT
    o.menu_cursor = 3;
    o.mission_number = 6;
    // Until the start menus exist the menu step flies COMBAT at PILOT: the
    // choice flags and skill are set here in place of the menus' choice.
    o.simulation_choice[3] = 0xFF;
    o.skill_level = 0;
}
