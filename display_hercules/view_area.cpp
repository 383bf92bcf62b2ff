// The Hercules build's view area: the span state in the data segment, the
// view lines in the back page.
#include <algorithm>

#include "core/game_state.h"
#include "display/view_area.h"
#include "display_hercules/herc.h"

constinit std::uint8_t* const view_area_seg = data_segment.bytes;

namespace {
constexpr int kViewFirstColumn = 5;
constexpr int kViewLineBytes = 80;
}  // namespace

// Byte columns 5..84 of the line's row in the back page. The 80 bytes are
// used as one run, so a row offset from a damaged saved game is kept where
// the whole run fits inside the page.
std::uint8_t* view_line_bytes(int line) {
    if (line < 0 || line >= va::kViewLines) line = 0;
    const std::uint16_t at = herc::in_page(gs.display.row_offsets[line] + kViewFirstColumn);
    return herc::back() + std::min<int>(at, kHercPageBytes - kViewLineBytes);
}
