// The 60 Hercules sprite sets, from the same masters and sets.txt as the CGA
// sets: each master is turned to its bank angle and resampled straight to the
// Hercules scale (2 pixels a view unit across, 190 rows for the CGA's 110
// lines), then split into the two layers of a HerculesSprite:
//   colours 0 and 2 (outline, red)  dark layer
//   colour 1 (cyan)                 light layer, dark on every other pixel
//   colour 3 (light grey)           light layer
// A light bit (2 x 2 pixels) is set where the block holds more light pixels
// than transparent ones, and in a rim around the dark pixels, so that a shape
// reads over both a dark and a lit background; the dark layer wins.
// Sets.txt's FAR colour paints the far levels 13..15 in one colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "art_tools.h"
#include "herc_art.h"

namespace art::herc {
namespace {

constexpr double kCgaAspect = 1.2;             // a CGA pixel is 1.2 times taller than wide
constexpr double kRowScale = 190.0 / 110.0;    // Hercules view rows per CGA view line
constexpr int kMaxBytes = 32, kMaxRows = 66;   // the shape limits of this build
constexpr int kMaxPixels = 8 * kMaxBytes;

int vote(const std::array<int, 5>& count, int total, double share) {
    int opaque = count[0] + count[1] + count[2] + count[3];
    if (opaque == 0 || opaque < share * total) return -1;
    int best = 0;
    for (int c = 1; c < 4; ++c)
        if (count[c] > count[best]) best = c;
    return best;
}

Image crop(const Image& img) {
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y) >= 0) { x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y); }
    if (x1 < 0) return Image();
    Image out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.set(x - x0, y - y0, img.at(x, y));
    return out;
}

// `src` (CGA pixels) turned clockwise by `deg` about its centre in square
// units, then scaled to sx pixels a CGA pixel across and sy rows a CGA line
// down; each output pixel votes over a grid of samples.
Image render(const Image& src, double deg, double sx, double sy) {
    const double a = deg * std::numbers::pi / 180.0, ca = std::cos(a), sa = std::sin(a);
    const double hw = src.w / 2.0, hh = src.h * kCgaAspect / 2.0;
    const double ow = std::fabs(hw * ca) + std::fabs(hh * sa), oh = std::fabs(hw * sa) + std::fabs(hh * ca);
    const double ry = sy / kCgaAspect;  // output rows per square unit
    const int w = int(std::ceil(2 * ow * sx)) + 2, h = int(std::ceil(2 * oh * ry)) + 2;
    const int n = std::clamp(int(std::ceil(3.0 * std::max(1.0 / sx, 1.0 / sy))), 3, 12);
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<int, 5> count{};
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    double px = (x + (i + 0.5) / n - w / 2.0) / sx, py = (y + (j + 0.5) / n - h / 2.0) / ry;
                    double qx = px * ca + py * sa + hw, qy = -px * sa + py * ca + hh;
                    int c = src.at(int(std::floor(qx)), int(std::floor(qy / kCgaAspect)));
                    ++count[c < 0 ? 4 : c];
                }
            out.set(x, y, vote(count, n * n, 0.42));
        }
    Image c = crop(out);
    if (c.w == 0) {  // keep one pixel: the master's most frequent colour
        std::array<int, 5> count{};
        for (int p : src.px) ++count[p < 0 ? 4 : p];
        c = Image(2, 2, vote(count, 1, 0.0));
    }
    return c;
}

// render() at scale k, made smaller until it fits the shape limits.
Image render_fitting(const Image& src, double deg, double k) {
    for (;;) {
        Image img = render(src, deg, 2.0 * k, kRowScale * k);
        if (img.w <= kMaxPixels && img.h <= kMaxRows) return img;
        k *= 0.98 * std::min(double(kMaxPixels) / img.w, double(kMaxRows) / img.h);
    }
}

struct Shape {
    int w = 1, h = 1, x_offset = -4, y_offset = 0;
    std::vector<std::uint8_t> dark = {0}, light;  // light empty: no light layer
};

