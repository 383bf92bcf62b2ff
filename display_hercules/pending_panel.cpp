// Placeholders of the sprite, panel, map and scope operations until they are built.
#include "display/display.h"

// Accepts the sprite, gauge, map and scope calls and changes nothing: no argument is read, so a
// shape reference is never followed and no row or column is checked.
void sprite_draw(std::int16_t, std::int16_t, FarRef) {}
void sprite_draw_mirrored(std::int16_t, std::int16_t, FarRef) {}
void sprite_draw_rotated(std::int16_t, std::int16_t, FarRef) {}
void sprite_draw_flipped(std::int16_t, std::int16_t, FarRef) {}
void view_line_draw() {}
void hud_marker_blit(std::uint16_t, std::uint16_t) {}
void lamp_glyph_put(std::uint16_t, std::uint16_t, std::uint8_t) {}
void bar_gauge_32(std::uint16_t, std::uint16_t, std::uint16_t) {}
void bar_gauge_8(std::uint16_t, std::uint16_t, std::uint16_t) {}
void icon_or_blit(std::uint16_t, std::uint16_t) {}
void icon_xor_blit(std::uint16_t, std::uint16_t) {}
// No copy is kept here and panel_area_restore puts nothing back; the pair still balances because
// panel_area_clear between them leaves the panel untouched too.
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
