// The two display pages: the flip at the vertical retrace, the page choice
// for later drawing, and the whole-page fills.
#include <cstring>

#include "core/game_state.h"
#include "display/display.h"
#include "display_hercules/herc.h"

namespace {

constexpr std::uint8_t kNotRetrace = 0x80;  // bit 7 reads 0 during the retrace
// A working card shows a retrace every frame; a card that never does must
// not hold the game for ever.
constexpr long kMaxStatusReads = 1000000;

constexpr std::uint8_t kShowPage0 = 0x0A;  // graphics, video on, page 0 shown
constexpr std::uint8_t kShowPage1 = 0x8A;  // graphics, video on, page 1 shown

void show_page(std::uint8_t mode) {
    herc::wait_vertical_retrace();
    machine().out8(herc::kConfigPort, herc::kConfigGraphicsPage1);
    machine().out8(herc::kModePort, mode);
}

}  // namespace

namespace herc {

// Returns at once when a retrace is already under way. The reads are those
// of a status-port loop, done in one machine call.
void wait_vertical_retrace() { machine().in8_until(kStatusPort, kNotRetrace, 0, kMaxStatusReads); }

void show_page_0() { show_page(kShowPage0); }
void show_page_1() { show_page(kShowPage1); }

// The 348 shown rows of the page on display; the bank tails keep their bytes.
void clear_front_page() {
    std::uint8_t* pg = front();
    for (int y = 0; y < kHercRows; ++y)
        for (int c = 0; c < kHercRowBytes; ++c) page_byte(pg, gs.display.row_offsets[y], c) = 0;
}

}  // namespace herc

// The page just drawn becomes the page on display. front_page is taken as
// the drawing takes it (any value but page 1's segment is page 0) and left
// naming the other page, so a value from a damaged saved game is put right
// by the first flip.
void frame_present() {
    DisplayData& d = gs.display;
    if (d.front_page == kHercPage1) {
        d.front_page = kHercPage0;
        herc::show_page_0();
    } else {
        d.front_page = kHercPage1;
        herc::show_page_1();
    }
}

void toggle_front_page() { gs.display.front_page ^= 0x0800; }

// The whole page that front_page names, bank tails included.
void view_buffer_fill(std::uint16_t colour) {
    std::memset(herc::front(), (colour & 3) * 0x55, kHercPageBytes);
}

void screen_fill_colour2() { herc::clear_front_page(); }
