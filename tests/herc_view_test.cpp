// The view rules of the Hercules build: 190 lines centred on line 80, its
// horizon patterns and sentinels, clip limits and the fold onto line 0,
// sprite bounds, the edge table's empty bytes and the mountains and spans at
// every altitude.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "display/display.h"
#include "display_hercules/herc.h"
#include "flight/flight.h"
#include "support/game_machine.h"
#include "view/clip.h"
#include "view/horizon.h"
#include "view/mountains.h"
#include "view/render_area.h"
#include "view/span_lists.h"
#include "view/transform.h"
#include "view/view.h"
#include "view/view_geometry.h"

namespace {

class HercViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_.start(vrk_test::with_display_data(pc::Adapter::hercules));
        display_start();
        view_reset();
        auto& j = gs.flight.player_aircraft;
        j.x = 0x00100000;
        j.z = 0x00100000;
        j.altitude = 1000;
        SmFixed* a = gs.flight.attitude.entries;
        for (int i : {1, 3, 5, 9, 10, 14, 18}) a[i] = 0x10000;  // level, heading north
        for (auto& o : gs.world.world_area.world_objects) {
            o.x = 0x40000000;
            o.z = 0x40000000;
            o.type = 0xFF;
        }
    }
    void fly(std::int16_t pitch, std::uint16_t roll, std::uint16_t altitude) {
        auto& j = gs.flight.player_aircraft;
        j.pitch = pitch;
        j.roll = roll;
        j.altitude = altitude;
        horizon_build();
    }
    static int row(int y) { return gs.view.horizon_rows[y & 1][y >> 1]; }
    static void output() {
        span_lines_build(0);
        span_lines_build(1);
        span_state_empty();
    }
    // Byte `column` (5..84 in the view) of row y of the back page.
    static std::uint8_t back_byte(int y, int column) {
        return herc::back()[herc::row_offset_of(y) + column];
    }
    static std::uint16_t run_of(std::uint16_t node) { return va_read16(static_cast<std::uint16_t>(node + kNodeRun)); }
    vrk_test::GameMachine m_;
};

TEST_F(HercViewTest, GeometryOfTheBuild) {
    EXPECT_EQ(view_geometry::kLines, 190);
    EXPECT_EQ(view_geometry::kBankLines, 95);
    EXPECT_EQ(kHorizonPairs, 95);
    EXPECT_EQ(view_geometry::kCentreY, 80);
    EXPECT_EQ(view_geometry::kClipTop, -82);
    EXPECT_EQ(view_geometry::kClipBottom, 109);
    EXPECT_EQ(va::kEdgeEmpty, 0xFF);
    EXPECT_EQ(sizeof(gs.view.horizon_rows), 2u * 95 * 2);
}

TEST_F(HercViewTest, LevelFlightSplitsAtLine80) {
    fly(0, 0, 1000);
    for (int y = 0; y < 80; ++y) ASSERT_EQ(row(y), 0) << y;
    for (int y = 80; y < 190; ++y) ASSERT_EQ(row(y), 319) << y;
    output();
    // Sky all lit, ground every other dot, in byte columns 5 to 84 of the
    // back page; the bytes beside the view are not touched.
    EXPECT_EQ(back_byte(0, 5), 0xFF);
    EXPECT_EQ(back_byte(79, 84), 0xFF);
    EXPECT_EQ(back_byte(80, 5), 0x55);
    EXPECT_EQ(back_byte(189, 84), 0x55);
    EXPECT_EQ(back_byte(100, 4), 0x00);
    EXPECT_EQ(back_byte(100, 85), 0x00);
    EXPECT_EQ(back_byte(190, 40), 0x00);
}

TEST_F(HercViewTest, NoseUpStepsTheLastPair) {
    fly(-0x88, 0, 1000);  // about 48 degrees: the centre line lies below line 189
    for (int y = 0; y < 188; ++y) ASSERT_EQ(row(y), 0) << y;
    EXPECT_EQ(row(188), 319);
    EXPECT_EQ(row(189), 319);
}

