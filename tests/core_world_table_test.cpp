// The world object table: the template restore of a new flight and the
// altitude bands.
#include "core_fixture.h"
#include "world/sam_layouts.h"
#include "world/world.h"
#include "world/world_template.h"

namespace {

// Checks how the live world table in the global game state is filled from the constant template,
// how crossing an altitude limit changes its records, and which values a new flight starts with.
// The tests first spoil or preset the state, then call the routine and compare fields or raw
// bytes. A second fixture covers the joystick, where calibration must come first because it sets
// the thresholds by which stick positions become key states.
class CoreWorldTable : public CoreMachineTest {
protected:
    WorldObject* objs() { return gs.world.world_area.world_objects; }
};

TEST_F(CoreWorldTable, TemplateValues) {
    const WorldArea& t = world_template;
    EXPECT_EQ(t.gs_pads[0].x, 0x3000u);
    EXPECT_EQ(t.gs_pads[0].z, 0x9000u);
    EXPECT_EQ(t.gs_pads[3].x, 0x23800u);
    for (const EnemyFighter& f : t.enemy_fighters) {
        EXPECT_EQ(f.speed, 70);
        EXPECT_EQ(f.climb_step, 1);
    }
    EXPECT_EQ(t.world_objects[12].x, 0x1E3800u);
    EXPECT_EQ(t.world_objects[12].type, 0x0F);
    EXPECT_EQ(t.world_objects[17].altitude, 16928);
    EXPECT_EQ(t.world_objects[39].z, 0x1CEECu);
    EXPECT_EQ(t.world_objects[48].spare, 1);
    EXPECT_EQ(t.world_objects[48].altitude, 31752);
    EXPECT_EQ(t.world_objects[20].x, 3u);
    EXPECT_EQ(t.world_objects[20].type, 0x0B);
    // The area ends inside a record: 53 whole records of 16 bytes, then the first 8 bytes of
    // record 53, which hold its x and z.
    EXPECT_EQ(kWorldAreaSize, offsetof(WorldArea, world_objects) + 53 * 16 + 8);
}

TEST_F(CoreWorldTable, NewFlightRestoresTheAreaAndOnlyXZOfRecord53) {
    // The filler makes untouched bytes visible: whatever new_flight_setup() does not write still
    // reads 0xAB afterwards.
    std::memset(&gs.world.world_area, 0xAB, sizeof gs.world.world_area);
    new_flight_setup();
    // The template, with the SAM sites placed in the home block.
    WorldArea expected = world_template;
    for (int s = 0; s < 7; ++s) {
        expected.world_objects[21 + s].x = sam_layouts[0][s].x;
        expected.world_objects[21 + s].z = sam_layouts[0][s].z;
    }
    // The length is kWorldAreaSize and not sizeof, because the rest of record 53 keeps the filler
    // in the live table but holds template values in the expected copy.
    EXPECT_EQ(0, std::memcmp(&gs.world.world_area, &expected, kWorldAreaSize));
    EXPECT_EQ(objs()[53].x, 0u);
    EXPECT_EQ(objs()[53].z, 0u);
    EXPECT_EQ(objs()[53].altitude, 0xABAB);  // outside the area
    EXPECT_EQ(objs()[53].state, 0xABAB);
}

TEST_F(CoreWorldTable, Bands) {
    std::memcpy(&gs.world.world_area, &world_template, kWorldAreaSize);
    objs()[22].state = 0;  // a destroyed SAM site
    struct Step {
        std::uint16_t altitude;
        bool air;
    };
    // 9999 and 10000 pin the limit, with 10000 already in the upper band. The last step comes back
    // down to check that the change is undone.
    const Step steps[] = {{64, false}, {9999, false}, {10000, true}, {30000, true}, {9999, false}};
    for (const Step& s : steps) {
        gs.flight.player_aircraft.altitude = s.altitude;
        altitude_band_update();
        for (int i = 0; i < 8; ++i) {
            if (s.air) {
                EXPECT_EQ(objs()[i].type, 0x0E) << i;
            } else {
                EXPECT_EQ(objs()[i].type, i < 4 ? 7 : 8) << i;
                EXPECT_EQ(objs()[i].altitude, 64) << i;
            }
        }
        for (int i : {8, 11, 21, 27, 28, 39}) EXPECT_EQ((objs()[i].state & kHiddenBit) != 0, s.air) << i;
        for (int i : {15, 16, 17}) EXPECT_EQ((objs()[i].state & kHiddenBit) != 0, !s.air) << i;
        for (int i : {12, 13, 14, 40}) EXPECT_EQ(objs()[i].state & kHiddenBit, 0) << i;
        // The mask drops the top bit, so the same check holds whether the record is hidden or
        // shown. Hiding must leave the lower bits alone, or a site would come back with the wrong
        // hit points.
        EXPECT_EQ(objs()[21].state & 0x7FFF, 3);  // hit points survive the band
        EXPECT_EQ(objs()[22].state & 0x7FFF, 0);  // destroyed stays destroyed
    }
    // Climbing through 10000 keeps the ambient records at their altitude.
    objs()[3].altitude = 64;
    // The loop ended at 9999, so this call crosses into the upper band.
    gs.flight.player_aircraft.altitude = 12000;
    altitude_band_update();
    EXPECT_EQ(objs()[3].altitude, 64);
}

TEST_F(CoreWorldTable, NewFlightStartValues) {
    // The fixture starts from zeroed memory, so fields expected to be 0 are made non-zero first;
    // otherwise their checks would pass even if nothing reset them.
    gs.flight.player_aircraft.throttle = 0xC800;
    gs.flight.player_aircraft.fuel.high = 0x80;
    gs.flight.end_reason = 3;
    gs.core.controls.sound_off = 1;
    gs.core.joystick_on = 0xFF;
    gs.core.frame_counter = 77;
    gs.frontend.kills = Kills{1, 2, 3};
    new_flight_setup();
    const PlayerAircraft& p = gs.flight.player_aircraft;
    EXPECT_EQ(p.altitude, 64);
    // The same position as gs_pads[0] in the template.
    EXPECT_EQ(p.x, 0x3000u);
    EXPECT_EQ(p.z, 0x9000u);
    EXPECT_EQ(p.bombs, 3);
    EXPECT_EQ(p.missiles, 2);
    EXPECT_EQ(p.gun_ammo, 0xF0);
    EXPECT_EQ(p.throttle, 0);
    EXPECT_EQ(p.fuel.high, 0);
    EXPECT_EQ(p.fuel.low, 0);
    EXPECT_EQ(p.panel_dirty, 0x7F);
    EXPECT_EQ(gs.flight.end_reason, 0);
    EXPECT_EQ(gs.core.controls.sound_off, 0);
    EXPECT_EQ(gs.core.joystick_on, 0xFF);  // survives
    EXPECT_EQ(gs.core.frame_counter, 0);
    EXPECT_EQ(gs.core.controls.gs_request, 10);
    EXPECT_EQ(gs.frontend.kills.aircraft, 0);
    EXPECT_EQ(gs.world.ground_fire_clock, 30);
    EXPECT_EQ(gs.world.ground_fire_rounds, 20);
    EXPECT_EQ(gs.world.tank_turn, 39);
    EXPECT_EQ(gs.world.block_reconnoitred, 1);
    EXPECT_EQ(gs.world.map_cleared, 1);
    EXPECT_EQ(gs.world.threat_state.sam_search_delay, 100);
    EXPECT_EQ(gs.world.threat_state.sam_launch_delay, 100);
    EXPECT_EQ(gs.world.threat_state.enemy_missile_type, 0);
}

class CoreJoystick : public CoreMachineTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which copies it into the options the machine starts
        // with.
        joystick_connected_ = true;
        CoreMachineTest::SetUp();
        controls_clear();
    }
};

