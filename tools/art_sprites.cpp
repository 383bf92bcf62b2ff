// Builds the 60 sprite sets from data/art/sprites/sets.txt: each world master
// is turned to its bank angle and scaled to the 16 size levels; animations
// are zoomed from one master; bursts and the lock box are drawn here.
//
// sets.txt lines:
//   SET world FILE ANGLE [FAR]  master turned clockwise by ANGLE degrees, 16 levels;
//                               FAR: colour of the far levels that have a key of their own
//   SET zoom FILE S0 K          frame f = master scaled by S0 / (1 + K f)
//   SET burst                   16 burst frames (0..7 shown, 7 first)
//   SET lockbox                 the 4 lock box shapes
//   SET blank                   16 one-byte blank shapes (unused sets)
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "art_tools.h"

namespace art {
namespace {

constexpr double kPixelAspect = 1.2;  // a CGA pixel is 1.2 times taller than wide

// Colour key of a shape: sets 0-29 and 34 key 2, with the exceptions of the
// smallest levels; every other set key 1.
int key_for(int set, int level) {
    if (set >= 14 && set <= 21 && level >= 13) return 3;
    if (set >= 26 && set <= 29 && level == 15) return 0;
    if (set == 28 && level == 13) return 0;
    if (set <= 29 || set == 34) return 2;
    return 1;
}

struct Limits {
    int max_w, max_h;  // bytes, rows per pass
};
Limits limits_for(int set) {
    if (set == 57) return {38, 25};
    if (set == 59) return {19, 15};
    return {12, 24};
}

Image crop(const Image& img) {
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y) >= 0) { x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y); }
    if (x1 < 0) return Image(1, 1);
    Image out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.set(x - x0, y - y0, img.at(x, y));
    return out;
}

// Majority of the samples: transparent unless opaque samples make at least
// `share` of them; then the most frequent opaque colour.
int vote(const std::array<int, 5>& count, int total, double share) {
    int opaque = count[0] + count[1] + count[2] + count[3];
    if (opaque == 0 || opaque < share * total) return -1;
    int best = 0;
    for (int c = 1; c < 4; ++c)
        if (count[c] > count[best] || (count[c] == count[best] && c == 0)) best = c;
    return best;
}

// Turned clockwise on the screen by `deg` degrees about the centre, in
// square physical units, sampled 3 x 3 per output pixel.
Image rotate(const Image& src, double deg) {
    if (deg == 0) return src;
    double a = deg * std::numbers::pi / 180.0, ca = std::cos(a), sa = std::sin(a);
    double cx = src.w / 2.0, cy = src.h / 2.0 * kPixelAspect;
    double hw = src.w / 2.0, hh = src.h / 2.0 * kPixelAspect;
    double ow = std::fabs(hw * ca) + std::fabs(hh * sa), oh = std::fabs(hw * sa) + std::fabs(hh * ca);
    int w = int(std::ceil(2 * ow)) + 2, h = int(std::ceil(2 * oh / kPixelAspect)) + 2;
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<int, 5> count{};
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    double px = x + (sx + 0.5) / 3 - w / 2.0;
                    double py = (y + (sy + 0.5) / 3 - h / 2.0) * kPixelAspect;
                    double qx = px * ca + py * sa + cx, qy = -px * sa + py * ca + cy;
                    int c = src.at(int(std::floor(qx)), int(std::floor(qy / kPixelAspect)));
                    ++count[c < 0 ? 4 : c];
                }
            out.set(x, y, vote(count, 9, 0.45));
        }
    return crop(out);
}

// Scaled by s on both axes (nearest for s >= 1, area vote below).
Image scale(const Image& src, double s) {
    int w = std::max(1, int(std::lround(src.w * s))), h = std::max(1, int(std::lround(src.h * s)));
    Image out(w, h);
    double fx = double(src.w) / w, fy = double(src.h) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (fx <= 1.0 && fy <= 1.0) {
                out.set(x, y, src.at(int((x + 0.5) * fx), int((y + 0.5) * fy)));
                continue;
            }
            std::array<int, 5> count{};
            int total = 0;
            for (int sy = int(y * fy); sy < std::max(int(y * fy) + 1, int(std::ceil((y + 1) * fy))); ++sy)
                for (int sx = int(x * fx); sx < std::max(int(x * fx) + 1, int(std::ceil((x + 1) * fx))); ++sx) {
                    int c = src.at(sx, sy);
                    ++count[c < 0 ? 4 : c];
                    ++total;
                }
            out.set(x, y, vote(count, total, 0.4));
        }
    bool any = false;
    for (int c : out.px) any |= c >= 0;
    if (!any) {  // keep at least one pixel: the most frequent colour of the source
        std::array<int, 5> count{};
        for (int c : src.px) ++count[c < 0 ? 4 : c];
        out.set(w / 2, h / 2, vote(count, 1, 0.0));
    }
    return out;
}

