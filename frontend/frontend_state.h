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

// The "GREATEST ACES" table: ten rows of glyph codes (a 3-glyph position
// label, then an 8-glyph name), then the ten scores, highest first.
inline constexpr int kAcesRows = 10;
inline constexpr int kAcesRowGlyphs = 11;
inline constexpr int kAcesLabelGlyphs = 3;
struct AcesTable {
    std::uint8_t rows[kAcesRows][kAcesRowGlyphs];
    std::uint16_t scores[kAcesRows];
};

// The name entry of a row the last score took.
struct AcesEntry {
    std::uint16_t cursor_column;  // byte column of the cursor
    std::uint16_t inserted_line;  // screen line of the inserted row; 0 = none
    std::uint16_t name_offset;    // offset of its name in aces_table
};

// Five DOS file names of one kind of slot file ("GAME    .DAT"): an 8-letter
// stem of capitals and blanks, ".DAT" and a terminating 0 each; slot 1 first.
inline constexpr int kSlotCount = 5;
inline constexpr int kSlotNameBytes = 13;
struct SlotList {
    std::uint8_t names[kSlotCount][kSlotNameBytes];
};

struct FrontendData {
    GameOptions game_options;
    std::uint8_t demo_recording;  // 0xFF while recording
    std::uint8_t demo_playing;    // 0xFF while playing back
    std::uint16_t score;
    std::uint8_t score_display_timer;  // message timer of the score line, 15 when shown
    Kills kills;
    AcesTable aces_table;
    AcesEntry aces_entry;
    // Slot files and their screens.
    SlotList game_slot_names;
    SlotList demo_slot_names;
    std::uint16_t file_handle;       // DOS handle of the slot or list file in use
    std::uint16_t chosen_slot_row;   // screen line of the chosen slot
    std::uint16_t slot_name_cursor;  // half-pixel x of the letter being edited
};
