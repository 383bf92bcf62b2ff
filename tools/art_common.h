// Shared helpers of the art converters: text-art images, file reading,
// errors that stop the build with a clear message.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace art {

[[noreturn]] inline void fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "art: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

// An image of 2-bit pixels; -1 marks a transparent pixel.
struct Image {
    int w = 0, h = 0;
    std::vector<int> px;
    Image() = default;
    Image(int w_, int h_, int fill = -1) : w(w_), h(h_), px(std::size_t(w_) * h_, fill) {}
    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return -1;
        return px[std::size_t(y) * w + x];
    }
    void set(int x, int y, int c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        px[std::size_t(y) * w + x] = c;
    }
};

// A source line with its place, for messages.
struct Line {
    std::string text;
    std::string where;
};

// Lines of a file without comments ("# " first) and blank lines; trailing
// white space removed.
inline std::vector<Line> read_lines(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot open");
    std::vector<Line> out;
    std::string s;
    int n = 0;
    while (std::getline(in, s)) {
        ++n;
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
        if (s.empty() || s == "#" || s.rfind("# ", 0) == 0) continue;  // comments: '# ...'
        out.push_back({s, path + ":" + std::to_string(n)});
    }
    return out;
}

// Pixel character of text art: '.' is `dot` (transparent or colour 0),
// '#' colour 3, '0'..'3' colours.
inline int pixel_of(char c, int dot, const std::string& where) {
    switch (c) {
    case '.': return dot;
    case '#': return 3;
    case '0': return 0;
    case '1': return 1;
    case '2': return 2;
    case '3': return 3;
    default: fail(where, std::string("bad pixel character '") + c + "'");
    }
}

// Rows [first, first + count) of `lines` as an image of width w.
inline Image rows_image(const std::vector<Line>& lines, std::size_t first, int count, int w, int dot) {
    Image img(w, count);
    for (int y = 0; y < count; ++y) {
        if (first + y >= lines.size()) fail(lines.back().where, "image ends early");
        const Line& l = lines[first + y];
        if (int(l.text.size()) != w)
            fail(l.where, "row is " + std::to_string(l.text.size()) + " pixels, expected " + std::to_string(w));
        for (int x = 0; x < w; ++x) img.set(x, y, pixel_of(l.text[x], dot, l.where));
    }
    return img;
}

// A whole text-art file as one image (all rows the same width).
inline Image file_image(const std::string& path, int dot) {
    auto lines = read_lines(path);
    if (lines.empty()) fail(path, "empty image");
    return rows_image(lines, 0, int(lines.size()), int(lines[0].text.size()), dot);
}

inline std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        if (s[i] == '"') {
            std::size_t j = s.find('"', i + 1);
            if (j == std::string::npos) fail("text", "unterminated string: " + s);
            out.push_back(s.substr(i, j - i + 1));
            i = j + 1;
        } else {
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
            out.push_back(s.substr(i, j - i));
            i = j;
        }
    }
    return out;
}

inline long number_of(const std::string& s, const std::string& where) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 0);
    if (s.empty() || *end) fail(where, "not a number: " + s);
    return v;
}

// Packs one row of 2-bit pixels (transparent as `key`) into bytes.
inline void pack_row(const Image& img, int y, int x0, int bytes, int key, std::vector<std::uint8_t>& out) {
    for (int b = 0; b < bytes; ++b) {
        int v = 0;
        for (int p = 0; p < 4; ++p) {
            int c = img.at(x0 + 4 * b + p, y);
            if (c < 0) c = key;
            v |= (c & 3) << (6 - 2 * p);
        }
        out.push_back(std::uint8_t(v));
    }
}

