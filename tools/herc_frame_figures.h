// The cockpit frame list of the Hercules build (byte operations that lay the
// canopy frame over the view) and the figures it is held to: how many
// operations of each kind, and how many bytes each view row takes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

// View rows the frame list covers, and its byte columns.
constexpr int kFrameRows = 191, kFrameFirstCol = 5, kFrameLastCol = 84;

struct FrameOp {
    std::uint16_t offset;
    std::uint8_t mask, value;
};

struct FrameFigures {
    std::size_t ops = 0, whole = 0, store_zero = 0, store_full = 0, partial = 0, masks = 0;
    std::array<int, kFrameRows> row_bytes{};  // operations of each view row
};

FrameFigures frame_figures(const std::vector<FrameOp>& ops);

// Adds to `wrong` a line for every figure that differs from those the game's
// frame is built to: 5046 operations, 3996 of them whole bytes (1231 storing
// 0, 512 storing 0xFF), 1050 partial with 34 masks; 18 bytes on rows 0-3;
// rows 4-154 between 14 and 46 bytes, most of them 30 or fewer, then growing
// towards the coaming: 43 bytes at row 160, 67 at row 180, all 80 from row
// 188.
void frame_figures_missed(const FrameFigures& f, std::vector<std::string>& wrong);

}  // namespace art
