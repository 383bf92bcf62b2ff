// Names of the PC keyboard's keys as key scripts and the README spell them,
// with their set-1 scan codes. One table for the script parser, the README
// and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace host {

struct KeyName {
    std::string_view name;  // keycap name, e.g. "Enter", "KpMinus", "Up"
    std::uint8_t scan;      // set-1 make code (without the E0h prefix)
    bool extended;          // sent with the E0h prefix (grey keys)
};

std::span<const KeyName> key_names();

// Case-insensitive look-up of a keycap name.
std::optional<KeyName> find_key_name(std::string_view name);

}  // namespace host
