// Routines of world and combat not written yet: empty, so the frame loop is
// complete. Each moves to its own file when it is written.
#include "world/world.h"

void map_reset() {}
void fighters_reset() {}
void effect_state_reset() {}
void weapons_reset() {}
void threat_counters_reset() {}
void sam_sites_place() {}
void sam_launch_check() {}
void player_missile_fly() {}
void map_tick() {}
void enemy_missile_attack() {}
void fighters_update() {}
void ambient_objects_update() {}
void lock_on_update() {}
void missile_animations_draw() {}
void weapons_tick() {}
