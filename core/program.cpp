// The program entry of the game (VRK_C or VRK_H): start-up in its fixed order, then the menu step
// and a flight, again and again; the program ends only by restarting the
// machine.
#include "core/program.h"

#include <cstring>

#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "frontend/frontend.h"

void program_start() {
    criterr_install();
    key_handler_install();
    if constexpr (kCgaBuild) ega_probe();
    display_start();
    bool first = true;
    for (;;) {
        // The menu step: also where every flight returns to.
        gs.core.in_menus = 1;
        start_menus();
        new_flight_setup();
        if constexpr (kHerculesBuild) map_window_clear();  // Hercules build: each flight starts on an empty map
        if (first) {
            gs.core.in_menus = 0;
            first = false;
        }
        frame_loop();
    }
}

void game_program(pc::Machine& m) {
    machine_attach(&m);
    std::memset(&data_segment, 0, sizeof data_segment);
    core_handlers_register();
    game_options_start_values();
    aces_table_start_values();
    program_start();
}

#if VRK_BUILD_HERCULES
void vrk_h_program(pc::Machine& m) { game_program(m); }
#else
void vrk_c_program(pc::Machine& m) { game_program(m); }
#endif
