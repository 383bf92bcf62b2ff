// Filling the whole view with one colour.
#include <cstring>

#include "display/display.h"
#include "display_cga/render_segment.h"

void view_buffer_fill(std::uint16_t colour) {
    // Multiplying by 0x55 repeats the 2-bit colour in all four pixels: colour 2 gives 0xAA.
    const std::uint8_t pattern = static_cast<std::uint8_t>((colour & 3) * 0x55);
    // Separate fills leave the margin between the banks untouched.
    std::memset(render_segment.data() + rs::kViewEven, pattern, rs::kBankBytes);
    std::memset(render_segment.data() + rs::kViewOdd, pattern, rs::kBankBytes);
}
