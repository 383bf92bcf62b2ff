// Setting the Hercules card up and down: the CRTC tables of the graphics and
// the text mode, display_start and the way back to text mode. The build has
// no EGA probe and no palettes: those operations are empty here.
#include <cstring>

#include "core/game_state.h"
#include "display/display.h"
#include "display_hercules/herc.h"

namespace {

constexpr std::uint8_t kVideoOn = 0x08;

// CRTC registers 0..11 in register order.
constexpr std::uint8_t crtc_graphics_table[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                  0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
constexpr std::uint8_t crtc_text_table[12] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                              0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

constexpr std::uint8_t kModeGraphics = 0x02;  // graphics, video off, page 0
constexpr std::uint8_t kModeText = 0x20;      // text, blinking attributes, video off

void store_words(std::uint8_t* at, std::uint16_t word, std::uint16_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        at[2 * i] = static_cast<std::uint8_t>(word);
        at[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
    }
}

}  // namespace

namespace herc {

// The picture stays off while the CRTC is programmed and page 0 (or the text
// buffer) is filled.
void program_crtc(std::uint8_t mode, const std::uint8_t* crtc_table, std::uint16_t fill, std::uint16_t count) {
    pc::Machine& m = machine();
    m.out8(kConfigPort, kConfigGraphicsPage1);
    m.out8(kModePort, mode);
    for (std::uint8_t r = 0; r < 12; ++r) {
        m.out8(kCrtcIndexPort, r);
        m.out8(kCrtcDataPort, crtc_table[r]);
    }
    // At most one page of words: the fill stays in the card's memory.
    if (count > kHercPageBytes / 2) count = kHercPageBytes / 2;
    store_words(page(kHercPage0), fill, count);
    m.out8(kModePort, static_cast<std::uint8_t>(mode + kVideoOn));
}

void set_graphics_mode() {
    program_crtc(kModeGraphics, crtc_graphics_table, 0x0000, kHercPageBytes / 2);
    std::memset(page(kHercPage1), 0, kHercPageBytes);
}

void set_text_mode() { program_crtc(kModeText, crtc_text_table, 0x0720, 2000); }

}  // namespace herc

// Page 0 is shown while front_page names page 1, until the first picture
// show brings the two into step.
void display_start() {
    display_data_load();
    herc::set_graphics_mode();
    gs.display.front_page = kHercPage1;
    view_buffer_fill(0);
}

void display_text_mode() {
    herc::set_text_mode();
    pc::Regs r;
    r.ax = 0x0007;  // BIOS set mode 7
    machine().int86(0x10, r);
}

void ega_probe() {}
void menu_palette_set() {}
void menu_palette_if_ega() {}
void flight_palette_set() {}
void flight_palette_if_ega() {}
