// The argument blocks of the display operations and the far references of
// the sprite sets: words of the data segment that both back-ends read, in
// the CGA build's units (the Hercules back-end converts them itself).
#pragma once

#include <cstdint>

// A far reference in the data segment, segment first (sprite_set_pointers).
struct SpriteSetPointer {
    std::uint16_t seg;
    std::uint16_t off;
};

// Argument blocks of the display operations: words the caller sets first.
struct IconBlit {
    std::uint16_t icon_offset;    // offset in icon_table (0x1B8 up: map symbols)
    std::uint16_t icon_width;     // bytes per row
    std::uint16_t icon_end_line;  // line at which the blit stops (exclusive)
};

struct HighlightRect {
    std::uint16_t highlight_rect_lines;
    std::uint16_t highlight_rect_width;  // bytes
    std::uint16_t highlight_rect_x;      // left edge in half-pixels (Hercules: a byte column)
};

struct LampRect {
    std::uint16_t lamp_rect_lines;
    std::uint16_t lamp_rect_width;  // bytes
    std::uint16_t lamp_rect_x;      // left edge in half-pixels
};

struct MapCursor {
    std::uint16_t map_cursor_x;  // half-pixels from the map origin (even)
    std::uint16_t map_cursor_y;  // lines from the map origin
};

struct MapEraseDot {
    std::uint16_t map_erase_x;
    std::uint16_t map_erase_y;
};

struct ViewLine {
    std::uint16_t line_start_x;
    std::uint16_t line_end_x;
    std::uint16_t line_start_y;
    std::uint16_t line_end_y;
};
