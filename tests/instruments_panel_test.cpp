// The instrument panel: bars, lamps and the nozzle pointer redrawn by their
// bits, the stores window, the gun count and the block-range check.
#include <gtest/gtest.h>

#include <vector>

#include "instruments/instruments.h"
#include "instruments_fixture.h"

using namespace instr_test;

namespace {

class PanelTest : public InstrumentsTest {
protected:
    void SetUp() override {
        InstrumentsTest::SetUp();
        auto& pa = gs.flight.player_aircraft;
        pa.altitude = 64;
        pa.bombs = 3;
        pa.missiles = 2;
        pa.gun_ammo = 0xF0;
        // A recognisable left display, as the cockpit picture would give.
        for (int y = 132; y < 181; ++y)
            for (int c = 6; c < 20; ++c) *screen_at(y, c) = static_cast<std::uint8_t>(0x11 * (y % 3) + c);
    }

    // Filled lines of a 32-line bar (fill 0xAA) at byte column c, bottom line 166.
    static int bar32_filled(int column) {
        int filled = 0;
        for (int i = 0; i < 32; ++i) {
            const std::uint8_t b = *screen_at(167 - i, column);
            if (b == 0xAA) {
                if (filled != i) return -1;  // fill not contiguous from the bottom
                ++filled;
            } else if (b != 0) {
                return -1;
            }
        }
        return filled;
    }

    // Filled lines of an 8-line gun bar (fill 0x01) at byte column c, bottom line 158.
    static int bar8_filled(int column) {
        int filled = 0;
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t b = *screen_at(159 - i, column);
            if (b == 0x01) {
                if (filled != i) return -1;
                ++filled;
            } else if (b != 0) {
                return -1;
            }
        }
        return filled;
    }

    static void pass(std::uint8_t dirty) {
        gs.flight.player_aircraft.panel_dirty |= dirty;
        instruments_update();
    }
};

}  // namespace

TEST_F(PanelTest, ThrottleAndFuelBars) {
    struct Case { std::uint8_t throttle, fuel; int throttle_lines, fuel_lines; };
    const Case cases[] = {
        {0, 0, 0, 0}, {4, 7, 0, 0}, {8, 8, 1, 1}, {0x80, 0x7F, 16, 15}, {0xF8, 0xF8, 31, 31},
    };
    for (const Case& c : cases) {
        gs.flight.player_aircraft.throttle = static_cast<std::uint16_t>(c.throttle << 8);
        gs.flight.player_aircraft.fuel.high = c.fuel;
        gs.flight.player_aircraft.fuel.low = 0xFFFF;  // this pass's burn takes no gauge step
        pass(0x20 | 0x40);
        EXPECT_EQ(bar32_filled(8), c.throttle_lines) << "throttle " << int(c.throttle);
        EXPECT_EQ(bar32_filled(18), c.fuel_lines) << "fuel " << int(c.fuel);
        EXPECT_EQ(gs.flight.player_aircraft.panel_dirty, 0);
    }
}

TEST_F(PanelTest, OnlyItemsWithTheirBitAreDrawn) {
    gs.flight.player_aircraft.throttle = 0x8000;
    pass(0);
    EXPECT_EQ(bar32_filled(8), -1);  // still the picture
    pass(0x20);
    EXPECT_EQ(bar32_filled(8), 16);
    gs.flight.player_aircraft.throttle = 0xF800;
    pass(0x40);
    EXPECT_EQ(bar32_filled(8), 16);  // throttle bit not set: bar unchanged
}

