// Chaff and flares: one of each at most per frame, on its key's request.
#include "world/weapons.h"

void decoys_release() {
    WeaponsState& w = gs.world.weapons_state;
    ThreatState& t = gs.world.threat_state;
    ControlBlock& c = gs.core.controls;
    t.flare_out = 0;
    t.chaff_out = 0;
    if (c.chaff_request == 1 && w.chaff_count != 0) {
        t.chaff_out = 1;
        c.chaff_request = 0;
        gs.instruments.chaff_msg_timer = 15;
        w.chaff_count = static_cast<std::uint8_t>(w.chaff_count - 1);
    }
    if (c.flare_request == 1 && w.flare_count != 0) {
        t.flare_out = 1;
        c.flare_request = 0;
        gs.instruments.flares_msg_timer = 15;
        w.flare_count = static_cast<std::uint8_t>(w.flare_count - 1);
    }
}
