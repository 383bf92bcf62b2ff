// Writes PNG contact sheets of the converted art, decoded from the very
// arrays the game uses: the four pictures, the canopy overlay, every sprite
// set, the fonts and the icons.  Usage: art_preview OUT_DIR
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data/cga_art.h"
#include "display_cga/roll_marks.h"
#include "png_write.h"

namespace {

using art_png::Rgb;
using art_png::write_png;

// Indexed by the 2-bit value that pixel() returns, so every picture, sprite and glyph on the
// sheets goes through the same four colours.
const std::uint32_t kColours[4] = {0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA};
// Differs from all four palette entries, so a transparent pixel can be told from one drawn in
// colour 0.
const std::uint32_t kKeyShade = 0x302050;  // transparent pixels on the sheets

// Four pixels share a byte, the leftmost in the top two bits. For x = 5 this reads byte 1 and
// shifts by 4, giving bits 5 and 4.
int pixel(const std::uint8_t* bytes, int x) { return (bytes[x >> 2] >> (6 - 2 * (x & 3))) & 3; }

// A 320 x 200 picture, scaled 2 x 2.
void picture(const std::string& path, const std::uint8_t* pic, bool odd_first) {
    Rgb img(640, 400, 0);
    for (int y = 0; y < 200; ++y) {
        bool first = (y & 1) == (odd_first ? 1 : 0);
        const std::uint8_t* row = pic + (first ? 0 : 8000) + 80 * (y >> 1);
        for (int x = 0; x < 320; ++x)
            for (int d = 0; d < 4; ++d) img.set(2 * x + (d & 1), 2 * y + (d >> 1), kColours[pixel(row, x)]);
    }
    write_png(path, img);
}

// The view area as the overlay leaves it over a grey-green test scene.
void overlay(const std::string& path) {
    Rgb img(640, 220, 0);
    for (int y = 0; y < 110; ++y) {
        const std::uint8_t* m = cga_overlay_mask + (y & 1) * kOverlayBankBytes + 80 * (y >> 1);
        const std::uint8_t* p = cga_cockpit_picture + (y & 1) * kCgaPictureBankBytes + 80 * (y >> 1);
        for (int x = 0; x < 320; ++x) {
            int scene = y < 55 ? 1 : 2;
            // The mask works pixel by pixel: value 3 lets the scene through, any other value takes
            // the cockpit picture's pixel.
            int keep = pixel(m, x) == 3;
            int c = keep ? scene : pixel(p, x);
            for (int d = 0; d < 4; ++d) img.set(2 * x + (d & 1), 2 * y + (d >> 1), kColours[c]);
        }
    }
    // Only every eighth entry is drawn, since all the marks land on the same image.
    for (std::size_t s = 0; s < roll_marks.size(); s += 8)
        for (const RollMarkPixel& e : roll_marks[s].pixels) {
            unsigned off = e.offset;
            int odd = off >= 0x2000;
            off -= odd ? 0x2000 : 0;
            int y = int(off / 80) * 2 + odd, xb = int(off % 80);
            // Finds the lowest bit pair that the mask does not keep, so the mask must have one.
            // 0xF3 stops at sh = 2, and as pair 0 is the rightmost pixel, that is pixel 2 of the
            // byte.
            int sh = 0;
            while (((e.mask >> sh) & 3) == 3) sh += 2;
            int x = xb * 4 + (3 - sh / 2);
            for (int d = 0; d < 4; ++d) img.set(2 * x + (d & 1), 2 * y + (d >> 1), 0xFFFF00);
        }
    write_png(path, img);
}

// Low byte first, read a byte at a time, so neither alignment nor the host's byte order matters.
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Sprite sets first..last-1, each in a row of its shapes, scaled 2 x 2.
void sprites(const std::string& path, std::size_t first, std::size_t last) {
    // The image size must be known before drawing, so a first pass measures each set and notes the
    // top of its row; the second pass draws with the same spacing.
    std::vector<int> row_y;
    int total_h = 0, total_w = 0;
    for (std::size_t s = first; s < last; ++s) {
        const std::uint8_t* blk = cga_sprite_blob + cga_sprite_set_offsets[s];
        int hmax = 0, wsum = 0;
        for (std::size_t i = 0; i < cga_sprite_set_shape_count(s); ++i) {
            // A block starts with one 16-bit offset per shape, leading to that shape's header. All
            // offsets inside a block count from the block's own start.
            const std::uint8_t* h = blk + u16(blk + 2 * i);
            hmax = std::max(hmax, 2 * u16(h + 6));
            // Width is stored in bytes of four pixels; the extra 4 is the gap between shapes.
            // Doubled, this equals the step of x0 in the drawing pass, so change both together.
            wsum += 4 * u16(h + 4) + 4;
        }
        row_y.push_back(total_h);
        total_h += 2 * hmax + 6;
        // The 40 extra columns are the left margin that holds the tally marks.
        total_w = std::max(total_w, 2 * wsum + 40);
    }
    Rgb img(total_w, total_h, 0x606060);
    for (std::size_t s = first; s < last; ++s) {
        const std::uint8_t* blk = cga_sprite_blob + cga_sprite_set_offsets[s];
        int x0 = 40;
        // set number as tally marks of tens and units
        for (std::size_t t = 0; t < s / 10; ++t)
            for (int y = 0; y < 8; ++y) img.set(2 + 4 * int(t), row_y[s - first] + y, 0xFFFFFF);
        // Units sit below the tens, so set 34 shows three tall white bars above four short yellow
        // ones.
        for (std::size_t t = 0; t < s % 10; ++t)
            for (int y = 0; y < 4; ++y) img.set(2 + 3 * int(t), row_y[s - first] + 10 + y, 0xFFFF00);
        for (std::size_t i = 0; i < cga_sprite_set_shape_count(s); ++i) {
            const std::uint8_t* h = blk + u16(blk + 2 * i);
            int p1 = u16(h), p2 = u16(h + 2), w = u16(h + 4), hh = u16(h + 6), key = u16(h + 8);
            for (int r = 0; r < 2 * hh; ++r) {
                // Even rows come from the first pass and odd rows from the second, so row 5 is the
                // third row at p2.
                const std::uint8_t* row = blk + ((r & 1) ? p2 : p1) + w * (r >> 1);
                for (int x = 0; x < 4 * w; ++x) {
                    int c = pixel(row, x);
                    std::uint32_t rgb = c == key ? kKeyShade : kColours[c];
                    for (int d = 0; d < 4; ++d) img.set(x0 + 2 * x + (d & 1), row_y[s - first] + 2 * r + (d >> 1), rgb);
                }
            }
            x0 += 8 * w + 8;
        }
    }
    write_png(path, img);
}

// Font, lamp glyphs, icons and marker masks, scaled 4 x 4.
void glyphs(const std::string& path) {
    Rgb img(4 * 400, 4 * 120, 0x606060);
    auto dot = [&](int x, int y, std::uint32_t c) {
        for (int d = 0; d < 16; ++d) img.set(4 * x + (d & 3), 4 * y + (d >> 2), c);
    };
    for (int g = 0; g < 51; ++g)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x) {
                // Each glyph has 3 bytes per table, and 51 glyphs make 153 bytes of even rows
                // before the odd ones. Glyph 2, row 5 is byte 153 + 6 + 2 = 161.
                const std::uint8_t b = cga_panel_font[(y & 1) * 153 + 3 * g + (y >> 1)];
                dot(2 + 6 * g + x, 2 + y, kColours[(b >> (6 - 2 * x)) & 3]);
            }
    for (int g = 0; g < 11; ++g)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) {
                // Same layout with 4 bytes per glyph and table, so the odd rows start at 11 * 4 =
                // 44.
                const std::uint8_t b = cga_pointer_glyphs[(y & 1) * 44 + 4 * g + (y >> 1)];
                dot(2 + 6 * g + x, 12 + y, kColours[(b >> (6 - 2 * x)) & 3]);
            }
    struct Icon { int off, w, lines; };
    // Icons lie end to end with their rows in plain order, so each offset is the previous one plus
    // width times lines: 5 * 40 = 200 = 0xC8. The last ends at 572, the table's full size.
    const Icon icons[] = {{0, 5, 40}, {0xC8, 4, 40}, {0x168, 5, 8}, {0x190, 5, 8}, {0x1B8, 3, 6},
                          {0x1CA, 3, 6}, {0x1DC, 2, 6}, {0x1E8, 3, 8}, {0x200, 2, 6}, {0x20C, 4, 12}};
    int ix = 2;
    for (const Icon& ic : icons) {
        for (int y = 0; y < ic.lines; ++y)
            for (int x = 0; x < 4 * ic.w; ++x) dot(ix + x, 26 + y, kColours[pixel(cga_icon_table + ic.off + y * ic.w, x)]);
        ix += 4 * ic.w + 4;
    }
    for (int m = 0; m < 2; ++m)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                dot(2 + 12 * m + x, 70 + y, pixel(cga_hud_marker_masks + 12 * m + 2 * y, x) == 3 ? 0x00AAAA : 0x000000);
    write_png(path, img);
}

