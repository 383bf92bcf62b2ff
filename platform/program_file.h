// The small program files that stand for the host's built-in programs: an
// executable header ("MZ") with this tag at 0x20 and the program's name
// after it, NUL-terminated.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

constexpr char kProgramTag[] = "VRK-PROG";
constexpr std::size_t kProgramTagAt = 0x20;
constexpr std::size_t kProgramNameAt = kProgramTagAt + sizeof kProgramTag;
constexpr std::size_t kMaxProgramName = 63;

// Conventional memory for programs: from this segment to the end at A000h.
constexpr std::uint16_t kFirstProgramSeg = 0x0800;
constexpr std::uint16_t kMemoryTopSeg = 0xA000;
// Memory a built-in program gets at the least: its PSP and 256 bytes.
constexpr std::uint16_t kBuiltinMinParas = 0x20;

}  // namespace pc
