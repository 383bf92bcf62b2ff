// Sky, ground and the cloud layer: the first drawing step of the view.
#pragma once

#include <cstdint>

#include "core/build.h"

// Pattern words of the horizon (CGA: 2 bits a pixel; Hercules: each view
// pixel is two dots). Ground and sky; the word that horizon_swap and the
// inverted word take to exchange them; the cloud deck for even and odd lines.
struct HorizonPatterns {
    std::uint16_t ground, sky, swap;
    std::uint16_t cloud_even, cloud_odd;
    std::uint16_t edge_words[8];  // entry r: r + 1 ground pixels, then sky
};
inline constexpr HorizonPatterns kHorizonCga = {
    0xAAAA, 0x5555, 0xFFFF, 0x5555, 0x5555,
    {0x5595, 0x55A5, 0x55A9, 0x55AA, 0x95AA, 0xA5AA, 0xA9AA, 0xAAAA}};
inline constexpr HorizonPatterns kHorizonHercules = {
    0x5555, 0xFFFF, 0xAAAA, 0xDDDD, 0x7777,
    {0xFF7F, 0xFF5F, 0xFF57, 0xFF55, 0x7F55, 0x5F55, 0x5755, 0x5555}};
inline constexpr const HorizonPatterns& kHorizon = kHerculesBuild ? kHorizonHercules : kHorizonCga;
inline constexpr const std::uint16_t (&horizon_edge_words)[8] = kHorizon.edge_words;

void horizon_build();
// One bank (0 even, 1 odd) of view_buffer from its HorizonRows table (CGA
// build at 10000 and above; the Hercules build always goes through spans).
void horizon_fill_direct(int bank);
// One bank's span lists from its HorizonRows table.
void horizon_spans_build(int bank);
// The roll as the horizon uses it, kept away from the vertical.
std::uint16_t horizon_roll_clamp(std::uint16_t roll);
