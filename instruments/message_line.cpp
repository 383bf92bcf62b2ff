// The message line: one message at a time chosen by a fixed scan of the
// message timers, reprinted only when the choice changes.
#include "core/build.h"
#include "core/game_state.h"
#include "display/display.h"
#include "frontend/frontend.h"
#include "instruments/instruments.h"
#include "instruments/messages.h"

namespace {

constexpr std::uint16_t kFirstLine = kHerculesBuild ? 333 : 132;
constexpr std::uint16_t kSecondLine = 140;
constexpr std::uint16_t kColumn = 60;
constexpr std::uint16_t kCountColumnChaff = kHerculesBuild ? 37 : 67;
constexpr std::uint16_t kCountColumnFlares = kHerculesBuild ? 38 : 68;

void line_print(std::uint16_t line, std::uint16_t id) {
    if constexpr (kHerculesBuild) {
        (void)line;
        message_line_print(kColumn, message_text(id));
    } else {
        panel_text_print(line, kColumn, message_text(id));
    }
}

// Blank the whole message line (both text lines in the CGA build).
void line_blank() {
    line_print(kFirstLine, kMsgBlank);
    if constexpr (!kHerculesBuild) line_print(kSecondLine, kMsgBlank);
}

struct Scan {
    unsigned best = 0;
    std::uint16_t chosen = kMsgBlank;

    // A timer greater than every one before it takes the line and counts
    // down at once, even if a later one takes the line from it.
    template <typename Timer>
    void consider(Timer& t, std::uint16_t id) {
        if (t > best) {
            chosen = id;
            best = t;
            --t;
        }
    }
};

}  // namespace

void message_line_update() {
    auto& in = gs.instruments;

    // While the jet is damaged no message is shown and no timer runs.
    if (gs.world.hits_taken != 0) {
        line_print(kFirstLine, kMsgBlank);
        // The second text line and the memory of the printed message follow
        // the blank line, so that the line is put back whole after a repair.
        if (in.last_message != kMsgBlank) {
            line_blank();
            in.last_message = kMsgBlank;
        }
        return;
    }

    Scan scan;
    scan.consider(in.miss_msg_timer, kMsgMiss);
    scan.consider(in.select_gs_msg_timer, kMsgSelectGs);
    if (in.foftrak_weak_timer == 0) scan.consider(gs.world.block_msg_timer, kMsgBlock);
    scan.consider(in.foftrak_weak_timer, kMsgFoftrakWeak);
    scan.consider(in.chaff_msg_timer, kMsgChaff);
    scan.consider(in.flares_msg_timer, kMsgFlares);
    scan.consider(gs.flight.too_slow_timer, kMsgTooSlow);
    scan.consider(gs.flight.too_fast_timer, kMsgTooFast);
    scan.consider(gs.world.threat_state.enemy_radar_timer, kMsgEnemyRadar);
    scan.consider(gs.world.threat_state.missile_alert_timer, kMsgMissileAlert);
    scan.consider(in.mountain_warning_timer, kMsgCollision);
    scan.consider(gs.world.weapons_state.over_gs_timer, kMsgOverGs);
    scan.consider(gs.view.lock_view_state.target_acquired_timer, kMsgTargetAcquired);

    // The score line stays up for its own count of passes; when it runs out
    // it is blanked if no message is wanted, else the wanted message is put
    // back in its place.
    auto& score_timer = gs.frontend.score_display_timer;
    if (score_timer != 0) {
        --score_timer;
        if (score_timer == 0) {
            if (scan.best == 0) {
                score_erase();
            } else {
                in.last_message = kMsgNone;
            }
        }
    }

    if (scan.chosen != in.last_message) {
        in.last_message = scan.chosen;
        line_blank();
        line_print(kFirstLine, scan.chosen);
        if (scan.chosen == kMsgBlock) {
            glyph_put(kFirstLine, kCountColumnChaff,
                      static_cast<std::uint8_t>(10 + gs.world.current_block.x));
            glyph_put(kFirstLine, kCountColumnFlares,
                      static_cast<std::uint8_t>(10 + gs.world.current_block.z));
        }
    }

    // The decoy counts go with their message, after its text, so that a count
    // never lands on another message.
    if (scan.chosen == kMsgChaff) {
        glyph_put(kFirstLine, kCountColumnChaff, gs.world.weapons_state.chaff_count);
    } else if (scan.chosen == kMsgFlares) {
        glyph_put(kFirstLine, kCountColumnFlares, gs.world.weapons_state.flare_count);
    }
}
