// The ambient-object and ground-fire counters at a new flight, with the
// horizon's frame words and the incoming-missile attack's countdown.
#include "core/game_state.h"
#include "world/world.h"

void threat_counters_reset() {
    WorldData& w = gs.world;
    w.ambient_call_count = 0;
    w.ambient_next = 0;
    w.hits_taken = 0;
    w.ground_fire_clock = 0;
    w.ground_fire_rounds = 0;
    ViewData& v = gs.view;
    v.cloud_pattern[0] = v.cloud_pattern[1] = 0;
    v.horizon_swap = 0;
    v.inverted_word = 0;
    w.incoming_attack_countdown = 1400;
}
