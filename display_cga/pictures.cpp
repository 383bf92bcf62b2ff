// Whole-screen fills and the four full-screen pictures.
#include <cstring>

#include "core/game_state.h"
#include "data/cga_art.h"
#include "display_cga/cga.h"
#include "display/display.h"

namespace {

void screen_fill(std::uint8_t pattern) {
    std::uint8_t* s = cga::screen();
    std::memset(s, pattern, cga::kBankBytes);
    std::memset(s + cga::kOddBank, pattern, cga::kBankBytes);
}

// Copies a picture's banks to the screen, even bank first.
void picture_show(const std::uint8_t* even_bank, const std::uint8_t* odd_bank) {
    std::uint8_t* s = cga::screen();
    std::memcpy(s, even_bank, cga::kBankBytes);
    std::memcpy(s + cga::kOddBank, odd_bank, cga::kBankBytes);
}

// The wipe copies by processor work; this is its simulated cost per byte.
constexpr pc::Nanos kWipeCopyNsPerByte = 1000;

}  // namespace

void screen_fill_colour0() { screen_fill(0x00); }
void screen_fill_colour2() { screen_fill(0xAA); }

void cockpit_picture_show() {
    const std::uint8_t* p = gs.display.cockpit_picture;
    picture_show(p, p + cga::kBankBytes);
}

void menu_picture_show() { picture_show(cga_menu_picture + cga::kBankBytes, cga_menu_picture); }

void mission_complete_picture_show() {
    picture_show(cga_mission_complete_picture + cga::kBankBytes, cga_mission_complete_picture);
}

// Wipes the picture in from the top: each pass copies the first `wipe_count`
// bytes of both banks again and grows the count by two bank lines.
void mission_select_picture_show() {
    const std::uint8_t* p = gs.display.mission_select_picture;
    std::uint8_t* s = cga::screen();
    DisplayData& d = gs.display;
    for (d.wipe_count = 0; d.wipe_count != 8160; d.wipe_count += 160) {
        std::memcpy(s, p + cga::kBankBytes, d.wipe_count);
        std::memcpy(s + cga::kOddBank, p, d.wipe_count);
        machine().busy_wait(2 * d.wipe_count * kWipeCopyNsPerByte);
    }
}
