// DegreeTable: a 256-step angle as three decimal digits of degrees.
//
// Entry i holds i * 360 / 256 rounded half up, except entry 108, which holds
// 151. Packed: hundreds in the low nibble of the low byte, tens in its high
// nibble, units in the high byte (141 degrees -> 0x0141, 90 -> 0x0090).
#pragma once

#include <array>
#include <cstdint>

constexpr std::uint16_t degree_pack(unsigned degrees) {
    const unsigned hundreds = degrees / 100;
    const unsigned tens = degrees / 10 % 10;
    const unsigned units = degrees % 10;
    return static_cast<std::uint16_t>(hundreds | tens << 4 | units << 8);
}

constexpr std::array<std::uint16_t, 256> make_degree_table() {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned degrees = (i * 360 + 128) / 256;
        if (i == 108) degrees = 151;
        t[i] = degree_pack(degrees);
    }
    return t;
}

inline constexpr std::array<std::uint16_t, 256> DegreeTable = make_degree_table();

static_assert(DegreeTable[100] == 0x0141);
static_assert(DegreeTable[64] == 0x0090);
static_assert(DegreeTable[108] == degree_pack(151));
static_assert(DegreeTable[255] == degree_pack(359));
