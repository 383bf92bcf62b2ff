// Steps that both back-ends take in the same words around their own drawing:
// the shake phase of a frame, and what follows the clearing of the map
// window (its centre dot, the trail and the map flags).
#pragma once

#include <cstring>

#include "core/game_state.h"
#include "display/display.h"

// shake_flag := 0xFFFF on the odd phases while a shake is requested.
inline void shake_phase_step() {
    auto& d = gs.display;
    d.shake_flag = 0;
    if (gs.flight.shake_request != 0) {
        d.shake_phase = (d.shake_phase + 1) & 3;
        if (d.shake_phase & 1) d.shake_flag = 0xFFFF;
    }
}

// After the window's pixels are cleared: the centre dot, an empty trail, and
// the block label shown anew.
inline void map_window_restart() {
    gs.display.map_cursor.map_cursor_x = 0x80;
    gs.display.map_cursor.map_cursor_y = 0x20;
    map_plot_or3();
    std::memset(gs.world.world_area.map_trail, 0, sizeof gs.world.world_area.map_trail);
    gs.world.map_cleared = 1;
    gs.world.block_msg_timer = 15;
    gs.world.blink_phase = 0;
}
