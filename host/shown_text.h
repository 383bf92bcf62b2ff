// A piece of user input echoed in a message: at most `max` bytes of it, each
// unprintable byte shown as \xHH, and "..." when it was longer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::size_t kShownTextMax = 40;

std::string shown_text(std::string_view s, std::size_t max = kShownTextMax);

}  // namespace host
