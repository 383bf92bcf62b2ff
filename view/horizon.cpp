// The horizon: a crossing column per view line from the pitch and roll, then
// either a direct fill of the view or a ground and a sky run per span list.
#include "view/horizon.h"

#include <cstdint>

#include "core/game_state.h"
#include "display/display.h"
#include "view/render_area.h"
#include "view/span_lists.h"
#include "view/view_geometry.h"
#include "view/view_inputs.h"

namespace {

constexpr std::uint16_t kGround = kHorizon.ground;
constexpr std::uint16_t kSky = kHorizon.sky;
constexpr std::int64_t kOne = 65536;
constexpr int kCentreLine = view_geometry::kCentreY;
// The CGA build fills the view directly from 10000 up; the Hercules build
// puts everything through the span lists at every altitude.
constexpr bool kDirectAbove10000 = kCgaBuild;

std::uint16_t left_word(int bank) {
    const auto& v = gs.view;
    return static_cast<std::uint16_t>((kGround ^ v.horizon_swap ^ v.inverted_word) | v.cloud_pattern[bank]);
}
std::uint16_t right_word(int bank) {
    const auto& v = gs.view;
    return static_cast<std::uint16_t>((kSky ^ v.horizon_swap ^ v.inverted_word) | v.cloud_pattern[bank]);
}
std::uint16_t crossing_word(int bank, std::uint16_t c) {
    const auto& v = gs.view;
    if (c == 0) return right_word(bank);
    return static_cast<std::uint16_t>((horizon_edge_words[c & 7] ^ v.horizon_swap ^ v.inverted_word) |
                                      v.cloud_pattern[bank]);
}

// A uniform view: the direct fill at 10000 and above, else the sentinel.
void uniform(std::uint8_t pattern_byte) {
    if (kDirectAbove10000 && jet().altitude >= 10000)
        view_buffer_fill(pattern_byte & 3);
    else
        span_sentinel_set(static_cast<std::uint16_t>(pattern_byte * 0x0101));
}

// Hercules uniform ground: the even lines end at the first sentinel, the odd
// lines at the second, each with its own cloud pattern, until the output
// puts every head back on the first. The CGA build compiles it unused.
[[maybe_unused]] void uniform_ground_hercules() {
    const auto& v = gs.view;
    span_sentinel_set(static_cast<std::uint16_t>(kGround | v.cloud_pattern[0]));
    span_sentinel2_set(static_cast<std::uint16_t>(kGround | v.cloud_pattern[1]));
    for (int l = 1; l < kViewLines; l += 2) span_head_set(l, kSpanSentinel2);
}

std::int64_t tan_raw(std::uint16_t a) { return static_cast<std::int64_t>(fx_tan(a) & 0x7FFFFFFF); }

}  // namespace

std::uint16_t horizon_roll_clamp(std::uint16_t r) {
    if (r >= 0xFFFA) return 0xFFFA;
    if (r >= 0x3E80 && r <= 0x417F) return r < 0x4000 ? 0x3E00 : 0x4200;
    if (r >= 0xBE80 && r <= 0xC17F) return r < 0xC000 ? 0xBE00 : 0xC200;
    return r;
}

void horizon_fill_direct(int bank) {
    for (int k = 0; k < kBankLines; ++k) {
        const std::uint16_t c = gs.view.horizon_rows[bank][k] > 319 ? 319 : gs.view.horizon_rows[bank][k];
        const int q = c >> 3;
        std::uint8_t* out = view_line_bytes(2 * k + bank);
        int col = 0;
        for (; col < q; ++col) view_line_word_put(out, col, left_word(bank));
        view_line_word_put(out, col, crossing_word(bank, c));
        for (++col; col < 40; ++col) view_line_word_put(out, col, right_word(bank));
    }
}

void horizon_spans_build(int bank) {
    // The words and the pool's free reference are kept locally: a byte
    // written to the work area could be any variable to the compiler, which
    // would read them all again after every store.
    const std::uint16_t left = left_word(bank), right = right_word(bank);
    std::uint16_t crossing[8];
    for (std::uint16_t r = 0; r < 8; ++r) crossing[r] = crossing_word(bank, static_cast<std::uint16_t>(8 + r));
    std::uint16_t free_ref = va_read16(va::kSpanPoolFree);
    for (int k = 0; k < kBankLines; ++k) {
        const std::uint16_t c = gs.view.horizon_rows[bank][k] > 319 ? 319 : gs.view.horizon_rows[bank][k];
        const std::uint8_t q = static_cast<std::uint8_t>(c >> 3);
        // Taken before the stores below, so c need not be kept past them.
        const std::uint16_t edge = c == 0 ? right : crossing[c & 7];
        const int line = 2 * k + bank;
        const int need = q == 39 ? 1 : 2;
        if (span_nodes_free_at(free_ref) < need) break;  // cannot happen with an emptied pool
        const std::uint16_t n1 = free_ref;
        free_ref = static_cast<std::uint16_t>(free_ref + kSpanNodeBytes);
        std::uint16_t next = kSpanNone;
        if (q != 39) {
            next = free_ref;
            free_ref = static_cast<std::uint16_t>(free_ref + kSpanNodeBytes);
            node_set(next, kSpanNone, 39, right, right);
        }
        node_set(n1, next, q, left, edge);
        span_head_set(line, n1);
    }
    va_write16(va::kSpanPoolFree, free_ref);
}

