#include "core/report.h"

void game_report(ReportLines& out) {
    core_report(out);
    flight_report(out);
    world_report(out);
    view_report(out);
    instruments_report(out);
    frontend_report(out);
    display_report(out);
}
