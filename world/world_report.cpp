// Report lines about the world, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"

void world_report(ReportLines& out) {
    const WorldData& w = gs.world;
    out.emplace_back("hits_taken", w.hits_taken);
    out.emplace_back("bomb_fall_counter", w.bomb_fall_counter);
    out.emplace_back("block_x", w.current_block.x);
    out.emplace_back("block_z", w.current_block.z);
}
