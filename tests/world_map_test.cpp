// The block map: reset, the two halves of the tick, block changes,
// reconnaissance, the trail and the map symbols.
#include <cstring>

#include "world/block_map.h"
#include "world/sam_layouts.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

// Centre cell of a block: the map position (128, 32).
std::uint32_t centre_x(std::uint32_t bx) { return bx * 131072u + 64u * 1024u + 512u; }
std::uint32_t centre_z(std::uint32_t bz) { return bz * 65536u + 31u * 1024u + 512u; }

class WorldMap : public WorldFlightTest {
protected:
    void jet_at(std::uint32_t x, std::uint32_t z, std::uint16_t altitude = 64) {
        jet().x = x;
        jet().z = z;
        jet().altitude = altitude;
    }
    // Only the named world records in the home block, for symbol tests.
    void only_sites(std::initializer_list<int> keep) {
        for (int i = 21; i <= 27; ++i) obj(i).state = 0;
        for (int i : keep) obj(i).state = 3;
    }
};

TEST_F(WorldMap, ResetAndNewFlightValues) {
    std::memset(w().recon_grid, 1, sizeof w().recon_grid);
    w().tank_blip_facing[2] = 0x12;
    w().column_leader[1] = 7;
    w().map_tick_phase = 1;
    new_flight_setup();
    EXPECT_EQ(w().recon_grid[0], 1);
    for (int i = 1; i < kReconGridSize; ++i) ASSERT_EQ(w().recon_grid[i], 0) << i;
    const std::uint8_t leaders[4] = {0, 4, 8, 10};
    const std::uint8_t ends[4] = {4, 8, 10, 12};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(w().column_leader[n], leaders[n]);
        EXPECT_EQ(w().column_end[n], ends[n]);
        EXPECT_EQ(w().tank_blip_facing[n], 0);
    }
    EXPECT_EQ(w().current_block.x, 0);
    EXPECT_EQ(w().current_block.z, 0);
    EXPECT_EQ(w().block_reconnoitred, 1);
    EXPECT_EQ(w().map_cleared, 1);
    EXPECT_EQ(w().blink_phase, 0);
    EXPECT_EQ(w().block_msg_timer, 0);
    EXPECT_EQ(w().map_tick_phase, 1);  // not reset
    EXPECT_EQ(gs.display.map_cursor.map_cursor_x, 0);
    EXPECT_EQ(gs.display.lamp_rect.lamp_rect_x, 0);
}

TEST_F(WorldMap, ObjectAndSupplyPointCells) {
    obj(49).x = 0x3000;  // cell (12, 36) of block (0, 0)
    obj(49).z = 0x9000;
    EXPECT_EQ(map_object_in_block(49), 1);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_x, 24);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_y, 27);
    obj(49).x = 0x20000;  // block (1, 0): cursor left alone
    EXPECT_EQ(map_object_in_block(49), -1);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_x, 24);
    // A supply point's block x keeps its sign; an object's does not.
    w().current_block = BlockPos{0xFFFF, 0};
    w().world_area.gs_pads[2] = GsPad{0xFFFFFC00u, 0x400};
    EXPECT_EQ(map_gs_in_block(2), 1);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_x, 254);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_y, 62);
    obj(49).x = 0xFFFF0000u;
    EXPECT_EQ(map_object_in_block(49), -1);  // block x 0x7FFF
}

TEST_F(WorldMap, ReconnaissanceNeedsTheCentreCellAbove16000) {
    struct Case {
        std::uint16_t altitude;
        std::int32_t dx;  // from the centre of the cell's column
        bool reconnoitred;
    };
    const Case cases[] = {
        {16000, 0, false}, {16001, 0, true}, {32767, 0, true}, {32768, 0, false},
        {40000, 0, false}, {20000, 1024, false}, {20000, 511, true}, {20000, -513, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude * 10000 + c.dx);
        w().recon_grid[1] = 0;
        w().current_block = BlockPos{1, 0};
        w().block_reconnoitred = 0;
        jet_at(static_cast<std::uint32_t>(centre_x(1) + c.dx), centre_z(0), c.altitude);
        map_block_track();  // same block
        EXPECT_EQ(w().recon_grid[1], c.reconnoitred ? 1 : 0);
        EXPECT_EQ(w().block_reconnoitred, c.reconnoitred ? 1 : 0);
    }
}

