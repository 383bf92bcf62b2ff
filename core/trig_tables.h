// The quarter-wave sine table and the tangent table, computed when the
// program is built: entry i = floor(65536 * f(i * (22/7) / 32768)).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kSineEntries = 16384;
inline constexpr int kTangentEntries = 16376;

extern const std::array<std::uint16_t, kSineEntries> sine_table;
extern const std::array<std::uint32_t, kTangentEntries> tangent_table;
