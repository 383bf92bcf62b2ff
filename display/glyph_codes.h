// Text as the panel font's glyph codes, worked out at compile time.
//
// The game keeps its texts as plain character bytes and the string printers
// turn each byte into a glyph code as they go (':' -> 42, ' ' -> 43, any
// other byte b -> b - 0x37, so 'A'..'Z' give 10..35 and digits need their own
// codes). glyph_codes("TOO FAST") gives the codes those printers put on the
// screen, for code that puts glyphs one by one and for comparing screens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace glyph {
inline constexpr std::uint8_t kLetterA = 10;
inline constexpr std::uint8_t kLetterZ = 35;
inline constexpr std::uint8_t kColon = 42;
inline constexpr std::uint8_t kBlank = 43;
inline constexpr std::uint8_t kBackground = 44;
inline constexpr std::uint8_t kArrowUp = 45;
inline constexpr std::uint8_t kArrowDown = 46;
inline constexpr std::uint8_t kArrowRight = 47;
inline constexpr std::uint8_t kArrowLeft = 48;
inline constexpr std::uint8_t kShortDash = 49;
inline constexpr std::uint8_t kPlus = 50;
// Hercules build: codes whose ROM-font characters (code + 0x37, modulo 256)
// are the font's arrows (0x18-0x1B) and its minus and plus signs.
inline constexpr std::uint8_t kFontArrowUp = 0xE1;
inline constexpr std::uint8_t kFontArrowDown = 0xE2;
inline constexpr std::uint8_t kFontArrowRight = 0xE3;
inline constexpr std::uint8_t kFontArrowLeft = 0xE4;
inline constexpr std::uint8_t kFontMinus = 0xF6;
inline constexpr std::uint8_t kFontPlus = 0xF4;
}  // namespace glyph

// The glyph code the string printers draw for one text byte.
constexpr std::uint8_t glyph_of_text_byte(std::uint8_t c) {
    if (c == ':') return glyph::kColon;
    if (c == ' ') return glyph::kBlank;
    return static_cast<std::uint8_t>(c - 0x37);
}

// As the printers draw it, except that digits, which are not printer bytes,
// are given their digit glyphs here for convenience.
constexpr std::uint8_t glyph_code_of(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    return glyph_of_text_byte(static_cast<std::uint8_t>(c));
}

// The five glyphs of a number printer: the value's decimal digits (at least
// one), filled in front with `fill` to exactly five, left to right.
constexpr std::array<std::uint8_t, 5> number5_glyphs(std::uint16_t value, std::uint8_t fill) {
    std::array<std::uint8_t, 5> out{};
    int n = 4;
    do {
        out[n--] = static_cast<std::uint8_t>(value % 10);
        value = static_cast<std::uint16_t>(value / 10);
    } while (value != 0);
    while (n >= 0) out[n--] = fill;
    return out;
}

template <std::size_t N>
constexpr std::array<std::uint8_t, N - 1> glyph_codes(const char (&text)[N]) {
    std::array<std::uint8_t, N - 1> out{};
    for (std::size_t i = 0; i + 1 < N; ++i) out[i] = glyph_code_of(text[i]);
    return out;
}

static_assert(glyph_codes("AZ: ")[0] == 10 && glyph_codes("AZ: ")[1] == 35);
static_assert(glyph_codes("AZ: ")[2] == 42 && glyph_codes("AZ: ")[3] == 43);
static_assert(number5_glyphs(42, glyph::kBlank)[2] == glyph::kBlank && number5_glyphs(42, 0)[3] == 4);
static_assert(number5_glyphs(65535, 0)[0] == 6 && number5_glyphs(0, 0)[4] == 0);