TEST_F(WorldMap, GridIndexesAbove511AreNeverUsed) {
    // Block (0, 32): index 512, outside the grid.
    w().current_block = BlockPos{0, 32};
    w().block_reconnoitred = 0;
    const auto before = std::vector<std::uint8_t>(w().recon_grid, w().recon_grid + kReconGridSize);
    jet_at(centre_x(0), centre_z(32), 20000);
    map_block_track();
    EXPECT_EQ(w().block_reconnoitred, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), w().recon_grid));
    // Block (16, 0) shares the entry of block (0, 1).
    w().current_block = BlockPos{16, 0};
    jet_at(centre_x(16), centre_z(0), 20000);
    map_block_track();
    EXPECT_EQ(w().block_reconnoitred, 1);
    EXPECT_EQ(w().recon_grid[16], 1);
}

TEST_F(WorldMap, EnteringABlockClearsTheMapAndLoadsItsState) {
    w().fighter_state.fighter_missiles_left[0] = 0;
    w().fighter_state.fighter_missiles_left[2] = 1;
    obj(21).state = 0;
    w().recon_grid[1] = 1;
    for (MapTrailPoint& p : w().world_area.map_trail) p = MapTrailPoint{10, 10};
    gs.display.map_cursor = MapCursor{10, 10};
    map_plot_or3();
    jet_at(centre_x(1) + 4096, centre_z(0), 500);
    map_block_track();
    EXPECT_EQ(map_pixel(10, 10), 0);   // the window was cleared
    EXPECT_EQ(map_pixel(128, 32), 3);  // its centre dot
    EXPECT_EQ(map_pixel(0, 0), 3);     // the cleared trail's points
    EXPECT_EQ(w().current_block.x, 1);
    EXPECT_EQ(w().block_msg_timer, 15);
    EXPECT_EQ(w().map_cleared, 1);
    for (std::uint8_t left : w().fighter_state.fighter_missiles_left) EXPECT_EQ(left, 2);
    EXPECT_EQ(obj(21).x, 0x15000u + 131072u);  // layout 1, still destroyed
    EXPECT_EQ(obj(21).state, 0);
    EXPECT_EQ(w().block_reconnoitred, 1);
    for (int i = 0; i < 59; ++i) EXPECT_EQ(w().world_area.map_trail[i].x, 0) << i;
    EXPECT_EQ(w().world_area.map_trail[59].x, 136);  // the jet, 4 cells east of centre
    EXPECT_EQ(w().world_area.map_trail[59].y, 32);
}

TEST_F(WorldMap, DiagonalMoveTakesTwoTicksEachClearing) {
    jet_at(centre_x(1), centre_z(1), 500);
    map_block_track();
    EXPECT_EQ(w().current_block.x, 1);
    EXPECT_EQ(w().current_block.z, 0);
    EXPECT_EQ(obj(22).x, sam_layouts[1][1].x + 131072u);
    w().block_msg_timer = 3;
    map_block_track();
    EXPECT_EQ(w().current_block.z, 1);
    EXPECT_EQ(w().block_msg_timer, 15);
    EXPECT_EQ(w().block_reconnoitred, 0);
}

TEST_F(WorldMap, NegativeBlockSkipsReconnaissance) {
    w().block_reconnoitred = 1;
    jet_at(0x3000, 0xFFFF8000u, 20000);  // just south of the grid: block z 0xFFFF
    map_block_track();
    EXPECT_EQ(w().current_block.z, 0xFFFF);
    EXPECT_EQ(w().block_reconnoitred, 1);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_x, 0x80);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_y, 0x20);
    // Staying there: the block is not reconnoitred and never becomes so.
    w().block_reconnoitred = 0;
    map_block_track();
    EXPECT_EQ(w().block_reconnoitred, 0);
}

