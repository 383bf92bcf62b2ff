// Report lines about the start-up programs for the headless runner.
#include "startup/startup.h"
#include "startup/startup_state.h"

void startup_report(ReportLines& out) {
    if (!startup_data.ran) return;
    const LauncherState& l = startup_data.launcher;
    out.emplace_back("launch_drive", l.drive_byte);
    out.emplace_back("launch_loading_shows", l.loading_shows);
    out.emplace_back("launch_prompt_shows", l.prompt_shows);
    out.emplace_back("adapter_code", startup_data.probe.adapter_code);
}
