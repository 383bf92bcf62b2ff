/*
 * Copies the start of a string for a message, keeping printable ASCII and escaping other bytes.
 */
#include "host/shown_text.h"

#include <cstdio>

namespace host {

std::string shown_text(std::string_view s, std::size_t max) {
    std::string out;
    const std::size_t n = s.size() < max ? s.size() : max;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The backslash is escaped too, so typed text cannot pass for an escape: \x41 comes out as
        // \x5Cx41.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (s.size() > max) out += "...";
    return out;
}

}  // namespace host