void horizon_build() {
    auto& v = gs.view;
    const auto& j = jet();
    const std::uint16_t alt = j.altitude;
    span_state_check();

    // A flash frame, or inside the cloud: all white.
    auto white = [&] {
        if (kDirectAbove10000 && alt >= 10000)
            view_buffer_fill(3);
        else
            span_sentinel_set(0xFFFF);
    };
    if (explosion_countdown() & 1) {
        white();
        return;
    }
    const std::uint16_t roll = horizon_roll_clamp(j.roll);
    if (alt >= 10000 && alt < 11000) {
        white();
        return;
    }
    const bool deck = alt >= 11000;
    v.cloud_pattern[0] = deck ? kHorizon.cloud_even : 0;
    v.cloud_pattern[1] = deck ? kHorizon.cloud_odd : 0;

    const int p = j.pitch;
    if (p >= 0x8C) {
        if constexpr (kHerculesBuild) uniform_ground_hercules();
        else uniform(static_cast<std::uint8_t>(0xAA | (v.cloud_pattern[0] & 0xFF)));
        return;
    }
    if (p <= -0x8C) {
        uniform(static_cast<std::uint8_t>(kSky));
        return;
    }

    // Height of the horizon at the view centre: 128 tan(pitch) / |cos(roll)|.
    const std::uint16_t a = static_cast<std::uint16_t>((p < 0 ? -p : p) * 64);
    const std::int64_t T = tan_raw(a) * 128;  // 16.16
    const SmFixed c = fx_cos(roll);
    std::int64_t D;
    if (sm_integer(c) == 1 || sm_fraction(c) == 0)
        D = T >> 16;
    else
        D = T / sm_fraction(c);
    const bool inverted = jet_inverted() == 0xFF;
    v.inverted_word = inverted ? kHorizon.swap : 0;
    const bool down = p >= 0;
    const std::int64_t h0 = (down != inverted) ? kCentreLine - D : kCentreLine + D;

    // Slope |tan(roll)|, and which side the ground lies on.
    const bool swapped = sm_negative(fx_tan(roll));
    v.horizon_swap = swapped ? kHorizon.swap : 0;
    const std::int64_t s = swapped ? tan_raw(static_cast<std::uint16_t>(0x4000 - (roll & 0x3FFF))) : tan_raw(roll);
    const std::int64_t E = (32 * s + 128 * s) >> 16;
    std::int64_t y0 = h0 - E;

    // Step per line, |cot(roll)|; 319 where the table has no entry.
    const std::uint16_t ua = swapped ? static_cast<std::uint16_t>(roll & 0x3FFF)
                                     : static_cast<std::uint16_t>(0x4000 - (roll & 0x3FFF));
    std::int64_t u = ua >= 0x3FF8 ? 319 * kOne : tan_raw(ua);

    std::int64_t start = swapped ? 319 : 0;
    if (y0 < 0) {
        const std::int64_t o = (u * -y0) >> 16;
        start = swapped ? 319 - o : o;
        if (start < 0) start = 0;
        if (start > 319) start = 319;
        y0 = 0;
    }
    std::int64_t pairs_above = y0 / 2;
    if (pairs_above > kBankLines) pairs_above = kBankLines;
    for (int k = 0; k < pairs_above; ++k)
        v.horizon_rows[0][k] = v.horizon_rows[1][k] = static_cast<std::uint16_t>(start);

    std::int64_t x = start * kOne;
    auto step = [&] {
        if (swapped) {
            x -= u;
            if (x < 0) {
                x = 0;
                u = 0;
            }
        } else {
            x += u;
            if (x >= 319 * kOne) {
                x = 319 * kOne;
                u = 0;
            }
        }
        return static_cast<std::uint16_t>(x >> 16);
    };
    const int k0 = static_cast<int>(pairs_above > kBankLines - 1 ? kBankLines - 1 : pairs_above);
    for (int k = k0; k < kBankLines; ++k) {
        v.horizon_rows[0][k] = step();
        v.horizon_rows[1][k] = step();
    }

    if (kDirectAbove10000 && alt >= 10000) {
        horizon_fill_direct(0);
        horizon_fill_direct(1);
    } else {
        horizon_spans_build(0);
        horizon_spans_build(1);
    }
}
