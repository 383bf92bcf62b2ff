// The view buffer, frame present with black-out and red-out, the view shake
// and the canopy overlay with its roll marks.
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "display_fixture.h"

namespace {

// Fills the view buffer, overlay tables and flight flags with known values, runs one display step
// and compares the result byte by byte. A frame passes through view_buffer_fill,
// cockpit_overlay_apply and frame_present in that order, and the shake flag affects the last two.
// The helpers here supply a patterned view, a transparent canopy and whole-screen checks.
// RollMarkTest builds on them to collect the pixels that the overlay blackens.
class FrameTest : public DisplayTest {
protected:
    // A view with a different byte everywhere.
    void pattern_view() {
        // Neighbouring bytes differ by 7 across and 13 down, modulo 256, so a copy that is off by
        // one column or line shows up. Starting at -5 also marks part of the margin above the
        // view.
        for (int y = -5; y < 110; ++y)
            for (int c = 0; c < 80; ++c) view(y, c) = static_cast<std::uint8_t>(y * 13 + c * 7 + 1);
    }
    // No canopy: the overlay lets the whole view through.
    void clear_canopy() {
        std::memset(gs.display.overlay_mask, 0xFF, sizeof gs.display.overlay_mask);
        for (int bank = 0; bank < 2; ++bank)
            std::memset(gs.display.cockpit_picture + bank * cga::kBankBytes, 0, 55 * 80);
    }
    std::vector<std::uint8_t> screen_copy() { return {ram() + cga::kScreenBase, ram() + cga::kScreenBase + 0x4000}; }
    void expect_screen_filled(std::uint8_t v) {
        for (int line = 0; line < 200; ++line)
            for (int col = 0; col < 80; ++col) ASSERT_EQ(scr(line, col), v) << line << "," << col;
    }
};

TEST_F(FrameTest, ViewBufferFillTakesTheColourModuloFourAndSparesTheMargins) {
    // These two bytes border the view just before its first line and just after its last, so a
    // fill that runs too far changes them.
    view(-1, 0) = 0x12;
    view(110, 79) = 0x34;
    view_buffer_fill(5);
    // 5 modulo 4 is colour 1, and 01 repeated in four pixels gives 0x55; colour 2 below gives 0xAA
    // in the same way.
    for (int y = 0; y < 110; ++y)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(view(y, c), 0x55);
    EXPECT_EQ(view(-1, 0), 0x12);
    EXPECT_EQ(view(110, 79), 0x34);
    view_buffer_fill(2);
    EXPECT_EQ(view(57, 33), 0xAA);
}

TEST_F(FrameTest, PresentCopiesTheViewToLines0To109Only) {
    std::memset(ram() + cga::kScreenBase, 0x5A, 0x4000);
    pattern_view();
    frame_present();
    for (int line = 0; line < 200; ++line)
        for (int col = 0; col < 80; ++col)
            ASSERT_EQ(scr(line, col), line < 110 ? view(line, col) : 0x5A) << line << "," << col;
}

TEST_F(FrameTest, BlackOutAndRedOutThenTheCockpitComesBack) {
    pattern_view();
    // g_effect blanks the view and the panel together, and g_blackout picks the colour: set gives
    // colour 0, clear gives colour 2, whose byte is 0xAA.
    FlightFlags& f = gs.flight.flight_flags;
    f.g_effect = 0xFF;
    f.g_blackout = 0xFF;
    frame_present();
    expect_screen_filled(0x00);
    EXPECT_EQ(gs.display.screen_blanked, 0xFF);
    f.g_blackout = 0;
    frame_present();
    expect_screen_filled(0xAA);
    frame_present();
    expect_screen_filled(0xAA);
    EXPECT_EQ(gs.display.screen_blanked, 0xFF);
    // Cleared here so that the 0xFF expected below can only come from the frame that ends the
    // effect.
    gs.flight.player_aircraft.panel_dirty = 0;

    // The first normal frame after blanking must redraw the panel from the cockpit picture, drop
    // screen_blanked and mark the panel dirty, because the blanking wiped the whole screen.
    f.g_effect = 0;
    frame_present();
    EXPECT_EQ(gs.display.screen_blanked, 0);
    EXPECT_EQ(gs.flight.player_aircraft.panel_dirty, 0xFF);
    for (int line = 0; line < 200; ++line)
        for (int col = 0; col < 80; ++col) {
            const std::uint8_t* pic = gs.display.cockpit_picture + (line & 1) * cga::kBankBytes;
            ASSERT_EQ(scr(line, col), line < 110 ? view(line, col) : pic[80 * (line >> 1) + col]) << line;
        }
    // The next normal frame leaves the panel alone.
    gs.flight.player_aircraft.panel_dirty = 0;
    frame_present();
    EXPECT_EQ(gs.flight.player_aircraft.panel_dirty, 0);
}

TEST_F(FrameTest, ShakeAlternatesWhileRequested) {
    gs.flight.shake_request = 0xFFFF;
    // The phase counts modulo 4, and the flag is set on the calls that move it to an odd value, so
    // every second frame is shaken.
    const std::uint16_t flags[] = {0xFFFF, 0, 0xFFFF, 0, 0xFFFF};
    const std::uint16_t phases[] = {1, 2, 3, 0, 1};
    for (int i = 0; i < 5; ++i) {
        shake_update();
        EXPECT_EQ(gs.display.shake_flag, flags[i]) << i;
        EXPECT_EQ(gs.display.shake_phase, phases[i]) << i;
    }
    // Without a request the flag drops and the phase stays at 1 instead of going on to 2.
    gs.flight.shake_request = 0;
    shake_update();
    EXPECT_EQ(gs.display.shake_flag, 0);
    EXPECT_EQ(gs.display.shake_phase, 1);
}

TEST_F(FrameTest, AShakenFrameShowsTheSceneTenLinesLower) {
    pattern_view();
    gs.display.shake_flag = 0xFFFF;
    frame_present();
    for (int line = 0; line < 110; ++line)
        for (int col = 0; col < 80; ++col) ASSERT_EQ(scr(line, col), view(line - 10, col)) << line << "," << col;
}

TEST_F(FrameTest, OverlayMasksAndAddsTheCanopyFrame) {
    pattern_view();
    // The overlay changes the view in place, so the expected bytes need a copy taken beforehand.
    const auto before = render_segment;
    for (int i = 0; i < 55 * 80; ++i) {
        // The mask table holds 55 even lines and then 55 odd lines. Different factors for the
        // halves, here and in the picture, reveal a mix-up of the two.
        gs.display.overlay_mask[i] = static_cast<std::uint8_t>(i * 3);
        gs.display.overlay_mask[55 * 80 + i] = static_cast<std::uint8_t>(i * 5);
        // Picture bits are set only where the mask is 0, so the OR fills holes that the AND has
        // cut.
        gs.display.cockpit_picture[i] = static_cast<std::uint8_t>(~(i * 3) & 0x0F);
        gs.display.cockpit_picture[cga::kBankBytes + i] = static_cast<std::uint8_t>(~(i * 5) & 0x30);
    }
    gs.flight.player_aircraft.roll = 0x4000;  // marks far from the checked bytes are irrelevant here
    cockpit_overlay_apply();
    auto roll_marked = [](int y, int c) {
        (void)y;
        // Marks reach 10 pixels either side of x = 160, so x 150 to 170, which is byte columns 37
        // to 42.
        return c >= 37 && c <= 42;
    };
    for (int y = 0; y < 110; ++y)
        for (int c = 0; c < 80; ++c) {
            if (roll_marked(y, c)) continue;
            const int i = 80 * (y >> 1) + c;
            const std::uint8_t m = (y & 1) ? gs.display.overlay_mask[55 * 80 + i] : gs.display.overlay_mask[i];
            const std::uint8_t p = gs.display.cockpit_picture[(y & 1) * cga::kBankBytes + i];
            ASSERT_EQ(view(y, c), (before[rs::view_offset(y, c)] & m) | p) << y << "," << c;
        }
}

// Turns a roll angle into the set of marked pixels, so tests can compare exact shapes.
class RollMarkTest : public FrameTest {
protected:
    std::set<std::pair<int, int>> marks_for_roll(std::uint16_t roll) {
        clear_canopy();
        // On an all-grey view with a transparent canopy, the pixels left at colour 0 are the roll
        // marks.
        view_buffer_fill(3);
        gs.flight.player_aircraft.roll = roll;
        cockpit_overlay_apply();
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 320; ++x)
                if (view_pixel(x, y) == 0) out.insert({x, y});
        return out;
    }
};

