// Report lines about this subsystem's state, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"

void instruments_report(ReportLines& out) { (void)out; }
