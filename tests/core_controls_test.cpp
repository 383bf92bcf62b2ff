// The control reader's per-pass trajectories, toggles, fire and requests.
#include <vector>

#include "core_fixture.h"

namespace {

// Drives the control reader one pass at a time: a test holds or releases keys, calls controls_read
// and looks at the results in gs. The base class sets up the machine first, and controls_clear
// then removes any leftover key or request. Stick positions, latches and toggles carry over from
// pass to pass, so the order of holds, releases and passes is part of what is tested. A release
// takes effect only once a pass has seen it.
class CoreControls : public CoreMachineTest {
public:
    void SetUp() override {
        CoreMachineTest::SetUp();
        controls_clear();
    }
    PlayerAircraft& p() { return gs.flight.player_aircraft; }
    // The position is the signed high byte, so 0x8800 reads as -120. The throttle below is
    // unsigned, since it goes up to 0xF8.
    int stick() { return static_cast<std::int8_t>(p().stick_pitch >> 8); }
    int aileron() { return static_cast<std::int8_t>(p().aileron >> 8); }
    // Entry i is the value after pass i + 1. The accessors have to be public, because each test
    // body is a derived class and could not form &CoreControls::stick from a protected member.
    std::vector<int> run(int passes, int (CoreControls::*value)()) {
        std::vector<int> v;
        for (int i = 0; i < passes; ++i) {
            controls_read();
            v.push_back((this->*value)());
        }
        return v;
    }
    int rudder() { return p().rudder; }
    int throttle() { return p().throttle >> 8; }
};

TEST_F(CoreControls, PullFromRestTrimsThenRisesToExactly120) {
    hold(kKeySlash);
    const std::vector<int> v = run(45, &CoreControls::stick);
    EXPECT_EQ(v[0], 40);  // nozzle 0, no flaps, speed_sixteenth 0: trim overwrites the +2
    EXPECT_EQ(v[1], 42);
    EXPECT_EQ(v[2], 44);
    // After the trim pass the stick gains 2 per pass, so 40 + 40 x 2 = 120 at index 40, and it
    // stays there.
    EXPECT_EQ(v[40], 120);
    EXPECT_EQ(v[44], 120);
    EXPECT_EQ(p().stick_pitch & 0xFF, 0);
    release(kKeySlash);
    controls_read();
    EXPECT_EQ(stick(), 40);  // back to the trim value
    controls_read();
    EXPECT_EQ(stick(), 40);
}

TEST_F(CoreControls, PushFromRestTrimsThenFallsToMinus120) {
    hold(kKeyQuote);
    const std::vector<int> v = run(170, &CoreControls::stick);
    EXPECT_EQ(v[0], 40);
    EXPECT_EQ(v[1], 39);
    // Pushing moves by 1 per pass, half the rate of pulling: 40 - 160 = -120.
    EXPECT_EQ(v[160], -120);
    EXPECT_EQ(v[169], -120);
}

TEST_F(CoreControls, TrimValues) {
    struct Case {
        std::uint8_t nozzle, flaps, speed_sixteenth;
        int trim;
    };
    // At speed_sixteenth 0 the flaps double the trim, from 40 to 80 at nozzle 0 and from 20 to 40
    // at nozzle 0x2D.
    const Case cases[] = {
        {0, 0, 0, 40},      {0, 0, 13, -12},  {0, 0xFF, 0, 80}, {0x2D, 0, 15, -12},
        {0x2D, 0, 0, 20},   {0x2D, 0xFF, 0, 40}, {0x5A, 0, 3, 0}, {0, 0, 15, -20},
    };
    for (const Case& c : cases) {
        controls_clear();
        // The stick must be back at 0, because only a pull from rest yields the bare trim value; a
        // stick already moved would add a step.
        p() = PlayerAircraft{};
        p().nozzle = c.nozzle;
        p().flaps = c.flaps;
        p().speed_sixteenth = c.speed_sixteenth;
        hold(kKeySlash);
        controls_read();
        EXPECT_EQ(stick(), c.trim) << int(c.nozzle) << " " << int(c.flaps) << " " << int(c.speed_sixteenth);
        release(kKeySlash);
    }
}

TEST_F(CoreControls, AileronRudderThrottle) {
    hold(kKeyZ);
    std::vector<int> a = run(17, &CoreControls::aileron);
    EXPECT_EQ(a[0], 4);
    // 15 passes of 4 reach the limit of 60.
    EXPECT_EQ(a[14], 60);
    EXPECT_EQ(a[16], 60);
    release(kKeyZ);
    controls_read();
    EXPECT_EQ(p().aileron, 0);
    hold(kKeyX);
    a = run(17, &CoreControls::aileron);
    EXPECT_EQ(a[0], -4);
    EXPECT_EQ(a[14], -60);
    EXPECT_EQ(a[16], -60);
    release(kKeyX);

    hold(kKeyPeriod);
    std::vector<int> r = run(70, &CoreControls::rudder);
    EXPECT_EQ(r[0], 2);
    // 61 passes of 2 reach the limit of 122.
    EXPECT_EQ(r[60], 122);
    EXPECT_EQ(r[69], 122);
    release(kKeyPeriod);
    hold(kKeyComma);
    // No pass ran between the two keys, so this sweep starts at +122. At 2 per pass the 244 down
    // to -122 takes 122 passes, which fits in 130.
    r = run(130, &CoreControls::rudder);
    EXPECT_EQ(r[129], -122);
    release(kKeyComma);
    controls_read();
    EXPECT_EQ(p().rudder, 0);

    hold(kKeyP);
    std::vector<int> t = run(70, &CoreControls::throttle);
    EXPECT_EQ(t[0], 4);
    // 62 passes of 4 make 248, which is 0xF8.
    EXPECT_EQ(t[61], 0xF8);
    EXPECT_EQ(t[69], 0xF8);
    EXPECT_EQ(p().panel_dirty & 0x20, 0x20);
    hold(kKeyO);  // P wins while both are held
    controls_read();
    EXPECT_EQ(throttle(), 0xF8);
    release(kKeyP);
    t = run(70, &CoreControls::throttle);
    // The first pass without P already takes 4 off 0xF8. The way down to 0 takes 62 passes.
    EXPECT_EQ(t[0], 0xF4);
    EXPECT_EQ(t[69], 0);
}

TEST_F(CoreControls, TogglesActOncePerPress) {
    hold(kKeyU);
    hold(kKeyF);
    hold(kKeyB);
    for (int i = 0; i < 5; ++i) controls_read();
    EXPECT_EQ(p().gear_up, 1);
    EXPECT_EQ(p().flaps, 0xFF);
    EXPECT_EQ(p().brakes, 1);
    EXPECT_EQ(p().panel_dirty, 0x0E);
    release(kKeyU);
    release(kKeyF);
    release(kKeyB);
    // This pass has to see the keys up; without it the next hold of U would count as the same
    // press and the gear would not move.
    controls_read();
    hold(kKeyU);
    controls_read();
    EXPECT_EQ(p().gear_up, 0);
    hold(kKey4);
    controls_read();
    EXPECT_EQ(p().nozzle, 0x2D);
    // Key 4 is still held, so the result shows that 5 is tested before it.
    hold(kKey5);  // first match wins
    controls_read();
    EXPECT_EQ(p().nozzle, 0);
}

TEST_F(CoreControls, GunCountWrapsAndEmptiesOnlyAtSix) {
    struct Case {
        std::uint8_t start;
        int presses;
        std::uint8_t end;
    };
    // Each shot takes 8. From 0xF0, 30 shots reach 0 and the next wraps to 0xF8; from 0xFE, 31
    // shots leave 254 - 248 = 6, where the count stops.
    const Case cases[] = {{0xF0, 31, 0xF8}, {0xF0, 30, 0x00}, {0xFE, 31, 6}, {0xFE, 40, 6}};
    for (const Case& c : cases) {
        p().gun_ammo = c.start;
        for (int i = 0; i < c.presses; ++i) {
            hold(kKeySpace);
            controls_read();
            release(kKeySpace);
            // A pass with the key up clears the latch, so the next press can fire.
            controls_read();
        }
        EXPECT_EQ(p().gun_ammo, c.end) << int(c.start) << " " << c.presses;
    }
    // A held key fires once until the latch is cleared.
    p().gun_ammo = 0xF0;
    hold(kKeySpace);
    for (int i = 0; i < 4; ++i) controls_read();
    EXPECT_EQ(p().gun_ammo, 0xE8);
}

TEST_F(CoreControls, BombOnTheGroundIsRetriedEveryPass) {
    gs.world.weapons_state.bomb_mode = 1;
    p().bombs = 3;
    p().altitude = 64;
    hold(kKeySpace);
    controls_read();
    EXPECT_EQ(p().bombs, 3);
    // The refused drop leaves the latch at 0, so the key, still held, drops the bomb in the first
    // pass that has enough height.
    EXPECT_EQ(p().fire_latch, 0);
    p().altitude = 2000;
    controls_read();
    EXPECT_EQ(p().bombs, 2);
    EXPECT_EQ(gs.world.bomb_fall_counter, 24);
    EXPECT_EQ(gs.core.controls.stores_redraw, 1);
    EXPECT_EQ(p().fire_latch, 1);
}

TEST_F(CoreControls, MissileNeedsLockAndStores) {
    hold(kKey9);
    gs.view.lock_view_state.lock_state = 10;
    controls_read();
    EXPECT_EQ(gs.core.controls.missile_armed, 0);
    gs.view.lock_view_state.lock_state = 0xFF;
    p().missiles = 0;
    controls_read();
    EXPECT_EQ(gs.core.controls.missile_armed, 0);
    // Key 9 stays down throughout, so arming is tried on each pass and succeeds as soon as the
    // lock is 0xFF and a missile is left.
    p().missiles = 2;
    controls_read();
    EXPECT_EQ(gs.core.controls.missile_armed, 1);
    release(kKey9);
    hold(kKeySpace);
    controls_read();
    EXPECT_EQ(p().missiles, 1);
    EXPECT_EQ(gs.view.lock_view_state.launch_animation_step, 1);
    // The launch uses up the lock and the arming, so a second missile needs both again.
    EXPECT_EQ(gs.view.lock_view_state.lock_state, 0);
    EXPECT_EQ(gs.core.controls.missile_armed, 0);
}

TEST_F(CoreControls, RequestsAndEdges) {
    // 10 is the value controls_clear leaves when no key has made a request.
    EXPECT_EQ(gs.core.controls.gs_request, 10);
    hold(kKeyQ);
    hold(kKeyW);
    controls_read();
    EXPECT_EQ(gs.core.controls.gs_request, 1);  // W tested later
    hold(kKeyS);
    controls_read();
    controls_read();
    EXPECT_EQ(gs.core.controls.sound_off, 1);
    release(kKeyS);
    controls_read();
    hold(kKeyS);
    controls_read();
    EXPECT_EQ(gs.core.controls.sound_off, 0);
    hold(kKeyC);
    hold(kKeyQuote);
    controls_read();
    EXPECT_EQ(gs.core.controls.chaff_request, 1);
    EXPECT_EQ(gs.core.controls.menu_events[0], 1);
    // The test takes the event as a reader would, and the key still held must not raise it again.
    gs.core.controls.menu_events[0] = 0;
    controls_read();
    EXPECT_EQ(gs.core.controls.menu_events[0], 0);  // once per press
    // Several keys are still held here, so this also shows that clearing drops held keys and not
    // only the requests.
    controls_clear();
    for (int i = 0; i < kKeyCount; ++i) EXPECT_EQ(gs.core.controls.key_state[i], 0);
    EXPECT_EQ(gs.core.controls.gs_request, 10);
    EXPECT_EQ(gs.core.controls.sound_off, 0);
}

}  // namespace
