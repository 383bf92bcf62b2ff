// The three converters of the art tool; each writes one generated .cpp.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "art_common.h"

namespace art {

// The 51 glyphs of the panel font (4 x 6, colours 0..3).
std::vector<Image> load_panel_font(const std::string& dir);

void write_small(const std::string& dir, std::ostream& os);
void write_pictures(const std::string& dir, std::ostream& os);
void write_sprites(const std::string& dir, std::ostream& os);
void write_loading(const std::string& dir, std::ostream& os);

// A drawing script (.draw) as a raw 16384-byte mode-4 screen: even lines from
// offset 0, odd lines from 0x2000, 80 bytes a line, the rest of each bank 0.
// Burst frame f (0..15) of the sprite sets, in CGA pixels and colours.
Image burst_image(int f);

std::vector<std::uint8_t> screen_image_bytes(const std::string& dir, const std::string& name);

}  // namespace art