using Pixels = std::set<std::pair<int, int>>;

TEST_F(RollMarkTest, LevelFlightMarksRightUpAndLeft) {
    EXPECT_EQ(marks_for_roll(0x0000), (Pixels{{167, 50}, {168, 50}, {169, 50}, {170, 50},
                                             {160, 43}, {160, 42}, {160, 41}, {160, 40},
                                             {153, 50}, {152, 50}, {151, 50}, {150, 50}}));
    // Steps use the high byte >> 3: 0x07FF is still step 0.
    EXPECT_EQ(marks_for_roll(0x07FF), marks_for_roll(0x0000));
}

TEST_F(RollMarkTest, Step31DrawsSteps31And7And15) {
    EXPECT_EQ(marks_for_roll(0xF800), (Pixels{{167, 51}, {168, 51}, {169, 52}, {170, 52},
                                             {161, 43}, {161, 42}, {162, 41}, {162, 40},
                                             {153, 49}, {152, 49}, {151, 48}, {150, 48}}));
}

TEST_F(RollMarkTest, Step20DrawsSteps20And28And4) {
    // 0xA0 >> 3 is step 20, 225 degrees, the lower left; the others are 28 at 315 degrees and 36
    // modulo 32 = 4 at 45 degrees.
    EXPECT_EQ(marks_for_roll(0xA000), (Pixels{{155, 55}, {154, 56}, {153, 57}, {152, 58},
                                             {165, 55}, {166, 56}, {167, 57}, {168, 58},
                                             {165, 45}, {166, 44}, {167, 43}, {168, 42}}));
}