// Draws shape `shape` of `set` upright with its centre at (cx, cy), on a 2 x 2 scaled image.
void blit(Rgb& img, std::size_t set, std::size_t shape, int cx, int cy) {
    const std::uint8_t* blk = cga_sprite_blob + cga_sprite_set_offsets[set];
    const std::uint8_t* h = blk + u16(blk + 2 * shape);
    int p1 = u16(h), p2 = u16(h + 2), w = u16(h + 4), hh = u16(h + 6), key = u16(h + 8);
    for (int r = 0; r < 2 * hh; ++r) {
        const std::uint8_t* row = blk + ((r & 1) ? p2 : p1) + w * (r >> 1);
        for (int x = 0; x < 4 * w; ++x) {
            int c = pixel(row, x);
            // Key pixels are skipped, so what was drawn earlier shows through and the order of
            // blit calls decides what lies on top.
            if (c == key) continue;
            // The shape is 4 * w by 2 * hh pixels, so half of it is 2 * w by hh. With w = 3 and hh
            // = 5, a centre of (60, 52) covers x 54 to 65 and y 47 to 56.
            int px = cx - 2 * w + x, py = cy - hh + r;
            for (int d = 0; d < 4; ++d) img.set(2 * px + (d & 1), 2 * py + (d >> 1), kColours[c]);
        }
    }
}

