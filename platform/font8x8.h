// The machine's 8x8 character font (characters 00h-7Fh, 8 bytes each), as the
// BIOS holds it at F000:FA6E and as the text modes draw it.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

constexpr std::uint16_t kFontSeg = 0xF000;
constexpr std::uint16_t kFontOff = 0xFA6E;

const std::array<std::uint8_t, 1024>& font8x8();

}  // namespace pc
