// Report lines about this subsystem's state, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"

void display_report(ReportLines& out) {
    const DisplayData& d = gs.display;
    out.emplace_back("ega_present", d.ega_present);
    out.emplace_back("no_ega", d.no_ega);
    out.emplace_back("shake_phase", d.shake_phase);
    out.emplace_back("shake_flag", d.shake_flag);
    out.emplace_back("screen_blanked", d.screen_blanked);
}
