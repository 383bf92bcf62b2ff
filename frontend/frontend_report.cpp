// Report lines about this subsystem's state, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"
#include "frontend/demo_buffer.h"
#include "frontend/menus.h"

void frontend_report(ReportLines& out) {
    demo_report(out);
    menus_report(out);
}
