// Report lines of the menu choices, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"
#include "frontend/menus.h"

void menus_report(ReportLines& out) {
    const GameOptions& o = gs.frontend.game_options;
    long long flags = 0;  // bit n: the choice flag of kind n
    for (int i = 0; i < 6; ++i)
        if (o.simulation_choice[i] == 0xFF) flags |= 1LL << i;
    out.emplace_back("simulation_type", o.simulation_type);
    out.emplace_back("skill_level", o.skill_level);
    out.emplace_back("menu_cursor", o.menu_cursor);
    out.emplace_back("simulation_choice", flags);
    out.emplace_back("mission_number", o.mission_number);
    out.emplace_back("mountains_off", o.mountains_off);
    out.emplace_back("produce_demo", o.produce_demo);
    out.emplace_back("landed_on_pad", o.landed_on_pad);
}