TEST_F(WorldMap, TrailShiftsAndDrawsADottedOlderPart) {
    MapTrailPoint* t = w().world_area.map_trail;
    for (int i = 0; i < 60; ++i) t[i] = MapTrailPoint{static_cast<std::uint8_t>(2 * i), static_cast<std::uint8_t>(i)};
    gs.display.map_cursor = MapCursor{200, 50};
    map_trail_append();
    EXPECT_EQ(t[0].x, 2);
    EXPECT_EQ(t[58].y, 59);
    EXPECT_EQ(t[59].x, 200);
    EXPECT_EQ(t[59].y, 50);
    // Every trail pixel lit first: even points of 0..39 are cleared.
    for (int i = 0; i < 60; ++i) {
        gs.display.map_cursor = MapCursor{t[i].x, t[i].y};
        map_plot_or3();
    }
    gs.display.map_cursor = MapCursor{6, 7};
    map_black();
    for (int i = 0; i < 40; i += 2) {
        gs.display.map_cursor = MapCursor{t[i].x, t[i].y};
        map_plot_or3();
    }
    gs.display.map_cursor = MapCursor{6, 7};
    map_trail_draw();
    EXPECT_EQ(gs.display.map_cursor.map_cursor_x, 6);  // left where it was
    EXPECT_EQ(gs.display.map_cursor.map_cursor_y, 7);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const int expected = i < 40 ? (i % 2 == 1 ? 3 : 0) : (i < 59 ? 3 : 0);
        EXPECT_EQ(map_pixel(t[i].x, t[i].y), expected);
    }
}

TEST_F(WorldMap, TickAlternatesItsHalvesAndSkipsWhileBlanked) {
    w().map_tick_phase = 0;
    jet_at(centre_x(0), centre_z(0), 64);
    map_tick();  // first half: the jet's dot and trail
    EXPECT_EQ(w().map_tick_phase, 1);
    EXPECT_EQ(w().map_cleared, 0);
    EXPECT_EQ(w().tank_turn, 38);
    EXPECT_EQ(w().world_area.map_trail[59].x, 128);
    EXPECT_EQ(map_pixel(128, 32), 3);
    const std::uint8_t blink = w().blink_phase;
    map_tick();  // second half: supply points blink
    EXPECT_EQ(w().map_tick_phase, 0);
    EXPECT_EQ(w().blink_phase, blink ^ 1);
    EXPECT_EQ(w().tank_turn, 37);

    gs.flight.flight_flags.g_effect = 0xFF;
    w().map_cleared = 1;
    const std::uint32_t x37 = obj(37).x;
    map_tick();
    EXPECT_EQ(w().map_tick_phase, 0);
    EXPECT_EQ(w().tank_turn, 37);
    EXPECT_EQ(obj(37).x, x37);
    EXPECT_EQ(w().map_cleared, 0);
}

TEST_F(WorldMap, MissileAndFighterDotsBlinkByXor) {
    map_black();
    // Record 13 at cell (8, 4), record 14 at cell (20, 4), fighter 15 at (30, 10).
    obj(13).x = 8 * 1024;
    obj(13).z = 4 * 1024;
    obj(14).x = 20 * 1024;
    obj(14).z = 4 * 1024;
    obj(15).x = 30 * 1024;
    obj(15).z = 10 * 1024;
    obj(16).x = obj(17).x = 0x100000;  // other blocks
    w().threat_state.enemy_missile_life = 0;
    gs.view.lock_view_state.player_missile_life = 0;
    map_missiles_plot();
    EXPECT_EQ(map_pixel(16, 59), 0);
    EXPECT_EQ(map_pixel(40, 59), 0);
    w().threat_state.enemy_missile_life = 0xFF;
    gs.view.lock_view_state.player_missile_life = 5;
    map_missiles_plot();
    map_fighters_plot();
    EXPECT_EQ(map_pixel(16, 59), 1);
    EXPECT_EQ(map_pixel(40, 59), 1);
    EXPECT_EQ(map_pixel(60, 53), 2);
    map_missiles_plot();
    map_fighters_plot();
    EXPECT_EQ(map_pixel(16, 59), 0);
    EXPECT_EQ(map_pixel(40, 59), 0);
    EXPECT_EQ(map_pixel(60, 53), 0);
    // A missile in another block leaves the map alone.
    obj(13).x += 0x20000;
    map_missiles_plot();
    EXPECT_EQ(map_pixel(16, 59), 0);
}

