#include "core/game_state.h"
#include "frontend/demo_buffer.h"

void demo_report(ReportLines& out) {
    out.emplace_back("demo_recording", gs.frontend.demo_recording);
    out.emplace_back("demo_playing", gs.frontend.demo_playing);
    // Before any recording or playback the pointer is still 0, below the area: no records.
    const int from_start = demo_buffer.record_pointer - kDemoAreaStart;
    out.emplace_back("demo_records", from_start < 0 ? 0 : from_start / kDemoRecordBytes);
}