TEST_F(CoreJoystick, CalibratedZonesPressKeysOnChangeOnly) {
    m().set_joystick(true, 128, 128, 0);
    joystick_calibrate();
    EXPECT_EQ(gs.core.joystick_on, 0xFF);
    const std::uint8_t* t = gs.core.joystick_thresholds;
    // The difference is taken in 8 bits because a threshold pair may wrap. With 226 and 30, as in
    // NoStickReadsAsLowZones, 30 - 226 is -196, which is 60 as a byte.
    EXPECT_EQ(static_cast<std::uint8_t>(t[1] - t[0]), 60);
    EXPECT_EQ(static_cast<std::uint8_t>(t[3] - t[2]), 60);

    joystick_to_keys();  // centred: both keys of each axis released
    EXPECT_EQ(gs.core.controls.key_state[kKeyZ], 0);
    EXPECT_EQ(gs.core.controls.key_state[kKeyX], 0);
    // The keyboard drives a key while the stick rests in one zone.
    key_store(kKeyZ, 0xFF);
    // The stick has not left its zone, so this call must not write the key; otherwise a centred
    // stick would release keys held on the keyboard.
    joystick_to_keys();
    EXPECT_EQ(gs.core.controls.key_state[kKeyZ], 0xFF);
    key_store(kKeyZ, 0);

    struct Step {
        std::uint8_t x, y, buttons;
        std::uint8_t z, xk, quote, slash, fire;
    };
    const Step steps[] = {
        {0, 128, 0, 0xFF, 0, 0, 0, 0},     // stick left
        {255, 128, 0, 0, 0xFF, 0, 0, 0},   // stick right
        {128, 0, 0, 0, 0, 0xFF, 0, 0},     // centre x, forward
        {128, 255, 1, 0, 0, 0, 0xFF, 0xFF},  // back, button pressed
        {128, 128, 0, 0, 0, 0, 0, 0},      // centred, button released
    };
    // The rows build on each other, since keys change when a zone does. Row three, for example,
    // must release X and press Quote in the same call.
    for (const Step& s : steps) {
        m().set_joystick(true, s.x, s.y, s.buttons);
        joystick_to_keys();
        const std::uint8_t* k = gs.core.controls.key_state;
        EXPECT_EQ(k[kKeyZ], s.z) << int(s.x) << "," << int(s.y);
        EXPECT_EQ(k[kKeyX], s.xk) << int(s.x) << "," << int(s.y);
        EXPECT_EQ(k[kKeyQuote], s.quote) << int(s.x) << "," << int(s.y);
        EXPECT_EQ(k[kKeySlash], s.slash) << int(s.x) << "," << int(s.y);
        EXPECT_EQ(k[kKeySpace], s.fire) << int(s.x) << "," << int(s.y);
    }
}

