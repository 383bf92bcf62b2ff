// Cockpit instruments: the routines the rest of the game calls.
#pragma once

#include <cstdint>

void message_timers_reset();  // new flight
void threat_state_reset();    // new flight: enemy missile, SAM delays, decoys, scope

// --- threat radar scope ----------------------------------------------------------
void threat_radar_update();  // every second frame, from the block-map tick
void radar_altitude_bar_fighter(int object);
void radar_altitude_bar_missile();
void instruments_update();    // one frame: fuel burn, panel, head-up, message line

// --- instrument panel -----------------------------------------------------------
std::uint16_t throttle_bar_value();  // filled lines of the throttle bar (0..31)
std::uint16_t fuel_bar_value();      // filled lines of the fuel bar (0..31)
void throttle_bar_draw();
void fuel_bar_draw();
void nozzle_indicator_draw();
void gear_lamp_draw();
void flaps_lamp_draw();
void brakes_lamp_draw();
void stores_window_frame_draw();
void stores_icons_draw();
void gun_bar_draw(std::uint8_t gun_count);  // the gun count read at the start of the pass
void block_range_check();                   // sets foftrak_weak_timer

// --- head-up numbers and tapes ------------------------------------------------------
void hud_update();
void hud_altitude();
void hud_heading();
void hud_pitch();
void hud_tapes_draw();
// Hundreds, tens and units of a packed DegreeTable entry at column, +1, +2.
void hud_digits_draw(std::uint16_t line, std::uint16_t column, std::uint16_t packed);

// --- message line -----------------------------------------------------------------
void message_line_update();
