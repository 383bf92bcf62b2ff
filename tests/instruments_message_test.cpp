// The message line: the scan of the timers, what the line shows, and the
// new-flight reset of the timers.
#include <gtest/gtest.h>

#include <string>

#include "instruments/instruments.h"
#include "instruments/messages.h"
#include "instruments_fixture.h"

using namespace instr_test;

namespace {

// Exercises the message line from its timers to the glyphs on screen. A test sets timers or
// counts, calls message_line_update once per pass, then checks the text, the chosen message and
// what is left on the timers. State carries over between passes: last_message decides whether text
// needs printing again, so a test that wants a fresh print must change the message or force a
// redraw. The reset tests at the end first fill the state with other values, so that a field left
// alone can be told from one that was cleared.
class MessageTest : public InstrumentsTest {
protected:
    // Whether the first or second text line shows the 14 characters expected
    // from column 61; on failure, what it shows instead.
    static ::testing::AssertionResult shows(int line, const std::string& expected) {
        const std::string read = screen_reads(line, 61, expected);
        if (read == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "line " << line << " shows \"" << read << "\"";
    }
    static ::testing::AssertionResult line1(const std::string& e) { return shows(132, e); }
    static ::testing::AssertionResult line2(const std::string& e) { return shows(140, e); }
};

// Every timer of the scan, in the scan's order, by a short name.
struct Timers {
    // Zero means not wanted, so a case names only the timers it needs and the rest stay out of the
    // scan.
    unsigned miss = 0, select_gs = 0, block = 0, foftrak = 0, chaff = 0, flares = 0,
             too_slow = 0, too_fast = 0, radar = 0, alert = 0, collision = 0, over_gs = 0,
             target = 0;
};

// Writes all thirteen timers, zeros included, so none keeps its value from an earlier case. The
// target timer is 16 bits wide and the others are 8, so larger values would be cut by the casts.
void timers_store(const Timers& t) {
    auto& in = gs.instruments;
    in.miss_msg_timer = static_cast<std::uint8_t>(t.miss);
    in.select_gs_msg_timer = static_cast<std::uint8_t>(t.select_gs);
    gs.world.block_msg_timer = static_cast<std::uint8_t>(t.block);
    in.foftrak_weak_timer = static_cast<std::uint8_t>(t.foftrak);
    in.chaff_msg_timer = static_cast<std::uint8_t>(t.chaff);
    in.flares_msg_timer = static_cast<std::uint8_t>(t.flares);
    gs.flight.too_slow_timer = static_cast<std::uint8_t>(t.too_slow);
    gs.flight.too_fast_timer = static_cast<std::uint8_t>(t.too_fast);
    gs.world.threat_state.enemy_radar_timer = static_cast<std::uint8_t>(t.radar);
    gs.world.threat_state.missile_alert_timer = static_cast<std::uint8_t>(t.alert);
    in.mountain_warning_timer = static_cast<std::uint8_t>(t.collision);
    gs.world.weapons_state.over_gs_timer = static_cast<std::uint8_t>(t.over_gs);
    gs.view.lock_view_state.target_acquired_timer = static_cast<std::uint16_t>(t.target);
}

Timers timers_load() {
    const auto& in = gs.instruments;
    Timers t;
    t.miss = in.miss_msg_timer;
    t.select_gs = in.select_gs_msg_timer;
    t.block = gs.world.block_msg_timer;
    t.foftrak = in.foftrak_weak_timer;
    t.chaff = in.chaff_msg_timer;
    t.flares = in.flares_msg_timer;
    t.too_slow = gs.flight.too_slow_timer;
    t.too_fast = gs.flight.too_fast_timer;
    t.radar = gs.world.threat_state.enemy_radar_timer;
    t.alert = gs.world.threat_state.missile_alert_timer;
    t.collision = in.mountain_warning_timer;
    t.over_gs = gs.world.weapons_state.over_gs_timer;
    t.target = gs.view.lock_view_state.target_acquired_timer;
    return t;
}

// Compares every timer, so a case also fails when a timer that should have waited was counted
// down.
bool operator==(const Timers& a, const Timers& b) {
    return a.miss == b.miss && a.select_gs == b.select_gs && a.block == b.block &&
           a.foftrak == b.foftrak && a.chaff == b.chaff && a.flares == b.flares &&
           a.too_slow == b.too_slow && a.too_fast == b.too_fast && a.radar == b.radar &&
           a.alert == b.alert && a.collision == b.collision && a.over_gs == b.over_gs &&
           a.target == b.target;
}

}  // namespace

// The scan keeps a running maximum, and a timer takes over only if it is strictly larger. Each
// timer that takes over loses one, even if a later one wins: miss 2, chaff 5 and over_gs 9 become
// 1, 4 and 8, while alert 3 never leads and stays 3. FOFTRAK WEAK is the exception, since its 2
// displaces a BLOCK of 15 without BLOCK counting down, and a later 3 can then win.
TEST_F(MessageTest, PriorityScan) {
    struct Case {
        const char* name;
        Timers before;
        std::uint16_t shown;
        const char* text;
        Timers after;
    };
    // Builds a Timers from zero with only the named fields changed, which keeps each row to what
    // matters.
    auto T = [](auto f) { Timers t; f(t); return t; };
    const Case cases[] = {
        {"nothing wanted", {}, kMsgBlank, "              ", {}},
        {"MISS and TARGET AQUIRED",
         T([](Timers& t) { t.miss = 15; t.target = 35; }), kMsgTargetAcquired, "TARGET AQUIRED",
         T([](Timers& t) { t.miss = 14; t.target = 34; })},
        {"equal timers: the earlier wins",
         T([](Timers& t) { t.too_slow = 10; t.radar = 10; }), kMsgTooSlow, "TOO SLOW      ",
         T([](Timers& t) { t.too_slow = 9; t.radar = 10; })},
        {"a later smaller timer waits",
         T([](Timers& t) { t.select_gs = 15; t.too_fast = 10; }), kMsgSelectGs, "SELECT GS     ",
         T([](Timers& t) { t.select_gs = 14; t.too_fast = 10; })},
        {"three running maxima all count down",
         T([](Timers& t) { t.miss = 2; t.chaff = 5; t.over_gs = 9; t.alert = 3; }), kMsgOverGs,
         "OVER GS       ", T([](Timers& t) { t.miss = 1; t.chaff = 4; t.over_gs = 8; t.alert = 3; })},
        {"FOFTRAK WEAK shuts BLOCK out",
         T([](Timers& t) { t.block = 15; t.foftrak = 2; }), kMsgFoftrakWeak, "FOFTRAK WEAK  ",
         T([](Timers& t) { t.block = 15; t.foftrak = 1; })},
        {"FOFTRAK WEAK gives way to a later 3",
         T([](Timers& t) { t.foftrak = 2; t.flares = 3; }), kMsgFlares, "FLARES 0      ",
         T([](Timers& t) { t.foftrak = 1; t.flares = 2; })},
        {"MISSILE ALERT over ENEMY RADAR",
         T([](Timers& t) { t.radar = 15; t.alert = 20; }), kMsgMissileAlert, "MISSILE ALERT ",
         T([](Timers& t) { t.radar = 14; t.alert = 19; })},
        {"MISS alone", T([](Timers& t) { t.miss = 1; }), kMsgMiss, "MISS          ", {}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Makes the chosen message count as new, so the blank case prints too.
        gs.instruments.last_message = kMsgNone;
        timers_store(c.before);
        message_line_update();
        EXPECT_EQ(gs.instruments.last_message, c.shown) << c.name;
        EXPECT_TRUE(line1(c.text)) << c.name;
        EXPECT_TRUE(timers_load() == c.after) << c.name;
    }
}

// The message is chosen by the value before the countdown, so a timer of 3 gives three passes of
// text. The third pass leaves 0 but still shows it, and the fourth blanks the line.
TEST_F(MessageTest, TimerCountsDownToRemoval) {
    gs.flight.too_fast_timer = 3;
    const char* expected[] = {"TOO FAST      ", "TOO FAST      ", "TOO FAST      ",
                              "              ", "              "};
    const unsigned left[] = {2, 1, 0, 0, 0};
    for (int pass = 0; pass < 5; ++pass) {
        message_line_update();
        EXPECT_TRUE(line1(expected[pass])) << "pass " << pass;
        EXPECT_EQ(gs.flight.too_fast_timer, left[pass]) << "pass " << pass;
    }
    EXPECT_EQ(gs.instruments.last_message, kMsgBlank);
}

TEST_F(MessageTest, UnchangedMessageIsNotReprinted) {
    message_line_update();  // blank chosen and printed
    *screen_at(132, 61) = 0x55;
    message_line_update();  // blank again: nothing printed
    // The planted byte survives only if the second pass wrote nothing to this cell.
    EXPECT_EQ(*screen_at(132, 61), 0x55);
    gs.flight.too_slow_timer = 10;
    message_line_update();
    EXPECT_TRUE(line1("TOO SLOW      "));
}

TEST_F(MessageTest, CollisionOnTwoLines) {
    gs.instruments.mountain_warning_timer = 15;
    message_line_update();
    EXPECT_TRUE(line1("   COLLISION  "));
    EXPECT_TRUE(line2("   PREDICTED  "));
    // The next message blanks both lines.
    gs.instruments.mountain_warning_timer = 0;
    gs.instruments.miss_msg_timer = 15;
    message_line_update();
    // MISS needs one line only, so the second must be cleared as well or PREDICTED would stay
    // beneath it.
    EXPECT_TRUE(line1("MISS          "));
    EXPECT_TRUE(line2("              "));
}

// The two glyph codes are 10 plus x and 10 plus z. Letters end at code 35, so z 27 gives 37, which
// is no letter; codes are compared here because glyph_char would turn such glyphs into '#'.
// screen_glyph returns the first match, so a new case with x 14, the letter O, could read back as
// 0.
TEST_F(MessageTest, BlockLetters) {
    struct Case { std::uint16_t x, z; int g1, g2; };
    const Case cases[] = {{0, 0, 10, 10}, {2, 27, 12, 37}, {15, 31, 25, 41}, {7, 3, 17, 13}};
    for (const Case& c : cases) {
        SetUp();
        gs.world.current_block = {c.x, c.z};
        gs.world.block_msg_timer = 15;
        message_line_update();
        EXPECT_EQ(screen_reads(132, 61, "BLOCK"), "BLOCK");
        EXPECT_EQ(screen_glyph(132, 67), c.g1) << c.x << "," << c.z;
        EXPECT_EQ(screen_glyph(132, 68), c.g2) << c.x << "," << c.z;
    }
}

TEST_F(MessageTest, DecoyCountsFollowTheirMessage) {
    gs.world.weapons_state.chaff_count = 7;
    gs.instruments.chaff_msg_timer = 15;
    message_line_update();
    EXPECT_TRUE(line1("CHAFF 7       "));
    gs.world.weapons_state.chaff_count = 6;  // another release while shown
    // The same message is chosen again, so the new figure has to appear without a change of
    // message.
    gs.instruments.chaff_msg_timer = 15;
    message_line_update();
    EXPECT_TRUE(line1("CHAFF 6       "));

    gs.instruments.chaff_msg_timer = 0;
    gs.world.weapons_state.flare_count = 4;
    gs.instruments.flares_msg_timer = 15;
    message_line_update();
    EXPECT_TRUE(line1("FLARES 4      "));
}

// A count whose message loses the scan to a later one is not drawn over it.
TEST_F(MessageTest, CountNeverLandsOnAnotherMessage) {
    gs.view.lock_view_state.target_acquired_timer = 35;
    message_line_update();
    ASSERT_TRUE(line1("TARGET AQUIRED"));
    gs.world.weapons_state.chaff_count = 8;
    gs.world.weapons_state.flare_count = 8;
    gs.instruments.chaff_msg_timer = 15;
    gs.instruments.flares_msg_timer = 16;
    message_line_update();
    EXPECT_TRUE(line1("TARGET AQUIRED"));
    EXPECT_EQ(gs.instruments.chaff_msg_timer, 14);
    EXPECT_EQ(gs.instruments.flares_msg_timer, 15);
}

// The first pass takes the timer from 15 to 14. While there is a hit it must stay at 14, however
// many passes run, and both lines stay blank.
TEST_F(MessageTest, DamageBlanksTheLineAndStopsTheTimers) {
    gs.instruments.mountain_warning_timer = 15;
    message_line_update();
    ASSERT_TRUE(line2("   PREDICTED  "));
    gs.world.hits_taken = 1;
    for (int pass = 0; pass < 3; ++pass) {
        message_line_update();
        EXPECT_TRUE(line1("              "));
        EXPECT_TRUE(line2("              "));
        EXPECT_EQ(gs.instruments.mountain_warning_timer, 14);
    }
    // Repaired on the pad: the message still wanted comes back whole.
    gs.world.hits_taken = 0;
    // The message is the same one as before the damage, yet it must be printed again because the
    // line was blanked meanwhile. Counting also resumes, from 14 to 13.
    message_line_update();
    EXPECT_TRUE(line1("   COLLISION  "));
    EXPECT_TRUE(line2("   PREDICTED  "));
    EXPECT_EQ(gs.instruments.mountain_warning_timer, 13);
}

// The cockpit picture put back asks for every panel item: the message line
// on it is printed again even though the chosen message did not change.
TEST_F(MessageTest, FullPanelRedrawPrintsTheMessageAgain) {
    gs.flight.too_fast_timer = 10;
    instruments_update();
    ASSERT_TRUE(line1("TOO FAST      "));
    // Wipes the screen behind the message line's back, leaving last_message as it was. The next
    // update then shows an empty line, which proves that the later print comes from panel_dirty
    // alone.
    std::memset(machine().ram() + 0xB8000, 0, 0x4000);  // the picture's empty line
    gs.flight.too_fast_timer = 10;
    instruments_update();
    EXPECT_TRUE(line1("              "));  // nothing asked for a reprint
    gs.flight.too_fast_timer = 10;
    gs.flight.player_aircraft.panel_dirty = 0xFF;
    instruments_update();
    EXPECT_TRUE(line1("TOO FAST      "));
}

TEST_F(MessageTest, ScoreTimer) {
    // Runs out with nothing wanted: the line stays blank.
    gs.frontend.score_display_timer = 2;
    message_line_update();
    EXPECT_EQ(gs.frontend.score_display_timer, 1);
    message_line_update();
    EXPECT_EQ(gs.frontend.score_display_timer, 0);
    // Runs out while a message is wanted: the message is put back over the score.
    gs.flight.too_slow_timer = 10;
    message_line_update();
    ASSERT_TRUE(line1("TOO SLOW      "));
    // With 1 left, the score runs out in the very next pass. TOO SLOW is already the last message,
    // so without a forced reprint the score text would remain on the line.
    gs.frontend.score_display_timer = 1;
    panel_text_print(132, 60, reinterpret_cast<const std::uint8_t*>("SCORE      "));
    gs.flight.too_slow_timer = 10;
    message_line_update();
    EXPECT_EQ(gs.frontend.score_display_timer, 0);
    EXPECT_TRUE(line1("TOO SLOW      "));
}

// Everything starts nonzero so that each clear is visible. last_message has to survive because it
// describes what is still printed on the screen, and the next update compares against it.
TEST_F(MessageTest, NewFlightReset) {
    Timers all;
    all.miss = all.select_gs = all.block = all.foftrak = all.chaff = all.flares = 9;
    all.too_slow = all.too_fast = all.radar = all.alert = all.collision = all.over_gs = 9;
    all.target = 9;
    timers_store(all);
    gs.world.rearm_countdown = 500;
    gs.display.icon_blit = {0x168, 5, 144};
    gs.display.bar_gauge_scratch[0] = 0xAA;
    gs.display.bar_gauge_scratch[1] = 1;
    gs.instruments.last_message = kMsgTooFast;
    message_timers_reset();
    // Fields not set here stay zero, so this expects nine timers cleared and four untouched.
    Timers left;  // reset by their owners' routines
    left.block = left.radar = left.over_gs = left.target = 9;
    EXPECT_TRUE(timers_load() == left);
    EXPECT_EQ(gs.world.rearm_countdown, 0);
    EXPECT_EQ(gs.display.icon_blit.icon_offset, 0);
    EXPECT_EQ(gs.display.icon_blit.icon_width, 0);
    EXPECT_EQ(gs.display.icon_blit.icon_end_line, 0);
    EXPECT_EQ(gs.display.bar_gauge_scratch[0], 0);
    EXPECT_EQ(gs.display.bar_gauge_scratch[1], 0);
    EXPECT_EQ(gs.instruments.last_message, kMsgTooFast);  // survives flights
}

TEST_F(MessageTest, PanelTextPrint) {
    panel_text_print(132, 60, reinterpret_cast<const std::uint8_t*>("AB:"));
    EXPECT_EQ(screen_glyph(132, 61), 10);
    EXPECT_EQ(screen_glyph(132, 62), 11);
    EXPECT_EQ(screen_glyph(132, 63), 42);
    // 0xFF goes to the second line at column 60, wherever printing began.
    panel_text_print(20, 5, reinterpret_cast<const std::uint8_t*>("A\xFFZ"));
    EXPECT_EQ(screen_glyph(20, 6), 10);
    EXPECT_EQ(screen_glyph(140, 61), 35);
    // "h" is the short dash, as the crash texts use it.
    panel_text_print(40, 0, reinterpret_cast<const std::uint8_t*>("h"));
    EXPECT_EQ(screen_glyph(40, 1), 49);
}

TEST_F(MessageTest, NewFlightThreatReset) {
    ThreatState& t = gs.world.threat_state;
    // None of the values expected below has the fill's byte pattern, so a field the reset skips
    // keeps the fill and fails. The fill covers ThreatState only; fighter_blip lies outside it in
    // gs.world.
    std::memset(&t, 0x5A, sizeof t);
    threat_state_reset();
    EXPECT_EQ(t.sam_search_delay, 250);
    EXPECT_EQ(t.sam_launch_delay, 250);
    EXPECT_EQ(t.enemy_missile_type, 1);
    EXPECT_EQ(t.enemy_missile_life, 0);
    EXPECT_EQ(t.missile_alert_timer, 0);
    EXPECT_EQ(t.enemy_radar_timer, 0);
    EXPECT_EQ(t.missile_decoyed, 0);
    EXPECT_EQ(t.fighter_bar_tip.x, 0);
    EXPECT_EQ(t.missile_bar_tip.y, 0);
    // Both blips start at the same x, with the fighter's y two greater than the missile's.
    EXPECT_EQ(t.missile_blip.x, 0x15C);
    EXPECT_EQ(t.missile_blip.y, 0x2A);
    EXPECT_EQ(gs.world.fighter_blip.x, 0x15C);
    EXPECT_EQ(gs.world.fighter_blip.y, 0x2C);
}
