// The display operations: the one set of drawing operations through which the
// game logic draws. Both back-ends provide every operation (an operation a
// build does not need is empty there); the build links exactly one.
//
// Argument blocks (icon_blit, highlight_rect, lamp_rect, map_cursor,
// map_erase_dot, view_line) are words of the data segment that the caller
// sets before the call; they live in DisplayData (display_state.h).
//
// Coordinates are those of the CGA build: screen lines 0..199 and byte
// columns 0..79; view lines 0..109 and view columns 0..319; rectangle, icon,
// map and head-up marker x in half-pixels (byte column = x >> 3).
#pragma once

#include <cstdint>

// A far reference to a shape in the build's own sprite format.
struct FarRef {
    std::uint16_t seg;
    std::uint16_t off;
};

// Screen geometry of the build.
struct DisplayGeometry {
    int view_lines;        // rows of the out-of-window view
    int view_centre_x;
    int view_centre_y;
    int sprite_min_y, sprite_max_y;  // sprite centres kept in the display list
    int sprite_min_x, sprite_max_x;
};
extern const DisplayGeometry display_geometry;

// --- program load ------------------------------------------------------------
// Lays out the back-end's load-time data: its part of the data segment
// (cockpit and mission-select pictures, canopy overlay mask, icon table,
// head-up marker masks, sprite_set_pointers), the sprite blocks in the
// machine's memory, and render_segment in its load-time state. display_start
// runs it first, so the program entry need not; tests that draw without
// display_start call it after clearing the data segment.
void display_data_load();

// --- mode, frame and view -----------------------------------------------------
void ega_probe();
void display_start();
void display_text_mode();
void view_buffer_fill(std::uint16_t colour);
void shake_update();
void cockpit_overlay_apply();
void frame_present();
void toggle_front_page();

// --- pictures, palettes and whole-screen fills -----------------------------------
void cockpit_picture_show();
void menu_picture_show();
void mission_select_picture_show();
void mission_complete_picture_show();
void screen_fill_colour2();
void menu_palette_set();
void menu_palette_if_ega();
void flight_palette_set();
void flight_palette_if_ega();

// --- sprites and drawing into the view ------------------------------------------
void sprite_draw(std::int16_t y, std::int16_t x, FarRef shape);
void sprite_draw_mirrored(std::int16_t y, std::int16_t x, FarRef shape);
void sprite_draw_rotated(std::int16_t y, std::int16_t x, FarRef shape);
void sprite_draw_flipped(std::int16_t y, std::int16_t x, FarRef shape);
void view_line_draw();
void view_dark_glyph_draw(std::uint16_t line, std::uint16_t column, std::uint8_t glyph);
void view_number5(std::uint16_t line, std::uint16_t column, std::uint16_t value);
void hud_marker_blit(std::uint16_t x, std::uint16_t first_line);

// --- panel, menu and text ---------------------------------------------------------
// Strings are zero-ended character strings: the printers turn each byte into
// a glyph code (':' 42, ' ' 43, any other byte b -> b - 0x37, so 'A'..'Z' give
// 10..35); panel_text_print moves to the second message line at a byte 0xFF.
void panel_text_print(std::uint16_t line, std::uint16_t column, const std::uint8_t* text);
void message_line_print(std::uint16_t column, const std::uint8_t* text);
void glyph_put(std::uint16_t line, std::uint16_t column, std::uint8_t glyph);
void number_put5(std::uint16_t line, std::uint16_t column, std::uint16_t value);
void lamp_glyph_put(std::uint16_t line, std::uint16_t column, std::uint8_t lamp_glyph);
void dark_text_draw(std::uint16_t line, std::uint16_t column, const std::uint8_t* text);
void dark_glyph_draw(std::uint16_t line, std::uint16_t column, std::uint8_t glyph);
void number_or5(std::uint16_t line, std::uint16_t column, std::uint16_t value);
void bar_gauge_32(std::uint16_t bottom_line, std::uint16_t column, std::uint16_t filled);
void bar_gauge_8(std::uint16_t bottom_line, std::uint16_t column, std::uint16_t filled);
void icon_or_blit(std::uint16_t x, std::uint16_t first_line);
void icon_xor_blit(std::uint16_t x, std::uint16_t first_line);
void panel_area_save();
void panel_area_clear();
void panel_area_restore();
void panel_rect_swap_colours(std::uint16_t first_line);
void map_window_clear();
void map_plot_or3();
void map_plot_or2();
void map_plot_or1();
void map_plot_xor2();
void map_plot_xor1();
void map_clear_pixel();
void scope_plot_or2();
void scope_plot_or1();
void scope_plot_xor2();
void scope_plot_xor1();
void scope_clear_pixel();
void rect_swap_colours(std::uint16_t first_line);
void rect_invert(std::uint16_t first_line);
void title_box_clear();
void text_box_fill();
// Hercules build only (empty in the CGA build): the briefing screen's box,
// and the aces name entry's letter-cell highlight in the page not named by
// front_page.
void briefing_box_clear();
void back_page_rect_invert();