// The left panel display with the stores window open (two missiles, three
// bombs, the gun bar half full), scaled 4 x 4.
void stores(const std::string& path) {
    // Holds the lines in plain order, so the steps below need no bank arithmetic.
    std::uint8_t screen[200][80];
    for (int y = 0; y < 200; ++y)
        for (int b = 0; b < 80; ++b) screen[y][b] = cga_cockpit_picture[(y & 1) * kCgaPictureBankBytes + 80 * (y >> 1) + b];
    // The icons are combined with OR, so the window must be zero first or the cockpit picture
    // would mix into them.
    for (int y = 132; y < 181; ++y)
        for (int b = 6; b < 20; ++b) screen[y][b] = 0;
    struct Piece { int off, w, x, first, end; };
    // x is divided by 8 to give a byte column: 0x30 is byte 6, or pixel 24. Each piece's end minus
    // first must equal its icon's line count, because k simply runs on through the icon's bytes.
    const Piece pieces[] = {{0, 5, 0x30, 136, 176},      {0xC8, 4, 0x84, 136, 176},   {0x168, 5, 0x58, 136, 144},
                            {0x168, 5, 0x58, 168, 176},  {0x190, 5, 0x58, 144, 152},  {0x190, 5, 0x58, 152, 160},
                            {0x190, 5, 0x58, 160, 168}};
    for (const Piece& p : pieces) {
        int k = 0;
        for (int y = p.first; y < p.end; ++y)
            for (int b = 0; b < p.w; ++b) screen[y][(p.x >> 3) + b] |= cga_icon_table[p.off + k++];
    }
    for (int i = 0; i < 8; ++i) screen[159 - i][9] = 0x01;
    for (int i = 0; i < 4; ++i) screen[159 - i][10] = 0x01;
    Rgb img(4 * 100, 4 * 80, 0);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            int c = pixel(screen[120 + y], x);
            for (int d = 0; d < 16; ++d) img.set(4 * x + (d & 3), 4 * y + (d >> 2), kColours[c]);
        }
    write_png(path, img);
}

