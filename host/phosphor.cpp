#include "host/phosphor.h"

#include <algorithm>

namespace host {

void phosphor_apply(std::vector<std::uint32_t>& rgb, std::uint32_t colour) {
    if (colour == 0) return;
    // The picture has few levels (lit, half-lit text, dark): one entry each.
    std::uint32_t from = 0, to = 0;
    for (std::uint32_t& p : rgb) {
        if (p == 0) continue;
        if (p != from) {
            const std::uint32_t level = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
            const auto channel = [&](int shift) { return (((colour >> shift) & 0xFF) * level / 255) << shift; };
            from = p;
            to = channel(16) | channel(8) | channel(0);
        }
        p = to;
    }
}

}  // namespace host