TEST_F(WorldMap, SupplyPointBlinksOnlyInItsBlock) {
    map_black();
    // GS0 at the home base: cell (12, 36), map (24, 27).
    const int x = 0xC0 + 24 - 4;
    const int top = (0x79 + 27 - 2) & 0xFE;
    w().blink_phase = 0;
    map_gs_blink();
    EXPECT_EQ(w().blink_phase, 1);
    EXPECT_TRUE(box_lit(x, top, 2, top + 6));
    EXPECT_EQ(gs.display.icon_blit.icon_width, 2);
    EXPECT_EQ(gs.display.icon_blit.icon_end_line, top + 6);
    map_black();
    for (GsPad& p : w().world_area.gs_pads) p = GsPad{0x80000, 0x80000};
    map_gs_blink();
    EXPECT_EQ(w().blink_phase, 0);
    EXPECT_FALSE(box_lit(192, 121, 32, 186));
}

TEST_F(WorldMap, SamSitesAreShownWhileTheirStateWordIsNotZero) {
    // Layout 0 slot 4 (record 25) at (0x4000, 0x3000): map (32, 51).
    const int x = 0xC0 + 32 - 6;
    const int top = (0x79 + 51 - 4) & 0xFFFE;
    struct Case {
        std::uint16_t state;
        bool shown;
    };
    const Case cases[] = {{3, true}, {0, false}, {0x8000, true}, {0x8001, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        map_black();
        only_sites({});
        obj(25).state = c.state;
        map_sams_plot();
        EXPECT_EQ(box_lit(x, top, 3, top + 8), c.shown);
    }
    // Only from the second half of a tick in a reconnoitred block.
    map_black();
    only_sites({25});
    w().block_reconnoitred = 0;
    w().map_tick_phase = 1;
    map_tick();
    EXPECT_FALSE(box_lit(x, top, 3, top + 8));
    w().block_reconnoitred = 1;
    w().map_tick_phase = 1;
    map_tick();
    EXPECT_TRUE(box_lit(x, top, 3, top + 8));
}

TEST_F(WorldMap, MountainMarksInTheBlock) {
    map_black();
    // Record 43 at (0xA000, 0x8800): map (80, 29).
    const int x = 0xC0 + 80 - 8;
    const int top = (0x79 + 29 - 6) & 0xFFFE;
    map_marks_plot();
    EXPECT_TRUE(box_lit(x, top, 4, top + 12));
    EXPECT_EQ(gs.display.icon_blit.icon_offset, 0x20C);
}

TEST_F(WorldMap, TankBlipFollowsTheLeaderAndFacesItsWay) {
    map_black();
    // Column 0 leader, tank 28, two cells west of its last position.
    obj(50).x = 0x10000;
    obj(50).z = 0x8000;
    obj(28).x = 0x10000 - 2048;
    obj(28).z = 0x8000;
    w().map_cleared = 1;  // nothing to erase
    map_tanks_update();
    EXPECT_EQ(w().tank_blip_facing[0], 0x12);
    EXPECT_EQ(obj(50).x, obj(28).x);
    const int prev_x = 0xC0 + map_x_of(obj(28).x);
    const int prev_top = (0x7A + map_y_of(obj(28).z)) & 0xFFFE;
    EXPECT_TRUE(box_lit(prev_x, prev_top, 3, prev_top + 6));
    // Next update, 16 cells east: the old blip goes, the new one faces east.
    obj(28).x += 16 * 1024;
    w().map_cleared = 0;
    map_tanks_update();
    EXPECT_EQ(w().tank_blip_facing[0], 0);
    EXPECT_FALSE(box_lit(prev_x, prev_top, 3, prev_top + 6));
    const int now_x = 0xC0 + map_x_of(obj(28).x);
    EXPECT_TRUE(box_lit(now_x, prev_top, 3, prev_top + 6));
    // Same column: facing unchanged.
    obj(28).z += 4096;
    map_tanks_update();
    EXPECT_EQ(w().tank_blip_facing[0], 0);
    // A leader outside the block is not drawn, but its position is kept.
    obj(28).x = 0x50000;
    map_tanks_update();
    EXPECT_EQ(obj(50).x, 0x50000u);
}

}  // namespace
