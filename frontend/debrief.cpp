// The debrief after a flight that ended with an end reason: why it ended,
// GEO POINT and the kills on the menu picture's text box.
#include "core/core.h"
#include "display/display.h"
#include "flight/end_reason.h"
#include "frontend/frontend.h"
#include "frontend/score.h"

namespace {

const std::uint8_t* text(const char* s) { return reinterpret_cast<const std::uint8_t*>(s); }

constexpr std::uint16_t kLabelColumn = 30;
constexpr std::uint16_t kValueColumn = 43;
constexpr std::uint16_t kValueAreaX = 332;  // half-pixels: byte column 41

void value_line(std::uint16_t line, const char* label, std::uint16_t value) {
    dark_text_draw(line, kLabelColumn, text(label));
    number_or5(line, kValueColumn, value);
    value_area_toggle(line, kValueAreaX);
}

}  // namespace

void value_area_toggle(std::uint16_t line, std::uint16_t x) {
    HighlightRect& r = gs.display.highlight_rect;
    r.highlight_rect_lines = 8;
    r.highlight_rect_width = 10;
    r.highlight_rect_x = x;
    rect_swap_colours(line);
    rect_invert(line);
}

void debrief_show() {
    menu_palette_if_ega();
    screen_fill_colour2();
    crash_noise();
    menu_picture_show();
    text_box_fill();

    dark_text_draw(160, kLabelColumn, text(kCrashHeadingCga));
    const EndReasonLine reason = end_reason_line(gs.flight.end_reason);
    dark_text_draw(170, reason.column, text(reason.text));

    dark_text_draw(70, kLabelColumn, text("MISSION INCOMPLETE"));

    const Kills& k = gs.frontend.kills;
    value_line(90, "GEO POINT", geo_point());
    value_line(110, "AIRCRAFT", k.aircraft);
    value_line(120, "SAM SITES", k.sam_sites);
    value_line(130, "TANKS", k.tanks);
    value_line(140, "TOTAL", static_cast<std::uint16_t>(k.aircraft + k.sam_sites + k.tanks));
}