TEST_F(PanelTest, NozzleIndicator) {
    struct Case { std::uint8_t nozzle; int left, right; };
    const Case cases[] = {{0, 2, 3}, {45, 4, 5}, {90, 0, 1}};
    for (const Case& c : cases) {
        gs.flight.player_aircraft.nozzle = c.nozzle;
        pass(0x10);
        EXPECT_TRUE(screen_lamp_is(142, 12, c.left)) << "nozzle " << int(c.nozzle);
        EXPECT_TRUE(screen_lamp_is(142, 13, c.right)) << "nozzle " << int(c.nozzle);
    }
    // Any other angle draws nothing: the cells stay as they were.
    for (int y = 142; y < 150; ++y) *screen_at(y, 12) = *screen_at(y, 13) = 0x5A;
    gs.flight.player_aircraft.nozzle = 30;
    pass(0x10);
    for (int y = 142; y < 150; ++y) {
        EXPECT_EQ(*screen_at(y, 12), 0x5A);
        EXPECT_EQ(*screen_at(y, 13), 0x5A);
    }
}

TEST_F(PanelTest, LampsToggle) {
    struct Lamp { std::uint8_t bit; int line; std::uint8_t* field; std::uint8_t on; };
    auto& pa = gs.flight.player_aircraft;
    const Lamp lamps[] = {{0x02, 150, &pa.gear_up, 1}, {0x04, 160, &pa.flaps, 0xFF},
                          {0x08, 170, &pa.brakes, 1}};
    for (const Lamp& l : lamps) {
        *l.field = l.on;
        pass(l.bit);
        EXPECT_TRUE(screen_lamp_is(l.line, 14, 8)) << "line " << l.line;
        EXPECT_TRUE(screen_lamp_is(l.line, 15, 9)) << "line " << l.line;
        *l.field = 0;
        pass(l.bit);
        EXPECT_TRUE(screen_lamp_is(l.line, 14, 6)) << "line " << l.line;
        EXPECT_TRUE(screen_lamp_is(l.line, 15, 7)) << "line " << l.line;
    }
}

TEST_F(PanelTest, StoresWindowOpenAndClose) {
    auto& pa = gs.flight.player_aircraft;
    pass(0x7F);  // first pass of a flight: every item
    const auto shown = left_display_copy();
    const auto screen_before = screen_copy();

    // Key 1 keeps the display, opens the window and sets the bit.
    panel_area_save();
    pa.stores_window = 1;
    pass(0x80);
    EXPECT_NE(left_display_copy(), shown);
    EXPECT_EQ(bar8_filled(9), 8);   // gun count 0xF0: 15 steps
    EXPECT_EQ(bar8_filled(10), 7);
    EXPECT_EQ(pa.panel_dirty, 0);

    // Throttle moves under the window: not drawn, its bit dropped.
    pa.throttle = 0xF800;
    pass(0x20);
    EXPECT_EQ(pa.panel_dirty, 0);

    // Closing brings the display back and redraws every item.
    pa.stores_window = 0;
    pass(0x80);
    EXPECT_EQ(pa.panel_dirty, 0);
    EXPECT_EQ(bar32_filled(8), 31);
    pa.throttle = 0;
    pass(0x20);
    EXPECT_EQ(left_display_copy(), shown);
    EXPECT_EQ(screen_copy(), screen_before);
}

TEST_F(PanelTest, StoresWindowRedraws) {
    auto& pa = gs.flight.player_aircraft;
    panel_area_save();
    pa.stores_window = 1;
    pass(0x80);
    const auto full = left_display_copy();

    // A burst: only the gun bar changes.
    pa.gun_ammo = 0x70;
    pa.gun_fired = 1;
    pass(0);
    EXPECT_EQ(pa.gun_fired, 0);
    EXPECT_EQ(bar8_filled(9), 7);
    EXPECT_EQ(bar8_filled(10), 7);  // left as it was: n below 8 draws column 9 only

    // A bomb dropped: the whole window is drawn again, with one bomb less.
    pa.bombs = 2;
    gs.core.controls.stores_redraw = 1;
    pass(0);
    EXPECT_EQ(gs.core.controls.stores_redraw, 0);
    EXPECT_EQ(bar8_filled(9), 7);
    EXPECT_NE(left_display_copy(), full);
    pa.bombs = 3;
    pa.gun_ammo = 0xF0;
    gs.core.controls.stores_redraw = 1;
    pass(0);
    EXPECT_EQ(left_display_copy(), full);
}

