// The view shake by exchanging row tables, and the canopy overlay: the
// cockpit frame's byte list and the roll marks, into the back page.
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/game_state.h"
#include "data/herc_art.h"
#include "data/resident_art.h"
#include "display/display.h"
#include "display/shared_steps.h"
#include "display_hercules/frame_marks.h"
#include "display_hercules/herc.h"

namespace {
constexpr int kShakenEntries = 190;
constexpr std::uint16_t kListEnd = 0xFFFF;
}  // namespace

// Decides whether this frame is shaken, then brings the row table into that
// state: exchanged while shaken, back when not.
void shake_update() {
    shake_phase_step();
    DisplayData& d = gs.display;
    if ((d.shake_flag == 0xFFFF && d.rows_swapped == 0) || (d.shake_flag == 0 && d.rows_swapped == 1)) {
        d.rows_swapped ^= 1;
        for (int i = 0; i < kShakenEntries; ++i) std::swap(d.row_offsets[i], d.shaken_row_offsets[i]);
    }
}

void cockpit_overlay_apply() {
    herc::stamp_cockpit_frame();
    herc::roll_marks_draw();
}

namespace herc {

void frame_ops_apply(std::uint8_t* pg, const CockpitFrameOp* ops, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t& b = pg[in_page(ops[i].offset)];
        b = static_cast<std::uint8_t>((b & ops[i].mask) | ops[i].value);
    }
}

namespace {
constexpr int kWindowBytes = 16;

// The windows of one run of operations on consecutive page bytes: windows
// from the run's first byte on, the last one moved back to end at the page's
// end when it would reach past it. An operation that two windows then both
// hold is applied twice in a row, which gives the same byte as once.
void run_windows(const CockpitFrameOp* run, std::size_t n, FrameRuns& out) {
    const int first = in_page(run[0].offset);
    for (std::size_t done = 0; done < n; done += kWindowBytes) {
        FrameWindow w{};
        w.offset = static_cast<std::uint16_t>(std::min(first + static_cast<int>(done), kHercPageBytes - kWindowBytes));
        std::memset(w.mask, 0xFF, sizeof w.mask);
        for (int at = 0; at < kWindowBytes; ++at) {
            const int i = w.offset + at - first;
            if (i < 0 || i >= static_cast<int>(n)) continue;
            w.mask[at] = run[i].mask;
            w.value[at] = run[i].value;
        }
        out.push_back(w);
    }
}
}  // namespace

FrameRuns frame_runs_build(const CockpitFrameOp* ops, std::size_t count) {
    FrameRuns out;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        // A run ends where the next operation is not on the next byte (or
        // wraps to the page's start).
        if (i < count && in_page(ops[i].offset) == in_page(ops[i - 1].offset) + 1) continue;
        if (i > start) run_windows(ops + start, i - start, out);
        start = i;
    }
    return out;
}

void frame_runs_apply(std::uint8_t* pg, const FrameRuns& r) {
    for (const FrameWindow& w : r) {
        std::uint8_t* out = pg + w.offset;
        for (int half = 0; half < kWindowBytes; half += 8) {
            std::uint64_t b, m, v;
            std::memcpy(&b, out + half, 8);
            std::memcpy(&m, w.mask + half, 8);
            std::memcpy(&v, w.value + half, 8);
            b = (b & m) | v;
            std::memcpy(out + half, &b, 8);
        }
    }
}

int roll_mark_list_index(std::uint16_t roll) { return ((roll >> 8) >> 3) & 31; }

void roll_mark_list_apply(std::uint8_t* pg, const std::uint16_t* words, std::size_t word_count, std::size_t start) {
    for (std::size_t i = start; i + 1 < word_count && words[i] != kListEnd; i += 2) {
        const std::uint16_t off = words[i];
        const std::uint16_t mask = words[i + 1];
        pg[in_page(off)] &= static_cast<std::uint8_t>(mask);
        pg[in_page(off + 1u)] &= static_cast<std::uint8_t>(mask >> 8);
    }
}

// By fixed page offsets, so the frame stays in place while the view shakes.
// The list is constant art, so its windows are built once, and never destroyed:
// frames may still be drawn from exit handlers.
void stamp_cockpit_frame() {
    static const FrameRuns& runs = *new FrameRuns(frame_runs_build(herc_cockpit_frame_list, herc_cockpit_frame_ops));
    frame_runs_apply(back(), runs);
}

void roll_marks_draw() {
    const int list = roll_mark_list_index(gs.flight.player_aircraft.roll);
    roll_mark_list_apply(back(), herc_roll_mark_lists, herc_roll_mark_words, herc_roll_mark_list_starts[list]);
}

}  // namespace herc
