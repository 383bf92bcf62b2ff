/*
 * Tallies the frame list in one pass, by kind of operation and by view row, then compares the
 * tallies with fixed figures. A mismatch only appends a line to the caller's list, so one run
 * reports them all and the caller decides whether to stop.
 */
#include "herc_frame_figures.h"

#include <set>

namespace art {
namespace {

// Inverse of herc_row_offset; dividing by 90 drops the byte column. Offset 0x205F gives 4 * (95 /
// 90) + 1 = row 5.
int row_of(std::uint16_t offset) { return 4 * ((offset % 0x2000) / 90) + offset / 0x2000; }

}  // namespace

FrameFigures frame_figures(const std::vector<FrameOp>& ops) {
    FrameFigures f;
    std::set<int> masks;
    f.ops = ops.size();
    for (const FrameOp& op : ops) {
        // Mask bits are the view bits kept, so mask 0 replaces the whole byte.
        if (op.mask == 0) {
            ++f.whole;
            f.store_zero += op.value == 0;
            f.store_full += op.value == 0xFF;
        } else {
            ++f.partial;
            masks.insert(op.mask);
        }
        const int row = row_of(op.offset);
        // Keeps the index inside row_bytes; an operation beyond the view rows still counts in the
        // totals.
        if (row >= 0 && row < kFrameRows) ++f.row_bytes[std::size_t(row)];
    }
    f.masks = masks.size();
    return f;
}

void frame_figures_missed(const FrameFigures& f, std::vector<std::string>& wrong) {
    auto expect = [&](const std::string& name, std::size_t got, std::size_t want) {
        if (got != want) wrong.push_back(name + ": " + std::to_string(got) + ", must be " + std::to_string(want));
    };
    expect("operations", f.ops, 5046);
    expect("whole bytes", f.whole, 3996);
    expect("whole bytes storing 0", f.store_zero, 1231);
    expect("whole bytes storing 0xFF", f.store_full, 512);
    expect("partial bytes", f.partial, 1050);
    expect("partial masks", f.masks, 34);
    auto row = [&](int y) { return std::size_t(f.row_bytes[std::size_t(y)]); };
    for (int y = 0; y <= 3; ++y) expect("bytes of row " + std::to_string(y), row(y), 18);
    std::size_t narrow = 0;
    for (int y = 4; y <= 154; ++y) {
        if (row(y) < 14 || row(y) > 46)
            wrong.push_back("bytes of row " + std::to_string(y) + ": " + std::to_string(row(y)) + ", must be 14 to 46");
        narrow += row(y) <= 30;
    }
    // Of the 151 rows, 76 narrow ones pass (152 > 151) and 75 fail.
    if (2 * narrow <= 151)
        wrong.push_back("rows 4-154 of 30 bytes or fewer: " + std::to_string(narrow) + ", must be most");
    // Equal neighbours pass; row 155 is measured against row 154.
    for (int y = 155; y <= 188; ++y)
        if (row(y) < row(y - 1))
            wrong.push_back("bytes of row " + std::to_string(y) + ": " + std::to_string(row(y)) +
                            ", fewer than the row above (the frame grows towards the coaming)");
    expect("bytes of row 160", row(160), 43);
    expect("bytes of row 180", row(180), 67);
    for (int y = 188; y < kFrameRows; ++y) expect("bytes of row " + std::to_string(y), row(y), 80);
}

}  // namespace art
