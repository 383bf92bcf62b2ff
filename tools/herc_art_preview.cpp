// Hercules sheets of the art preview, decoded from the arrays of
// data/herc_art.h: every sprite set over a dotted sky and ground, the panel
// items in place, the roll marks and the mission-select picture. Hercules
// pixels are drawn 2 wide and 3 tall, close to their shape on the monitor.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/herc_art.h"
#include "png_write.h"

using art_png::Rgb;

namespace {

constexpr std::uint32_t kLit = 0xE8E0C0, kDark = 0x101010, kSheet = 0x405060;
constexpr int kSx = 2, kSy = 3;

std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// A 1-bit screen of any size with the preview's scaling.
struct Screen {
    int w, h;
    std::vector<std::uint8_t> lit;
    Screen(int w_, int h_) : w(w_), h(h_), lit(std::size_t(w_) * h_, 0) {}
    std::uint8_t& at(int x, int y) {
        static std::uint8_t sink;
        return x >= 0 && y >= 0 && x < w && y < h ? lit[std::size_t(y) * w + x] : sink;
    }
    // The scene's dots: sparse for the sky above `ground_row`, denser below.
    void dots(int x0, int y0, int x1, int y1, int ground_row) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                at(x, y) = y < ground_row ? (y % 4 == 0 && (x + y) % 8 == 0) : ((x + y) % 4 == 0 || (y % 2 == 0 && x % 4 == 1));
    }
    void write(const std::string& path) const {
        Rgb img(w * kSx, h * kSy, kSheet);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int d = 0; d < kSx * kSy; ++d)
                    img.set(x * kSx + d % kSx, y * kSy + d / kSx, lit[std::size_t(y) * w + x] ? kLit : kDark);
        art_png::write_png(path, img);
    }
};

const std::uint8_t* shape_of(std::size_t set, std::size_t i) {
    const std::uint8_t* blk = herc_sprite_blob + herc_sprite_set_offsets[set];
    return blk + u16(blk + 2 * i);
}
std::size_t shape_count(std::size_t set) { return set == 58 ? 4 : 16; }

// Draws a shape as the upright blitter does, its top-left at pixel (x, y).
void draw(Screen& s, std::size_t set, std::size_t i, int x, int y) {
    const std::uint8_t* blk = herc_sprite_blob + herc_sprite_set_offsets[set];
    const std::uint8_t* h = shape_of(set, i);
    const int w = h[6], rows = h[7], light = u16(h + 8), lw = (w + 1) / 2;
    for (int r = 0; r < rows; ++r)
        for (int px = 0; px < 8 * w; ++px) {
            bool d = h[10 + r * w + px / 8] & (0x80 >> (px & 7));
            bool l = light && (blk[light + (r / 2) * lw + px / 16] & (0x80 >> ((px / 2) & 7)));
            if (l) s.at(x + px, y + r) = 1;
            if (d) s.at(x + px, y + r) = 0;
        }
}
// The same with the reference point at (x, y) as the blitter places it.
void draw_at(Screen& s, std::size_t set, std::size_t i, int x, int y) {
    const std::uint8_t* h = shape_of(set, i);
    draw(s, set, i, x + std::int16_t(u16(h + 2)), y + std::int16_t(u16(h + 4)));
}

