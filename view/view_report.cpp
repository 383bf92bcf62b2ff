// Report lines about this subsystem's state, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"

// Only reads gs.view, so each line shows the value held at the moment of the call.
void view_report(ReportLines& out) {
    const auto& v = gs.view;
    out.emplace_back("view_objects_visible", v.objects_visible);
    out.emplace_back("view_sprites_queued", v.sprites_queued);
    out.emplace_back("view_sprites_drawn", v.sprites_drawn);
    // The index of the next free node doubles as the count: 3 means pool[0] to pool[2] are taken.
    out.emplace_back("view_display_list_count", v.display_list.free);
    out.emplace_back("view_faces_drawn", v.faces_drawn);
    // The shift drops the low 16 bits, so 0x00028000 reports 2; only the first vertex is sampled.
    out.emplace_back("view_mountain_x_high", v.mountain_vertices[0][0].x >> 16);
    out.emplace_back("view_mountain_z_high", v.mountain_vertices[0][0].z >> 16);
    out.emplace_back("view_lock_state", v.lock_view_state.lock_state);
    out.emplace_back("view_horizon_swap", v.horizon_swap);
}
