// Panel art of the Hercules build: map symbols, stores icons, nozzle
// patterns and head-up marker masks from data/art/herc/panel.txt; the stores
// picture and the empty panel window from their drawing scripts; and the
// roll marks. Every item is checked against its size and place.
#include <map>

#include "art_tools.h"
#include "herc_art.h"

namespace art::herc {
namespace {

// Rows of `w` pixels of '#' and '.' as bytes, '#' as `lit_bit` (1 or 0).
std::vector<std::uint8_t> bits_of(const std::vector<Line>& lines, std::size_t first, int w, int rows, int lit_bit) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < rows; ++y) {
        if (first + y >= lines.size()) fail(lines.back().where, "bitmap ends early");
        const Line& l = lines[first + y];
        if (int(l.text.size()) != w) fail(l.where, "row is " + std::to_string(l.text.size()) + " pixels, expected " + std::to_string(w));
        for (int b = 0; b < w / 8; ++b) {
            int v = 0;
            for (int p = 0; p < 8; ++p) {
                char c = l.text[8 * b + p];
                if (c != '#' && c != '.') fail(l.where, "pixels are '#' or '.'");
                v |= ((c == '#') == (lit_bit == 1) ? 1 : 0) << (7 - p);
            }
            out.push_back(std::uint8_t(v));
        }
    }
    return out;
}

std::uint8_t reversed(std::uint8_t b) {
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i) r = std::uint8_t(r | (((b >> i) & 1) << (7 - i)));
    return r;
}

struct Panel {
    std::map<int, std::vector<std::uint8_t>> symbols, icons, nozzles, markers;
};

Panel read_panel(const std::string& path) {
    // The fixed sizes and places: {width, height} of the symbols, {column, row, width, height} of the icons.
    const int symbol_size[6][2] = {{2, 12}, {4, 9}, {4, 9}, {2, 8}, {2, 8}, {4, 15}};
    const int icon_place[5][4] = {{21, 224, 1, 5}, {22, 241, 2, 8}, {24, 242, 2, 8}, {25, 240, 2, 8}, {27, 224, 1, 5}};
    auto lines = read_lines(path);
    Panel p;
    std::size_t i = 0;
    while (i < lines.size()) {
        const Line& l = lines[i];
        auto w = split_words(l.text);
        auto num = [&](std::size_t k) {
            if (k >= w.size()) fail(l.where, "missing argument");
            return int(number_of(w[k], l.where));
        };
        if (w[0] == "symbol" && (w.size() == 4 || (w.size() == 6 && w[4] == "mirror"))) {
            int n = num(1), sw = num(2), sh = num(3);
            if (n < 0 || n > 5 || p.symbols.count(n)) fail(l.where, "map symbols are 0..5, each once");
            if (sw != symbol_size[n][0] || sh != symbol_size[n][1])
                fail(l.where, "map symbol " + std::to_string(n) + " is " + std::to_string(symbol_size[n][0]) + " bytes x " +
                                  std::to_string(symbol_size[n][1]) + " rows");
            std::vector<std::uint8_t> bytes = {std::uint8_t(sw), std::uint8_t(sh)};
            if (w.size() == 6) {
                int m = num(5);
                if (!p.symbols.count(m) || symbol_size[m][0] != sw || symbol_size[m][1] != sh)
                    fail(l.where, "mirror of an earlier symbol of the same size");
                const auto& src = p.symbols[m];
                for (int y = 0; y < sh; ++y)
                    for (int b = 0; b < sw; ++b) bytes.push_back(reversed(src[2 + y * sw + (sw - 1 - b)]));
                i += 1;
            } else {
                auto rows = bits_of(lines, i + 1, 8 * sw, sh, 1);
                bytes.insert(bytes.end(), rows.begin(), rows.end());
                i += 1 + sh;
            }
            p.symbols[n] = bytes;
        } else if (w[0] == "icon" && w.size() == 6) {
            int n = num(1);
            if (n < 0 || n > 4 || p.icons.count(n)) fail(l.where, "stores icons are 0..4, each once");
            for (int k = 0; k < 4; ++k)
                if (num(2 + k) != icon_place[n][k])
                    fail(l.where, "stores icon " + std::to_string(n) + " lies at column " + std::to_string(icon_place[n][0]) +
                                      ", row " + std::to_string(icon_place[n][1]) + ", " + std::to_string(icon_place[n][2]) +
                                      " bytes x " + std::to_string(icon_place[n][3]) + " rows");
            std::vector<std::uint8_t> bytes;
            for (int k = 0; k < 4; ++k) bytes.push_back(std::uint8_t(icon_place[n][k]));
            auto rows = bits_of(lines, i + 1, 8 * icon_place[n][2], icon_place[n][3], 1);
            bytes.insert(bytes.end(), rows.begin(), rows.end());
            p.icons[n] = bytes;
            i += 1 + icon_place[n][3];
        } else if (w[0] == "nozzle" && w.size() == 2) {
            int n = num(1);
            if (n < 0 || n > 2 || p.nozzles.count(n)) fail(l.where, "nozzle patterns are 0..2, each once");
            p.nozzles[n] = bits_of(lines, i + 1, 16, 7, 1);
            i += 8;
        } else if (w[0] == "marker" && w.size() == 2) {
            int off = num(1);
            if ((off != 0 && off != 12) || p.markers.count(off)) fail(l.where, "marker masks lie at offsets 0 and 12, each once");
            p.markers[off] = bits_of(lines, i + 1, 16, 6, 0);
            i += 7;
        } else {
            fail(l.where, "expected 'symbol', 'icon', 'nozzle' or 'marker'");
        }
    }
    if (p.symbols.size() != 6 || p.icons.size() != 5 || p.nozzles.size() != 3 || p.markers.size() != 2)
        fail(path, "needs map symbols 0..5, stores icons 0..4, nozzle patterns 0..2 and markers 0 and 12");
    return p;
}

