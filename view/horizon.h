// Sky, ground and the cloud layer: the first drawing step of the view.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t horizon_edge_words[8] = {0x5595, 0x55A5, 0x55A9, 0x55AA,
                                                        0x95AA, 0xA5AA, 0xA9AA, 0xAAAA};

void horizon_build();
// One bank (0 even, 1 odd) of view_buffer from its HorizonRows table.
void horizon_fill_direct(int bank);
// One bank's span lists from its HorizonRows table.
void horizon_spans_build(int bank);
// The roll as the horizon uses it, kept away from the vertical.
std::uint16_t horizon_roll_clamp(std::uint16_t roll);
