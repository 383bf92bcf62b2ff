// The line of view_line_draw: Bresenham's algorithm in its plain integer
// form, both ends included. Each back-end passes its own pixel routine.
#pragma once

#include <cstdlib>

template <typename Pixel>
void line_walk(int x, int y, int end_x, int end_y, Pixel pixel) {
    int dy = end_y - y;
    int dx = end_x - x;
    const int sy = dy < 0 ? -1 : 1;
    const int sx = dx < 0 ? -1 : 1;
    dy = std::abs(dy);
    dx = std::abs(dx);
    const bool y_major = dx < dy;
    const int major = y_major ? dy : dx;
    const int minor = y_major ? dx : dy;
    int e = 2 * minor - major;
    const int straight = 2 * minor;
    const int diagonal = 2 * minor - 2 * major;
    for (int n = 0; n <= major; ++n) {
        pixel(x, y);
        if (e < 0) {
            if (y_major)
                y += sy;
            else
                x += sx;
            e += straight;
        } else {
            x += sx;
            y += sy;
            e += diagonal;
        }
    }
}
