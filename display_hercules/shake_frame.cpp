// The view shake by exchanging row tables, and the canopy overlay: the
// cockpit frame's byte list and the roll marks, into the back page.
#include <cstring>
#include <utility>

#include "core/game_state.h"
#include "data/herc_art.h"
#include "data/resident_art.h"
#include "display/display.h"
#include "display_hercules/frame_marks.h"
#include "display_hercules/herc.h"

namespace {
constexpr int kShakenEntries = 190;
constexpr std::uint16_t kListEnd = 0xFFFF;
}  // namespace

// Decides whether this frame is shaken, then brings the row table into that
// state: exchanged while shaken, back when not.
void shake_update() {
    DisplayData& d = gs.display;
    d.shake_flag = 0;
    if (gs.flight.shake_request != 0) {
        d.shake_phase = (d.shake_phase + 1) & 3;
        if (d.shake_phase & 1) d.shake_flag = 0xFFFF;
    }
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
// A byte the runs pass over without an operation of its own keeps its value:
// (byte AND 0xFF) OR 0.
constexpr std::uint8_t kKeepMask = 0xFF, kKeepValue = 0x00;
// Gaps up to this many bytes are bridged, so there are fewer, longer runs.
constexpr int kBridge = 8;

void run_keep_bytes(FrameRuns& r, int n) {
    r.runs.back().count += static_cast<std::uint32_t>(n);
    r.masks.insert(r.masks.end(), n, kKeepMask);
    r.values.insert(r.values.end(), n, kKeepValue);
}

// Rounds the last run up to whole eight-byte steps where the page has room,
// so frame_runs_apply rarely goes byte by byte.
void run_close(FrameRuns& r) {
    if (r.runs.empty()) return;
    const FrameRuns::Run& run = r.runs.back();
    const int pad = static_cast<int>((8 - run.count % 8) % 8);
    if (static_cast<int>(run.offset + run.count) + pad <= kHercPageBytes) run_keep_bytes(r, pad);
}
}  // namespace

FrameRuns frame_runs_build(const CockpitFrameOp* ops, std::size_t count) {
    FrameRuns r;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t off = in_page(ops[i].offset);
        // A run never wraps past the page end, so it is one stretch of bytes.
        const int gap = r.runs.empty() ? -1 : off - static_cast<int>(r.runs.back().offset + r.runs.back().count);
        if (gap >= 0 && gap <= kBridge) {
            run_keep_bytes(r, gap);
        } else {
            run_close(r);
            r.runs.push_back({off, static_cast<std::uint32_t>(r.masks.size()), 0});
        }
        ++r.runs.back().count;
        r.masks.push_back(ops[i].mask);
        r.values.push_back(ops[i].value);
    }
    run_close(r);
    return r;
}

void frame_runs_apply(std::uint8_t* pg, const FrameRuns& r) {
    const std::uint8_t* masks = r.masks.data();
    const std::uint8_t* values = r.values.data();
    for (const FrameRuns::Run& run : r.runs) {
        std::uint8_t* out = pg + run.offset;
        const std::uint8_t* m = masks + run.first;
        const std::uint8_t* v = values + run.first;
        std::uint32_t i = 0;
        // Eight bytes a step: the operation works on each bit alone.
        for (; run.count - i >= 8; i += 8) {
            std::uint64_t b, mw, vw;
            std::memcpy(&b, out + i, 8);
            std::memcpy(&mw, m + i, 8);
            std::memcpy(&vw, v + i, 8);
            b = (b & mw) | vw;
            std::memcpy(out + i, &b, 8);
        }
        for (; i < run.count; ++i) out[i] = static_cast<std::uint8_t>((out[i] & m[i]) | v[i]);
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
// The list is constant art, so its runs are built once, and never destroyed:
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