// The points of a line from (x0, y0) to (x1, y1), ends included, in order.
template <class Plot>
void line_points(int x0, int y0, int x1, int y1, Plot plot) {
    int dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, e = dx + dy;
    for (;;) {
        plot(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * e;
        if (e2 >= dy) { e += dy; x0 += sx; }
        if (e2 <= dx) { e += dx; y0 += sy; }
    }
}

// The points of a filled polygon (x, y pairs in p), rows clipped to
// [0, rows): each row's spans between edge crossings at the pixel centres,
// then, when `edges`, the outline too, so thin polygons stay visible.
template <class Plot>
void poly_points(const std::vector<int>& p, int rows, bool edges, Plot plot) {
    std::size_t n = p.size() / 2;
    int ymin = rows, ymax = -1;
    for (std::size_t i = 0; i < n; ++i) { ymin = std::min(ymin, p[2 * i + 1]); ymax = std::max(ymax, p[2 * i + 1]); }
    for (int y = std::max(0, ymin); y <= std::min(rows - 1, ymax); ++y) {
        double yc = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < n; ++i) {
            double ax = p[2 * i], ay = p[2 * i + 1], bx = p[2 * ((i + 1) % n)], by = p[2 * ((i + 1) % n) + 1];
            if ((ay <= yc && by > yc) || (by <= yc && ay > yc)) xs.push_back(ax + (yc - ay) * (bx - ax) / (by - ay));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = int(std::ceil(xs[k] - 0.5)); x <= int(std::floor(xs[k + 1] - 0.5)); ++x) plot(x, y);
    }
    if (edges)
        for (std::size_t i = 0; i < n; ++i)
            line_points(p[2 * i], p[2 * i + 1], p[2 * ((i + 1) % n)], p[2 * ((i + 1) % n) + 1], plot);
}

// The closed outline through the points of p.
template <class Plot>
void outline_points(const std::vector<int>& p, Plot plot) {
    for (std::size_t i = 0; i < p.size() / 2; ++i) {
        std::size_t j = (i + 1) % (p.size() / 2);
        line_points(p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1], plot);
    }
}

// The points of an ellipse around (cx, cy), filled or as a one-pixel ring.
template <class Plot>
void ellipse_points(int cx, int cy, int rx, int ry, bool filled, Plot plot) {
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            double d = double(x) * x / (double(rx) * rx + 0.25) + double(y) * y / (double(ry) * ry + 0.25);
            if (d > 1.0) continue;
            if (!filled) {
                double rx1 = rx - 1.0, ry1 = ry - 1.0;
                double d1 = rx1 <= 0 || ry1 <= 0 ? 2.0 : double(x) * x / (rx1 * rx1 + 0.25) + double(y) * y / (ry1 * ry1 + 0.25);
                if (d1 <= 1.0) continue;
            }
            plot(cx + x, cy + y);
        }
}

// The words of one drawing-script line, read as arguments.
struct ScriptArgs {
    std::vector<std::string> w;
    std::string where;
    explicit ScriptArgs(const Line& l) : w(split_words(l.text)), where(l.where) {}
    const std::string& cmd() const { return w[0]; }
    // Numbers stay within +-32767, so no coordinate arithmetic can overflow.
    int num(std::size_t i) const {
        if (i >= w.size()) fail(where, "missing argument");
        const long v = number_of(w[i], where);
        if (v < -32767 || v > 32767) fail(where, "number out of range: " + w[i]);
        return int(v);
    }
    std::string str(std::size_t i) const {
        if (i >= w.size() || w[i].size() < 2 || w[i].front() != '"') fail(where, "missing \"text\"");
        return w[i].substr(1, w[i].size() - 2);
    }
    // Arguments from `from` on as x, y pairs, at least `least` of them.
    std::vector<int> points(std::size_t from, std::size_t least, const std::string& what) const {
        std::vector<int> p;
        for (std::size_t i = from; i < w.size(); ++i) p.push_back(num(i));
        if (p.size() < 2 * least || p.size() % 2) fail(where, what);
        return p;
    }
};

// Writes a C++ array definition, `per_line` values a line in `format`.
template <class T>
void emit_table(std::ostream& os, const std::string& decl, const std::vector<T>& values, std::size_t per_line,
                const char* format) {
    os << decl << " = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % per_line == 0) os << "\n   ";
        char buf[16];
        std::snprintf(buf, sizeof buf, format, unsigned(values[i]));
        os << buf;
    }
    os << "\n};\n\n";
}

inline void emit_array(std::ostream& os, const std::string& decl, const std::vector<std::uint8_t>& bytes) {
    emit_table(os, decl, bytes, 20, " 0x%02X,");
}

inline void emit_u16_array(std::ostream& os, const std::string& decl, const std::vector<std::uint16_t>& words) {
    emit_table(os, decl, words, 12, " 0x%04X,");
}

}  // namespace art
