// Constant tables and bit names of the flight model.
#pragma once

#include <cstdint>

// Pitch-rate limits, chosen by the sign of the stick: entry 0 starts the
// black-out test, entry 1 is the largest nose-up rate, entry 3 starts the
// red-out test. Entries 2, 4 and 5 are read by no step.
// Table 0 (A) while the stick is 0 or pulled, table 1 (B) while pushed.
inline constexpr std::int8_t pitch_rate_limits[2][6] = {
    {16, 12, 4, -4, -12, -16},
    {32, 24, 8, -8, -24, -32},
};

// panel_dirty bits.
inline constexpr std::uint8_t kDirtyStoresWindow = 0x80;
inline constexpr std::uint8_t kDirtyFuelBar = 0x40;
inline constexpr std::uint8_t kDirtyThrottleBar = 0x20;
inline constexpr std::uint8_t kDirtyNozzle = 0x10;
inline constexpr std::uint8_t kDirtyBrakesLamp = 0x08;
inline constexpr std::uint8_t kDirtyFlapsLamp = 0x04;
inline constexpr std::uint8_t kDirtyGearLamp = 0x02;
inline constexpr std::uint8_t kDirtyAllItems = 0x7F;  // every item but the stores window

inline constexpr std::uint8_t kNozzle45 = 0x2D;
inline constexpr std::uint8_t kNozzle90 = 0x5A;
inline constexpr std::uint8_t kFlagOn = 0xFF;
inline constexpr std::uint8_t kFullTank = 0xF8;
inline constexpr std::uint8_t kSkillPilot = 0;
inline constexpr std::uint8_t kSkillAce = 2;
