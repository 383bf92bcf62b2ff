/*
 * Tints each pixel by its brightest channel and remembers the last pixel with its result, so a run
 * of equal pixels is worked out once.
 */
#include "host/phosphor.h"

#include <algorithm>

namespace host {

void phosphor_apply(const std::uint32_t* in, std::uint32_t* out, std::size_t n, std::uint32_t colour) {
    if (colour == 0) {
        if (out != in) std::copy(in, in + n, out);
        return;
    }
    // The picture has few levels (lit, half-lit text, dark): one entry each.
    std::uint32_t from = 0, to = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        if (p != from) {
            const std::uint32_t level = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
            // Integer division rounds down: colour 33FF66h at level 80h gives 19h, 80h and 33h.
            const auto channel = [&](int shift) { return (((colour >> shift) & 0xFF) * level / 255) << shift; };
            from = p;
            to = channel(16) | channel(8) | channel(0);
        }
        // in[i] was read before this write, so both pointers may name the same buffer.
        out[i] = to;
    }
}

void phosphor_apply(std::vector<std::uint32_t>& rgb, std::uint32_t colour) {
    phosphor_apply(rgb.data(), rgb.data(), rgb.size(), colour);
}

}  // namespace host
