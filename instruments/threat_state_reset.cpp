// New flight: the enemy missile, the SAM delays, the decoys and the threat
// scope start afresh. The map reset has zeroed the fighter blip's block
// already; the blips are put at their home points (no blip drawn).
#include <cstring>

#include "core/game_state.h"
#include "instruments/instruments.h"
#include "instruments/threat_scope.h"

void threat_state_reset() {
    ThreatState& t = gs.world.threat_state;
    std::memset(&t, 0, sizeof t);
    t.sam_search_delay = 250;
    t.sam_launch_delay = 250;
    t.enemy_missile_type = 1;
    t.missile_blip = kScope.missile_home;
    gs.world.fighter_blip = kScope.fighter_home;
}
