// The Hercules build's resident pictures and what is derived from them,
// converted at build time from the sources in data/ by tools/.
//
// Each picture is a HerculesPicture: 32768 bytes, one page in the card's
// layout (row y at 0x2000 * (y mod 4) + 90 * (y div 4)), 1 bit a pixel, set
// bit lit, leftmost pixel in the most significant bit; picture in byte
// columns 5..84 of all 348 rows, every other byte (outer columns and the
// bank tails) 0.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kResidentPictureBytes = 32768;
extern const std::uint8_t resident_cockpit_picture[kResidentPictureBytes];
extern const std::uint8_t resident_menu_picture[kResidentPictureBytes];
extern const std::uint8_t resident_mission_complete_picture[kResidentPictureBytes];

// The loading picture and the disk prompt of the Hercules start-up programs
// ("KLOAD_H.LOD", "KLOAD2_H.LOD"): raw pages of 32768 bytes as above.
extern const std::uint8_t herc_loading_picture[kResidentPictureBytes];
extern const std::uint8_t herc_disk_prompt_picture[kResidentPictureBytes];

// The cockpit frame over the view, derived from the cockpit picture and a
// mask of the view's windows: byte operations {page offset u16, AND mask u8,
// value u8} in screen order (row by row from row 0, left to right), rows
// 0..190, byte columns 5..84, each byte at most once; applied as
// byte := (byte AND mask) OR value.
struct CockpitFrameOp {
    std::uint16_t offset;
    std::uint8_t mask;
    std::uint8_t value;
};
extern const CockpitFrameOp herc_cockpit_frame_list[];
extern const std::size_t herc_cockpit_frame_ops;
