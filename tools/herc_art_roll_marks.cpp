// Roll marks of the Hercules view: for each of the 32 bank steps, three
// ticks around the view centre (pixel 360, row 79) that turn with the bank:
// the two wing ticks from 6 to 8 view units out and a fin tick at right
// angles above them out to 9 units, reaching in to 2 units with the wings
// level and only from 6 upside down, so that the marks tell level flight at a
// glance (flatter ticks two rows thick). Each list holds {page offset, AND
// word} pairs, one pair per two bytes of a row with dark pixels, ended by
// 0xFFFF: 461 pairs in all, 11 near upside down to 19 near level.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "herc_art.h"

namespace art::herc {
namespace {

constexpr int kCentreX = 360, kCentreY = 79;
constexpr int kFirstRow = 63, kLastRow = 95, kFirstCol = 41, kLastCol = 48;
constexpr int kMinPairs = 11, kMaxPairs = 19, kAllPairs = 461;

// The dark pixels of step s as a bitmap of rows 63..95 and bytes 41..48.
std::vector<std::uint8_t> step_bitmap(int s) {
    const int rows = kLastRow - kFirstRow + 1, cols = kLastCol - kFirstCol + 1;
    std::vector<std::uint8_t> bits(std::size_t(rows) * cols, 0);
    auto dark = [&](int x, int y) {
        int r = y - kFirstRow, b = x / 8 - kFirstCol;
        if (r < 0 || r >= rows || b < 0 || b >= cols) fail("roll marks", "a tick leaves rows 63..95, byte columns 41..48");
        bits[std::size_t(r) * cols + b] |= std::uint8_t(0x80 >> (x & 7));
    };
    const double base = s * 2 * std::numbers::pi / 32;  // counter-clockwise from the right, as the CGA marks
    // The fin tick's inner end: 2 units with the wings level, 6 upside down,
    // in between as (1 - cos bank) / 2, to the nearest half unit.
    const double fin_from = std::round(2 * (2 + 4 * (1 - std::cos(base)) / 2)) / 2;
    struct Tick { double angle, from, to; };
    const Tick ticks[3] = {{base, 6, 8}, {base + std::numbers::pi, 6, 8}, {base + std::numbers::pi / 2, fin_from, 9}};
    for (const Tick& t : ticks)
        for (double r = t.from; r <= t.to + 1e-9; r += 0.25) {
            int x = kCentreX + int(std::lround(2.0 * r * std::cos(t.angle)));
            int y = kCentreY - int(std::lround(190.0 / 110.0 * r * std::sin(t.angle)));
            dark(x, y);
            dark(x + 1, y);
            if (std::fabs(std::sin(t.angle)) < 0.6) {  // flatter ticks two rows thick
                dark(x, y + 1);
                dark(x + 1, y + 1);
            }
        }
    return bits;
}

}  // namespace

void write_roll_marks(std::ostream& os) {
    const int cols = kLastCol - kFirstCol + 1;
    std::vector<std::uint16_t> words, starts;
    int all = 0, fewest = kMaxPairs, most = kMinPairs;
    std::string wrong;  // every list of the wrong length, and the totals, in one message
    for (int s = 0; s < 32; ++s) {
        starts.push_back(std::uint16_t(words.size()));
        auto bits = step_bitmap(s);
        int pairs = 0;
        for (int r = 0; r <= kLastRow - kFirstRow; ++r)
            for (int b = 0; b < cols; ++b) {
                if (!bits[std::size_t(r) * cols + b]) continue;
                int first = std::min(b, cols - 2);  // the word's two bytes stay inside the columns
                std::uint8_t lo = bits[std::size_t(r) * cols + first], hi = bits[std::size_t(r) * cols + first + 1];
                words.push_back(std::uint16_t(herc_row_offset(kFirstRow + r) + kFirstCol + first));
                words.push_back(std::uint16_t(std::uint8_t(~lo) | (std::uint8_t(~hi) << 8)));
                ++pairs;
                b = first + 1;
            }
        words.push_back(0xFFFF);
        if (pairs < kMinPairs || pairs > kMaxPairs)
            wrong += "\n  step " + std::to_string(s) + " has " + std::to_string(pairs) + " pairs, not 11..19";
        all += pairs;
        fewest = std::min(fewest, pairs);
        most = std::max(most, pairs);
    }
    // The lists span the whole range the game's table is built to.
    if (all != kAllPairs || fewest != kMinPairs || most != kMaxPairs)
        wrong += "\n  " + std::to_string(all) + " pairs in lists of " + std::to_string(fewest) + " to " +
                 std::to_string(most) + ", must be 461 in lists of 11 to 19";
    if (!wrong.empty()) fail("roll marks", "the lists miss their figures:" + wrong);
    emit_u16_array(os, "const std::uint16_t herc_roll_mark_lists[" + std::to_string(words.size()) + "]", words);
    os << "const std::size_t herc_roll_mark_words = " << words.size() << ";\n\n";
    emit_u16_array(os, "const std::uint16_t herc_roll_mark_list_starts[32]", starts);
}

}  // namespace art::herc
