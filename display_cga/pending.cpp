// Display operations not written yet: empty, so every caller links. Each
// moves to its own file when it is written.
#include "display_cga/display.h"

const DisplayGeometry display_geometry = {110, 160, 50, 10, 109, -140, 459};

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
void sprite_draw(std::int16_t, std::int16_t, FarRef) {}
void sprite_draw_mirrored(std::int16_t, std::int16_t, FarRef) {}
void sprite_draw_rotated(std::int16_t, std::int16_t, FarRef) {}
void sprite_draw_flipped(std::int16_t, std::int16_t, FarRef) {}
void view_line_draw() {}
void view_dark_glyph_draw(std::uint16_t, std::uint16_t, std::uint8_t) {}
void view_number5(std::uint16_t, std::uint16_t, std::uint16_t) {}
void hud_marker_blit(std::uint16_t, std::uint16_t) {}
void panel_text_print(std::uint16_t, std::uint16_t, const std::uint8_t*) {}
void message_line_print(std::uint16_t, const std::uint8_t*) {}
void glyph_put(std::uint16_t, std::uint16_t, std::uint8_t) {}
void number_put5(std::uint16_t, std::uint16_t, std::uint16_t) {}
void lamp_glyph_put(std::uint16_t, std::uint16_t, std::uint8_t) {}
void dark_text_draw(std::uint16_t, std::uint16_t, const std::uint8_t*) {}
void dark_glyph_draw(std::uint16_t, std::uint16_t, std::uint8_t) {}
void number_or5(std::uint16_t, std::uint16_t, std::uint16_t) {}
void bar_gauge_32(std::uint16_t, std::uint16_t, std::uint16_t) {}
void bar_gauge_8(std::uint16_t, std::uint16_t, std::uint16_t) {}
void icon_or_blit(std::uint16_t, std::uint16_t) {}
void icon_xor_blit(std::uint16_t, std::uint16_t) {}
void panel_area_save() {}
void panel_area_clear() {}
void panel_area_restore() {}
void panel_rect_swap_colours(std::uint16_t) {}
void map_window_clear() {}
void map_plot_or3() {}
void map_plot_or2() {}
void map_plot_or1() {}
void map_plot_xor2() {}
void map_plot_xor1() {}
void map_clear_pixel() {}
void scope_plot_or2() {}
void scope_plot_or1() {}
void scope_plot_xor2() {}
void scope_plot_xor1() {}
void scope_clear_pixel() {}
void rect_swap_colours(std::uint16_t) {}
void rect_invert(std::uint16_t) {}
void title_box_clear() {}
void text_box_fill() {}
