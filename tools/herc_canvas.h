// A 720 x 348 one-bit canvas for the Hercules art and the drawing scripts
// (.draw files of data/art/herc) that paint it, used by both Hercules
// converters (herc_art_gen and resident_art_gen).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

constexpr int kHercW = 720, kHercH = 348, kHercRowBytes = 90;
// The pictures hold picture only in pixels 40..679 (byte columns 5..84).
constexpr int kHercPicX0 = 40, kHercPicX1 = 679;

struct HercCanvas {
    std::vector<std::uint8_t> lit = std::vector<std::uint8_t>(std::size_t(kHercW) * kHercH, 0);
    // Pixels the script drew (or filled); 'clear' and 'clearpoly' take pixels
    // out again. For the cockpit, the covered pixels of the view rows are the
    // canopy frame; the others are its windows. For a panel item, everything
    // covered must lie in the item's place.
    std::vector<std::uint8_t> covered = std::vector<std::uint8_t>(std::size_t(kHercW) * kHercH, 0);

    bool on_screen(int x, int y) const { return x >= 0 && x < kHercW && y >= 0 && y < kHercH; }
    bool inside(int x, int y) const { return on_screen(x, y) && x >= kHercPicX0 && x <= kHercPicX1; }
    int at(int x, int y) const { return inside(x, y) ? lit[std::size_t(y) * kHercW + x] : 0; }
    bool is_covered(int x, int y) const { return on_screen(x, y) && covered[std::size_t(y) * kHercW + x]; }
    // The picture is clipped to the picture area; what is covered is kept for
    // the whole screen, so a check can tell a script that strays outside.
    void put(int x, int y, int c) {
        if (!on_screen(x, y)) return;
        if (inside(x, y)) lit[std::size_t(y) * kHercW + x] = static_cast<std::uint8_t>(c ? 1 : 0);
        covered[std::size_t(y) * kHercW + x] = 1;
    }
    void uncover(int x, int y) {
        if (!on_screen(x, y)) return;
        lit[std::size_t(y) * kHercW + x] = 0;
        covered[std::size_t(y) * kHercW + x] = 0;
    }
};

// Runs the drawing script `name` (a path under the art folder `dir`, e.g.
// "herc/cockpit.draw"; commands listed in herc_canvas.cpp) onto `cv`. Stops
// the build with file and line on an error.
void herc_draw_script(const std::string& dir, const std::string& name, HercCanvas& cv);
HercCanvas herc_draw_script(const std::string& dir, const std::string& name);

// Bytes of rows [y0, y0 + rows) and byte columns [col, col + bytes), leftmost
// pixel in bit 7.
std::vector<std::uint8_t> herc_area_bytes(const HercCanvas& cv, int col, int y0, int bytes, int rows);

// Stops the build, naming `where`, unless every covered pixel lies in the area.
void herc_check_inside(const HercCanvas& cv, const std::string& where, int col, int y0, int bytes, int rows);

inline std::size_t herc_row_offset(int y) { return std::size_t(0x2000) * (y & 3) + std::size_t(kHercRowBytes) * (y >> 2); }

// The canvas as a page in the card's layout: 32768 bytes, row y at
// herc_row_offset(y), leftmost pixel in bit 7; bank tails 0.
std::vector<std::uint8_t> herc_page_bytes(const HercCanvas& cv);

// Stops the build unless the page has its bank tails and byte columns 0..4
// and 85..89 zero in every row.
void herc_page_check(const std::vector<std::uint8_t>& page, const std::string& what);

}  // namespace art
