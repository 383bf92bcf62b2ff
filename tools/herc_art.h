// The Hercules build's art converter (herc_art_gen): its parts. Each part
// writes one generated .cpp with arrays of data/herc_art.h; the drawing
// scripts run on the canvas of herc_canvas.h.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "art_common.h"
#include "herc_canvas.h"

namespace art::herc {

constexpr unsigned kMagic = 0x573A;  // HerculesSprite

std::string check_sprite_block(const std::vector<std::uint8_t>& block, std::size_t shapes);

void write_sprites(const std::string& dir, std::ostream& os);
void write_panel(const std::string& dir, std::ostream& os);
void write_pictures(const std::string& dir, std::ostream& os);
void write_roll_marks(std::ostream& os);

}  // namespace art::herc
