// Drawing scripts of the Hercules art. Pixel coordinates of the whole screen
// (x 0..719, y 0..347); the picture is clipped to pixels 40..679, the part of
// a row that holds picture. Colours: 0 dark, 1 lit. Rectangles are inclusive.
// File names are paths under the art folder.
//
//   fill C                        the whole picture area (pixels 40..679)
//   rect X0 Y0 X1 Y1 C            filled rectangle
//   box X0 Y0 X1 Y1 C             rectangle outline
//   line X0 Y0 X1 Y1 C
//   plot X Y C
//   poly C X0 Y0 X1 Y1 ...        filled polygon
//   dotpoly C X0 Y0 X1 Y1 ...     the pixels of a polygon whose x + y is even,
//                                 the others untouched (a cockpit window
//                                 keeps its view between them)
//   outline C X0 Y0 X1 Y1 ...     closed polygon outline
//   ellipse CX CY RX RY C         filled ellipse
//   ring CX CY RX RY C            ellipse outline
//   dither X0 Y0 X1 Y1            lit and dark pixels in a checker
//   hatch X0 Y0 X1 Y1 C STEP      every STEP-th pixel along diagonals
//   dots X0 Y0 X1 Y1 C SX [SY [SHIFT]]
//                                 a pixel every SX across (x counted from 0)
//                                 on every SY-th row from Y0 (SY defaults to
//                                 SX), each dotted row shifted SHIFT pixels
//                                 left of the one above
//   text X Y C "TEXT"             8 x 8 font, top-left at (X, Y)
//   textc XC Y C "TEXT"           the same centred on XC
//   big X Y C SX SY "TEXT"        font scaled SX times wide and SY tall
//   bigc XC Y C SX SY "TEXT"      the same centred on XC
//   small X Y C "TEXT"            the 4 x 6 panel font (digits, letters, space)
//   stamp X Y FILE [S [LIT]]      text-art image scaled S times: '.'
//                                 transparent, the colours listed in LIT lit
//                                 (default 13: '1', '3' and '#'), others dark
//   clear X0 Y0 X1 Y1             dark and not covered (a window of the
//                                 cockpit: the view shows through there)
//   clearpoly X0 Y0 X1 Y1 ...     the same for a polygon
//   check-black X0 Y0 X1 Y1       the build fails unless the area is dark
//   include FILE                  runs another script onto this canvas
#include "herc_canvas.h"

#include <algorithm>
#include <functional>

#include "art_common.h"
#include "art_tools.h"
#include "platform/font8x8.h"

namespace art {
namespace {

// Included scripts nest at most this deep, so a script cannot include itself forever.
constexpr int kMaxIncludeDepth = 4;

void text(HercCanvas& cv, int x, int y, int c, int sx, int sy, const std::string& t, const std::string& where) {
    const auto& font = pc::font8x8();
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned ch = static_cast<unsigned char>(t[i]);
        if (ch < 0x20 || ch > 0x7E) fail(where, "no glyph for that character");
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx)
                if ((font[std::size_t(ch) * 8 + gy] >> (7 - gx)) & 1)
                    for (int dy = 0; dy < sy; ++dy)
                        for (int dx = 0; dx < sx; ++dx) cv.put(x + int(i) * 8 * sx + gx * sx + dx, y + gy * sy + dy, c);
    }
}

void small_text(HercCanvas& cv, const std::vector<Image>& font, int x, int y, int c, const std::string& t,
                const std::string& where) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        int g = -1;
        if (t[i] >= '0' && t[i] <= '9') g = t[i] - '0';
        else if (t[i] >= 'A' && t[i] <= 'Z') g = t[i] - 0x37;
        else if (t[i] == ' ') g = 43;
        if (g < 0) fail(where, std::string("no small glyph for '") + t[i] + "'");
        for (int gy = 0; gy < 6; ++gy)
            for (int gx = 0; gx < 4; ++gx)
                if (font[std::size_t(g)].at(gx, gy) == 3) cv.put(x + 4 * int(i) + gx, y + gy, c);
    }
}

int text_width(const std::string& t, int sx) { return int(t.size()) * 8 * sx; }

struct Drawer {
    const std::string& dir;
    HercCanvas& cv;
    std::vector<Image> small_font;  // loaded on first use

