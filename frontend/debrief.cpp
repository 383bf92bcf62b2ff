// The debrief after a flight that ended with an end reason: why it ended,
// GEO POINT and the kills on the menu picture's text box.
#include "core/core.h"
#include "display/display.h"
#include "flight/end_reason.h"
#include "frontend/frontend.h"
#include "frontend/menus.h"
#include "frontend/score.h"

namespace {

const std::uint8_t* text(const char* s) { return reinterpret_cast<const std::uint8_t*>(s); }

// Places of the debrief (CGA: line and byte column; Hercules: pixel row and
// byte column).
struct DebriefPlaces {
    std::uint16_t heading_line, heading_column, reason_line;
    std::uint16_t incomplete_line, incomplete_column;
    std::uint16_t label_column, value_column;
    std::uint16_t geo_line, aircraft_line, sams_line, tanks_line, total_line;
};
constexpr DebriefPlaces kCga = {160, 30, 170, 70, 30, 30, 43, 90, 110, 120, 130, 140};
constexpr DebriefPlaces kHercules = {240, 34, 248, 150, 33, 35, 45, 170, 190, 200, 210, 220};
constexpr const DebriefPlaces& kPlaces = kHerculesBuild ? kHercules : kCga;

constexpr std::uint16_t kValueAreaX = 332;  // half-pixels: byte column 41

void value_line(std::uint16_t line, const char* label, std::uint16_t value) {
    dark_text_draw(line, kPlaces.label_column, text(label));
    number_or5(line, kPlaces.value_column, value);
    // The Hercules number printer draws the digits dark already.
    if constexpr (kCgaBuild) value_area_toggle(line, kValueAreaX);
}

}  // namespace

void value_area_toggle(std::uint16_t line, std::uint16_t x) {
    highlight_rect_set(8, 10, x);
    rect_swap_colours(line);
    rect_invert(line);
}

void debrief_show() {
    if constexpr (kCgaBuild) menu_palette_if_ega();
    screen_fill_colour2();  // Hercules: clears the page on display
    crash_noise();
    menu_picture_show();
    text_box_fill();

    // The Hercules dark glyphs go to the page front_page does not name: the
    // pair of toggles lands them in the page on display.
    toggle_front_page();
    dark_text_draw(kPlaces.heading_line, kPlaces.heading_column,
                   text(kHerculesBuild ? kCrashHeadingHercules : kCrashHeadingCga));
    const EndReasonLine reason = end_reason_line(gs.flight.end_reason);
    dark_text_draw(kPlaces.reason_line, reason.column, text(reason.text));

    dark_text_draw(kPlaces.incomplete_line, kPlaces.incomplete_column, text("MISSION INCOMPLETE"));

    const Kills& k = gs.frontend.kills;
    value_line(kPlaces.geo_line, "GEO POINT", geo_point());
    value_line(kPlaces.aircraft_line, "AIRCRAFT", k.aircraft);
    value_line(kPlaces.sams_line, "SAM SITES", k.sam_sites);
    value_line(kPlaces.tanks_line, "TANKS", k.tanks);
    value_line(kPlaces.total_line, "TOTAL", static_cast<std::uint16_t>(k.aircraft + k.sam_sites + k.tanks));
    toggle_front_page();
}
