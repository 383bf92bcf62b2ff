// The jet on the block map: block changes, reconnaissance, the trail, and
// the dots of missiles and fighters.
#include "core/game_state.h"
#include "display/display.h"
#include "world/block_map.h"
#include "world/world.h"

// Tracks which block and map cell the jet is in, records reconnaissance and draws the moving dots.
// map_player_update runs the chain: map_block_track handles a block change, map_recon_update sets
// the cursor and updates the trail, and the jet's own dot is plotted last. The plot calls take no
// position, so the shared map cursor must be set before each of them; map_object_in_block does
// that for missiles and fighters when it returns 1.
void map_missiles_plot() {
    if (gs.world.threat_state.enemy_missile_life != 0 && map_object_in_block(13) == 1) map_plot_xor1();
    if (gs.view.lock_view_state.player_missile_life != 0 && map_object_in_block(14) == 1) map_plot_xor1();
}

void map_fighters_plot() {
    for (int i = 15; i <= 17; ++i)
        if (map_object_in_block(i) == 1) map_plot_xor2();
}

void map_player_update() {
    map_block_track();
    map_plot_or3();
}

// One axis is handled per call, x first. A diagonal move from block (1,1) to (2,2) therefore takes
// two calls, and each clears the map.
void map_block_track() {
    WorldData& w = gs.world;
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const std::uint16_t bx = block_x_of(p.x);
    const std::uint16_t bz = block_z_of(p.z);
    if (bx != w.current_block.x) {
        w.current_block.x = bx;
    } else if (bz != w.current_block.z) {
        w.current_block.z = bz;
    } else {
        map_recon_update();
        return;
    }
    // Another block: new map, re-armed fighters, this block's SAM sites.
    map_window_clear();
    for (std::uint8_t& left : w.fighter_state.fighter_missiles_left) left = 2;
    sam_sites_place();
    if (static_cast<std::int16_t>(w.current_block.x) >= 0 && static_cast<std::int16_t>(w.current_block.z) >= 0) {
        const int index = recon_index(w.current_block);
        // Read before map_recon_update, because block_reconnoitred still describes the block just
        // left during that call; the new block's own value replaces it afterwards.
        const std::uint8_t r = index >= 0 ? w.recon_grid[index] : 0;
        map_recon_update();
        w.block_reconnoitred = r;
    }
}

void map_recon_update() {
    WorldData& w = gs.world;
    const PlayerAircraft& p = gs.flight.player_aircraft;
    MapCursor& c = gs.display.map_cursor;
    c.map_cursor_x = map_x_of(p.x);
    c.map_cursor_y = map_y_of(p.z);
    if (w.block_reconnoitred != 1) {
        const bool high = static_cast<std::int16_t>(p.altitude) > 16000;
        const bool centre = c.map_cursor_x == kMapCentreX && c.map_cursor_y == kMapCentreY;
        // recon_index alone can't reject negative blocks, since its 16-bit index wraps: z = -1
        // with x = 16 gives 0, the home block's cell.
        const bool in_grid_range =
            static_cast<std::int16_t>(w.current_block.x) >= 0 && static_cast<std::int16_t>(w.current_block.z) >= 0;
        const int index = recon_index(w.current_block);
        if (high && centre && in_grid_range && index >= 0) {
            w.recon_grid[index] = 1;
            w.block_reconnoitred = 1;
        } else {
            w.block_reconnoitred = 0;
        }
    }
    map_trail_append();
    map_trail_draw();
}

// Slot 0 holds the oldest point and slot 59 the newest.
void map_trail_append() {
    MapTrailPoint* t = gs.world.world_area.map_trail;
    for (int i = 0; i < 59; ++i) t[i] = t[i + 1];
    const MapCursor& c = gs.display.map_cursor;
    t[59] = MapTrailPoint{static_cast<std::uint8_t>(c.map_cursor_x), static_cast<std::uint8_t>(c.map_cursor_y)};
}

void map_trail_draw() {
    const MapTrailPoint* t = gs.world.world_area.map_trail;
    MapCursor& c = gs.display.map_cursor;
    MapEraseDot& e = gs.display.map_erase_dot;
    const MapCursor kept = c;
    // The older part: a dotted line whose dots alternate as the trail shifts.
    for (int i = 0; i < 40; ++i) {
        if (i % 2 == 0) {
            e = MapEraseDot{t[i].x, t[i].y};
            map_clear_pixel();
        } else {
            c = MapCursor{t[i].x, t[i].y};
            map_plot_or3();
        }
    }
    // Slot 59 is left out: it is the jet's present cell, which map_player_update plots itself.
    for (int i = 40; i < 59; ++i) {
        c = MapCursor{t[i].x, t[i].y};
        map_plot_or3();
    }
    // The caller plots the jet at the cursor next, so the trail must not leave it on an old point.
    c = kept;
}