TEST_F(HercViewTest, PatternWords) {
    EXPECT_EQ(kHorizon.ground, 0x5555);
    EXPECT_EQ(kHorizon.sky, 0xFFFF);
    EXPECT_EQ(kHorizon.ground ^ kHorizon.swap, kHorizon.sky);
    const std::uint16_t edges[8] = {0xFF7F, 0xFF5F, 0xFF57, 0xFF55, 0x7F55, 0x5F55, 0x5755, 0x5555};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(horizon_edge_words[r], edges[r]) << r;
    // Inverted level flight: ground above the centre line.
    gs.flight.flight_flags.inverted = 0xFF;
    fly(0, 0x8000, 1000);
    EXPECT_EQ(gs.view.inverted_word, 0xAAAA);
    output();
    EXPECT_EQ(back_byte(10, 40), 0x55);
    EXPECT_EQ(back_byte(150, 40), 0xFF);
}

TEST_F(HercViewTest, CloudDeckPatternsPerBank) {
    fly(0, 0, 12000);
    EXPECT_EQ(gs.view.cloud_pattern[0], 0xDDDD);
    EXPECT_EQ(gs.view.cloud_pattern[1], 0x7777);
    output();
    EXPECT_EQ(back_byte(150, 40), 0xDD);  // ground under the deck, even line
    EXPECT_EQ(back_byte(151, 40), 0x77);
    EXPECT_EQ(back_byte(10, 40), 0xFF);   // sky stays sky
}

TEST_F(HercViewTest, UniformGroundUsesTwoSentinels) {
    const struct {
        std::uint16_t altitude, even, odd;
    } cases[] = {{1000, 0x5555, 0x5555}, {12000, 0xDDDD, 0x7777}};
    for (const auto& c : cases) {
        fly(0x8C, 0, c.altitude);
        EXPECT_EQ(run_of(va::kSpanSentinel), c.even) << c.altitude;
        EXPECT_EQ(run_of(kSpanSentinel2), c.odd) << c.altitude;
        for (int l = 0; l < 190; ++l)
            ASSERT_EQ(span_head(l), l & 1 ? kSpanSentinel2 : va::kSpanSentinel) << l;
        output();
        for (int l = 0; l < 190; ++l) ASSERT_EQ(span_head(l), va::kSpanSentinel) << l;
        EXPECT_EQ(back_byte(100, 20), c.even & 0xFF) << c.altitude;
        EXPECT_EQ(back_byte(101, 20), c.odd & 0xFF) << c.altitude;
    }
}

TEST_F(HercViewTest, SkyWhiteAndFlashGoThroughTheSentinel) {
    const struct {
        std::int16_t pitch;
        std::uint16_t altitude;
        std::uint8_t flash;
    } cases[] = {{-0x8C, 12000, 0}, {0, 10500, 0}, {0, 3000, 1}, {0, 12000, 1}};
    for (const auto& c : cases) {
        std::memset(herc::back(), 0, kHercPageBytes);
        gs.world.weapons_state.explosion_countdown = c.flash;
        fly(c.pitch, 0, c.altitude);
        EXPECT_EQ(run_of(va::kSpanSentinel), 0xFFFF) << c.altitude;
        // Nothing is filled directly: the page beside the view stays dark.
        EXPECT_EQ(back_byte(20, 0), 0x00);
        EXPECT_EQ(back_byte(20, 40), 0x00);
        output();
        EXPECT_EQ(back_byte(20, 40), 0xFF) << c.altitude;
        EXPECT_EQ(back_byte(20, 0), 0x00);
    }
}

