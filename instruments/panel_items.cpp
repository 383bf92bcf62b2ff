// Panel items of the left display, each drawn from the aircraft's state.
#include "instruments/instruments.h"

#include "core/game_state.h"
#include "display/display.h"

namespace {

// A lamp: two glyphs side by side, lit (8, 9) or dark (6, 7).
void lamp_draw(std::uint16_t line, bool lit) {
    lamp_glyph_put(line, 14, lit ? 8 : 6);
    lamp_glyph_put(line, 15, lit ? 9 : 7);
}

// The blitter takes only the position as arguments and the rest from the shared icon_blit block,
// which the head-up markers also overwrite, so all three fields are set anew before each call.
void icon_put(std::uint16_t offset, std::uint16_t width, std::uint16_t x, std::uint16_t first_line,
              std::uint16_t end_line) {
    gs.display.icon_blit.icon_offset = offset;
    gs.display.icon_blit.icon_width = width;
    gs.display.icon_blit.icon_end_line = end_line;
    icon_or_blit(x, first_line);
}

constexpr std::uint16_t kMissileIcon = 0x168;
constexpr std::uint16_t kBombIcon = 0x190;

}  // namespace

std::uint16_t throttle_bar_value() {
    // The high byte divided by 8 brings the 16-bit range to 0..31: 0x8000 gives 128, then 16
    // lines.
    return static_cast<std::uint16_t>((gs.flight.player_aircraft.throttle >> 8) >> 3);
}

std::uint16_t fuel_bar_value() {
    return static_cast<std::uint16_t>(gs.flight.player_aircraft.fuel.high >> 3);
}

void throttle_bar_draw() { bar_gauge_32(166, 8, throttle_bar_value()); }

void fuel_bar_draw() { bar_gauge_32(166, 18, fuel_bar_value()); }

void nozzle_indicator_draw() {
    // Number of the left glyph of a pair; the right one is the next number, so 45 degrees draws 4
    // and 5. Any other angle leaves the glyphs already on the panel.
    std::uint8_t left;
    switch (gs.flight.player_aircraft.nozzle) {
        case 0: left = 2; break;
        case 45: left = 4; break;
        case 90: left = 0; break;
        default: return;  // no pointer for any other angle
    }
    lamp_glyph_put(142, 12, left);
    lamp_glyph_put(142, 13, static_cast<std::uint8_t>(left + 1));
}

void gear_lamp_draw() { lamp_draw(150, gs.flight.player_aircraft.gear_up != 0); }
void flaps_lamp_draw() { lamp_draw(160, gs.flight.player_aircraft.flaps != 0); }
void brakes_lamp_draw() { lamp_draw(170, gs.flight.player_aircraft.brakes != 0); }

void stores_window_frame_draw() {
    icon_put(0, 5, 0x30, 136, 176);
    icon_put(0xC8, 4, 0x84, 136, 176);
}

void stores_icons_draw() {
    const auto& pa = gs.flight.player_aircraft;
    if (pa.missiles >= 1) icon_put(kMissileIcon, 5, 0x58, 136, 144);
    if (pa.missiles != 0 && pa.missiles != 1) icon_put(kMissileIcon, 5, 0x58, 168, 176);
    if (pa.bombs >= 1) icon_put(kBombIcon, 5, 0x58, 144, 152);
    if (pa.bombs >= 2) icon_put(kBombIcon, 5, 0x58, 152, 160);
    if (pa.bombs >= 3) icon_put(kBombIcon, 5, 0x58, 160, 168);
}

// Sixteen steps of the gun count over two 8-line bars: column 9 fills first.
void gun_bar_draw(std::uint8_t gun_count) {
    // A count of 200 gives n = 12: column 9 is full with 8 and column 10 shows 4. At n = 8 column
    // 10 is drawn empty, and below that it is not touched.
    const std::uint16_t n = gun_count >> 4;
    if (n < 8) {
        bar_gauge_8(158, 9, n);
    } else {
        bar_gauge_8(158, 9, 8);
        bar_gauge_8(158, 10, static_cast<std::uint16_t>(n - 8));
    }
}

// Must run before message_line_update, which counts the timer down and holds back the BLOCK
// message while it is set. The signed casts make a coordinate that wrapped below zero, such as
// 0xFFFF, read as -1 and so count as outside the 16 by 32 grid.
void block_range_check() {
    const auto bx = static_cast<std::int16_t>(gs.world.current_block.x);
    const auto bz = static_cast<std::int16_t>(gs.world.current_block.z);
    const bool inside = bx >= 0 && bx <= 15 && bz >= 0 && bz <= 31;
    gs.instruments.foftrak_weak_timer = inside ? 0 : 2;
}
