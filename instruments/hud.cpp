// Head-up numbers and tapes, drawn dark into the view over the canopy frame
// in every pass (the next pass's view covers them again).
#include "core/build.h"
#include "core/game_state.h"
#include "display/display.h"
#include "instruments/degree_table.h"
#include "display/glyph_codes.h"
#include "instruments/instruments.h"

namespace {

struct HudPlaces {
    std::uint16_t altitude_line, altitude_column;
    std::uint16_t heading_line, heading_column;
    std::uint16_t pitch_line, pitch_sign_column;
};

constexpr HudPlaces kHud = kHerculesBuild ? HudPlaces{20, 54, 20, 37, 83, 51}
                                          : HudPlaces{12, 46, 12, 35, 52, 46};

// The pitch sign: the panel font's short dash and plus, or the ROM font's
// minus and plus in the Hercules build.
constexpr std::uint8_t kSignMinus = kHerculesBuild ? glyph::kFontMinus : glyph::kShortDash;
constexpr std::uint8_t kSignPlus = kHerculesBuild ? glyph::kFontPlus : glyph::kPlus;

void marker_put(std::uint16_t mask_offset, std::uint16_t x, int first_line, int end_line) {
    gs.display.icon_blit.icon_offset = mask_offset;
    gs.display.icon_blit.icon_width = 2;
    gs.display.icon_blit.icon_end_line = static_cast<std::uint16_t>(end_line & 0xFFFE);
    hud_marker_blit(x, static_cast<std::uint16_t>(first_line & 0xFFFE));
}

}  // namespace

void hud_digits_draw(std::uint16_t line, std::uint16_t column, std::uint16_t packed) {
    view_dark_glyph_draw(line, column, static_cast<std::uint8_t>(packed & 0x0F));
    view_dark_glyph_draw(line, static_cast<std::uint16_t>(column + 1),
                         static_cast<std::uint8_t>((packed >> 4) & 0x0F));
    view_dark_glyph_draw(line, static_cast<std::uint16_t>(column + 2),
                         static_cast<std::uint8_t>((packed >> 8) & 0x0F));
}

// Altitude above ground level; below ground (a wrapped value) shows 0.
void hud_altitude() {
    std::uint16_t a = static_cast<std::uint16_t>(gs.flight.player_aircraft.altitude - 64);
    if (a >= 60000) a = 0;
    view_number5(kHud.altitude_line, kHud.altitude_column, a);
}

void hud_heading() {
    hud_digits_draw(kHud.heading_line, kHud.heading_column,
                    DegreeTable[gs.flight.player_aircraft.heading >> 8]);
}

// Sign (short dash for level or nose down, plus for nose up), then degrees
// from the low byte of |pitch| in quarter steps (0x100 itself shows 0).
void hud_pitch() {
    const std::int16_t pitch = gs.flight.player_aircraft.pitch;
    view_dark_glyph_draw(kHud.pitch_line, kHud.pitch_sign_column,
                         pitch >= 0 ? kSignMinus : kSignPlus);
    const int magnitude = pitch < 0 ? -pitch : pitch;
    const std::uint8_t p = static_cast<std::uint8_t>(magnitude & 0xFF);
    hud_digits_draw(kHud.pitch_line, static_cast<std::uint16_t>(kHud.pitch_sign_column + 1),
                    DegreeTable[p >> 2]);
}

// Speed marker on the right tape, climb marker on the left one.
void hud_tapes_draw() {
    const auto& pa = gs.flight.player_aircraft;
    int v = (pa.speed >> 8) >> 1;
    if (v > 79) v = 79;
    marker_put(0x00, 0x10C, 88 - v, 94 - v);

    int s = static_cast<int>(pa.vertical_speed) * 4;
    if (s < -48) s = -48;
    if (s > 40) s = 40;
    marker_put(0x0C, 0xE6, 48 - s, 54 - s);
}

void hud_update() {
    hud_altitude();
    hud_heading();
    hud_pitch();
    hud_tapes_draw();
}