// Sets first..last-1, a row each, over sky (upper half) and ground dots.
void sprite_sheet(const std::string& path, std::size_t first, std::size_t last) {
    std::vector<int> top;
    int total_h = 0, total_w = 0;
    for (std::size_t s = first; s < last; ++s) {
        int hmax = 0, wsum = 0;
        for (std::size_t i = 0; i < shape_count(s); ++i) {
            hmax = std::max<int>(hmax, shape_of(s, i)[7]);
            wsum += 8 * shape_of(s, i)[6] + 6;
        }
        top.push_back(total_h);
        total_h += hmax + 8;
        total_w = std::max(total_w, wsum + 30);
    }
    Screen sc(total_w, total_h);
    for (std::size_t s = first; s < last; ++s) {
        int row_h = (s + 1 < last ? top[s + 1 - first] : total_h) - top[s - first];
        sc.dots(24, top[s - first], total_w, top[s - first] + row_h - 2, top[s - first] + row_h / 2);
        for (std::size_t t = 0; t < s / 10; ++t)  // set number as tally marks of tens and units
            for (int y = 0; y < 6; ++y) sc.at(2 + 3 * int(t), top[s - first] + y) = 1;
        for (std::size_t t = 0; t < s % 10; ++t)
            for (int y = 0; y < 3; ++y) sc.at(2 + 2 * int(t), top[s - first] + 8 + y) = 1;
        int x = 28;
        for (std::size_t i = 0; i < shape_count(s); ++i) {
            draw(sc, s, i, x, top[s - first] + 2);
            x += 8 * shape_of(s, i)[6] + 6;
        }
    }
    sc.write(path);
}

// Two views as the game might show them: the ground war and the air war.
void scenes(const std::string& path) {
    Screen sc(640, 2 * 190 + 4);
    sc.dots(0, 0, 640, 190, 70);
    sc.dots(0, 194, 640, 384, 384);
    struct Put { std::size_t set, shape; int x, y; };
    const Put ground[] = {{26, 1, 100, 78}, {0, 0, 300, 150}, {0, 3, 400, 115}, {0, 6, 460, 100}, {4, 0, 540, 150},
                          {4, 4, 220, 110}, {10, 0, 60, 160}, {10, 5, 600, 98},  {22, 2, 320, 95},  {14, 2, 180, 130},
                          {18, 2, 240, 130}, {34, 4, 480, 165}, {30, 2, 500, 30}};
    const Put air[] = {{30, 0, 120, 240}, {30, 4, 500, 215}, {35, 1, 320, 260}, {58, 0, 320, 260}, {39, 2, 120, 320},
                       {45, 2, 240, 330}, {51, 0, 500, 300}, {51, 5, 580, 250}, {57, 8, 440, 240}, {59, 4, 80, 360},
                       {34, 2, 400, 350}, {57, 0, 320, 330}};
    for (const Put& p : ground) draw_at(sc, p.set, p.shape, p.x, p.y);
    for (const Put& p : air) draw_at(sc, p.set, p.shape, p.x, p.y);
    sc.write(path);
}