// One shape as stored: w bytes, h rows per pass, 2h rows of pixels.
struct Shape {
    int w = 1, h = 1, key = 1;
    Image img{4, 2};
};

Shape make_shape(const Image& content, int key, int set, int index, const std::string& where) {
    Shape s;
    s.key = key;
    s.w = std::max(1, (content.w + 3) / 4);
    s.h = std::max(1, (content.h + 1) / 2);
    Limits lim = limits_for(set);
    if (s.w > lim.max_w || s.h > lim.max_h)
        fail(where, "set " + std::to_string(set) + " shape " + std::to_string(index) + " is " + std::to_string(s.w) +
                        " bytes x " + std::to_string(s.h) + " rows per pass; at most " + std::to_string(lim.max_w) +
                        " x " + std::to_string(lim.max_h));
    s.img = Image(s.w * 4, s.h * 2);
    int ox = (s.w * 4 - content.w) / 2, oy = (s.h * 2 - content.h) / 2;
    for (int y = 0; y < content.h; ++y)
        for (int x = 0; x < content.w; ++x) {
            int c = content.at(x, y);
            if (c == key) c = key == 3 ? 2 : key == 0 ? 3 : 0;  // the key colour cannot be drawn
            s.img.set(x + ox, y + oy, c);
        }
    return s;
}

Image load_master(const std::string& dir, const std::string& file, int key, const std::string& where) {
    Image m = file_image(dir + "/sprites/" + file, -1);
    for (int c : m.px)
        if (c == key) fail(where, file + " uses colour " + std::to_string(key) + ", the set's transparent colour");
    return m;
}

std::vector<Shape> world_set(const std::string& dir, int set, const std::string& file, double deg, int far_colour,
                             const std::string& where) {
    Image base = rotate(load_master(dir, file, key_for(set, 0), where), deg);
    std::vector<Shape> out;
    for (int level = 0; level < 16; ++level) {
        Image img = level == 15 ? Image() : scale(base, 1.0 / (1.0 + 0.6 * level));
        if (level == 15) {  // a single byte: the object's main colour
            std::array<int, 5> count{};
            for (int c : base.px) ++count[c < 0 ? 4 : c];
            img = Image(3, 2);
            int c = vote(count, 1, 0.0);
            img.set(1, 0, c);
            img.set(1, 1, c);
            img.set(2, 0, c);
        }
        if (far_colour >= 0 && key_for(set, level) != key_for(set, 0))
            for (int& c : img.px)
                if (c >= 0) c = far_colour;  // the far levels with their own key: one colour
        out.push_back(make_shape(img, key_for(set, level), set, level, where));
    }
    return out;
}

std::vector<Shape> zoom_set(const std::string& dir, int set, const std::string& file, double s0, double k,
                            const std::string& where) {
    Image m = load_master(dir, file, key_for(set, 0), where);
    std::vector<Shape> out;
    for (int f = 0; f < 16; ++f) out.push_back(make_shape(scale(m, s0 / (1.0 + k * f)), key_for(set, f), set, f, where));
    return out;
}

// A fixed noise for the bursts, so the art is the same on every build.
std::uint32_t noise(int x, int y, int f) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(f) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

