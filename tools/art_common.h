// Shared helpers of the art converters: text-art images, file reading,
// errors that stop the build with a clear message.
#pragma once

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

// Writes a C++ array definition.
inline void emit_array(std::ostream& os, const std::string& decl, const std::vector<std::uint8_t>& bytes) {
    os << decl << " = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 20 == 0) os << "\n   ";
        char buf[8];
        std::snprintf(buf, sizeof buf, " 0x%02X,", bytes[i]);
        os << buf;
    }
    os << "\n};\n\n";
}

}  // namespace art