    void run(const std::string& name, int depth);
};

void Drawer::run(const std::string& name, int depth) {
    for (const Line& l : read_lines(dir + "/" + name)) {
        const ScriptArgs a(l);
        auto num = [&](std::size_t i) { return a.num(i); };
        auto str = [&](std::size_t i) { return a.str(i); };
        auto plot = [this](int c) { return [this, c](int x, int y) { cv.put(x, y, c); }; };
        // Rectangle arguments clipped just outside the screen, so a stray
        // number cannot run away; patterns still count from the real corner.
        auto area = [&](const std::function<void(int, int)>& f) {
            const int x0 = std::max(num(1), -1), x1 = std::min(num(3), kHercW);
            for (int y = std::max(num(2), -1); y <= std::min(num(4), kHercH); ++y)
                for (int x = x0; x <= x1; ++x) f(x, y);
        };
        const std::string& cmd = a.cmd();
        if (cmd == "fill") {
            const int c = num(1);
            for (int y = 0; y < kHercH; ++y)
                for (int x = kHercPicX0; x <= kHercPicX1; ++x) cv.put(x, y, c);
        } else if (cmd == "rect") {
            const int c = num(5);
            area([&](int x, int y) { cv.put(x, y, c); });
        } else if (cmd == "box") {
            const int x0 = num(1), y0 = num(2), x1 = num(3), y1 = num(4);
            auto p = plot(num(5));
            line_points(x0, y0, x1, y0, p); line_points(x0, y1, x1, y1, p);
            line_points(x0, y0, x0, y1, p); line_points(x1, y0, x1, y1, p);
        } else if (cmd == "line") {
            line_points(num(1), num(2), num(3), num(4), plot(num(5)));
        } else if (cmd == "plot") {
            cv.put(num(1), num(2), num(3));
        } else if (cmd == "poly") {
            poly_points(a.points(2, 3, "needs 3 or more points"), kHercH, true, plot(num(1)));
        } else if (cmd == "dotpoly") {
            const int c = num(1);
            poly_points(a.points(2, 3, "needs 3 or more points"), kHercH, false, [this, c](int x, int y) {
                if (((x + y) & 1) == 0) cv.put(x, y, c);
            });
        } else if (cmd == "outline") {
            outline_points(a.points(2, 2, "needs 2 or more points"), plot(num(1)));
        } else if (cmd == "ellipse" || cmd == "ring") {
            ellipse_points(num(1), num(2), num(3), num(4), cmd == "ellipse", plot(num(5)));
        } else if (cmd == "dither") {
            area([&](int x, int y) { cv.put(x, y, (x + y) & 1); });
        } else if (cmd == "hatch") {
            const int c = num(5), step = std::max(1, num(6));
            area([&](int x, int y) {
                if ((x + 2 * y) % step == 0) cv.put(x, y, c);
            });
        } else if (cmd == "dots") {
            const int y0 = num(2), c = num(5), sx = std::max(1, num(6));
            const int sy = a.w.size() > 7 ? std::max(1, num(7)) : sx, shift = a.w.size() > 8 ? num(8) : 0;
            area([&](int x, int y) {
                const int row = y - y0;
                if (row % sy == 0 && (x + row / sy * shift) % sx == 0) cv.put(x, y, c);
            });
        } else if (cmd == "text" || cmd == "textc") {
            const std::string t = str(4);
            text(cv, num(1) - (cmd == "textc" ? text_width(t, 1) / 2 : 0), num(2), num(3), 1, 1, t, l.where);
        } else if (cmd == "big" || cmd == "bigc") {
            const std::string t = str(6);
            const int sx = num(4), sy = num(5);
            if (sx < 1 || sy < 1 || sx > 16 || sy > 16) fail(l.where, "scales are 1..16");
            text(cv, num(1) - (cmd == "bigc" ? text_width(t, sx) / 2 : 0), num(2), num(3), sx, sy, t, l.where);
        } else if (cmd == "small") {
            if (small_font.empty()) small_font = load_panel_font(dir);
            small_text(cv, small_font, num(1), num(2), num(3), str(4), l.where);
        } else if (cmd == "stamp") {
            if (a.w.size() < 4 || a.w.size() > 6) fail(l.where, "stamp X Y FILE [S [LIT]]");
            const int s = a.w.size() >= 5 ? std::clamp(num(4), 1, 16) : 1;
            const std::string lit_colours = a.w.size() == 6 ? a.w[5] : "13";
            const Image img = file_image(dir + "/" + a.w[3], -1);
            const int x0 = num(1), y0 = num(2);
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) {
                    const int c = img.at(x, y);
                    if (c < 0) continue;
                    const bool on = lit_colours.find(char('0' + c)) != std::string::npos;
                    for (int dy = 0; dy < s; ++dy)
                        for (int dx = 0; dx < s; ++dx) cv.put(x0 + x * s + dx, y0 + y * s + dy, on ? 1 : 0);
                }
        } else if (cmd == "clear") {
            area([&](int x, int y) { cv.uncover(x, y); });
        } else if (cmd == "clearpoly") {
            poly_points(a.points(1, 3, "needs 3 or more points"), kHercH, false,
                        [this](int x, int y) { cv.uncover(x, y); });
        } else if (cmd == "check-black") {
            area([&](int x, int y) {
                if (cv.at(x, y) != 0)
                    fail(l.where, "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") must stay dark");
            });
        } else if (cmd == "include") {
            if (a.w.size() != 2) fail(l.where, "include FILE");
            if (depth >= kMaxIncludeDepth) fail(l.where, "includes nest too deep");
            run(a.w[1], depth + 1);
        } else {
            fail(l.where, "unknown command " + cmd);
        }
    }
}

}  // namespace