// Phase p = 7 - frame: 0 the first flash, 1..3 the fireball growing,
// 4..7 the smoke breaking up into puffs and drifting.
Image burst_image(int f) {
    const double radius[8] = {5, 9, 13, 16, 17, 18, 18, 17};
    int p = 7 - (f & 7);
    double r = radius[p];
    int w = int(2 * r) + 6, h = int(2 * r / kPixelAspect) + 6;
    Image img(w, h);
    auto put = [&](double px, double py, int c) {
        int x = int(std::floor(px + w / 2.0)), y = int(std::floor(py / kPixelAspect + h / 2.0));
        img.set(x, y, c);
    };
    if (p <= 3) {
        // fireball: grey core, cyan flame, ragged black rim with spikes
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double dx = x + 0.5 - w / 2.0, dy = (y + 0.5 - h / 2.0) * kPixelAspect;
                double d = std::sqrt(dx * dx + dy * dy);
                double ang = std::atan2(dy, dx);
                double edge = r * (0.7 + 0.3 * std::fabs(std::sin(ang * 4 + p * 0.7)));
                if (d > edge) continue;
                std::uint32_t n = noise(x, y, p) % 100;
                double t = d / edge;
                int c = t < 0.2 + 0.05 * p ? 3 : t < 0.7 ? (n < 75 ? 1 : 3) : (n < 70 ? 0 : -1);
                if (p == 0) c = t < 0.6 ? 3 : 1;
                img.set(x, y, c);
            }
        for (int k = 0; k < 6 + 2 * p; ++k) {  // flying debris
            double ang = k * 2.39996 + p, dist = r * (0.9 + 0.25 * (k % 3));
            put(std::cos(ang) * dist, std::sin(ang) * dist, 0);
        }
    } else {
        // smoke: overlapping dark puffs, fewer and rising with each phase
        int puffs = 14 - 2 * (p - 4);
        for (int k = 0; k < puffs; ++k) {
            double ang = k * 2.39996, dist = r * 0.75 * std::sqrt((k + 0.5) / puffs);
            double cx = std::cos(ang) * dist, cy = std::sin(ang) * dist - (p - 4) * 2.0;
            double pr = r * (0.42 - 0.05 * (p - 4)) * (0.7 + 0.3 * ((k * 7) % 5) / 4.0);
            for (double yy = -pr; yy <= pr; yy += 0.5)
                for (double xx = -pr; xx <= pr; xx += 0.5)
                    if (xx * xx + yy * yy <= pr * pr) {
                        bool lit = xx + yy < -pr * 0.95 && xx * xx + yy * yy > pr * pr * 0.55 && p < 7;
                        put(cx + xx, cy + yy, lit ? 3 : 0);
                    }
        }
    }
    return crop(img);
}

namespace {

std::vector<Shape> burst_set(const std::string& where) {
    std::vector<Shape> out;
    for (int f = 0; f < 16; ++f) out.push_back(make_shape(burst_image(f), key_for(34, f), 34, f, where));
    return out;
}

std::vector<Shape> lockbox_set(const std::string& where) {
    // {bytes, rows per pass, corner length, full outline}
    const int dims[4][4] = {{12, 9, 10, 0}, {11, 9, 8, 0}, {10, 21, 10, 0}, {10, 12, 12, 1}};
    std::vector<Shape> out;
    for (int i = 0; i < 4; ++i) {
        int w = dims[i][0] * 4, h = dims[i][1] * 2, len = dims[i][2];
        int inset = i == 1 ? 2 : 0;
        Image img(w, h);
        int x0 = inset, x1 = w - 1 - inset, y0 = inset / 2, y1 = h - 1 - inset / 2;
        for (int t = 0; t < 2; ++t)  // two pixels thick sideways, one row thick
            for (int x = x0; x <= x1; ++x)
                for (int y : {y0, y1})
                    if (dims[i][3] || x - x0 < len || x1 - x < len) img.set(x, y, 0);
        for (int y = y0; y <= y1; ++y)
            for (int x : {x0, x0 + 1, x1 - 1, x1})
                if (dims[i][3] || y - y0 < len / 2 || y1 - y < len / 2) img.set(x, y, 0);
        if (dims[i][3]) {  // armed: a cross in the middle
            int cx = w / 2, cy = h / 2;
            for (int d = -4; d <= 4; ++d) { img.set(cx + d, cy, 0); img.set(cx, cy + d / 2, 0); img.set(cx - 1, cy + d / 2, 0); }
        }
        Shape s;
        s.w = dims[i][0];
        s.h = dims[i][1];
        s.key = key_for(58, i);
        s.img = img;
        out.push_back(s);
    }
    (void)where;
    return out;
}

std::vector<Shape> blank_set(int set) {
    std::vector<Shape> out;
    for (int i = 0; i < 16; ++i) {
        Shape s;
        s.key = key_for(set, i);
        out.push_back(s);
    }
    return out;
}

void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = std::uint8_t(v & 0xFF);
    b[at + 1] = std::uint8_t(v >> 8);
}

