// Helpers shared by the weapons: view lines, bursts and kill accounting.
#include "display/display.h"
#include "frontend/frontend.h"
#include "world/weapons.h"

// Negative coordinates are kept as their 16-bit pattern, so -5 is stored as 65531.
void weapons_line(int x0, int y0, int x1, int y1) {
    ViewLine& l = gs.display.view_line;
    l.line_start_x = static_cast<std::uint16_t>(x0);
    l.line_start_y = static_cast<std::uint16_t>(y0);
    l.line_end_x = static_cast<std::uint16_t>(x1);
    l.line_end_y = static_cast<std::uint16_t>(y1);
    view_line_draw();
}

// Record 40 is the single slot for these bursts: a new one replaces a burst still showing. The
// index is not checked and must lie inside the table.
void burst_at(int index, std::uint16_t frames) {
    WorldObject* objs = gs.world.world_area.world_objects;
    const WorldObject& t = objs[index];
    WorldObject& b = objs[40];
    b.x = t.x;
    b.z = t.z;
    b.altitude = t.altitude;
    b.spare = t.spare;
    b.type = 0x0D;
    b.state = frames;
}

// Only the tallies change here; the object's state is left to the caller, and a second call for
// the same target counts it twice.
bool ground_target_destroyed(int index) {
    Kills& k = gs.frontend.kills;
    if (index >= 28 && index <= 39) {
        k.tanks = static_cast<std::uint16_t>(k.tanks + 1);
        score_show();
        return true;
    }
    if (index == 12) {
        gs.frontend.game_options.mission_complete = 1;
        return true;
    }
    if (index >= 21 && index <= 27) {
        k.sam_sites = static_cast<std::uint16_t>(k.sam_sites + 1);
        score_show();
        return true;
    }
    return false;
}
