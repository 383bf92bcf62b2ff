// World and combat: the routines the rest of the game calls.
#pragma once

// new flight
void map_reset();
void fighters_reset();
void effect_state_reset();
void weapons_reset();
void threat_counters_reset();
void sam_sites_place();
// per frame
void sam_launch_check();
void player_missile_fly();
void enemy_missile_fly();    // one flight step of the enemy missile (SAM check, fighters)
void enemy_missile_steer();  // object 13 one step toward enemy_missile_aim
void map_tick();
void enemy_missile_attack();
void fighters_update();
void ambient_objects_update();
void altitude_band_update();
// steps of the view pass
void lock_on_update();
void lock_box_draw();
void missile_animations_draw();
void weapons_tick();
// a fighter after a kill: moved on 3 high words east and north, 3 hit points
void object_respawn(int index);
