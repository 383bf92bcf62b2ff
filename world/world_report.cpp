// Report lines about the world, for the headless runner.
#include <string>

#include "core/game_state.h"
#include "core/report.h"

// Appends name and value pairs to whatever `out` already holds and changes no game state, so it
// can run between any two frames. The names are the keys of the report: renaming one changes what
// its reader has to look for.
void world_report(ReportLines& out) {
    const WorldData& w = gs.world;
    out.emplace_back("hits_taken", w.hits_taken);
    out.emplace_back("bomb_fall_counter", w.bomb_fall_counter);
    // weapons and supply points
    out.emplace_back("bomb_mode", w.weapons_state.bomb_mode);
    out.emplace_back("bomb_sight_valid", w.weapons_state.bomb_sight_valid);
    out.emplace_back("explosion_countdown", w.weapons_state.explosion_countdown);
    out.emplace_back("chaff_count", w.weapons_state.chaff_count);
    out.emplace_back("flare_count", w.weapons_state.flare_count);
    out.emplace_back("noise_counter", w.weapons_state.noise_counter);
    out.emplace_back("tracer_start_x", w.tracer_state.tracer_start_x);
    out.emplace_back("tracer_end_y", w.tracer_state.tracer_end_y);
    out.emplace_back("rearm_countdown", w.rearm_countdown);
    out.emplace_back("gs_request", gs.core.controls.gs_request);
    out.emplace_back("gs_pointer_on", w.weapons_state.gs_pointer_on);
    out.emplace_back("gs_pointer_index", w.weapons_state.gs_pointer_index);
    // The pad number is also the tank column number. A pad taken by its column reads the same
    // position as the home base from then on, because tank_step_finish overwrites it.
    for (int i = 0; i < 4; ++i) {
        out.emplace_back("gs" + std::to_string(i) + "_x", w.world_area.gs_pads[i].x);
        out.emplace_back("gs" + std::to_string(i) + "_z", w.world_area.gs_pads[i].z);
    }
    // ambient objects, ground fire and fighters
    out.emplace_back("ambient_call_count", w.ambient_call_count);
    out.emplace_back("ambient_next", w.ambient_next);
    out.emplace_back("ground_fire_clock", w.ground_fire_clock);
    out.emplace_back("ground_fire_rounds", w.ground_fire_rounds);
    out.emplace_back("fighter_launch_countdown", w.fighter_state.fighter_launch_countdown);
    // Fighter i is split over two tables: its flight values are in enemy_fighters[i], its position
    // in world object 15 + i, so fighter2_x comes from record 17. The reported state is the flight
    // state, not the object's hit points.
    for (int i = 0; i < 3; ++i) {
        const std::string f = "fighter" + std::to_string(i) + "_";
        const EnemyFighter& e = w.world_area.enemy_fighters[i];
        const WorldObject& o = w.world_area.world_objects[15 + i];
        out.emplace_back(f + "state", e.state);
        out.emplace_back(f + "speed", e.speed);
        out.emplace_back(f + "heading", e.heading);
        out.emplace_back(f + "x", o.x);
        out.emplace_back(f + "z", o.z);
        out.emplace_back(f + "altitude", o.altitude);
        out.emplace_back(f + "arrived", w.fighter_state.fighter_patrol_arrived[i]);
        out.emplace_back(f + "ready", w.fighter_state.fighter_ready[i]);
        out.emplace_back(f + "missiles", w.fighter_state.fighter_missiles_left[i]);
    }
    out.emplace_back("block_x", w.current_block.x);
    out.emplace_back("block_z", w.current_block.z);
    // block map and tank columns
    out.emplace_back("block_reconnoitred", w.block_reconnoitred);
    // Grid cells hold 0 or 1, so their sum is the number of reconnoitred blocks. It can reach 512,
    // more than a byte holds, hence the int.
    int recon_blocks = 0;
    for (std::uint8_t r : w.recon_grid) recon_blocks += r;
    out.emplace_back("recon_blocks", recon_blocks);
    out.emplace_back("map_tick_phase", w.map_tick_phase);
    out.emplace_back("blink_phase", w.blink_phase);
    out.emplace_back("block_msg_timer", w.block_msg_timer);
    out.emplace_back("tank_turn", w.tank_turn);
    // Keys carry the record number, from tank28_x to tank39_z. State is not looked at, so a
    // destroyed tank is still listed with its position.
    for (int i = 28; i <= 39; ++i) {
        const WorldObject& o = w.world_area.world_objects[i];
        out.emplace_back("tank" + std::to_string(i) + "_x", o.x);
        out.emplace_back("tank" + std::to_string(i) + "_z", o.z);
    }
    // Record 21 takes slot 0 of the chosen layout, so this one site shows where sam_sites_place
    // last put the group.
    out.emplace_back("sam21_x", w.world_area.world_objects[21].x);
    out.emplace_back("sam21_z", w.world_area.world_objects[21].z);
    // SAM launches, the enemy missile, the incoming attack, the player's missile
    const ThreatState& t = w.threat_state;
    // Between two counts of the launch delay sam_launch_check sets this back to 1, so a site in
    // range then counts at once.
    out.emplace_back("sam_search_delay", t.sam_search_delay);
    out.emplace_back("sam_launch_delay", t.sam_launch_delay);
    out.emplace_back("enemy_radar_timer", t.enemy_radar_timer);
    out.emplace_back("enemy_missile_life", t.enemy_missile_life);
    out.emplace_back("enemy_missile_type", t.enemy_missile_type);
    out.emplace_back("missile_alert_timer", t.missile_alert_timer);
    out.emplace_back("missile_decoyed", t.missile_decoyed);
    out.emplace_back("incoming_attack_countdown", w.incoming_attack_countdown);
    const LockViewState& L = gs.view.lock_view_state;
    // 0 means no animation; 1 to 16 is the frame about to be drawn.
    out.emplace_back("incoming_missile_step", L.incoming_missile_step);
    out.emplace_back("incoming_missile_x", L.incoming_missile_x);
    out.emplace_back("launch_animation_step", L.launch_animation_step);
    // 0 means no missile in flight, and 255 one whose launch animation has ended but which has not
    // yet flown a step.
    out.emplace_back("player_missile_life", L.player_missile_life);
    out.emplace_back("lock_target", L.lock_target);
}
