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

}  // namespace art
