// Draws the four full-screen pictures from their drawing scripts (.draw files
// of data/art) and converts them to CgaPicture bytes; derives the canopy
// overlay mask from the cockpit picture.
//
// Script commands (pixel coordinates, x 0..319, y 0..199, colours 0..3,
// rectangles inclusive):
//   fill C                      whole screen
//   rect X0 Y0 X1 Y1 C          filled rectangle
//   box X0 Y0 X1 Y1 C           rectangle outline
//   line X0 Y0 X1 Y1 C
//   plot X Y C
//   poly C X0 Y0 X1 Y1 ...      filled polygon
//   outline C X0 Y0 X1 Y1 ...   closed polygon outline
//   ellipse CX CY RX RY C       filled ellipse
//   ring CX CY RX RY C          ellipse outline
//   dither X0 Y0 X1 Y1 C1 C2    checker pattern of two colours
//   shade X0 Y0 X1 Y1 FROM TO   colour FROM becomes TO on every other pixel
//   hatch X0 Y0 X1 Y1 C STEP    every STEP-th pixel along diagonals
//   text X Y C "TEXT"           4 x 6 font, top-left at (X, Y)
//   textc XC Y C "TEXT"         the same centred on XC
//   big X Y C S "TEXT"          font scaled S times
//   bigc XC Y C S "TEXT"        the same centred on XC
//   tallc XC Y C "TEXT"         font twice as tall, centred on XC
//   widec XC Y C "TEXT"         font twice as wide and three times as tall
//   stamp X Y FILE              text-art image ('.' transparent)
//   clear X0 Y0 X1 Y1           colour 0 and not covered: the view shows
//                               through there (cockpit only)
//   check-black X0 Y0 X1 Y1     the converter fails unless the area is colour 0
// Every drawn pixel counts as covered for the canopy overlay.
#include <algorithm>
#include <cmath>

#include "art_tools.h"

