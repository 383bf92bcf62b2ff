// Drawing scripts of the Hercules art (.draw files of data/art/herc) on the
// 720 x 348 screen, and packing of the canvas into page bytes.
//
// Commands (screen pixels x 0..719, rows y 0..347, rectangles inclusive;
// colour C: 0 dark, 1 lit, 2 inverted):
//   fill C                          whole screen
//   rect X0 Y0 X1 Y1 C              filled rectangle
//   box X0 Y0 X1 Y1 C               rectangle outline
//   line X0 Y0 X1 Y1 C
//   plot X Y C
//   dots X0 Y0 X1 Y1 SX SY          lit dot every SX pixels of every SY-th
//                                   row, each such row shifted by SX / 2
//   text X Y C SX SY "TEXT"         8 x 8 font scaled SX across, SY down
//   textc XC Y C SX SY "TEXT"       the same centred on XC
//   small X Y C "TEXT"              the 4 x 6 panel font
//   stamp X Y FILE                  text-art image: '#' lit, '0' dark, '.' left alone
#include <algorithm>
#include <cmath>

#include "art_tools.h"
#include "herc_art.h"
#include "platform/font8x8.h"

namespace art::herc {
namespace {

void line(Canvas& cv, int x0, int y0, int x1, int y1, int c) {
    line_points(x0, y0, x1, y1, [&](int x, int y) { cv.put(x, y, c); });
}

void text(Canvas& cv, int x, int y, int c, int sx, int sy, const std::string& t, const std::string& where) {
    const auto& font = pc::font8x8();
    for (std::size_t i = 0; i < t.size(); ++i) {
        unsigned ch = std::uint8_t(t[i]);
        if (ch < 0x20 || ch > 0x7E) fail(where, "no glyph for that character");
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx)
                if (font[8 * ch + gy] & (0x80 >> gx))
                    for (int dy = 0; dy < sy; ++dy)
                        for (int dx = 0; dx < sx; ++dx) cv.put(x + (int(i) * 8 + gx) * sx + dx, y + gy * sy + dy, c);
    }
}

void small_text(Canvas& cv, const std::vector<Image>& font, int x, int y, int c, const std::string& t, const std::string& where) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        int g = -1;
        if (t[i] >= '0' && t[i] <= '9') g = t[i] - '0';
        else if (t[i] >= 'A' && t[i] <= 'Z') g = t[i] - 0x37;
        else if (t[i] == ' ') g = 43;
        if (g < 0) fail(where, std::string("no small glyph for '") + t[i] + "'");
        for (int gy = 0; gy < 6; ++gy)
            for (int gx = 0; gx < 4; ++gx)
                if (font[g].at(gx, gy) == 3) cv.put(x + 4 * int(i) + gx, y + gy, c);
    }
}

}  // namespace

