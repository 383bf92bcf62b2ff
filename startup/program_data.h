// Where a start-up program keeps the data that DOS and the screen copy use:
// a data segment inside its own memory block, 0x20 paragraphs past its PSP,
// that is just past the 512 bytes the launcher keeps at its hand-over (the
// game program is loaded over it). File names first, picture buffers after.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace startup {

inline constexpr std::uint16_t kDataParas = 0x20;  // data segment = PSP + this

// Offsets inside the data segment.
inline constexpr std::uint16_t kLoadingNameOff = 0x0000;  // "KLOAD_C.LOD"
inline constexpr std::uint16_t kPromptNameOff = 0x0010;   // "KLOAD2_C.LOD"
inline constexpr std::uint16_t kGamePathOff = 0x0020;     // "VRK_C.EXE"
inline constexpr std::uint16_t kFloppyPathOff = 0x0030;   // drive byte, then ":\VRK_C.EXE"
inline constexpr std::uint16_t kBuffer1Off = 0x0100;      // the second buffer follows it

inline constexpr std::uint16_t kCgaLoadingSize = 16384;   // a whole CGA screen
inline constexpr std::uint16_t kHercLoadingSize = 32768;  // one Hercules page

// The memory (paragraphs from the PSP) of a program whose data segment
// holds the names and one picture buffer, and of one with a second buffer
// after it: what the loading-picture programs and the launchers ask DOS for.
inline constexpr std::uint16_t one_buffer_paras(std::uint16_t picture_size) {
    return static_cast<std::uint16_t>(kDataParas + (kBuffer1Off + picture_size) / 16);
}
inline constexpr std::uint16_t two_buffer_paras(std::uint16_t picture_size) {
    return static_cast<std::uint16_t>(one_buffer_paras(picture_size) + picture_size / 16);
}

inline std::uint16_t data_segment_of(std::uint16_t psp) {
    return static_cast<std::uint16_t>(psp + kDataParas);
}
inline pc::FarAddr buffer1_of(std::uint16_t psp) { return pc::FarAddr{data_segment_of(psp), kBuffer1Off}; }
// The second buffer right after the first, at a segment of its own (two
// Hercules pages do not fit in one segment).
inline pc::FarAddr buffer2_of(std::uint16_t psp, std::uint16_t picture_size) {
    return pc::FarAddr{static_cast<std::uint16_t>(data_segment_of(psp) + (kBuffer1Off + picture_size) / 16), 0};
}

// Writes a NUL-ended string at seg:off.
void far_string_put(std::uint16_t seg, std::uint16_t off, const char* text);
// Zeroes `bytes` bytes at seg:off.
void far_zero(std::uint16_t seg, std::uint16_t off, std::uint32_t bytes);

}  // namespace startup
