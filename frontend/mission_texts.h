// The briefing lines of the seven missions, with their places in both builds.
#pragma once

#include <cstdint>

struct BriefingLine {
    const char* text;
    std::uint16_t cga_line, cga_column;
    std::uint16_t herc_row, herc_column;
};

struct MissionBriefing {
    int line_count;
    BriefingLine lines[3];
};

extern const MissionBriefing mission_briefings[7];

// Mission 6's first line has a gap for the distance, printed as five digits.
inline constexpr int kMissionDistanceRow = 6;
inline constexpr std::uint16_t kMissionDistance = 200;
