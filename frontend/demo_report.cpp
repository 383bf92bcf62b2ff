#include "core/game_state.h"
#include "frontend/demo_buffer.h"

void demo_report(ReportLines& out) {
    out.emplace_back("demo_recording", gs.frontend.demo_recording);
    out.emplace_back("demo_playing", gs.frontend.demo_playing);
    out.emplace_back("demo_records", (demo_buffer.record_pointer - kDemoAreaStart) / kDemoRecordBytes);
}
