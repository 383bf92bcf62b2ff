// Converts the small art: panel font, lamp glyphs, icon table, head-up
// marker masks and roll marks.
#include "art_common.h"
#include "art_tools.h"

#include <map>

namespace art {

std::vector<Image> load_panel_font(const std::string& dir) {
    const std::string path = dir + "/panel_font.txt";
    auto lines = read_lines(path);
    std::vector<Image> glyphs;
    std::size_t i = 0;
    while (i < lines.size()) {
        auto w = split_words(lines[i].text);
        if (w.size() < 2 || w[0] != "glyph") fail(lines[i].where, "expected 'glyph N name'");
        long n = number_of(w[1], lines[i].where);
        if (n != long(glyphs.size())) fail(lines[i].where, "glyphs must come in code order");
        glyphs.push_back(rows_image(lines, i + 1, 6, 4, 0));
        i += 7;
    }
    if (glyphs.size() != 51) fail(path, "the font needs 51 glyphs, has " + std::to_string(glyphs.size()));
    return glyphs;
}

namespace {

std::vector<std::uint8_t> font_bytes(const std::vector<Image>& glyphs, int lines_per_glyph) {
    // Even-line table then odd-line table, glyph g at (lines/2) * g.
    std::vector<std::uint8_t> out;
    for (int parity = 0; parity < 2; ++parity)
        for (const Image& g : glyphs)
            for (int y = parity; y < lines_per_glyph; y += 2) pack_row(g, y, 0, 1, 0, out);
    return out;
}

std::vector<Image> load_pointer_glyphs(const std::string& dir) {
    const std::string path = dir + "/pointer_glyphs.txt";
    auto lines = read_lines(path);
    std::map<long, Image> found;
    std::size_t i = 0;
    while (i < lines.size()) {
        auto w = split_words(lines[i].text);
        if (w.size() == 3 && w[0] == "pair") {
            Image both = rows_image(lines, i + 1, 8, 8, 0);
            Image a(4, 8), b(4, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 4; ++x) {
                    a.set(x, y, both.at(x, y));
                    b.set(x, y, both.at(x + 4, y));
                }
            found[number_of(w[1], lines[i].where)] = a;
            found[number_of(w[2], lines[i].where)] = b;
        } else if (w.size() == 2 && w[0] == "glyph") {
            found[number_of(w[1], lines[i].where)] = rows_image(lines, i + 1, 8, 4, 0);
        } else {
            fail(lines[i].where, "expected 'pair A B' or 'glyph N'");
        }
        i += 9;
    }
    std::vector<Image> out;
    for (long g = 0; g < 11; ++g) {
        auto it = found.find(g);
        if (it == found.end()) fail(path, "lamp glyph " + std::to_string(g) + " missing");
        out.push_back(it->second);
    }
    if (found.size() != 11) fail(path, "lamp glyphs are 0..10 only");
    return out;
}

std::vector<std::uint8_t> icon_bytes(const std::string& dir) {
    const std::string path = dir + "/icons.txt";
    auto lines = read_lines(path);
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < lines.size()) {
        auto w = split_words(lines[i].text);
        if (w.size() != 5 || w[0] != "icon") fail(lines[i].where, "expected 'icon NAME OFFSET WIDTH LINES'");
        long off = number_of(w[2], lines[i].where);
        long width = number_of(w[3], lines[i].where);
        long rows = number_of(w[4], lines[i].where);
        if (off != long(out.size()))
            fail(lines[i].where, w[1] + " must start at offset " + std::to_string(out.size()));
        if (width < 1 || rows < 2 || rows % 2) fail(lines[i].where, "icons need a width and an even line count");
        Image img = rows_image(lines, i + 1, int(rows), int(width) * 4, 0);
        for (int y = 0; y < rows; ++y) pack_row(img, y, 0, int(width), 0, out);
        i += 1 + rows;
    }
    if (out.size() != 572) fail(path, "the icon table must be 572 bytes, is " + std::to_string(out.size()));
    return out;
}

std::vector<std::uint8_t> hud_mask_bytes(const std::string& dir) {
    const std::string path = dir + "/hud_markers.txt";
    auto lines = read_lines(path);
    std::vector<std::uint8_t> out(80, 0xFF);
    std::size_t i = 0;
    int count = 0;
    while (i < lines.size()) {
        auto w = split_words(lines[i].text);
        if (w.size() != 2 || w[0] != "mask") fail(lines[i].where, "expected 'mask OFFSET'");
        long off = number_of(w[1], lines[i].where);
        if (off != 0 && off != 12) fail(lines[i].where, "masks lie at offsets 0 and 12");
        for (int y = 0; y < 6; ++y) {
            const Line& l = lines.at(i + 1 + y);
            if (l.text.size() != 8) fail(l.where, "mask rows are 8 pixels");
            for (int b = 0; b < 2; ++b) {
                int v = 0;
                for (int p = 0; p < 4; ++p) {
                    char c = l.text[b * 4 + p];
                    if (c != '.' && c != '#') fail(l.where, "mask pixels are '.' or '#'");
                    v |= (c == '.' ? 3 : 0) << (6 - 2 * p);
                }
                out[off + y * 2 + b] = std::uint8_t(v);
            }
        }
        ++count;
        i += 7;
    }
    if (count != 2) fail(path, "two masks expected");
    return out;
}

}  // namespace

void write_small(const std::string& dir, std::ostream& os) {
    os << "// Generated from data/art by the art converter. Do not edit.\n"
          "#include \"data/cga_art.h\"\n\n";
    emit_array(os, "const std::uint8_t cga_panel_font[kPanelFontBytes]", font_bytes(load_panel_font(dir), 6));
    emit_array(os, "const std::uint8_t cga_pointer_glyphs[kPointerGlyphBytes]", font_bytes(load_pointer_glyphs(dir), 8));
    emit_array(os, "const std::uint8_t cga_icon_table[kIconTableBytes]", icon_bytes(dir));
    emit_array(os, "const std::uint8_t cga_hud_marker_masks[kHudMarkerMaskBytes]", hud_mask_bytes(dir));
}

}  // namespace art
