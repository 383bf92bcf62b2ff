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
// The same operations grouped once into runs of consecutive page offsets,
// masks and values each in one host array, so a run is applied by a loop the
// compiler vectorises instead of one table entry at a time.
struct FrameRuns {
    struct Run {
        std::uint16_t offset;  // page offset of the run's first byte
        std::uint32_t first;   // index of its first mask and value
        std::uint32_t count;
    };
    std::vector<Run> runs;
    std::vector<std::uint8_t> masks, values;
};
FrameRuns frame_runs_build(const CockpitFrameOp* ops, std::size_t count);
// The same bytes as frame_ops_apply on the operations the runs came from.
void frame_runs_apply(std::uint8_t* pg, const FrameRuns& r);
// The roll-mark list for the high byte of a roll: one list per 8 units.
int roll_mark_list_index(std::uint16_t roll);
// ANDs the {offset, word} pairs of the list that starts at word `start` of
// `words` into the page (low byte at the offset, high byte at the next),
// until an offset of 0xFFFF or the end of the words.
void roll_mark_list_apply(std::uint8_t* pg, const std::uint16_t* words, std::size_t word_count, std::size_t start);

}  // namespace herc
