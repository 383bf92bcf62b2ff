// Drawing scripts of the Hercules pictures. Pixel coordinates of the whole
// screen (x 0..719, y 0..347); everything is clipped to pixels 40..679, the
// part of a row that holds picture. Colours: 0 dark, 1 lit. Rectangles are
// inclusive.
//
//   fill C                        the whole picture area
//   rect X0 Y0 X1 Y1 C            filled rectangle
//   box X0 Y0 X1 Y1 C             rectangle outline
//   line X0 Y0 X1 Y1 C
//   plot X Y C
//   poly C X0 Y0 X1 Y1 ...        filled polygon
//   outline C X0 Y0 X1 Y1 ...     closed polygon outline
//   ellipse CX CY RX RY C         filled ellipse
//   ring CX CY RX RY C            ellipse outline
//   dither X0 Y0 X1 Y1            lit and dark pixels in a checker
//   hatch X0 Y0 X1 Y1 C STEP      every STEP-th pixel along diagonals
//   dots X0 Y0 X1 Y1 C STEP       one pixel in every STEP x STEP square
//   text X Y C "TEXT"             8 x 8 font, top-left at (X, Y)
//   textc XC Y C "TEXT"           the same centred on XC
//   big X Y C SX SY "TEXT"        font scaled SX times wide and SY tall
//   bigc XC Y C SX SY "TEXT"      the same centred on XC
//   stamp X Y FILE [S]            text-art image ('.' transparent, '3' and
//                                 '1' lit, '0' and '2' dark), scaled S times
//   clear X0 Y0 X1 Y1             dark and not covered (a window of the
//                                 cockpit: the view shows through there)
//   clearpoly X0 Y0 X1 Y1 ...     the same for a polygon
//   check-black X0 Y0 X1 Y1       the build fails unless the area is dark
#include "herc_canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "art_common.h"
#include "platform/font8x8.h"

namespace art {
namespace {

using Plot = std::function<void(int, int)>;

void line(const Plot& put, int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, e = dx + dy;
    for (;;) {
        put(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * e;
        if (e2 >= dy) { e += dy; x0 += sx; }
        if (e2 <= dx) { e += dx; y0 += sy; }
    }
}

void poly(const Plot& put, const std::vector<int>& p, bool edges) {
    std::size_t n = p.size() / 2;
    int ymin = kHercH, ymax = -1;
    for (std::size_t i = 0; i < n; ++i) { ymin = std::min(ymin, p[2 * i + 1]); ymax = std::max(ymax, p[2 * i + 1]); }
    for (int y = std::max(0, ymin); y <= std::min(kHercH - 1, ymax); ++y) {
        double yc = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < n; ++i) {
            double ax = p[2 * i], ay = p[2 * i + 1], bx = p[2 * ((i + 1) % n)], by = p[2 * ((i + 1) % n) + 1];
            if ((ay <= yc && by > yc) || (by <= yc && ay > yc)) xs.push_back(ax + (yc - ay) * (bx - ax) / (by - ay));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = int(std::ceil(xs[k] - 0.5)); x <= int(std::floor(xs[k + 1] - 0.5)); ++x) put(x, y);
    }
    if (edges)
        for (std::size_t i = 0; i < n; ++i)
            line(put, p[2 * i], p[2 * i + 1], p[2 * ((i + 1) % n)], p[2 * ((i + 1) % n) + 1]);
}

void ellipse(const Plot& put, int cx, int cy, int rx, int ry, bool filled) {
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            double d = double(x) * x / (double(rx) * rx + 0.25) + double(y) * y / (double(ry) * ry + 0.25);
            if (d > 1.0) continue;
            if (!filled) {
                double rx1 = rx - 1.0, ry1 = ry - 1.0;
                double d1 = rx1 <= 0 || ry1 <= 0 ? 2.0
                                                 : double(x) * x / (rx1 * rx1 + 0.25) + double(y) * y / (ry1 * ry1 + 0.25);
                if (d1 <= 1.0) continue;
            }
            put(cx + x, cy + y);
        }
}

bool font_lit(char ch, int x, int y) {
    const auto& f = pc::font8x8();
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) return false;
    return (f[std::size_t(c) * 8 + y] >> (7 - x)) & 1;
}

void text(HercCanvas& cv, int x, int y, int c, int sx, int sy, const std::string& t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx)
                if (font_lit(t[i], gx, gy))
                    for (int dy = 0; dy < sy; ++dy)
                        for (int dx = 0; dx < sx; ++dx) cv.put(x + int(i) * 8 * sx + gx * sx + dx, y + gy * sy + dy, c);
}

int text_width(const std::string& t, int sx) { return int(t.size()) * 8 * sx; }

}  // namespace

