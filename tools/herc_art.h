// The Hercules build's art converter (herc_art_gen): its parts and the
// 1-bit drawing helpers they share. Each part writes one generated .cpp
// with arrays of data/herc_art.h.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "art_common.h"

namespace art::herc {

constexpr int kScreenW = 720, kScreenH = 348, kRowBytes = 90;
constexpr unsigned kMagic = 0x573A;  // HerculesSprite

// A 1-bit screen canvas (0 dark, 1 lit) with the drawn area remembered, so
// that a part can check that a script stayed inside the place of its item.
struct Canvas {
    Image img{kScreenW, kScreenH, 0};
    std::vector<bool> drawn = std::vector<bool>(std::size_t(kScreenW) * kScreenH, false);
    void put(int x, int y, int c) {
        if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return;
        img.set(x, y, c == 2 ? 1 - img.at(x, y) : c & 1);
        drawn[std::size_t(y) * kScreenW + x] = true;
    }
};

// Runs a drawing script (commands listed in herc_art_draw.cpp) onto `cv`.
void draw_script(const std::string& dir, const std::string& name, Canvas& cv);

// Bytes of rows [y0, y0 + rows) and byte columns [col, col + bytes) of the canvas.
std::vector<std::uint8_t> area_bytes(const Canvas& cv, int col, int y0, int bytes, int rows);

// Fails with the script's name unless everything drawn lies in the area.
void check_inside(const Canvas& cv, const std::string& where, int col, int y0, int bytes, int rows);

// The canvas as a HerculesPicture (32768 bytes in the card's layout, only
// byte columns 5..84 kept; outer columns and bank tails zero).
std::vector<std::uint8_t> page_bytes(const Canvas& cv);

// Page offset of row y (0x2000 * (y mod 4) + 90 * (y div 4)).
inline unsigned row_offset(int y) { return 0x2000u * unsigned(y % 4) + 90u * unsigned(y / 4); }

std::string check_sprite_block(const std::vector<std::uint8_t>& block, std::size_t shapes);

void write_sprites(const std::string& dir, std::ostream& os);
void write_panel(const std::string& dir, std::ostream& os);
void write_pictures(const std::string& dir, std::ostream& os);
void write_roll_marks(std::ostream& os);

// Array writers for the generated sources.
void emit_u16_array(std::ostream& os, const std::string& decl, const std::vector<std::uint16_t>& words);

}  // namespace art::herc
