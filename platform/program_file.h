// The small program files that stand for the host's built-in programs: an
// executable header ("MZ") with this tag at 0x20 and the program's name
// after it, NUL-terminated. The whole file is header (no load image); its
// minimum and maximum extra paragraphs are the memory the program asks for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

constexpr char kProgramTag[] = "VRK-PROG";
constexpr std::size_t kProgramTagAt = 0x20;
constexpr std::size_t kProgramNameAt = kProgramTagAt + sizeof kProgramTag;
constexpr std::size_t kMaxProgramName = 63;
// The file's size: seven paragraphs, all of them header.
constexpr std::size_t kProgramFileBytes = 112;
static_assert(kProgramNameAt + kMaxProgramName + 1 <= kProgramFileBytes && kProgramFileBytes % 16 == 0);

// Conventional memory for programs: from this segment to the end at A000h.
constexpr std::uint16_t kFirstProgramSeg = 0x0800;
constexpr std::uint16_t kMemoryTopSeg = 0xA000;

}  // namespace pc
