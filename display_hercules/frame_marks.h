// The byte lists of the cockpit frame and the roll marks, applied to a page.
// Internal to the back-end; the lists come from the build's art.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/resident_art.h"

namespace herc {

// byte := (byte AND mask) OR value for each operation, at its page offset.
void frame_ops_apply(std::uint8_t* pg, const CockpitFrameOp* ops, std::size_t count);
// The same operations grouped once into windows of 16 consecutive page
// bytes, each with its 16 masks and values, so a window is applied in a few
// wide operations instead of one table entry at a time. A byte of a window
// without an operation has mask 0xFF and value 0 and keeps its value.
struct FrameWindow {
    std::uint16_t offset;  // page offset of the window's first byte
    std::uint8_t mask[16];
    std::uint8_t value[16];
};
using FrameRuns = std::vector<FrameWindow>;
FrameRuns frame_runs_build(const CockpitFrameOp* ops, std::size_t count);
// The same bytes as frame_ops_apply on the operations the windows came from.
void frame_runs_apply(std::uint8_t* pg, const FrameRuns& r);
// The roll-mark list for the high byte of a roll: one list per 8 units.
int roll_mark_list_index(std::uint16_t roll);
// ANDs the {offset, word} pairs of the list that starts at word `start` of
// `words` into the page (low byte at the offset, high byte at the next),
// until an offset of 0xFFFF or the end of the words.
void roll_mark_list_apply(std::uint8_t* pg, const std::uint16_t* words, std::size_t word_count, std::size_t start);

}  // namespace herc