// At every step the three ticks (the step and a quarter turn either way) are
// four pixels each from radius 7 to 10 around the view centre, pointing at
// the step's angle, 11.25 degrees a step counter-clockwise from the right.
TEST_F(RollMarkTest, EveryStepDrawsThreeTicksAtItsAngles) {
    const double kPi = 3.14159265358979323846;
    for (int step = 0; step < 32; ++step) {
        // The step occupies the top five bits of the roll word.
        const Pixels marks = marks_for_roll(static_cast<std::uint16_t>(step << 11));
        ASSERT_EQ(marks.size(), 12u) << "step " << step;
        int count[3] = {};
        double outer[3] = {};
        double outer_angle[3] = {};
        for (const auto& [x, y] : marks) {
            // Screen lines grow downwards, so 50 - y turns the offset into an upward one. The
            // limits are loose for rounding: the diagonal pixel (152, 58) is 11.31 from the
            // centre.
            const double r = std::hypot(x - 160, 50 - y);
            const double a = std::atan2(50 - y, x - 160) * 180 / kPi;
            EXPECT_GE(r, 6.5) << "step " << step << " at " << x << "," << y;
            EXPECT_LE(r, 11.5) << "step " << step << " at " << x << "," << y;
            // Which of the three ticks: the nearest expected angle.
            int k = 0;
            double best = 360;
            for (int t = 0; t < 3; ++t) {
                const double want = (step + 8 * t) * 11.25;
                // Wraps the difference into -180 to 180 degrees, as the wanted angle can reach
                // 528.75 while atan2 stays within 180.
                const double off = std::abs(std::remainder(a - want, 360.0));
                if (off < best) best = off, k = t;
            }
            ++count[k];
            // The angle is judged at the outermost pixel, where rounding matters least: for step
            // 31, (167, 51) is 3.1 degrees off but (170, 52) only about 0.1.
            if (r > outer[k]) outer[k] = r, outer_angle[k] = best;
        }
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(count[t], 4) << "step " << step << " tick " << t;
            EXPECT_LT(outer_angle[t], 3.0) << "step " << step << " tick " << t;
        }
    }
}

TEST_F(RollMarkTest, OnAShakenFrameTheMarksMoveDownAndTheCanopyStays) {
    // A canopy byte at view line 4, column 2; the view is grey.
    clear_canopy();
    gs.display.overlay_mask[80 * 2 + 2] = 0x00;
    gs.display.cockpit_picture[80 * 2 + 2] = 0x55;
    gs.flight.player_aircraft.roll = 0;
    auto show = [&](bool shaken) {
        view_buffer_fill(3);
        // view_buffer_fill spares the margins, and a shaken frame shows them, so they are made
        // grey before each overlay.
        std::memset(render_segment.data() + rs::kViewEven - rs::kShakeMarginBytes, 0xFF, rs::kShakeMarginBytes);
        std::memset(render_segment.data() + rs::kViewOdd - rs::kShakeMarginBytes, 0xFF, rs::kShakeMarginBytes);
        // Must be set before both calls: the overlay places the canopy by it, and the present
        // shifts the view by it.
        gs.display.shake_flag = shaken ? 0xFFFF : 0;
        cockpit_overlay_apply();
        frame_present();
    };
    show(false);
    EXPECT_EQ(scr(4, 2), 0x55);
    EXPECT_EQ(screen_pixel(160, 40), 0);
    EXPECT_EQ(screen_pixel(160, 50), 3);
    show(true);
    EXPECT_EQ(scr(4, 2), 0x55);
    EXPECT_EQ(screen_pixel(160, 40), 3);
    EXPECT_EQ(screen_pixel(160, 50), 0);
    EXPECT_EQ(screen_pixel(170, 60), 0);
}

}  // namespace