bool is_dark(int c, int x, int y) { return c == 0 || c == 2 || (c == 1 && ((x + y) & 1)); }
bool is_light(int c) { return c == 1 || c == 3; }

// The two layers of a colour image; `wide_rim` widens the light rim around
// the dark pixels to two pixels (the lock box, dark strokes only).
Shape make_shape(const Image& img, bool wide_rim = false) {
    Shape s;
    s.w = std::max(1, (img.w + 7) / 8);
    s.h = std::max(1, img.h);
    const int pad = 8 * s.w - img.w;
    s.x_offset = -4 * s.w + (pad + 1) / 2;
    s.y_offset = -(s.h / 2);
    s.dark.assign(std::size_t(s.w) * s.h, 0);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (int c = img.at(x, y); c >= 0 && is_dark(c, x, y)) s.dark[std::size_t(y) * s.w + x / 8] |= 0x80 >> (x & 7);
    const int lw = (s.w + 1) / 2, lh = (s.h + 1) / 2;
    std::vector<std::uint8_t> light(std::size_t(lw) * lh, 0);
    bool any = false;
    for (int k = 0; k < lh; ++k)
        for (int j = 0; j < 8 * lw; ++j) {
            // light where the block is mostly light, and in a rim around the dark pixels
            int l = 0, t = 0;
            for (int d = 0; d < 4; ++d) {
                int c = img.at(2 * j + (d & 1), 2 * k + (d >> 1));
                l += is_light(c);
                t += c < 0;
            }
            bool lit = l > 0 && l > t;
            const int reach = wide_rim ? 2 : 1;
            for (int dy = -reach; dy < 2 + reach && !lit; ++dy)
                for (int dx = -reach; dx < 2 + reach && !lit; ++dx) {
                    int c = img.at(2 * j + dx, 2 * k + dy);
                    lit = c >= 0 && is_dark(c, 2 * j + dx, 2 * k + dy);
                }
            if (lit) {
                light[std::size_t(k) * lw + j / 8] |= 0x80 >> (j & 7);
                any = true;
            }
        }
    bool dark = false;
    for (std::uint8_t b : s.dark) dark |= b != 0;
    if (!any && !dark) {  // a speck of light pixels: light every block that has one
        for (int k = 0; k < lh; ++k)
            for (int j = 0; j < 8 * lw; ++j)
                for (int d = 0; d < 4; ++d)
                    if (is_light(img.at(2 * j + (d & 1), 2 * k + (d >> 1)))) {
                        light[std::size_t(k) * lw + j / 8] |= 0x80 >> (j & 7);
                        any = true;
                    }
    }
    if (any) s.light = std::move(light);
    return s;
}

double positive_of(const std::string& s, const std::string& where) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end || !(v >= 0.0) || v > 100.0) fail(where, "not a scale factor: " + s);
    return v;
}

Image load_master(const std::string& dir, const std::string& file) { return file_image(dir + "/sprites/" + file, -1); }

std::vector<Shape> world_set(const Image& master, double deg, int far_colour) {
    std::vector<Shape> out;
    for (int level = 0; level < 16; ++level) {
        Image img;
        if (level == 15) {  // a dot of the object's main colour
            std::array<int, 5> count{};
            for (int c : master.px) ++count[c < 0 ? 4 : c];
            img = Image(3, 2, vote(count, 1, 0.0));
        } else {
            img = render_fitting(master, deg, 1.0 / (1.0 + 0.6 * level));
        }
        if (far_colour >= 0 && level >= 13)
            for (int& c : img.px)
                if (c >= 0) c = far_colour;
        out.push_back(make_shape(img));
    }
    return out;
}

std::vector<Shape> zoom_set(const Image& master, double s0, double k) {
    std::vector<Shape> out;
    for (int f = 0; f < 16; ++f) out.push_back(make_shape(render_fitting(master, 0, s0 / (1.0 + k * f))));
    return out;
}

