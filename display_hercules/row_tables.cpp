// The row tables: the card's row layout, its copy for the glyphs, the shaken
// table of the view shake and the rows of the CGA-scale view lines.
#include <algorithm>

#include "core/game_state.h"
#include "display_hercules/herc.h"

namespace {

constexpr int kShakeRows = 9;
constexpr int kLastViewRow = 189;

// Row shown for entry r of the shaken table: 9 rows lower, kept to the view.
int shaken_row(int r) {
    if (r == 0) return 0;
    return std::min(r + kShakeRows, kLastViewRow);
}

}  // namespace

namespace herc {

// The tables are built unexchanged, so rows_swapped goes to 0 with them.
void row_tables_build() {
    DisplayData& d = gs.display;
    for (int y = 0; y < kHercRows; ++y) {
        d.row_offsets[y] = row_offset_of(y);
        d.text_row_offsets[y] = row_offset_of(y);
        d.shaken_row_offsets[y] = row_offset_of(shaken_row(y));
    }
    d.rows_swapped = 0;
    for (int l = 0; l < kCgaRowOffsetCount; ++l) d.cga_row_offsets[l] = row_offset_of(std::max(0, (l - 1) * 17 / 11));
}

}  // namespace herc