TEST_F(HercViewTest, ClipLimits) {
    const struct {
        void (*clip)();
        ViewPoint in, out;
        bool from_a;
    } cases[] = {
        {clip_right, {159, 0}, {160, 0}, false},
        {clip_left, {-160, 0}, {-161, 0}, true},
        {clip_top, {0, -82}, {0, -83}, true},
        {clip_bottom, {0, 109}, {0, 110}, false},
    };
    for (const auto& c : cases) {
        ViewPoint* src = c.from_a ? gs.view.clip_list_a : gs.view.clip_list_b;
        src[0] = src[1] = src[2] = c.in;
        gs.view.clip_count = 3;
        c.clip();
        EXPECT_EQ(gs.view.clip_count, 3);
        src[0] = src[1] = src[2] = c.out;
        gs.view.clip_count = 3;
        c.clip();
        EXPECT_EQ(gs.view.clip_count, 0);
    }
    // Cut points lie on y = -82 and y = 109.
    gs.view.clip_list_a[0] = {0, 0};
    gs.view.clip_list_a[1] = {10, -200};
    gs.view.clip_list_a[2] = {-10, -200};
    gs.view.clip_count = 3;
    clip_top();
    ASSERT_EQ(gs.view.clip_count, 3);
    EXPECT_EQ(gs.view.clip_list_b[1].y, -82);
    gs.view.clip_list_b[0] = {0, 0};
    gs.view.clip_list_b[1] = {10, 200};
    gs.view.clip_list_b[2] = {-10, 200};
    gs.view.clip_count = 3;
    clip_bottom();
    ASSERT_EQ(gs.view.clip_count, 3);
    EXPECT_EQ(gs.view.clip_list_a[1].y, 109);
}

TEST_F(HercViewTest, OutlineFoldsLinesAboveTheViewOntoLine0) {
    span_state_reset();
    for (int l = 0; l < 190; ++l)
        for (int b = 0; b < 4; ++b) ASSERT_EQ(va_read8(static_cast<std::uint16_t>(edge_offset(l) + b)), 0xFF);
    // A triangle from two lines above the view down to line 20 (y + 80).
    gs.view.clip_list_a[0] = {-50, -82};
    gs.view.clip_list_a[1] = {50, -82};
    gs.view.clip_list_a[2] = {0, -60};
    gs.view.clip_count = 3;
    polygon_tag_set(1);
    span_pattern_set(0x0000);
    polygon_outline();
    // The fold puts both upper corners on line 0: the top edge is flat and
    // the side edges run from line 0 to line 20.
    EXPECT_EQ(va_read8(static_cast<std::uint16_t>(edge_offset(0) + kEdgePolygonTag)), 1);
    EXPECT_EQ(va_read8(static_cast<std::uint16_t>(edge_offset(21) + kEdgePolygonTag)), 0xFF);
    output();
    EXPECT_EQ(back_byte(10, 5 + 160 / 4), 0x00);  // inside the face: dark
    for (int l = 0; l < 190; ++l)
        for (int b = 0; b < 4; ++b) ASSERT_EQ(va_read8(static_cast<std::uint16_t>(edge_offset(l) + b)), 0xFF);
}

TEST_F(HercViewTest, EdgeWalkStopsAtLine190) {
    span_state_reset();
    polygon_tag_set(3);
    edge_walk(100, 150, 120, 260);
    int marked = 0;
    for (int l = 0; l < 190; ++l)
        marked += va_read8(static_cast<std::uint16_t>(edge_offset(l) + kEdgePolygonTag)) == 3;
    EXPECT_EQ(marked, 40);  // lines 150..189
}

TEST_F(HercViewTest, ObjectViewPositionAndSpriteBounds) {
    auto& L = gs.view.lock_view_state;
    // A point straight ahead at depth 1280 and 100 units up: y = -10.
    L.camera_point = CameraPoint{{0, 0}, {1280, 0}, {100, 0}};
    ASSERT_TRUE(object_project(false));
    EXPECT_EQ(L.vertex_screen_y, -10);
    EXPECT_EQ(L.object_view_y, 70);
    EXPECT_EQ(L.object_view_x, 160);
    EXPECT_EQ(view_geometry::kSpriteMinY, 5);
    EXPECT_EQ(view_geometry::kSpriteMaxY, 189);
    EXPECT_EQ(view_geometry::kSpriteMinX, -160);
    EXPECT_EQ(view_geometry::kSpriteMaxX, 479);
}