void draw_script(const std::string& dir, const std::string& name, Canvas& cv) {
    const std::string path = dir + "/" + name;
    std::vector<Image> small_font;
    for (const Line& l : read_lines(path)) {
        auto w = split_words(l.text);
        auto num = [&](std::size_t i) {
            if (i >= w.size()) fail(l.where, "missing argument");
            return int(number_of(w[i], l.where));
        };
        auto str = [&](std::size_t i) {
            if (i >= w.size() || w[i].size() < 2 || w[i].front() != '"') fail(l.where, "missing \"text\"");
            return w[i].substr(1, w[i].size() - 2);
        };
        // Rectangle arguments clipped to the screen, so a stray number cannot run away.
        auto clip_x = [](int x) { return std::clamp(x, -1, kScreenW); };
        auto clip_y = [](int y) { return std::clamp(y, -1, kScreenH); };
        const std::string& cmd = w[0];
        if (cmd == "fill") {
            for (int y = 0; y < kScreenH; ++y) for (int x = 0; x < kScreenW; ++x) cv.put(x, y, num(1));
        } else if (cmd == "rect") {
            for (int y = clip_y(num(2)); y <= clip_y(num(4)); ++y)
                for (int x = clip_x(num(1)); x <= clip_x(num(3)); ++x) cv.put(x, y, num(5));
        } else if (cmd == "box") {
            int x0 = clip_x(num(1)), y0 = clip_y(num(2)), x1 = clip_x(num(3)), y1 = clip_y(num(4)), c = num(5);
            for (int x = x0; x <= x1; ++x) { cv.put(x, y0, c); if (y1 != y0) cv.put(x, y1, c); }
            for (int y = y0 + 1; y < y1; ++y) { cv.put(x0, y, c); if (x1 != x0) cv.put(x1, y, c); }
        } else if (cmd == "line") {
            line(cv, clip_x(num(1)), clip_y(num(2)), clip_x(num(3)), clip_y(num(4)), num(5));
        } else if (cmd == "plot") {
            cv.put(num(1), num(2), num(3));
        } else if (cmd == "dots") {
            int sx = std::max(1, num(5)), sy = std::max(1, num(6));
            for (int y = std::max(0, num(2)); y <= clip_y(num(4)); ++y)
                for (int x = std::max(0, num(1)); x <= clip_x(num(3)); ++x)
                    if ((y - num(2)) % sy == 0 && (x + ((y - num(2)) / sy % 2) * (sx / 2)) % sx == 0) cv.put(x, y, 1);
        } else if (cmd == "text" || cmd == "textc") {
            std::string t = str(6);
            int x = num(1), sx = num(4), sy = num(5);
            if (sx < 1 || sy < 1 || sx > 16 || sy > 16) fail(l.where, "scales are 1..16");
            if (cmd == "textc") x -= int(t.size()) * 8 * sx / 2;
            text(cv, x, num(2), num(3), sx, sy, t, l.where);
        } else if (cmd == "small") {
            if (small_font.empty()) small_font = load_panel_font(dir);
            small_text(cv, small_font, num(1), num(2), num(3), str(4), l.where);
        } else if (cmd == "stamp") {
            if (w.size() != 4) fail(l.where, "stamp X Y FILE");
            Image s = file_image(dir + "/" + w[3], -1);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    if (s.at(x, y) >= 0) cv.put(num(1) + x, num(2) + y, s.at(x, y) ? 1 : 0);
        } else {
            fail(l.where, "unknown command " + cmd);
        }
    }
}

std::vector<std::uint8_t> area_bytes(const Canvas& cv, int col, int y0, int bytes, int rows) {
    std::vector<std::uint8_t> out;
    for (int y = y0; y < y0 + rows; ++y)
        for (int b = col; b < col + bytes; ++b) {
            int v = 0;
            for (int p = 0; p < 8; ++p) v |= (cv.img.at(8 * b + p, y) > 0 ? 1 : 0) << (7 - p);
            out.push_back(std::uint8_t(v));
        }
    return out;
}

void check_inside(const Canvas& cv, const std::string& where, int col, int y0, int bytes, int rows) {
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            if (cv.drawn[std::size_t(y) * kScreenW + x] &&
                (y < y0 || y >= y0 + rows || x < 8 * col || x >= 8 * (col + bytes)))
                fail(where, "draws at (" + std::to_string(x) + ", " + std::to_string(y) + "), outside rows " +
                                std::to_string(y0) + ".." + std::to_string(y0 + rows - 1) + ", byte columns " +
                                std::to_string(col) + ".." + std::to_string(col + bytes - 1));
}

std::vector<std::uint8_t> page_bytes(const Canvas& cv) {
    std::vector<std::uint8_t> page(0x8000, 0);
    for (int y = 0; y < kScreenH; ++y) {
        auto row = area_bytes(cv, 5, y, 80, 1);
        std::copy(row.begin(), row.end(), page.begin() + row_offset(y) + 5);
    }
    return page;
}

void emit_u16_array(std::ostream& os, const std::string& decl, const std::vector<std::uint16_t>& words) {
    os << decl << " = {";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i % 12 == 0) os << "\n   ";
        char buf[12];
        std::snprintf(buf, sizeof buf, " 0x%04X,", words[i]);
        os << buf;
    }
    os << "\n};\n\n";
}

}  // namespace art::herc
