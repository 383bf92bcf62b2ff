/*
 * Runs one list through the subsystem reports and snapshots the data segment.
 */
#include "core/report.h"

#include "core/game_state.h"

void game_report(ReportLines& out) {
    core_report(out);
    flight_report(out);
    world_report(out);
    view_report(out);
    instruments_report(out);
    frontend_report(out);
    display_report(out);
}

std::vector<std::uint8_t> game_image() {
    // The vector owns its copy, so later writes to the segment leave it unchanged.
    return std::vector<std::uint8_t>(data_segment.bytes, data_segment.bytes + kGameImageSize);
}