std::vector<Shape> burst_set() {
    std::vector<Shape> out;
    for (int f = 0; f < 16; ++f) out.push_back(make_shape(render_fitting(burst_image(f), 0, 1.0)));
    return out;
}

// Corner brackets (shapes 0..2, shape 1 inset) and the armed box with its
// cross (shape 3), dark strokes in a wide light rim.
std::vector<Shape> lockbox_set() {
    // {bytes, rows, corner pixels across, corner rows down, full outline}
    const int dims[4][5] = {{12, 31, 20, 9, 0}, {11, 31, 16, 7, 0}, {10, 66, 20, 9, 0}, {10, 41, 24, 10, 1}};
    std::vector<Shape> out;
    for (int i = 0; i < 4; ++i) {
        const int w = dims[i][0] * 8, h = dims[i][1], len = dims[i][2], down = dims[i][3], full = dims[i][4];
        const int inset = i == 1 ? 4 : 0, inset_rows = i == 1 ? 2 : 0;
        Image img(w, h);
        const int x0 = inset, x1 = w - 1 - inset, y0 = inset_rows, y1 = h - 1 - inset_rows;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                bool across = (y - y0 < 2 || y1 - y < 2) && (full || x - x0 < len || x1 - x < len);
                bool side = (x - x0 < 3 || x1 - x < 3) && (full || y - y0 < down || y1 - y < down);
                if (across || side) img.set(x, y, 0);
            }
        if (full) {
            const int cx = w / 2, cy = h / 2;
            for (int d = -8; d <= 8; ++d) { img.set(cx + d, cy, 0); img.set(cx + d, cy - 1, 0); }
            for (int d = -4; d <= 4; ++d) for (int t = -1; t <= 1; ++t) img.set(cx + t, cy + d, 0);
        }
        out.push_back(make_shape(img, true));
    }
    return out;
}

std::vector<Shape> blank_set() { return std::vector<Shape>(16); }

void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = std::uint8_t(v & 0xFF);
    b[at + 1] = std::uint8_t(v >> 8);
}
unsigned get16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

std::vector<std::uint8_t> block_bytes(const std::vector<Shape>& shapes) {
    std::vector<std::uint8_t> b(shapes.size() * 2, 0);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        const std::size_t at = b.size();
        put16(b, i * 2, unsigned(at));
        b.resize(at + 10);
        put16(b, at, kMagic);
        put16(b, at + 2, unsigned(std::uint16_t(s.x_offset)));
        put16(b, at + 4, unsigned(std::uint16_t(s.y_offset)));
        b[at + 6] = std::uint8_t(s.w);
        b[at + 7] = std::uint8_t(s.h);
        b.insert(b.end(), s.dark.begin(), s.dark.end());
        put16(b, at + 8, s.light.empty() ? 0u : unsigned(b.size()));
        b.insert(b.end(), s.light.begin(), s.light.end());
    }
    while (b.size() % 16) b.push_back(0);
    return b;
}

}  // namespace

// What is wrong with a sprite block of `shapes` shapes, or "".
std::string check_sprite_block(const std::vector<std::uint8_t>& b, std::size_t shapes) {
    if (b.size() < 2 * shapes || b.size() > 0xFFF0) return "block of " + std::to_string(b.size()) + " bytes";
    for (std::size_t i = 0; i < shapes; ++i) {
        const std::string which = "shape " + std::to_string(i) + ": ";
        const std::size_t at = get16(b, 2 * i);
        if (at + 10 > b.size()) return which + "header outside the block";
        if (get16(b, at) != kMagic) return which + "bad magic";
        const int w = b[at + 6], h = b[at + 7];
        const int xo = std::int16_t(get16(b, at + 2)), yo = std::int16_t(get16(b, at + 4));
        if (w < 1 || w > kMaxBytes) return which + "width " + std::to_string(w) + " bytes is outside 1..32";
        if (h < 1 || h > kMaxRows) return which + "height " + std::to_string(h) + " rows is outside 1..66";
        if (xo < -4 * w || xo > -4 * w + 4) return which + "x offset " + std::to_string(xo) + " is not -4 x width + 0..4";
        if (yo != -(h / 2)) return which + "y offset " + std::to_string(yo) + " is not -(height div 2)";
        const std::size_t dark_end = at + 10 + std::size_t(w) * h;
        if (dark_end > b.size()) return which + "dark rows outside the block";
        const unsigned light = get16(b, at + 8);
        if (light != 0) {
            if (light != dark_end) return which + "light layer does not follow the dark rows";
            if (light + std::size_t((w + 1) / 2) * ((h + 1) / 2) > b.size()) return which + "light layer outside the block";
        }
    }
    return "";
}