// The left panel window, then the stores window with all stores and the gun
// bars half full, the map symbols, the nozzle patterns, the marker masks over
// dots and the 32 roll-mark steps (rows 63..95, byte columns 41..48 each).
void panel(const std::string& path) {
    Screen sc(8 * 72, 66 + 50 + 4 * 38);
    auto bytes = [&](const std::uint8_t* p, int w, int rows, int x, int y) {
        for (int r = 0; r < rows; ++r)
            for (int px = 0; px < 8 * w; ++px) sc.at(x + px, y + r) = (p[r * w + px / 8] >> (7 - (px & 7))) & 1;
    };
    bytes(herc_panel_window_picture, 8, 62, 0, 0);
    for (int n = 0; n < 3; ++n) {  // the window again with nozzle pointer n, lamp n lit and the gauges filling
        int x0 = 72 * (n + 1);
        bytes(herc_panel_window_picture, 8, 62, x0, 0);
        bytes(herc_nozzle_patterns + 14 * n, 2, 7, x0 + 32, 13);
        for (int k = 0; k < 7; ++k)
            for (int b = 1; b < 8; ++b) sc.at(x0 + b, 13 + 16 * n + k) = 1;
        for (int r = 0; r < 39; ++r)
            for (int b = 1; b < 8; ++b) {
                sc.at(x0 + 16 + b, 13 + r) = r >= 39 - 13 * (n + 1);
                sc.at(x0 + 48 + b, 13 + r) = r >= 39 - 10 * (n + 1);
            }
    }
    int y = 66;
    bytes(herc_stores_picture, 7, 46, 0, y);
    for (int k = 0, off = 0; k < 5; ++k) {
        const std::uint8_t* ic = herc_stores_bitmaps + off;
        const int col = ic[0], row = ic[1], w = ic[2], h = ic[3];
        for (int r = 0; r < h; ++r)
            for (int px = 0; px < 8 * w; ++px)
                if ((ic[4 + r * w + px / 8] >> (7 - (px & 7))) & 1) sc.at(8 * (col - 21) + px, y + row - 204 + r) = 1;
        off += 4 + w * h;
    }
    for (int r = 0; r < 8; ++r) {  // gun bars from row 227 down
        sc.at(8 * 2 + 5, y + 23 + r) = sc.at(8 * 2 + 6, y + 23 + r) = 1;
        sc.at(8 * 4 + 4, y + 23 + r) = sc.at(8 * 4 + 5, y + 23 + r) = 1;
    }
    int x = 64;
    for (int k = 0, off = 0; k < 6; ++k) {
        const int w = herc_map_symbols[off], h = herc_map_symbols[off + 1];
        bytes(herc_map_symbols + off + 2, w, h, x, y);
        x += 8 * w + 6;
        off += 2 + w * h;
    }
    for (int n = 0; n < 3; ++n) bytes(herc_nozzle_patterns + 14 * n, 2, 7, 64 + 20 * n, y + 20);
    for (int r = 20; r < 30; ++r)
        for (int px = 130; px < 184; ++px) sc.at(px, y + r) = 1;
    for (int m = 0; m < 2; ++m)
        for (int r = 0; r < 6; ++r)
            for (int px = 0; px < 16; ++px)
                if (!((herc_hud_marker_masks[12 * m + 2 * r + px / 8] >> (7 - (px & 7))) & 1)) sc.at(134 + 24 * m + px, y + 22 + r) = 0;
    y += 50;
    for (int s = 0; s < 32; ++s) {  // each step over a lit square, 8 to a row
        const int gx = 72 * (s % 8) - 328, gy = y + 38 * (s / 8) - 63;
        for (int r = 63; r <= 95; ++r)
            for (int px = 328; px < 392; ++px) sc.at(gx + px, gy + r) = 1;
        for (const std::uint16_t* p = herc_roll_mark_lists + herc_roll_mark_list_starts[s]; *p != 0xFFFF; p += 2) {
            const int row = p[0] / 0x2000 + 4 * (p[0] % 0x2000 / 90), col = p[0] % 0x2000 % 90;
            for (int px = 0; px < 16; ++px)
                if (!((p[1] >> (px < 8 ? 7 - px : 23 - px)) & 1)) sc.at(gx + 8 * col + px, gy + row) = 0;
        }
    }
    sc.write(path);
}

// The picture as the mission list shows it: row 0 highlighted (its
// rectangle, byte columns 11..79 of rows 100..124, inverted).
void mission_select(const std::string& path) {
    Screen sc(720, 348);
    for (int y = 0; y < 348; ++y)
        for (int x = 0; x < 720; ++x) {
            const std::uint8_t b = herc_mission_select_picture[0x2000 * (y % 4) + 90 * (y / 4) + x / 8];
            const bool inverted = y >= 100 && y < 125 && x >= 88 && x < 640;
            sc.at(x, y) = ((b >> (7 - (x & 7))) & 1) ^ inverted;
        }
    sc.write(path);
}

}  // namespace

void herc_preview(const std::string& dir) {
    for (std::size_t s = 0; s < kHercSpriteSetCount; s += 12)
        sprite_sheet(dir + "/herc_sprites_" + std::to_string(s / 12) + ".png", s, s + 12);
    scenes(dir + "/herc_scenes.png");
    panel(dir + "/herc_panel.png");
    mission_select(dir + "/herc_mission_select.png");
}