std::vector<std::uint8_t> joined(const std::map<int, std::vector<std::uint8_t>>& parts) {
    std::vector<std::uint8_t> out;
    for (const auto& [n, bytes] : parts) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

std::vector<std::uint8_t> scripted_area(const std::string& dir, const std::string& name, int col, int row, int bytes, int rows) {
    const HercCanvas cv = herc_draw_script(dir, name);
    herc_check_inside(cv, dir + "/" + name, col, row, bytes, rows);
    return herc_area_bytes(cv, col, row, bytes, rows);
}

}  // namespace

void write_panel(const std::string& dir, std::ostream& os) {
    const std::string path = dir + "/herc/panel.txt";
    Panel p = read_panel(path);
    auto symbols = joined(p.symbols), icons = joined(p.icons), nozzles = joined(p.nozzles);
    std::vector<std::uint8_t> masks = joined(p.markers);
    masks.resize(80, 0xFF);
    auto stores = scripted_area(dir, "herc/stores.draw", 21, 204, 7, 46);
    auto window = scripted_area(dir, "herc/panel_window.draw", 21, 204, 8, 62);
    if (symbols.size() != 200 || icons.size() != 78 || nozzles.size() != 42) fail(path, "panel table sizes are wrong");
    os << "// Generated from data/art/herc by herc_art_gen. Do not edit.\n"
          "#include \"data/herc_art.h\"\n\n";
    emit_array(os, "const std::uint8_t herc_map_symbols[kHercMapSymbolsBytes]", symbols);
    emit_array(os, "const std::uint8_t herc_stores_bitmaps[kHercStoresBitmapsBytes]", icons);
    emit_array(os, "const std::uint8_t herc_stores_picture[7 * 46]", stores);
    emit_array(os, "const std::uint8_t herc_panel_window_picture[8 * 62]", window);
    emit_array(os, "const std::uint8_t herc_nozzle_patterns[3 * 7 * 2]", nozzles);
    emit_array(os, "const std::uint8_t herc_hud_marker_masks[80]", masks);
    write_roll_marks(os);
}

}  // namespace art::herc
