// The CGA build's loading pictures, converted at build time from
// data/art/loading.draw and data/art/disk_prompt.draw. The host writes them
// into the game folder as "KLOAD_C.LOD" and "KLOAD2_C.LOD".
//
// Each is a raw mode-4 screen of 16384 bytes, exactly as video memory at
// B800:0000 holds it: even lines at 0x0000, odd lines at 0x2000, 80 bytes a
// line (line y at 0x2000 * (y & 1) + 80 * (y >> 1)), 2 bits a pixel with the
// leftmost pixel in bits 7-6; the 192 bytes after each bank are 0.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kCgaLoadingPictureBytes = 16384;
extern const std::uint8_t cga_loading_picture[kCgaLoadingPictureBytes];
extern const std::uint8_t cga_disk_prompt_picture[kCgaLoadingPictureBytes];
