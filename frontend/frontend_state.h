// Data-segment block of menus, missions, debrief, demos and slot files: the record types and the
// shared variables this subsystem owns. Plain data only: no host pointers
// (refer to shapes, strings and tables by offset or index).
#pragma once

#include <cstdint>

// The choices of the start menus; they survive from flight to flight.
struct GameOptions {
    std::uint8_t mission_complete;       // 1 = the flight's goal is met
    std::uint8_t simulation_choice[6];   // 0xFF for the chosen kind
    std::uint8_t landed_on_pad;
    std::uint8_t mountains_off;
    std::uint8_t produce_demo;
    std::uint16_t simulation_type;
    std::uint16_t skill_level;
    std::uint8_t mission_number;
    std::uint16_t menu_cursor;
};

// Destroyed aircraft, SAM sites and tanks of the flight.
struct Kills {
    std::uint16_t aircraft;
    std::uint16_t sam_sites;
    std::uint16_t tanks;
};

struct FrontendData {
    GameOptions game_options;
    std::uint8_t demo_recording;  // 0xFF while recording
    std::uint8_t demo_playing;    // 0xFF while playing back
    std::uint16_t score;
    std::uint8_t score_display_timer;  // message timer of the score line, 15 when shown
    Kills kills;
};