void write_sprites(const std::string& dir, std::ostream& os) {
    const std::string path = dir + "/sprites/sets.txt";
    std::map<int, std::vector<std::uint8_t>> blocks;
    for (const Line& l : read_lines(path)) {
        auto w = split_words(l.text);
        if (w.size() < 2) fail(l.where, "expected 'SET kind ...'");
        int set = int(number_of(w[0], l.where));
        if (set < 0 || set >= 60 || blocks.count(set)) fail(l.where, "set numbers are 0..59, each once");
        const std::string& kind = w[1];
        std::vector<Shape> shapes;
        if (kind == "world" && (w.size() == 4 || w.size() == 5))
            shapes = world_set(load_master(dir, w[2]), double(number_of(w[3], l.where)),
                               w.size() == 5 ? int(number_of(w[4], l.where)) : -1);
        else if (kind == "zoom" && w.size() == 5) {
            const double s0 = positive_of(w[3], l.where), k = positive_of(w[4], l.where);
            if (s0 <= 0.0) fail(l.where, "the first frame's scale must be above 0");
            shapes = zoom_set(load_master(dir, w[2]), s0, k);
        }
        else if (kind == "burst" && w.size() == 2) shapes = burst_set();
        else if (kind == "lockbox" && w.size() == 2) shapes = lockbox_set();
        else if (kind == "blank" && w.size() == 2) shapes = blank_set();
        else fail(l.where, "bad set line");
        const std::size_t want = set == 58 ? 4 : 16;
        if (shapes.size() != want) fail(l.where, "set " + std::to_string(set) + " needs " + std::to_string(want) + " shapes");
        blocks[set] = block_bytes(shapes);
        std::string bad = check_sprite_block(blocks[set], want);
        if (!bad.empty()) fail(l.where, "Hercules set " + std::to_string(set) + ", " + bad);
    }
    if (blocks.size() != 60) fail(path, "all 60 sets 0..59 are needed, found " + std::to_string(blocks.size()));
    std::vector<std::uint8_t> blob;
    std::vector<std::uint32_t> offsets, sizes;
    for (auto& [set, b] : blocks) {
        offsets.push_back(std::uint32_t(blob.size()));
        sizes.push_back(std::uint32_t(b.size()));
        blob.insert(blob.end(), b.begin(), b.end());
    }
    os << "// Generated from data/art/sprites by herc_art_gen. Do not edit.\n"
          "#include \"data/herc_art.h\"\n\n";
    emit_array(os, "alignas(16) const std::uint8_t herc_sprite_blob[" + std::to_string(blob.size()) + "]", blob);
    os << "const std::size_t herc_sprite_blob_bytes = " << blob.size() << ";\n\n";
    os << "const std::uint32_t herc_sprite_set_offsets[kHercSpriteSetCount] = {";
    for (std::size_t i = 0; i < offsets.size(); ++i) os << (i % 8 ? " " : "\n    ") << offsets[i] << ",";
    os << "\n};\n\nconst std::uint32_t herc_sprite_set_sizes[kHercSpriteSetCount] = {";
    for (std::size_t i = 0; i < sizes.size(); ++i) os << (i % 8 ? " " : "\n    ") << sizes[i] << ",";
    os << "\n};\n";
}

}  // namespace art::herc
