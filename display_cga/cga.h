// The CGA back-end's own routines and addresses, beside the display
// operations of display.h: screen memory access, where the back-end's blocks
// lie in the machine's memory, and the routines the start-up programs share.
#pragma once

#include <cstdint>

#include "core/pc_access.h"
#include "core/program.h"

namespace cga {

// Screen memory: B800:0000, even lines in the first 8 KB bank, odd lines at
// B800:2000; 80 bytes a line. The adapter decodes 16 KB, so every offset is
// taken modulo 0x4000, as the card itself repeats its memory.
inline constexpr std::uint32_t kScreenBase = 0xB8000;
inline constexpr std::uint16_t kOddBank = 0x2000;
inline constexpr std::uint16_t kLineBytes = 80;
inline constexpr std::uint16_t kBankBytes = 8000;

inline std::uint8_t* screen() { return machine().ram() + kScreenBase; }
inline std::uint8_t& screen_byte(std::uint32_t off) { return screen()[off & 0x3FFF]; }
// Offset of screen line y, byte column c.
inline std::uint32_t screen_offset(std::uint32_t y, std::uint32_t c) {
    return (y & 1) * kOddBank + kLineBytes * (y >> 1) + c;
}

// The back-end's block in the machine's memory, inside the game program's
// own memory: the two EGA palette tables (17 bytes each, put there by the
// palette operations before each load) at its start, the
// sprite blocks after them, each set's block at a segment of its own.
inline constexpr std::uint16_t kDisplayAreaSeg = 0x6000;
inline constexpr std::uint16_t kMenuPaletteOff = 0x0000;
inline constexpr std::uint16_t kFlightPaletteOff = 0x0020;
inline constexpr std::uint16_t kSpriteBlocksSeg = kDisplayAreaSeg + 0x0004;
inline constexpr std::uint32_t kSpriteBlocksEnd = 0xA0000;  // end of conventional memory
static_assert(kDisplayAreaSeg >= kGameLowestSeg, "inside the memory the game program asks for");

// Byte of the machine's memory at seg:off (the offset wraps in the segment).
inline std::uint8_t far_read8(std::uint16_t seg, std::uint16_t off) {
    return machine().ram()[((static_cast<std::uint32_t>(seg) << 4) + off) & 0xFFFFF];
}
inline std::uint16_t far_read16(std::uint16_t seg, std::uint16_t off) {
    return static_cast<std::uint16_t>(far_read8(seg, off) |
                                      (far_read8(seg, static_cast<std::uint16_t>(off + 1)) << 8));
}

}  // namespace cga

// Routines of the back-end that the display operations and the CGA start-up
// programs share.
void cga_colours_set();
void screen_fill_colour0();
void retrace_end_wait();
void roll_marks_draw();
void glyph_or(std::uint16_t line, std::uint16_t column, std::uint8_t glyph);