TEST_F(PanelTest, GunBarSteps) {
    struct Case { std::uint8_t ammo; int col9, col10; };
    // col10 -1: below 8 steps the second column is not drawn at all.
    const Case cases[] = {{0xFE, 8, 7}, {0xF0, 8, 7}, {0x80, 8, 0}, {0x7F, 7, -1},
                          {0x10, 1, -1}, {0x0F, 0, -1}, {0x06, 0, -1}};
    for (const Case& c : cases) {
        SetUp();
        gs.flight.player_aircraft.gun_ammo = c.ammo;
        panel_area_save();
        gs.flight.player_aircraft.stores_window = 1;
        pass(0x80);
        EXPECT_EQ(bar8_filled(9), c.col9) << "ammo " << int(c.ammo);
        if (c.col10 >= 0) {
            EXPECT_EQ(bar8_filled(10), c.col10) << "ammo " << int(c.ammo);
        }
    }
}

TEST_F(PanelTest, GunCountOfEightBecomesZero) {
    auto& pa = gs.flight.player_aircraft;
    pa.gun_ammo = 8;
    instruments_update();
    EXPECT_EQ(pa.gun_ammo, 0);
    pa.gun_ammo = 8;
    gs.world.hits_taken = 3;  // also while the panel is frozen
    instruments_update();
    EXPECT_EQ(pa.gun_ammo, 0);
    pa.gun_ammo = 16;
    instruments_update();
    EXPECT_EQ(pa.gun_ammo, 16);
}

TEST_F(PanelTest, FrozenAfterThreeHitsPausedWhenBlanked) {
    auto& pa = gs.flight.player_aircraft;
    struct Case { std::uint16_t hits; std::uint8_t g_effect; bool runs; };
    const Case cases[] = {{0, 0, true}, {2, 0, true}, {3, 0, false}, {4, 0, false}, {0, 0xFF, false}};
    for (const Case& c : cases) {
        SetUp();
        gs.world.hits_taken = c.hits;
        gs.flight.flight_flags.g_effect = c.g_effect;
        pa.throttle = 0x8000;
        gs.flight.too_fast_timer = 10;
        pass(0x20);
        EXPECT_EQ(bar32_filled(8) == 16, c.runs) << "hits " << c.hits;
        EXPECT_EQ(pa.panel_dirty == 0, c.runs) << "hits " << c.hits;
        EXPECT_EQ(gs.flight.too_fast_timer == 10, !c.runs || c.hits != 0) << "hits " << c.hits;
    }
}

TEST_F(PanelTest, BlockRangeCheck) {
    struct Case { std::uint16_t x, z; std::uint8_t timer; };
    const Case cases[] = {{0, 0, 0},       {15, 31, 0},   {16, 0, 2},     {0, 32, 2},
                          {0xFFFF, 0, 2},  {0, 0xFFFF, 2}, {0x8000, 5, 2}, {7, 12, 0}};
    for (const Case& c : cases) {
        gs.world.current_block = {c.x, c.z};
        block_range_check();
        EXPECT_EQ(gs.instruments.foftrak_weak_timer, c.timer) << c.x << "," << c.z;
    }
    // Outside the grid FOFTRAK WEAK holds the line in every pass.
    gs.world.current_block = {16, 3};
    for (int i = 0; i < 4; ++i) {
        instruments_update();
        EXPECT_EQ(screen_reads(132, 61, "FOFTRAK WEAK"), "FOFTRAK WEAK");
        EXPECT_EQ(gs.instruments.foftrak_weak_timer, 1);  // set to 2, then counted by the scan
    }
    gs.world.block_msg_timer = 15;  // a map clear cannot take the line there
    instruments_update();
    EXPECT_EQ(screen_reads(132, 61, "FOFTRAK WEAK"), "FOFTRAK WEAK");
    EXPECT_EQ(gs.world.block_msg_timer, 15);
}
