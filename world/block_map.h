// Block map, tank columns and SAM sites: the steps of the map tick and the
// tank step, for the routines of this subsystem and their tests.
#pragma once

#include <cstdint>

#include "world/world_state.h"

// Map origin on the panel (half-pixels, line) and the jet's centre dot.
inline constexpr std::uint16_t kMapOriginX = 0xC0;
inline constexpr std::uint16_t kMapOriginLine = 0x79;
inline constexpr std::uint16_t kMapCentreX = 128;
inline constexpr std::uint16_t kMapCentreY = 32;

// Map symbols in the icon table.
inline constexpr std::uint16_t kTankBlipEast = 0x1B8;
inline constexpr std::uint16_t kTankBlipWest = 0x1CA;
inline constexpr std::uint16_t kGsSymbolA = 0x1DC;
inline constexpr std::uint16_t kSamSymbol = 0x1E8;
inline constexpr std::uint16_t kGsSymbolB = 0x200;
inline constexpr std::uint16_t kMountainMark = 0x20C;

// Block of a world point: x = high word of X >> 1, z = high word of Z.
inline std::uint16_t block_x_of(std::uint32_t x) { return static_cast<std::uint16_t>(x >> 17); }
inline std::uint16_t block_z_of(std::uint32_t z) { return static_cast<std::uint16_t>(z >> 16); }
// Map position of the cell of a point: x in half-pixels (even), y north up.
inline std::uint16_t map_x_of(std::uint32_t x) { return static_cast<std::uint16_t>(2 * ((x >> 10) & 0x7F)); }
inline std::uint16_t map_y_of(std::uint32_t z) { return static_cast<std::uint16_t>(63 - ((z >> 10) & 0x3F)); }

// recon_grid entry of a block, or -1 when its index is 512 or more.
int recon_index(BlockPos block);

// Object tests: 1 when in current_block (map_cursor then on its cell),
// -1 otherwise (cursor left as it was).
std::int16_t map_object_in_block(int index);
void map_object_cell(int index);
std::int16_t map_gs_in_block(int gs_number);

// Halves of the map tick.
void map_missiles_plot();
void map_player_update();
void map_fighters_plot();
void map_block_track();
void map_recon_update();
void map_trail_append();
void map_trail_draw();
void map_gs_blink();
void map_marks_plot();
void map_sams_plot();
void map_tanks_update();

// Tank columns.
struct TankColumnRange {
    std::uint8_t first;  // index from record 28
    std::uint8_t end;    // one past the last
};
inline constexpr TankColumnRange kTankColumns[4] = {{0, 4}, {4, 8}, {8, 10}, {10, 12}};
inline constexpr int kFirstTank = 28;
inline constexpr int kLastTank = 39;
inline constexpr std::uint32_t kHomeBaseX = 0x3000;
inline constexpr std::uint32_t kHomeBaseZ = 0x9000;

void tank_move_step();
void tank_select_next();
void tank_coord_decrease(std::uint32_t& c, std::uint32_t g, std::uint32_t d);
void tank_coord_increase(std::uint32_t& c, std::uint32_t g, std::uint32_t d);
void tank_step_finish();
void gs_warning_lamp(int column);
void tank_column_respawn(int column);
