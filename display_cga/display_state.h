// Data-segment block of the CGA display back-end: the record types and the
// shared variables this subsystem owns. Plain data only: no host pointers
// (refer to shapes, strings and tables by offset or index).
#pragma once

#include <cstdint>

#include "display/display_args.h"

inline constexpr int kCgaPictureSize = 16000;
inline constexpr int kOverlayMaskSize = 2 * 55 * 80;
inline constexpr int kIconTableSize = 572;
inline constexpr int kHudMarkerMasksSize = 80;
inline constexpr int kPanelSaveAreaSize = 49 * 14;
inline constexpr int kSpriteSetPointerCount = 60;

struct DisplayData {
    // Adapter flags left by ega_probe (exactly one is 0xFFFF).
    std::uint16_t no_ega;
    std::uint16_t ega_present;
    // Byte count of the mission-select wipe.
    std::uint16_t wipe_count;

    // View shake and blank-screen state.
    std::uint16_t shake_phase;   // 0..3
    std::uint16_t shake_flag;    // 0xFFFF while this frame is shown shaken
    std::uint8_t screen_blanked; // 0xFF after a black-out/red-out frame
    std::uint8_t bar_gauge_scratch[2];  // fill byte, bank of the next bar line

    // Argument blocks.
    IconBlit icon_blit;
    HighlightRect highlight_rect;
    LampRect lamp_rect;
    MapCursor map_cursor;
    MapEraseDot map_erase_dot;
    ViewLine view_line;

    // Far references to the 60 sprite sets, fixed when the program loads.
    SpriteSetPointer sprite_set_pointers[kSpriteSetPointerCount];

    // Panel pictures and map symbols; head-up tape marker masks.
    std::uint8_t icon_table[kIconTableSize];
    std::uint8_t hud_marker_masks[kHudMarkerMasksSize];
    // The left panel display kept under the stores window.
    std::uint8_t panel_save_area[kPanelSaveAreaSize];

    // Canopy overlay AND masks: even view lines, then odd view lines.
    std::uint8_t overlay_mask[kOverlayMaskSize];
    // Full-screen pictures kept in the data segment: cockpit (even bank
    // first) and mission select (odd bank first).
    std::uint8_t cockpit_picture[kCgaPictureSize];
    std::uint8_t mission_select_picture[kCgaPictureSize];
};
