// The flight step: attitude, speed, climb, hover, altitude and position in
// exact integer arithmetic.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/trig_tables.h"
#include "flight/flight_steps.h"
#include "flight_fixture.h"

using flight_test::FlightTest;
using flight_test::hb;
using flight_test::speed_of;

namespace {

TEST_F(FlightTest, ResetPutsTheJetOnTheGroundWithEveryControlAtZero) {
    PlayerAircraft& j = p();
    // Every field starts at a value that differs from what is expected after the reset, or, for
    // the fields that are left alone, from zero. A store that goes missing or one too many
    // therefore shows up.
    j.throttle = hb(0xF8);
    j.stick_pitch = hb(12);
    j.aileron = hb(60);
    j.rudder = 20;
    j.nozzle = 0x5A;
    j.pitch = -40;
    j.speed = hb(120);
    j.roll = 0x1234;
    j.heading = 0x4321;
    j.pitch_quarter = -10;
    j.vertical_speed = 3;
    j.speed_sixteenth = 7;
    j.last_step_x = 5;
    j.last_step_z = 6;
    j.hover_drift = 77;
    j.x = 0x12345;
    j.z = 0x54321;
    j.altitude = 16000;
    j.fuel = Fuel24{0x1111, 0x22};
    f() = FlightFlags{0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF};

    flight_state_reset();

    EXPECT_EQ(f().on_ground, 0xFF);
    EXPECT_EQ(f().inverted, 0);
    EXPECT_EQ(f().g_effect, 0);
    EXPECT_EQ(f().g_blackout, 0);
    EXPECT_EQ(f().step_x_negative, 0);
    EXPECT_EQ(f().step_z_negative, 0);
    EXPECT_EQ(j.throttle, 0);
    EXPECT_EQ(j.stick_pitch, 0);
    EXPECT_EQ(j.aileron, 0);
    EXPECT_EQ(j.rudder, 0);
    EXPECT_EQ(j.nozzle, 0);
    EXPECT_EQ(j.pitch, 0);
    EXPECT_EQ(j.speed, 0);
    EXPECT_EQ(j.roll, 0);
    EXPECT_EQ(j.heading, 0);
    EXPECT_EQ(j.pitch_quarter, 0);
    EXPECT_EQ(j.vertical_speed, 0);
    EXPECT_EQ(j.speed_sixteenth, 0);
    EXPECT_EQ(j.last_step_x, 0);
    EXPECT_EQ(j.last_step_z, 0);
    // Left alone: the hover direction and drift, the position and the fuel.
    EXPECT_EQ(f().hover_reverse, 0xFF);
    EXPECT_EQ(j.hover_drift, 77);
    EXPECT_EQ(j.x, 0x12345u);
    EXPECT_EQ(j.z, 0x54321u);
    EXPECT_EQ(j.altitude, 16000);
    EXPECT_EQ(j.fuel.low, 0x1111);
    EXPECT_EQ(j.fuel.high, 0x22);
}

// --- pitch -------------------------------------------------------------------

struct PitchCase {
    const char* name;
    std::int8_t stick;
    std::uint8_t nozzle;
    std::uint8_t flaps;
    std::uint8_t throttle;
    std::uint8_t speed;
    std::uint8_t stalled;
    std::uint8_t inverted;
    std::uint16_t roll;
    std::uint8_t skill;
    // Positive pitch is nose down, so a positive pull rate is subtracted from the pitch and
    // appears here with its sign reversed.
    int pitch_change;  // new pitch minus old (negative: nose up)
    std::uint8_t g_effect;
    std::uint8_t g_blackout;
};

// In normal flight the expected rates work out as stick / 4 + speed / 16 - 10. Stick 20 at speed
// 80 gives 5 + 5 - 10 = 0, and stick 60 at speed 0 gives 5, a change of -5. Nozzle 45 leaves stick
// / 2, so 60 gives 30 - 10 = 20, cut to 12; flaps leave stick / 8, so 60 gives 7 - 10 = -3. In the
// hover the speed, the stall and the constant drop out: stick 40 gives 10.
TEST_F(FlightTest, PitchRateFromStickSpeedStallAndRoll) {
    // The roll scales the rate by its cosine and the result is truncated. At roll 1 the cosine is
    // just under one, so 5 becomes 4, while roll 0 must keep the full 5. The limit of 12 holds for
    // pulls only: a push of 40 goes through whole.
    const PitchCase cases[] = {
        {"trimmed level flight", 20, 0, 0, 0x80, 80, 0, 0, 0, 1, 0, 0, 0},
        {"roll 0 keeps the rate", 60, 0, 0, 0x80, 0, 0, 0, 0, 1, -5, 0, 0},
        {"roll 1 truncates 5 to 4", 60, 0, 0, 0x80, 0, 0, 0, 1, 1, -4, 0, 0},
        {"rolled over reverses it", 60, 0, 0, 0x80, 0, 0, 0, 0x8000, 1, 5, 0, 0},
        {"pull of 20 at ACE blacks out, applies 12", 120, 0, 0, 0x80, 0, 0, 0, 0, 2, -12, 0xFF, 0xFF},
        {"pull of 20 at COMMANDER applies 12", 120, 0, 0, 0x80, 0, 0, 0, 0, 1, -12, 0, 0},
        {"push at ACE reds out, no limit", -120, 0, 0, 0x80, 0, 0, 0, 0, 2, 40, 0xFF, 0},
        {"table A red-out from -4", 0, 0, 0, 0x80, 0, 0, 0, 0, 2, 10, 0xFF, 0},
        {"no red-out at -3", 0, 0, 0, 0x80, 112, 0, 0, 0, 2, 3, 0, 0},
        {"stalled upright drops the nose", 0, 0, 0, 0x80, 0, 1, 0, 0, 1, 40, 0, 0},
        {"stalled inverted pulls, limited", 0, 0, 0, 0x80, 0, 1, 0xFF, 0, 2, -12, 0xFF, 0xFF},
        {"nozzle 45 halves the stick once", 60, 0x2D, 0, 0x80, 0, 0, 0, 0, 1, -12, 0, 0},
        {"flaps halve it again", 60, 0, 0xFF, 0x80, 0, 0, 0, 0, 1, 3, 0, 0},
        {"hover: the stick alone", 40, 0x5A, 0, 0x80, 200, 1, 0, 0, 1, -10, 0, 0},
        {"hover with the throttle closed leaves it", 60, 0x5A, 0, 0, 0, 0, 0, 0, 1, -5, 0, 0},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        airborne(c.speed, 10000);
        p().stick_pitch = hb(static_cast<std::uint8_t>(c.stick));
        p().nozzle = c.nozzle;
        p().flaps = c.flaps;
        p().throttle = hb(c.throttle);
        p().roll = c.roll;
        // The step is called alone, without the ground and fold handling that follows in a full
        // flight step, so the difference from 0x20 is the bare pitch change.
        p().pitch = 0x20;
        p().panel_dirty = 0;
        gs.flight.stalled = c.stalled;
        f().inverted = c.inverted;
        gs.frontend.game_options.skill_level = c.skill;
        pitch_step();
        EXPECT_EQ(p().pitch - 0x20, c.pitch_change);
        EXPECT_EQ(f().g_effect, c.g_effect);
        EXPECT_EQ(f().g_blackout, c.g_blackout);
    }
}

TEST_F(FlightTest, HoverWithThrottleClosedDropsTheNozzleToZero) {
    airborne(0, 3000);
    p().nozzle = 0x5A;
    // Cleared first so that the comparison shows exactly which bit the nozzle change sets. The
    // test relies on the airborne set-up leaving the throttle closed.
    p().panel_dirty = 0;
    pitch_step();
    EXPECT_EQ(p().nozzle, 0);
    EXPECT_EQ(p().panel_dirty, 0x10);
}

TEST_F(FlightTest, GEffectsAreDecidedAfreshEachFrame) {
    gs.frontend.game_options.skill_level = 2;
    airborne(0, 10000);
    p().stick_pitch = hb(120);  // rate 20: black-out
    flight_model_step();
    EXPECT_EQ(f().g_effect, 0xFF);
    EXPECT_EQ(f().g_blackout, 0xFF);
    p().stick_pitch = hb(40);  // rate 0
    flight_model_step();
    EXPECT_EQ(f().g_effect, 0);
    EXPECT_EQ(f().g_blackout, 0);
}

TEST_F(FlightTest, NozzleStays90OnTheGroundWithTheThrottleClosed) {
    flight_state_reset();
    // 64 is the highest altitude that still counts as ground. In the air the same nozzle and
    // throttle would drop the nozzle to 0 in the pitch step.
    p().altitude = 64;
    p().nozzle = 0x5A;
    for (int i = 0; i < 5; ++i) flight_model_step();
    EXPECT_EQ(p().nozzle, 0x5A);
    EXPECT_EQ(p().altitude, 64);
    EXPECT_EQ(f().on_ground, 0xFF);
}

// --- ground nose and the fold past the vertical ---------------------------------

TEST_F(FlightTest, PitchFoldsPastTheVertical) {
    // A pitch of 0x100 is a right angle, so going past it is folded back as 0x200 - pitch: 0x104
    // becomes 0xFC. Roll and heading then turn by half a circle, 0x8000, to describe the same
    // attitude. The two ends differ: exactly 0x100 turns the jet over though the pitch stays the
    // same, while exactly -0x100 does not. On the ground a nose-down pitch is set to 0 and a
    // nose-up one is kept.
    struct Case {
        std::int16_t pitch;
        std::uint8_t on_ground;
        std::int16_t expect;
        bool turned;
    } cases[] = {
        {0x104, 0, 0xFC, true},    {0x100, 0, 0x100, true},  {0xFF, 0, 0xFF, false},
        {-0x104, 0, -0xFC, true},  {-0x101, 0, -0xFF, true}, {-0x100, 0, -0x100, false},
        {0x10, 0xFF, 0, false},    {-0x10, 0xFF, -0x10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        p().pitch = c.pitch;
        p().roll = 0x0123;
        p().heading = 0x1000;
        f().on_ground = c.on_ground;
        ground_nose_and_fold();
        EXPECT_EQ(p().pitch, c.expect);
        EXPECT_EQ(p().roll, c.turned ? 0x8123 : 0x0123);
        EXPECT_EQ(p().heading, c.turned ? 0x9000 : 0x1000);
    }
}

TEST_F(FlightTest, DiveOverTheVerticalInAFullStep) {
    airborne(64, 10000);
    p().stick_pitch = hb(0xF8);  // -8: rate -2 + 4 - 10 = -8
    // Subtracting the rate of -8 takes 0xFC to 0x104, which folds back to 0xFC. The unchanged
    // pitch is therefore a result of the fold, and the half turns in roll and heading are what
    // prove the jet went over.
    p().pitch = 0xFC;
    p().heading = 0x1000;
    flight_model_step();
    EXPECT_EQ(p().pitch, 0xFC);
    EXPECT_EQ(p().roll, 0x8000);
    EXPECT_EQ(f().inverted, 0xFF);
    // Inverted, the turn is that of the mirrored upright bank: yaw 8, times 1.5.
    EXPECT_EQ(p().heading, 0x9000 + 12);
}

// --- roll -------------------------------------------------------------------------

TEST_F(FlightTest, RollFromAileronAndRudderWithLevelDetent) {
    // Aileron adds 96 roll units per unit: 60 gives 5760. With the aileron in use and the rudder
    // at zero, a result from -380 to 379 snaps to level. So -764 + 384 = -380 becomes 0 but -765 +
    // 384 = -381 stays, and -5 + 384 = 379 becomes 0 but -4 + 384 = 380 stays. Rudder 2 adds
    // nothing here, yet it switches the snap off. On the ground the roll is set to 0.
    struct Case {
        std::int16_t roll;
        std::int8_t aileron;
        std::int8_t rudder;
        std::uint8_t on_ground;
        std::int16_t expect;
    } cases[] = {
        {0, 60, 0, 0, 5760},        {0, -60, 0, 0, -5760},     {-6000, 60, 0, 0, 0},
        {0, 0, 122, 0, -4},         {0, 0, -122, 0, 6},        {3000, 60, 0, 0xFF, 0},
        {-764, 4, 0, 0, 0},         {-765, 4, 0, 0, -381},     {-5, 4, 0, 0, 0},
        {-4, 4, 0, 0, 380},         {-764, 4, 2, 0, -380},     {100, 0, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        p().roll = static_cast<std::uint16_t>(c.roll);
        p().aileron = hb(static_cast<std::uint8_t>(c.aileron));
        p().rudder = c.rudder;
        f().on_ground = c.on_ground;
        roll_step();
        EXPECT_EQ(static_cast<std::int16_t>(p().roll), c.expect);
    }
}

// --- heading ----------------------------------------------------------------------

TEST_F(FlightTest, HeadingFromBankAndRudder) {
    // The bank gives a yaw of roll / 32 against its sign, and the sum is scaled by 1.5: 0x1000
    // gives -128, then -192. Nozzle 45 or being on the ground doubles that. Rudder gets the same
    // 1.5, so 10 turns by 15. The inverted case mirrors to a yaw of 136, 8 more than the upright
    // 128, hence 204.
    struct Case {
        const char* name;
        std::uint16_t roll;
        std::int8_t rudder;
        std::uint8_t nozzle;
        std::uint8_t speed;
        std::uint8_t on_ground;
        int change;
        std::uint8_t inverted;  // inverted before is 0x55 (kept) in the skip cases
    } cases[] = {
        {"left bank turns left", 0x1000, 0, 0, 100, 0, -192, 0},
        {"right bank turns right", 0xF000, 0, 0, 100, 0, 192, 0},
        {"nozzle 45 turns twice as hard", 0x1000, 0, 0x2D, 100, 0, -384, 0},
        {"on the ground too", 0x1000, 0, 0, 100, 0xFF, -384, 0},
        {"standing still: no turn", 0x1000, 50, 0, 0, 0xFF, 0, 0x55},
        {"hover: rudder only", 0x1000, 10, 0x5A, 100, 0, 15, 0x55},
        {"inverted: mirrored bank", 0x9000, 0, 0, 100, 0, 204, 0xFF},
        {"rudder alone", 0, -122, 0, 100, 0, -183, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p().heading = 0x2000;
        p().roll = c.roll;
        p().rudder = c.rudder;
        p().nozzle = c.nozzle;
        p().speed = hb(c.speed);
        f().on_ground = c.on_ground;
        // Neither 0 nor 0xFF, the two values the step writes, so a surviving 0x55 proves that the
        // standing and hover cases leave before the flag is decided.
        f().inverted = 0x55;
        heading_step();
        EXPECT_EQ(static_cast<std::int16_t>(p().heading - 0x2000), c.change);
        EXPECT_EQ(f().inverted, c.inverted);
    }
}

// --- speed --------------------------------------------------------------------------

TEST_F(FlightTest, SpeedStep) {
    // In the air the speed moves by at most one whole unit a step here, towards throttle / 2 in
    // level flight: 200 holds 100, and nozzle 45 halves the target to 50. On the ground brakes
    // take 5 whole units, and throttle 0x50 adds 2, or 1 with nozzle 45. Idle takes 0x20 of the
    // fraction byte, as in 0x0800 to 0x07E0. When the whole part is forced to zero the fraction
    // stays, so 0x0580 becomes 0x0080.
    struct Case {
        const char* name;
        std::uint16_t speed;
        std::uint8_t throttle;
        std::uint16_t roll;
        std::int16_t pitch;
        std::uint16_t altitude;
        std::uint8_t on_ground;
        std::uint8_t brakes;
        std::uint8_t nozzle;
        std::uint16_t expect;
    } cases[] = {
        {"90 degree bank, throttle 0, slows by 1", hb(120), 0, 0x4000, 0, 10000, 0, 0, 0, hb(119)},
        {"full throttle, level: at most +1", hb(100), 0xF8, 0, 0, 10000, 0, 0, 0, hb(101)},
        {"throttle 200 holds 100", hb(100), 0xC8, 0, 0, 10000, 0, 0, 0, hb(100)},
        {"nozzle 45 halves the thrust", hb(100), 0xC8, 0, 0, 10000, 0, 0, 0x2D, hb(99)},
        {"dive speeds up", hb(50), 0, 0, 0x100, 10000, 0, 0, 0, hb(51)},
        {"below zero leaves 0", 0x0080, 0, 0, -0x100, 10000, 0, 0, 0, 0x0080},
        {"climb capped at 127", hb(0x85), 0xF8, 0, -0x20, 10000, 0, 0, 0, hb(0x7F)},
        {"high up the cap is the altitude", hb(0x85), 0xF8, 0, -0x20, 0x9000, 0, 0, 0, hb(0x84)},
        {"ground: brakes stop a slow jet", 0x0580, 0xF8, 0, 0, 64, 0xFF, 1, 0, 0x0080},
        {"ground: brakes", hb(10), 0, 0, 0, 64, 0xFF, 1, 0, hb(5)},
        {"ground: throttle 0x50 accelerates", hb(3), 0x50, 0, 0, 64, 0xFF, 0, 0, hb(5)},
        {"ground: nozzle 45 half of that", hb(3), 0x50, 0, 0, 64, 0xFF, 0, 0x2D, hb(4)},
        {"ground: idle rolls out", hb(8), 0x1E, 0, 0, 64, 0xFF, 0, 0, 0x07E0},
        {"ground: idle stops below 6", 0x0510, 0x1E, 0, 0, 64, 0xFF, 0, 0, 0x0010},
        {"ground: 0x1F keeps the speed", hb(8), 0x1F, 0, 0, 64, 0xFF, 0, 0, hb(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p().speed = c.speed;
        p().throttle = hb(c.throttle);
        p().roll = c.roll;
        p().pitch = c.pitch;
        // The gravity part of the speed works from this quarter pitch and not from the pitch
        // itself. Only one step is run, so both have to be set together by hand.
        p().pitch_quarter = static_cast<std::int16_t>(c.pitch >> 2);
        p().altitude = c.altitude;
        p().brakes = c.brakes;
        p().nozzle = c.nozzle;
        f().on_ground = c.on_ground;
        normal_speed_and_climb();
        EXPECT_EQ(p().speed, c.expect);
    }
}

TEST_F(FlightTest, ClimbFollowsAboutHalfThePitchUpAndAQuarterDown) {
    // Nose down gives pitch / 16 and nose up about pitch / 8, so a vertical climb yields -32 and a
    // vertical dive only 16. Small angles fall to zero: 15 and -16 both give 0, while -17 already
    // gives -3.
    struct Case {
        std::int16_t pitch;
        std::uint8_t on_ground;
        int c;  // the flight-path term
    } cases[] = {
        {0, 0, 0},     {15, 0, 0},   {16, 0, 1},     {0x100, 0, 16}, {-1, 0, 0},
        {-16, 0, 0},   {-17, 0, -3}, {-0x100, 0, -32}, {16, 0xFF, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        p().speed = hb(100);
        p().throttle = hb(0xC8);
        p().roll = 0;
        p().pitch = c.pitch;
        p().pitch_quarter = 0;  // no gravity term: the speed stays 100
        p().altitude = 10000;
        f().on_ground = c.on_ground;
        const int climb = normal_speed_and_climb();
        // The expected climb below is worked out for speed 100, as 12800 = 100 * 128. Had the
        // speed changed in the same call, the comparison would mean nothing.
        ASSERT_EQ(p().speed, hb(100));
        const int ac = c.c < 0 ? -c.c : c.c;
        // The magnitude is shifted first and the sign put on afterwards, so climbs and dives both
        // round towards zero. Shifting a negative product would round a descent the other way.
        const int m = ac == 0 ? 0 : static_cast<int>((12800u * sine_table[static_cast<std::size_t>(ac) << 8]) >> 16);
        EXPECT_EQ(climb, c.c < 0 ? m : -m);
    }
}

// --- hover --------------------------------------------------------------------------

TEST_F(FlightTest, HoverSpeedFollowsTheTilt) {
    // The tilt sets a speed to move towards: with pitch 0x20, speed 0x10 rises, 0x20 holds and
    // 0x30 falls. A wide gap closes faster, as 0x40 to 0x45 shows. Speed is a magnitude and the
    // direction lives in the reverse flag. A change of direction has to pass through zero: tilting
    // back at speed 1 first gives 0 with the flag unchanged, and only the next step gives 1 with
    // the flag set.
    struct Case {
        std::int16_t pitch;
        std::uint8_t reverse;
        std::uint8_t speed;
        std::uint8_t expect_speed;
        std::uint8_t expect_reverse;
    } cases[] = {
        {0x20, 0, 0, 1, 0},          {0x20, 0, 0x10, 0x11, 0},  {0x20, 0, 0x20, 0x20, 0},
        {0x20, 0, 0x30, 0x2F, 0},    {0xFF, 0, 0x40, 0x45, 0},  {-0x20, 0, 1, 0, 0},
        {-0x20, 0, 0, 1, 0xFF},      {-0x20, 0xFF, 0, 1, 0xFF}, {0x20, 0xFF, 0, 1, 0},
        {0x100, 0, 5, 4, 0},         {0xF0, 0, 0x7F, 0x80, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        airborne(c.speed, 3000);
        p().speed |= 0x33;  // the fraction byte is kept
        p().nozzle = 0x5A;
        p().throttle = hb(0x80);
        p().pitch = c.pitch;
        f().hover_reverse = c.reverse;
        hover_step();
        EXPECT_EQ(speed_of(p()), c.expect_speed);
        EXPECT_EQ(p().speed & 0xFF, 0x33);
        EXPECT_EQ(f().hover_reverse, c.expect_reverse);
    }
}

TEST_F(FlightTest, HoverLiftAndAltitude) {
    // The climb passed to the altitude step is 64 per unit of height and 256 per unit of vertical
    // speed. Full throttle near the ground gives 512, which is 8 up and a vertical speed of 2.
    // Lift fades with the altitude high byte and stops falling at 31, so 0x1F00 and 0x4000 both
    // sink by 40. The small bank costs 256, leaving a rise of 4.
    struct Case {
        const char* name;
        std::uint8_t throttle;
        std::uint16_t altitude;
        std::uint16_t roll;
        std::uint8_t on_ground;
        std::uint16_t expect_altitude;
        std::int8_t expect_vs;
    } cases[] = {
        {"full throttle off the ground rises 8", 0xF8, 64, 0, 0xFF, 72, 2},
        {"lift 0 at altitude high byte 11", 0xF8, 0x0B00, 0, 0, 0x0B00, 0},
        {"sinks at high byte 31", 0xF8, 0x1F00, 0, 0, 0x1F00 - 40, -10},
        {"no more than the term of 31", 0xF8, 0x4000, 0, 0, 0x4000 - 40, -10},
        {"part throttle sinks slowly", 0x80, 300, 0, 0, 296, -1},
        {"part throttle on the ground: held", 0x80, 64, 0, 0xFF, 64, 0},
        {"a bank takes lift", 0xF8, 300, 0x0800, 0, 304, 1},
        {"steep bank and low throttle drop", 0x10, 300, 0x4000, 0, 196, -26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        flight_state_reset();
        f().on_ground = c.on_ground;
        p().nozzle = 0x5A;
        p().throttle = hb(c.throttle);
        p().altitude = c.altitude;
        p().altitude_fraction = 0;
        p().roll = c.roll;
        p().speed = hb(3);
        altitude_step(hover_step());
        EXPECT_EQ(p().altitude, c.expect_altitude);
        EXPECT_EQ(p().vertical_speed, c.expect_vs);
        // A jet held on the ground in the hover must also lose its forward speed, which was set to
        // 3 above.
        if (c.on_ground == 0xFF && c.expect_vs == 0) {
            EXPECT_EQ(p().speed, 0);
        }
    }
}

TEST_F(FlightTest, HoverClimbAtFullThrottleFrameByFrame) {
    flight_state_reset();
    p().altitude = 64;
    p().nozzle = 0x5A;
    p().throttle = hb(0xF8);
    // Rising 8 a frame from 64 takes 24 frames to 256 and 120 to 1024. From there the lift is
    // halved to 4 a frame, so the next 1024 units take 256 frames and end at 2048 on frame 376.
    // Each change of rate is checked on both sides.
    struct Point {
        int frame;
        std::uint16_t altitude;
        std::int8_t vs;
    } points[] = {{1, 72, 2}, {2, 80, 2}, {24, 256, 2}, {120, 1024, 2}, {121, 1028, 1},
                  {376, 2048, 1}, {377, 2048, 0}, {500, 2048, 0}};
    int frame = 0;
    for (const Point& pt : points) {
        while (frame < pt.frame) {
            flight_model_step();
            ++frame;
        }
        SCOPED_TRACE(frame);
        EXPECT_EQ(p().altitude, pt.altitude);
        EXPECT_EQ(p().vertical_speed, pt.vs);
    }
    EXPECT_EQ(f().on_ground, 0);
    EXPECT_EQ(p().x, 0u);
    EXPECT_EQ(p().z, 0u);
    EXPECT_EQ(p().heading, 0);
}

// --- altitude --------------------------------------------------------------------------

TEST_F(FlightTest, CeilingHalvesTheClimb) {
    // A climb of 512 is normally 8 units up. From 0xA500 it is halved to 4, at 0xB400 it is down
    // to 2, and at 0xC300 the altitude no longer moves. The vertical speed is taken from the
    // reduced climb, so 128 shows as 0. Descents keep their full rate, or a jet at the ceiling
    // could not come down normally.
    struct Case {
        int climb;
        std::uint16_t altitude;
        std::uint16_t expect;
        std::int8_t vs;
    } cases[] = {
        {512, 0xA4FF, 0xA4FF + 8, 2}, {512, 0xA500, 0xA504, 1}, {512, 0xB400, 0xB402, 0},
        {512, 0xC300, 0xC300, 0},     {-512, 0xC300, 0xC2F8, -2}, {-256, 100, 96, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.altitude);
        p().altitude = c.altitude;
        p().altitude_fraction = 0;
        altitude_step(c.climb);
        EXPECT_EQ(p().altitude, c.expect);
        EXPECT_EQ(p().vertical_speed, c.vs);
    }
}

TEST_F(FlightTest, AltitudeCarriesItsFractionAndWrapsBelowZero) {
    p().altitude = 1000;
    // One climb unit adds 0x400 to the 16-bit fraction, so 63 of them leave 0xFC00 and the 64th
    // carries into the altitude.
    for (int i = 0; i < 63; ++i) altitude_step(1);
    EXPECT_EQ(p().altitude, 1000);
    EXPECT_EQ(p().altitude_fraction, 63 * 0x400);
    altitude_step(1);
    EXPECT_EQ(p().altitude, 1001);
    EXPECT_EQ(p().altitude_fraction, 0);

    p().altitude = 10;
    altitude_step(-2560);  // 40 down
    // 10 - 40 wraps to 65506 in the unsigned altitude. The altitude step leaves it that way, and
    // the ground flag reads so high a value as below ground.
    EXPECT_EQ(p().altitude, static_cast<std::uint16_t>(10 - 40));
    ground_flag_update();
    EXPECT_EQ(f().on_ground, 0xFF);
}

TEST_F(FlightTest, GroundFlag) {
    // Airborne means 65 to 0xC7FF. Values from 0xC800 up stand for a descent that wrapped below
    // zero, and the ceiling keeps real climbs from getting there.
    const struct {
        std::uint16_t altitude;
        std::uint8_t on_ground;
    } cases[] = {{64, 0xFF}, {0, 0xFF}, {65, 0}, {0xC7FF, 0}, {0xC800, 0xFF}, {0xFFFF, 0xFF}};
    for (const auto& c : cases) {
        p().altitude = c.altitude;
        ground_flag_update();
        EXPECT_EQ(f().on_ground, c.on_ground) << c.altitude;
    }
}

// --- position ------------------------------------------------------------------------------

TEST_F(FlightTest, PositionStep) {
    // A step covers 4 units per unit of speed, so 150 gives 600, shortened by the cosine of the
    // pitch: 0x40 is 22.5 degrees and leaves 554. Pitch up and pitch down shorten it alike.
    // Heading 0 points along +z and 0x4000 along +x. The steps are kept as magnitudes with their
    // signs in separate flags.
    struct Case {
        std::uint16_t heading;
        std::uint8_t speed;
        std::int16_t pitch;
        int dx, dz;
    } cases[] = {
        {0, 150, 0x40, 0, 554},   {0, 150, 0, 0, 600},      {0x4000, 150, 0, 600, 0},
        {0x8000, 150, 0, 0, -600}, {0xC000, 150, 0, -600, 0}, {0, 150, -0x40, 0, 554},
        {0, 150, 0x100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        p().x = 0x50000;
        p().z = 0x50000;
        p().heading = c.heading;
        p().speed = hb(c.speed);
        p().pitch = c.pitch;
        p().nozzle = 0;
        position_step();
        EXPECT_EQ(static_cast<int>(p().x - 0x50000), c.dx);
        EXPECT_EQ(static_cast<int>(p().z - 0x50000), c.dz);
        EXPECT_EQ(p().last_step_x, c.dx < 0 ? -c.dx : c.dx);
        EXPECT_EQ(p().last_step_z, c.dz < 0 ? -c.dz : c.dz);
        EXPECT_EQ(f().step_x_negative, c.dx < 0 ? 0xFF : 0);
        EXPECT_EQ(f().step_z_negative, c.dz < 0 ? 0xFF : 0);
    }
}

TEST_F(FlightTest, HoverMovesSidewaysThenAlongTheHoverSpeed) {
    p().x = 0x50000;
    p().z = 0x50000;
    p().nozzle = 0x5A;
    p().heading = 0;
    // The sideways pass moves 1024 / 64 = 16 units in x, and the pass along the heading moves 4 *
    // 4 = 16 in z. The second pass overwrites the step fields, so the x step reads 0 although x
    // has changed.
    p().hover_drift = 1024;  // left bank: drifts west
    p().speed = hb(4);
    f().hover_reverse = 0xFF;  // tail first: south
    position_step();
    EXPECT_EQ(p().x, 0x50000u - 16);
    EXPECT_EQ(p().z, 0x50000u - 16);
    // The second pass leaves its own steps.
    EXPECT_EQ(p().last_step_x, 0);
    EXPECT_EQ(p().last_step_z, 16);
    EXPECT_EQ(f().step_z_negative, 0xFF);
}

// --- attitude matrix ---------------------------------------------------------------------

TEST_F(FlightTest, AttitudeMatrixEntries) {
    // Right angles are used in both halves because their sines and cosines are exactly 0, 1 or -1,
    // which lets entries be compared bit for bit.
    p().pitch = 0;
    p().roll = 0;
    p().heading = 0;
    attitude_matrix_build();
    const SmFixed one = sm_make(false, 1, 0);
    // The pointer stays good for the second half because the matrix is rebuilt in place.
    const SmFixed* e = gs.flight.attitude.entries;
    EXPECT_EQ(e[0], 0u);      // sin P
    EXPECT_EQ(e[1], one);     // cos P
    EXPECT_EQ(e[10], one);    // cos P cos H
    // Numbers are held as sign and magnitude, so negating zero leaves a zero with its sign bit
    // set, which is not equal to 0u.
    EXPECT_EQ(e[12], kSmSign);  // -sin P: the sign flipped
    EXPECT_EQ(e[14], one);    // sin P sin R sin H + cos R cos H
    EXPECT_EQ(e[18], one);    // cos P cos R

    p().pitch = -0x100;  // nose straight up
    p().roll = 0x4000;
    p().heading = 0x4000;
    attitude_matrix_build();
    EXPECT_EQ(e[0], sm_make(true, 1, 0));
    EXPECT_EQ(e[2], one);
    EXPECT_EQ(e[4], one);
    EXPECT_EQ(e[6], one);      // sin R sin H
    EXPECT_EQ(e[12], one);     // -sin P
    // sin P sin R cos H - cos R sin H = 0 - 0; sin P cos R sin H - sin R cos H = 0 - 0
    EXPECT_EQ(e[13] & 0x7FFFFFFFu, 0u);
    EXPECT_EQ(e[17] & 0x7FFFFFFFu, 0u);
    // sin P cos R cos H + sin R sin H = 0 + 1
    EXPECT_EQ(e[16], one);
}

}  // namespace
