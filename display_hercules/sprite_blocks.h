// Where the Hercules build's sprite blocks lie in the machine's memory: high
// in conventional memory, from 8000:0000 up to A000:0000 (128 KB), inside the
// game program's own memory block. Resident programs take their DOS memory
// from the low end and the program's other blocks lie lower, so nothing else
// uses this area. Each set's block starts on a paragraph, at a segment of its
// own.
#pragma once

#include <cstdint>

#include "core/program.h"

namespace herc {

inline constexpr std::uint16_t kSpriteBlocksSeg = 0x8000;
inline constexpr std::uint32_t kSpriteBlocksEnd = 0xA0000;  // end of conventional memory
static_assert(kSpriteBlocksSeg >= kGameLowestSeg, "inside the memory the game program asks for");

}  // namespace herc