void herc_draw_script(const std::string& dir, const std::string& name, HercCanvas& cv) {
    Drawer{dir, cv, {}}.run(name, 0);
}

HercCanvas herc_draw_script(const std::string& dir, const std::string& name) {
    HercCanvas cv;
    herc_draw_script(dir, name, cv);
    return cv;
}

std::vector<std::uint8_t> herc_area_bytes(const HercCanvas& cv, int col, int y0, int bytes, int rows) {
    std::vector<std::uint8_t> out;
    for (int y = y0; y < y0 + rows; ++y)
        for (int b = col; b < col + bytes; ++b) {
            int v = 0;
            for (int p = 0; p < 8; ++p) v |= cv.at(b * 8 + p, y) << (7 - p);
            out.push_back(static_cast<std::uint8_t>(v));
        }
    return out;
}

void herc_check_inside(const HercCanvas& cv, const std::string& where, int col, int y0, int bytes, int rows) {
    for (int y = 0; y < kHercH; ++y)
        for (int x = 0; x < kHercW; ++x)
            if (cv.is_covered(x, y) && (y < y0 || y >= y0 + rows || x < 8 * col || x >= 8 * (col + bytes)))
                fail(where, "draws at (" + std::to_string(x) + ", " + std::to_string(y) + "), outside rows " +
                                std::to_string(y0) + ".." + std::to_string(y0 + rows - 1) + ", byte columns " +
                                std::to_string(col) + ".." + std::to_string(col + bytes - 1));
}

std::vector<std::uint8_t> herc_page_bytes(const HercCanvas& cv) {
    std::vector<std::uint8_t> page(0x8000, 0);
    for (int y = 0; y < kHercH; ++y) {
        const auto row = herc_area_bytes(cv, 0, y, kHercRowBytes, 1);
        std::copy(row.begin(), row.end(), page.begin() + std::ptrdiff_t(herc_row_offset(y)));
    }
    return page;
}

void herc_page_check(const std::vector<std::uint8_t>& page, const std::string& what) {
    if (page.size() != 0x8000) fail(what, "page is not 32768 bytes");
    for (int bank = 0; bank < 4; ++bank)
        for (std::size_t i = 87 * kHercRowBytes; i < 0x2000; ++i)
            if (page[std::size_t(0x2000) * bank + i] != 0) fail(what, "bank tail not zero");
    for (int y = 0; y < kHercH; ++y)
        for (int b = 0; b < kHercRowBytes; ++b)
            if ((b < 5 || b > 84) && page[herc_row_offset(y) + b] != 0)
                fail(what, "row " + std::to_string(y) + " byte column " + std::to_string(b) + " not zero");
}

}  // namespace art
