// Report lines about this subsystem's state, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"

void display_report(ReportLines& out) {
    const DisplayData& d = gs.display;
    out.emplace_back("front_page", d.front_page);
    out.emplace_back("rows_swapped", d.rows_swapped);
    out.emplace_back("shake_phase", d.shake_phase);
    out.emplace_back("shake_flag", d.shake_flag);
}