// Two views as the game shows them: the ground war and the air war.
void scenes(const std::string& path) {
    Rgb img(640, 440, 0);
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 640; ++x) {
            bool ground = (y / 2) % 110 >= 45 && y < 220 && (y / 2) < 110;
            img.set(x, y, kColours[ground ? 2 : 1]);
        }
    // The second view starts at image row 220, which is why its blit centres have y values above
    // 110.
    for (int y = 220; y < 440; ++y)
        for (int x = 0; x < 640; ++x) img.set(x, y, kColours[1]);
    // ground: tanks, SAM sites, trees, buildings, markers, base at several distances
    blit(img, 26, 1, 60, 52);
    blit(img, 0, 0, 150, 90);
    blit(img, 0, 3, 200, 70);
    blit(img, 0, 6, 230, 60);
    blit(img, 4, 0, 270, 88);
    blit(img, 4, 4, 110, 64);
    blit(img, 10, 0, 30, 95);
    blit(img, 10, 5, 300, 58);
    blit(img, 22, 2, 160, 56);
    blit(img, 14, 2, 90, 75);
    blit(img, 18, 2, 120, 75);
    blit(img, 34, 4, 240, 96);
    // air: fighters of every group, clouds, the lock box, the missiles
    blit(img, 30, 0, 60, 140);
    blit(img, 30, 4, 250, 125);
    blit(img, 35, 1, 160, 150);
    // Same centre as the shape before it, and drawn later so that the lock box lies over it.
    blit(img, 58, 0, 160, 150);
    blit(img, 39, 2, 60, 180);
    blit(img, 45, 2, 120, 190);
    blit(img, 51, 0, 250, 175);
    blit(img, 51, 5, 290, 150);
    blit(img, 57, 8, 220, 140);
    blit(img, 59, 4, 40, 205);
    blit(img, 34, 2, 200, 200);
    write_png(path, img);
}

}  // namespace

#if VRK_HERC_PREVIEW
// Declared outside the unnamed namespace so that it can link to a definition in another source
// file.
void herc_preview(const std::string& dir);  // herc_art_preview.cpp
#endif

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    picture(dir + "/cockpit.png", cga_cockpit_picture, false);
    // These three pictures store their odd lines first, unlike the cockpit.
    picture(dir + "/menu.png", cga_menu_picture, true);
    picture(dir + "/mission_select.png", cga_mission_select_picture, true);
    picture(dir + "/mission_complete.png", cga_mission_complete_picture, true);
    overlay(dir + "/overlay.png");
    // The end s + 12 is not clamped, so the set count must stay a multiple of 12. The 60 sets give
    // sprites_0 to sprites_4.
    for (std::size_t s = 0; s < kSpriteSetCount; s += 12)
        sprites(dir + "/sprites_" + std::to_string(s / 12) + ".png", s, s + 12);
    glyphs(dir + "/glyphs.png");
    scenes(dir + "/scenes.png");
    stores(dir + "/stores.png");
#if VRK_HERC_PREVIEW
    herc_preview(dir);
#endif
    std::printf("previews written to %s\n", dir.c_str());
    return 0;
}