// One block: the SpriteSet offsets, then each shape's pass-1 rows, pass-2
// rows and header.
std::vector<std::uint8_t> block_bytes(const std::vector<Shape>& shapes, const std::string& where) {
    std::vector<std::uint8_t> b(shapes.size() * 2, 0);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        std::size_t pass1 = b.size();
        for (int r = 0; r < 2 * s.h; r += 2) pack_row(s.img, r, 0, s.w, s.key, b);
        std::size_t pass2 = b.size();
        for (int r = 1; r < 2 * s.h; r += 2) pack_row(s.img, r, 0, s.w, s.key, b);
        std::size_t header = b.size();
        b.resize(header + 10);
        put16(b, header, unsigned(pass1));
        put16(b, header + 2, unsigned(pass2));
        put16(b, header + 4, unsigned(s.w));
        put16(b, header + 6, unsigned(s.h));
        put16(b, header + 8, unsigned(s.key));
        put16(b, i * 2, unsigned(header));
    }
    if (b.size() > 0xFFF0) fail(where, "a sprite block is larger than a segment");
    while (b.size() % 16) b.push_back(0);
    return b;
}

}  // namespace

void write_sprites(const std::string& dir, std::ostream& os) {
    const std::string path = dir + "/sprites/sets.txt";
    std::map<int, std::vector<Shape>> sets;
    for (const Line& l : read_lines(path)) {
        auto w = split_words(l.text);
        if (w.size() < 2) fail(l.where, "expected 'SET kind ...'");
        int set = int(number_of(w[0], l.where));
        if (set < 0 || set >= 60 || sets.count(set)) fail(l.where, "set numbers are 0..59, each once");
        const std::string& kind = w[1];
        if (kind == "world" && (w.size() == 4 || w.size() == 5))
            sets[set] = world_set(dir, set, w[2], double(number_of(w[3], l.where)),
                                  w.size() == 5 ? int(number_of(w[4], l.where)) : -1, l.where);
        else if (kind == "zoom" && w.size() == 5) sets[set] = zoom_set(dir, set, w[2], std::stod(w[3]), std::stod(w[4]), l.where);
        else if (kind == "burst" && w.size() == 2) sets[set] = burst_set(l.where);
        else if (kind == "lockbox" && w.size() == 2) sets[set] = lockbox_set(l.where);
        else if (kind == "blank" && w.size() == 2) sets[set] = blank_set(set);
        else fail(l.where, "bad set line");
        std::size_t want = set == 58 ? 4 : 16;
        if (sets[set].size() != want) fail(l.where, "set " + std::to_string(set) + " needs " + std::to_string(want) + " shapes");
    }
    if (sets.size() != 60) fail(path, "all 60 sets 0..59 are needed, found " + std::to_string(sets.size()));
    std::vector<std::uint8_t> blob;
    std::vector<std::uint32_t> offsets, sizes;
    for (auto& [set, shapes] : sets) {
        auto b = block_bytes(shapes, path);
        offsets.push_back(std::uint32_t(blob.size()));
        sizes.push_back(std::uint32_t(b.size()));
        blob.insert(blob.end(), b.begin(), b.end());
    }
    os << "// Generated from data/art/sprites by the art converter. Do not edit.\n"
          "#include \"data/cga_art.h\"\n\n";
    emit_array(os, "alignas(16) const std::uint8_t cga_sprite_blob[" + std::to_string(blob.size()) + "]", blob);
    os << "const std::size_t cga_sprite_blob_bytes = " << blob.size() << ";\n\n";
    os << "const std::uint32_t cga_sprite_set_offsets[kSpriteSetCount] = {";
    for (std::size_t i = 0; i < offsets.size(); ++i) os << (i % 8 ? " " : "\n    ") << offsets[i] << ",";
    os << "\n};\n\nconst std::uint32_t cga_sprite_set_sizes[kSpriteSetCount] = {";
    for (std::size_t i = 0; i < sizes.size(); ++i) os << (i % 8 ? " " : "\n    ") << sizes[i] << ",";
    os << "\n};\n";
}

}  // namespace art