namespace art {
namespace {

constexpr int W = 320, H = 200;

struct Canvas {
    Image img{W, H, 0};
    std::vector<bool> covered = std::vector<bool>(std::size_t(W) * H, false);
    void put(int x, int y, int c) {
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        img.set(x, y, c & 3);
        covered[std::size_t(y) * W + x] = true;
    }
};

// Extra picture-only characters of the lettering (4 x 6 cells, rows joined).
const char* extra_glyph(char c) {
    switch (c) {
    case '\'': return ".#.." ".#.." "...." "...." "...." "....";
    case '.': return "...." "...." "...." "...." ".#.." "....";
    case '!': return ".#.." ".#.." ".#.." "...." ".#.." "....";
    case ',': return "...." "...." "...." ".#.." "#..." "....";
    case '-': return "...." "...." "###." "...." "...." "....";
    case '/': return "..#." "..#." ".#.." "#..." "#..." "....";
    default: return nullptr;
    }
}

struct Font {
    std::vector<Image> glyphs;
    // Pixel (x, y) of character c is lit.
    bool lit(char c, int x, int y) const {
        if (const char* e = extra_glyph(c)) return x < 4 && y < 6 && e[y * 4 + x] == '#';
        int g = -1;
        if (c >= '0' && c <= '9') g = c - '0';
        else if (c >= 'A' && c <= 'Z') g = c - 0x37;
        else if (c == ':') g = 42;
        else if (c == ' ') g = 43;
        if (g < 0) fail("text", std::string("no glyph for '") + c + "'");
        int v = glyphs[g].at(x, y);
        return v == 3;
    }
};

void text(Canvas& cv, const Font& f, int x, int y, int c, int sx, int sy, const std::string& t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        for (int gy = 0; gy < 6; ++gy)
            for (int gx = 0; gx < 4; ++gx)
                if (f.lit(t[i], gx, gy))
                    for (int dy = 0; dy < sy; ++dy)
                        for (int dx = 0; dx < sx; ++dx) cv.put(x + int(i) * 4 * sx + gx * sx + dx, y + gy * sy + dy, c);
}

int text_width(const std::string& t, int s) { return int(t.size()) * 4 * s - s; }

void line(Canvas& cv, int x0, int y0, int x1, int y1, int c) {
    line_points(x0, y0, x1, y1, [&](int x, int y) { cv.put(x, y, c); });
}

Canvas draw_script(const std::string& dir, const std::string& name, const Font& font) {
    const std::string path = dir + "/" + name;
    Canvas cv;
    for (const Line& l : read_lines(path)) {
        const ScriptArgs a(l);
        auto num = [&](std::size_t i) { return a.num(i); };
        auto str = [&](std::size_t i) { return a.str(i); };
        const std::string& cmd = a.cmd();
        auto plot = [&cv](int c) { return [&cv, c](int x, int y) { cv.put(x, y, c); }; };
        if (cmd == "fill") {
            for (int y = 0; y < H; ++y) for (int x = 0; x < W; ++x) cv.put(x, y, num(1));
        } else if (cmd == "rect") {
            for (int y = num(2); y <= num(4); ++y) for (int x = num(1); x <= num(3); ++x) cv.put(x, y, num(5));
        } else if (cmd == "box") {
            int x0 = num(1), y0 = num(2), x1 = num(3), y1 = num(4), c = num(5);
            line(cv, x0, y0, x1, y0, c); line(cv, x0, y1, x1, y1, c);
            line(cv, x0, y0, x0, y1, c); line(cv, x1, y0, x1, y1, c);
        } else if (cmd == "line") {
            line(cv, num(1), num(2), num(3), num(4), num(5));
        } else if (cmd == "plot") {
            cv.put(num(1), num(2), num(3));
        } else if (cmd == "poly") {
            poly_points(a.points(2, 3, "poly needs three or more points"), H, true, plot(num(1)));
        } else if (cmd == "outline") {
            outline_points(a.points(2, 2, "outline needs two or more points"), plot(num(1)));
        } else if (cmd == "ellipse" || cmd == "ring") {
            ellipse_points(num(1), num(2), num(3), num(4), cmd == "ellipse", plot(num(5)));
        } else if (cmd == "dither") {
            for (int y = num(2); y <= num(4); ++y)
                for (int x = num(1); x <= num(3); ++x) cv.put(x, y, ((x + y) & 1) ? num(6) : num(5));
        } else if (cmd == "shade") {
            for (int y = num(2); y <= num(4); ++y)
                for (int x = num(1); x <= num(3); ++x)
                    if (((x + y) & 1) && cv.img.at(x, y) == num(5)) cv.put(x, y, num(6));
        } else if (cmd == "hatch") {
            int step = std::max(1, num(6));
            for (int y = num(2); y <= num(4); ++y)
                for (int x = num(1); x <= num(3); ++x)
                    if ((x + 2 * y) % step == 0) cv.put(x, y, num(5));
        } else if (cmd == "text") {
            text(cv, font, num(1), num(2), num(3), 1, 1, str(4));
        } else if (cmd == "textc") {
            std::string t = str(4);
            text(cv, font, num(1) - text_width(t, 1) / 2, num(2), num(3), 1, 1, t);
        } else if (cmd == "big") {
            text(cv, font, num(1), num(2), num(3), num(4), num(4), str(5));
        } else if (cmd == "bigc") {
            std::string t = str(5);
            text(cv, font, num(1) - text_width(t, num(4)) / 2, num(2), num(3), num(4), num(4), t);
        } else if (cmd == "tallc") {
            std::string t = str(4);
            text(cv, font, num(1) - text_width(t, 1) / 2, num(2), num(3), 1, 2, t);
        } else if (cmd == "widec") {
            std::string t = str(4);
            text(cv, font, num(1) - text_width(t, 2) / 2, num(2), num(3), 2, 3, t);
        } else if (cmd == "stamp") {
            if (a.w.size() != 4) fail(l.where, "stamp X Y FILE");
            Image s = file_image(dir + "/" + a.w[3], -1);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    if (s.at(x, y) >= 0) cv.put(num(1) + x, num(2) + y, s.at(x, y));
        } else if (cmd == "clear") {
            for (int y = num(2); y <= num(4); ++y)
                for (int x = num(1); x <= num(3); ++x)
                    if (x >= 0 && y >= 0 && x < W && y < H) {
                        cv.img.set(x, y, 0);
                        cv.covered[std::size_t(y) * W + x] = false;
                    }
        } else if (cmd == "check-black") {
            for (int y = num(2); y <= num(4); ++y)
                for (int x = num(1); x <= num(3); ++x)
                    if (cv.img.at(x, y) != 0)
                        fail(l.where, "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") must stay colour 0");
        } else {
            fail(l.where, "unknown command " + cmd);
        }
    }
    return cv;
}

// CgaPicture bytes, the odd-line bank first when odd_first.
std::vector<std::uint8_t> picture_bytes(const Canvas& cv, bool odd_first) {
    std::vector<std::uint8_t> out;
    for (int half = 0; half < 2; ++half) {
        int parity = (half == 0) == odd_first ? 1 : 0;
        for (int y = parity; y < H; y += 2) pack_row(cv.img, y, 0, 80, 0, out);
    }
    return out;
}

std::vector<std::uint8_t> overlay_mask_bytes(const Canvas& cv, const std::string& where) {
    std::vector<std::uint8_t> out;
    for (int parity = 0; parity < 2; ++parity)
        for (int y = parity; y < 110; y += 2)
            for (int b = 0; b < 80; ++b) {
                int v = 0;
                for (int p = 0; p < 4; ++p) {
                    int x = b * 4 + p;
                    bool cov = cv.covered[std::size_t(y) * W + x];
                    if (!cov && cv.img.at(x, y) != 0) fail(where, "uncovered view pixel not colour 0");
                    if (!cov) v |= 3 << (6 - 2 * p);
                }
                out.push_back(std::uint8_t(v));
            }
    return out;
}

}  // namespace

std::vector<std::uint8_t> screen_image_bytes(const std::string& dir, const std::string& name) {
    Font font{load_panel_font(dir)};
    Canvas cv = draw_script(dir, name, font);
    std::vector<std::uint8_t> out;
    for (int parity = 0; parity < 2; ++parity) {
        for (int y = parity; y < H; y += 2) pack_row(cv.img, y, 0, 80, 0, out);
        out.resize(std::size_t(0x2000) * std::size_t(parity + 1), 0);  // bank tail, never shown
    }
    return out;
}

void write_pictures(const std::string& dir, std::ostream& os) {
    Font font{load_panel_font(dir)};
    os << "// Generated from data/art by the art converter. Do not edit.\n"
          "#include \"data/cga_art.h\"\n\n";
    Canvas cockpit = draw_script(dir, "cockpit.draw", font);
    emit_array(os, "const std::uint8_t cga_cockpit_picture[kCgaPictureBytes]", picture_bytes(cockpit, false));
    emit_array(os, "const std::uint8_t cga_overlay_mask[kOverlayMaskBytes]", overlay_mask_bytes(cockpit, dir + "/cockpit.draw"));
    emit_array(os, "const std::uint8_t cga_menu_picture[kCgaPictureBytes]",
               picture_bytes(draw_script(dir, "menu.draw", font), true));
    emit_array(os, "const std::uint8_t cga_mission_select_picture[kCgaPictureBytes]",
               picture_bytes(draw_script(dir, "mission_select.draw", font), true));
    emit_array(os, "const std::uint8_t cga_mission_complete_picture[kCgaPictureBytes]",
               picture_bytes(draw_script(dir, "mission_complete.draw", font), true));
}

}  // namespace art
