// PNG files of 0xRRGGBB pixel images (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Writes an RGB PNG. False with a message when the file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
               std::string& error);

}  // namespace host
