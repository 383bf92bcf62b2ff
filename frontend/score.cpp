// The score: computed from the jet's position and the kills, shown for a
// moment on the message line, and held on screen by the A key.
#include "frontend/score.h"

#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "frontend/frontend.h"

namespace {

const std::uint8_t kScoreText[] = "SCORE      ";
const std::uint8_t kScoreBlank[] = "              ";  // 14 blanks

constexpr std::uint16_t kScoreLine = kHerculesBuild ? 333 : 132;
constexpr std::uint16_t kScoreTextColumn = 60;
constexpr std::uint16_t kScoreNumberColumn = kHerculesBuild ? 37 : 67;

// The message line's printer: one line at row 333 in the Hercules build.
void score_print(const std::uint8_t* s) {
    if constexpr (kHerculesBuild) message_line_print(kScoreTextColumn, s);
    else panel_text_print(kScoreLine, kScoreTextColumn, s);
}

void wait_a(bool held) {
    while (key_held(kKeyA) != held) machine().poll();
}

}  // namespace

std::uint16_t geo_point() {
    if (gs.instruments.foftrak_weak_timer != 0) return 0;
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const auto x_hi = static_cast<std::uint16_t>(p.x >> 16);
    const auto z_hi = static_cast<std::uint16_t>(p.z >> 16);
    return static_cast<std::uint16_t>(8u * x_hi + 4u * z_hi + 3u);
}

void score_compute() {
    const Kills& k = gs.frontend.kills;
    std::uint16_t s = geo_point();
    s = static_cast<std::uint16_t>(s + 50u * k.aircraft);
    s = static_cast<std::uint16_t>(s + 20u * k.sam_sites);
    s = static_cast<std::uint16_t>(s + 20u * k.tanks);
    gs.frontend.score = s;
}

void score_show() {
    map_window_clear();
    gs.world.block_msg_timer = 0;  // the map clear would announce the block
    score_compute();
    score_erase();
    score_print(kScoreText);
    number_put5(kScoreLine, kScoreNumberColumn, gs.frontend.score);
    gs.frontend.score_display_timer = 15;
    mission_goal_check();
}

void score_erase() { score_print(kScoreBlank); }

// The game stands still from the press of A to its next press; Ctrl+Q is
// not looked at meanwhile.
void score_pause_key() {
    if (!key_held(kKeyA)) return;
    wait_a(false);
    score_show();
    wait_a(true);
    wait_a(false);
    score_erase();
}
