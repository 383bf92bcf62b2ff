// The menu choices at program start: COMBAT at COMMANDER; every other field
// stays 0 from the cleared data segment.
#include "core/game_state.h"
#include "frontend/frontend.h"

void game_options_start_values() {
    GameOptions& o = gs.frontend.game_options;
    o.simulation_type = 3;  // COMBAT
    o.menu_cursor = 3;
    o.skill_level = 1;      // COMMANDER
    o.mission_number = 6;
    slot_lists_start_values();
}
