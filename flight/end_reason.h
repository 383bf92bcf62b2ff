// Why a flight ended: the code kept in end_reason, and the line the debrief
// prints for it in each build.
#pragma once

#include <cstdint>

#include "core/build.h"

enum class EndReason : std::uint8_t {
    flying = 0,
    wings_ripped_off = 1,
    rate_of_descent = 2,
    undercarriage_up = 3,
    bank_angle = 4,
    boggy_ground = 5,
    unprepared_ground = 6,
    home_base_destroyed = 7,
    enemy_fire = 8,
    eject = 9,
    hit_mountain = 10,
};

constexpr std::uint8_t end_code(EndReason r) { return static_cast<std::uint8_t>(r); }

inline constexpr std::uint8_t kEndReasonCount = 11;  // codes 0..10

struct EndReasonLine {
    const char* text;     // as stored; the CGA printer maps 'h' to its dash glyph
    std::uint8_t column;  // CGA: byte column; Hercules: text column
};

// The heading above the reason, and where it stands (CGA: line 160 and
// byte column 30, reason on line 170; Hercules: row 240 and column 34,
// reason on row 248).
inline constexpr const char* kCrashHeadingCga = "REASON FOR CRASH:";
inline constexpr const char* kCrashHeadingHercules = "REASON FOR CRASH ";

inline constexpr EndReasonLine kEndReasonLinesCga[kEndReasonCount] = {
    {"", 0},
    {"WINGS RIPPED OFF", 30},
    {"HIT GROUNDhRATE OF DESCENT TOO FAST", 22},
    {"UNDERCARRIAGE UP", 30},
    {"BANK ANGLE TOO STEEP", 28},
    {"BOGGY GROUND", 32},
    {"TOO FAST ON UNPREPARED GROUND", 24},
    {"HOME BASE DESTROYED", 28},
    {"ENEMY FIRE    ", 33},
    {"EJECT", 33},
    {"HIT MOUNTAIN", 33},
};

inline constexpr EndReasonLine kEndReasonLinesHercules[kEndReasonCount] = {
    {"", 0},
    {"WINGS RIPPED OFF", 33},
    {"HIT GROUND. RATE OF DESCENT TOO FAST", 25},
    {"UNDERCARRIAGE UP", 34},
    {"BANK ANGLE TOO STEEP", 31},
    {"BOGGY GROUND", 35},
    {"TOO FAST ON UNPREPARED GROUND", 27},
    {"HOME BASE DESTROYED", 31},
    {"ENEMY FIRE    ", 36},
    {"EJECT", 39},
    {"HIT MOUNTAIN", 36},
};

// The debrief line of this build for a code; a code outside the table
// (only a damaged saved game can hold one) gives the empty line of code 0.
constexpr EndReasonLine end_reason_line(std::uint8_t code) {
    const EndReasonLine* lines = kCgaBuild ? kEndReasonLinesCga : kEndReasonLinesHercules;
    return code < kEndReasonCount ? lines[code] : lines[0];
}
