// Placeholders of the page, text and picture operations until they are built.
#include "core/game_state.h"
#include "display/display.h"
#include "display/view_area.h"

// Lets code that calls the display run with nothing drawn: apart from view_line_bytes, the
// functions here ignore their arguments and return at once, so no page is written or flipped. The
// view area pointer does have a real target, the data segment, and being constant-initialised it
// is set before any dynamic initialiser can read it.
constinit std::uint8_t* const view_area_seg = data_segment.bytes;
std::uint8_t* view_line_bytes(int) {
    static std::uint8_t scratch[80];
    return scratch;
}

void display_data_load() {}
void ega_probe() {}
void display_start() {}
void display_text_mode() {}
void view_buffer_fill(std::uint16_t) {}
void shake_update() {}
void cockpit_overlay_apply() {}
void frame_present() {}
void toggle_front_page() {}
void cockpit_picture_show() {}
void menu_picture_show() {}
void mission_select_picture_show() {}
void mission_complete_picture_show() {}
void screen_fill_colour2() {}
void menu_palette_set() {}
void menu_palette_if_ega() {}
void flight_palette_set() {}
void flight_palette_if_ega() {}
void view_dark_glyph_draw(std::uint16_t, std::uint16_t, std::uint8_t) {}
void view_number5(std::uint16_t, std::uint16_t, std::uint16_t) {}
void panel_text_print(std::uint16_t, std::uint16_t, const std::uint8_t*) {}
void message_line_print(std::uint16_t, const std::uint8_t*) {}
void glyph_put(std::uint16_t, std::uint16_t, std::uint8_t) {}
void number_put5(std::uint16_t, std::uint16_t, std::uint16_t) {}
void dark_text_draw(std::uint16_t, std::uint16_t, const std::uint8_t*) {}
void dark_glyph_draw(std::uint16_t, std::uint16_t, std::uint8_t) {}
void number_or5(std::uint16_t, std::uint16_t, std::uint16_t) {}
void rect_swap_colours(std::uint16_t) {}
void rect_invert(std::uint16_t) {}
void title_box_clear() {}
void text_box_fill() {}
void briefing_box_clear() {}
void back_page_rect_invert() {}
