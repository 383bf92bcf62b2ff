// Report lines about this subsystem's state, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"

void display_report(ReportLines& out) { (void)out; }