HercCanvas herc_draw_script(const std::string& dir, const std::string& name) {
    const std::string path = dir + "/" + name;
    HercCanvas cv;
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
        auto points = [&](std::size_t from, std::size_t least) {
            std::vector<int> p;
            for (std::size_t i = from; i < w.size(); ++i) p.push_back(num(i));
            if (p.size() < 2 * least || p.size() % 2) fail(l.where, "needs " + std::to_string(least) + " or more points");
            return p;
        };
        auto area = [&](const std::function<void(int, int)>& f) {
            for (int y = num(2); y <= num(4); ++y)
                for (int x = num(1); x <= num(3); ++x) f(x, y);
        };
        const std::string& cmd = w[0];
        auto colour_plot = [&](int c) { return Plot([&cv, c](int x, int y) { cv.put(x, y, c); }); };
        if (cmd == "fill") {
            for (int y = 0; y < kHercH; ++y)
                for (int x = kHercPicX0; x <= kHercPicX1; ++x) cv.put(x, y, num(1));
        } else if (cmd == "rect") {
            int c = num(5);
            area([&](int x, int y) { cv.put(x, y, c); });
        } else if (cmd == "box") {
            int x0 = num(1), y0 = num(2), x1 = num(3), y1 = num(4);
            Plot p = colour_plot(num(5));
            line(p, x0, y0, x1, y0); line(p, x0, y1, x1, y1);
            line(p, x0, y0, x0, y1); line(p, x1, y0, x1, y1);
        } else if (cmd == "line") {
            line(colour_plot(num(5)), num(1), num(2), num(3), num(4));
        } else if (cmd == "plot") {
            cv.put(num(1), num(2), num(3));
        } else if (cmd == "poly") {
            poly(colour_plot(num(1)), points(2, 3), true);
        } else if (cmd == "outline") {
            std::vector<int> p = points(2, 2);
            Plot put = colour_plot(num(1));
            for (std::size_t i = 0; i < p.size() / 2; ++i) {
                std::size_t j = (i + 1) % (p.size() / 2);
                line(put, p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1]);
            }
        } else if (cmd == "ellipse" || cmd == "ring") {
            ellipse(colour_plot(num(5)), num(1), num(2), num(3), num(4), cmd == "ellipse");
        } else if (cmd == "dither") {
            area([&](int x, int y) { cv.put(x, y, (x + y) & 1); });
        } else if (cmd == "hatch") {
            int c = num(5), step = std::max(1, num(6));
            area([&](int x, int y) {
                if ((x + 2 * y) % step == 0) cv.put(x, y, c);
            });
        } else if (cmd == "dots") {
            int c = num(5), step = std::max(1, num(6));
            area([&](int x, int y) {
                if (x % step == 0 && y % step == 0) cv.put(x, y, c);
            });
        } else if (cmd == "text") {
            text(cv, num(1), num(2), num(3), 1, 1, str(4));
        } else if (cmd == "textc") {
            std::string t = str(4);
            text(cv, num(1) - text_width(t, 1) / 2, num(2), num(3), 1, 1, t);
        } else if (cmd == "big") {
            text(cv, num(1), num(2), num(3), num(4), num(5), str(6));
        } else if (cmd == "bigc") {
            std::string t = str(6);
            text(cv, num(1) - text_width(t, num(4)) / 2, num(2), num(3), num(4), num(5), t);
        } else if (cmd == "stamp") {
            if (w.size() != 4 && w.size() != 5) fail(l.where, "stamp X Y FILE [S]");
            const int s = w.size() == 5 ? std::max(1, num(4)) : 1;
            Image img = file_image(dir + "/" + w[3], -1);
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) {
                    const int c = img.at(x, y);
                    if (c < 0) continue;
                    for (int dy = 0; dy < s; ++dy)
                        for (int dx = 0; dx < s; ++dx)
                            cv.put(num(1) + x * s + dx, num(2) + y * s + dy, (c == 1 || c == 3) ? 1 : 0);
                }
        } else if (cmd == "clear") {
            area([&](int x, int y) { cv.uncover(x, y); });
        } else if (cmd == "clearpoly") {
            poly([&cv](int x, int y) { cv.uncover(x, y); }, points(1, 3), false);
        } else if (cmd == "check-black") {
            area([&](int x, int y) {
                if (cv.at(x, y) != 0)
                    fail(l.where, "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") must stay dark");
            });
        } else {
            fail(l.where, "unknown command " + cmd);
        }
    }
    return cv;
}

std::vector<std::uint8_t> herc_page_bytes(const HercCanvas& cv) {
    std::vector<std::uint8_t> page(0x8000, 0);
    for (int y = 0; y < kHercH; ++y)
        for (int b = 0; b < 90; ++b) {
            int v = 0;
            for (int p = 0; p < 8; ++p) v |= cv.at(b * 8 + p, y) << (7 - p);
            page[herc_row_offset(y) + b] = static_cast<std::uint8_t>(v);
        }
    return page;
}

void herc_page_check(const std::vector<std::uint8_t>& page, const std::string& what) {
    if (page.size() != 0x8000) fail(what, "page is not 32768 bytes");
    for (int bank = 0; bank < 4; ++bank)
        for (std::size_t i = 87 * 90; i < 0x2000; ++i)
            if (page[std::size_t(0x2000) * bank + i] != 0) fail(what, "bank tail not zero");
    for (int y = 0; y < kHercH; ++y)
        for (int b = 0; b < 90; ++b)
            if ((b < 5 || b > 84) && page[herc_row_offset(y) + b] != 0)
                fail(what, "row " + std::to_string(y) + " byte column " + std::to_string(b) + " not zero");
}

}  // namespace art