TEST_F(CoreJoystick, NoStickReadsAsLowZones) {
    m().set_joystick(false, 128, 128, 0);
    EXPECT_EQ(joystick_port_read(0x01).count, 0);
    joystick_calibrate();
    // The thresholds lie 30 either side of the measured count. Around 0 the lower one wraps to 226
    // and the upper one is 30.
    EXPECT_EQ(gs.core.joystick_thresholds[0], 226);
    EXPECT_EQ(gs.core.joystick_thresholds[1], 30);
    EXPECT_EQ(gs.core.joystick_thresholds[2], 226);
    EXPECT_EQ(gs.core.joystick_thresholds[3], 30);
    joystick_to_keys();
    EXPECT_EQ(gs.core.controls.key_state[kKeyZ], 0xFF);
    EXPECT_EQ(gs.core.controls.key_state[kKeyQuote], 0xFF);
    // Mask 0 selects no axis, and the count comes back as 1, not the 0 that marks an absent stick.
    EXPECT_EQ(joystick_port_read(0).count, 1);
}

// The zones are 8-bit counts 30 either side of the count taken at J: a
// centre near an end wraps one limit round, as the README's joystick
// paragraph tells.
TEST_F(CoreJoystick, CentreNearAnEndWrapsItsZones) {
    struct Case {
        std::uint8_t centre, moved_to;
        std::uint8_t z, xk;
    };
    const Case cases[] = {
        {10, 10, 0xFF, 0},   // at 10 or less: full left wherever it goes
        {10, 255, 0xFF, 0},
        {11, 11, 0, 0},      // from 11 on: centred at its centre
        {243, 243, 0, 0xFF}, // at 243 or more: full right at its centre...
        {243, 207, 0, 0xFF},
        {243, 206, 0xFF, 0}, // ...full left 37 below it and further
        {243, 0, 0xFF, 0},
        {255, 219, 0, 0xFF},
        {255, 218, 0xFF, 0},
        {242, 242, 0, 0},    // up to 242: centred at its centre
        {242, 255, 0, 0},    // from 220 to 242: never full right
        {220, 255, 0, 0},
        {219, 255, 0, 0xFF},
        {11, 0, 0, 0},       // from 11 to 36: never full left
        {36, 0, 0, 0},
        {37, 0, 0xFF, 0},
        {128, 0, 0xFF, 0},
    };
    for (const Case& c : cases) {
        controls_clear();
        key_store(kKeyZ, 0);
        key_store(kKeyX, 0);
        m().set_joystick(true, c.centre, 128, 0);
        joystick_calibrate();
        m().set_joystick(true, c.moved_to, 128, 0);
        joystick_to_keys();
        const std::uint8_t* k = gs.core.controls.key_state;
        EXPECT_EQ(k[kKeyZ], c.z) << "centre " << int(c.centre) << ", moved to " << int(c.moved_to);
        EXPECT_EQ(k[kKeyX], c.xk) << "centre " << int(c.centre) << ", moved to " << int(c.moved_to);
    }
}

}  // namespace