TEST_F(HercViewTest, MountainsFollowAndSpansAreOutputAbove10000) {
    auto& j = gs.flight.player_aircraft;
    j.x = 0x00250000;
    j.z = 0x00250000;
    j.heading = 0;
    fly(0, 0, 12000);
    std::memset(herc::back(), 0, kHercPageBytes);
    mountains_render();
    EXPECT_EQ(gs.view.mountain_vertices[0][0].x >> 16, 0x28);
    EXPECT_EQ(gs.world.world_area.world_objects[43].x >> 16, 0x28u);
    EXPECT_EQ(gs.view.faces_drawn, 0);
    EXPECT_EQ(back_byte(10, 40), 0xFF);  // the horizon came out through the spans
    for (int l = 0; l < 190; ++l) ASSERT_EQ(span_head(l), va::kSpanSentinel) << l;
}

TEST_F(HercViewTest, AMountainAheadIsDrawnIntoTheBackPage) {
    auto& j = gs.flight.player_aircraft;
    j.altitude = 500;
    j.heading = 0;
    j.x = 0x0008A000;  // south of mountain A, looking north at it
    j.z = 0x00084000;
    fly(0, 0, 500);
    std::memset(herc::back(), 0, kHercPageBytes);
    mountains_render();
    EXPECT_GE(gs.view.faces_drawn, 1);
    // Face patterns (0xBB, 0x88, 0xAA) stand in the view over the horizon.
    int face_bytes = 0;
    for (int y = 0; y < 190; ++y)
        for (int c = 5; c < 85; ++c) {
            const std::uint8_t b = back_byte(y, c);
            face_bytes += b == 0xBB || b == 0x88 || b == 0xAA;
        }
    EXPECT_GT(face_bytes, 20);
    for (int l = 0; l < 190; ++l) ASSERT_EQ(span_head(l), va::kSpanSentinel) << l;
    EXPECT_EQ(va_read16(va::kSpanPoolFree), va::kSpanPool);
}

// Many frames at random attitudes, altitudes and places around the
// mountains, sprites included: the span state is emptied after every frame,
// at every altitude, and nothing is written outside the view's rows and
// byte columns of the back page.
TEST_F(HercViewTest, RandomFramesKeepSpanStateAndPagesSound) {
    std::uint32_t seed = 777;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    auto& j = gs.flight.player_aircraft;
    auto& objs = gs.world.world_area.world_objects;
    for (int i = 0; i < 50; ++i)
        objs[i] = {0x00080000 + next() % 0x40000, 0x00080000 + next() % 0x40000,
                   static_cast<std::uint16_t>(64 + next() % 12000), 0, static_cast<std::uint16_t>(next() % 16),
                   static_cast<std::uint16_t>(next() % 3)};
    std::memset(herc::back(), 0, kHercPageBytes);
    for (int f = 0; f < 1500; ++f) {
        j.x = 0x00080000 + next() % 0x40000;
        j.z = 0x00080000 + next() % 0x40000;
        j.altitude = static_cast<std::uint16_t>(64 + next() % (f % 5 == 0 ? 14000 : 2000));
        j.pitch = static_cast<std::int16_t>(static_cast<int>(next() % 513) - 256);
        j.roll = static_cast<std::uint16_t>(next());
        j.heading = static_cast<std::uint16_t>(next());
        const std::uint8_t rb = static_cast<std::uint8_t>(j.roll >> 8);
        gs.flight.flight_flags.inverted = (rb >= 0x40 && rb <= 0xBF) ? 0xFF : 0;
        gs.world.weapons_state.explosion_countdown = static_cast<std::uint8_t>(next() % 7 == 0);
        attitude_matrix_build();
        horizon_build();
        mountains_render();
        objects_render();
        for (int l = 0; l < 190; ++l) ASSERT_EQ(span_head(l), va::kSpanSentinel) << f;
        ASSERT_EQ(va_read16(va::kSpanPoolFree), va::kSpanPool) << f;
        ASSERT_EQ(node_column(va::kSpanSentinel), 39);
        ASSERT_EQ(node_column(kSpanSentinel2), 39);
    }
    // The view and the sprites stay in rows 0-189, byte columns 5-84.
    for (int y = 0; y < kHercRows; ++y)
        for (int c = 0; c < kHercRowBytes; ++c)
            if (y >= 190 || c < 5 || c > 84) {
                ASSERT_EQ(back_byte(y, c), 0) << y << " " << c;
            }
}

}  // namespace
