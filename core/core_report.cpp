// Report lines about the core's state, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"

void core_report(ReportLines& out) { (void)out; }
