// Mountains: lattice placement, draw order, face order, hit test.
#include "view_fixture.h"
#include "flight/mountain_collision.h"
#include "view/mountains.h"
#include "view/horizon.h"
#include "view/render_area.h"
#include "view/transform.h"
#include "flight/flight.h"

using view_test::ViewTest;

namespace {

// Checks the mountain code from lattice rounding up to whole frames, through the global state it
// shares with the game. Plain functions are checked against tables; the other tests put the
// player's position, altitude and heading into gs, then read back vertices, draw orders,
// end_reason, the warning timer and the span lists. Tests of single steps call
// mountains_follow_grid themselves, while mountains_render does that placing on its own. The
// random test chains matrix, horizon, mountains and objects, because the horizon's spans become
// pixels only in the mountain pass.
TEST(MountainLattice, HighWords) {
    const struct {
        std::uint16_t h;
        bool toward;
        std::uint16_t g;
    } cases[] = {{5, true, 8}, {5, false, 4}, {8, true, 8}, {8, false, 8}, {6, true, 8}, {6, false, 4},
                 {0, true, 0}, {0xFFFF, true, 0}};
    for (const auto& c : cases) EXPECT_EQ(lattice_high_word(c.h, c.toward), c.g) << c.h;
}

// Lattice points lie 4 apart in the high word, and a position between two of them goes to the one
// on the side the player is heading for. Heading 0x4000 raises x and lowers z, so (5, 6) becomes
// (8, 4); 0xC000 does the reverse and gives (4, 8). A high word already on a multiple of 4 stays,
// as z = 8 does in the last case.
TEST_F(ViewTest, FollowGridByHeading) {
    auto& j = gs.flight.player_aircraft;
    const struct {
        std::uint16_t x_high, z_high, heading;
        std::uint16_t gx, gz;
    } cases[] = {{5, 6, 0x4000, 8, 4}, {5, 6, 0xC000, 4, 8}, {8, 6, 0x8000, 8, 4},
                 {5, 6, 0x0000, 8, 8}, {5, 8, 0x9000, 4, 8}};
    for (const auto& c : cases) {
        // The low words 0x1234 and 0x4321 must not reach the vertices, whose own low words are
        // fixed offsets such as 0xA000 and 0x9800.
        j.x = (static_cast<std::uint32_t>(c.x_high) << 16) | 0x1234;
        j.z = (static_cast<std::uint32_t>(c.z_high) << 16) | 0x4321;
        j.heading = c.heading;
        mountains_follow_grid();
        for (int m = 0; m < 2; ++m)
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(gs.view.mountain_vertices[m][i].x >> 16, c.gx);
                EXPECT_EQ(gs.view.mountain_vertices[m][i].z >> 16, c.gz);
            }
        EXPECT_EQ(gs.view.mountain_vertices[0][0].x & 0xFFFF, 0xA000);
        EXPECT_EQ(gs.view.mountain_vertices[1][3].z & 0xFFFF, 0x9800);
        EXPECT_EQ(gs.view.mountain_vertices[0][0].altitude, 1536);
        // World records 43 and 44 have to move to the same lattice point as the vertices.
        EXPECT_EQ(gs.world.world_area.world_objects[43].x >> 16, c.gx);
        EXPECT_EQ(gs.world.world_area.world_objects[44].z >> 16, c.gz);
    }
}

// The dividing line at 0xB800 is halfway between the apexes at 0xA000 and 0xD000. East of it
// mountain B is nearer, so A is drawn first and B covers it; exactly on the line B still goes
// first.
TEST_F(ViewTest, DrawOrderByDividingLine) {
    auto& j = gs.flight.player_aircraft;
    j.altitude = 5000;  // no warning or hit to disturb
    j.heading = 0;
    for (std::uint32_t low : {0xB7FFu, 0xB800u, 0xB801u}) {
        j.x = 0x00080000 | low;
        j.z = 0x00080000;
        mountains_follow_grid();
        mountains_order();
        const bool a_first = low > 0xB800;
        EXPECT_EQ(gs.view.mountain_draw_order[0], a_first ? 0 : 1) << low;
    }
}

TEST_F(ViewTest, FaceOrderEqualKeysKeepOrder) {
    auto& p = gs.view.mountain_camera_points;
    for (auto& c : p) c = CameraPoint{{100, 0}, {1000, 0}, {0, 0}};
    // The three keys are equal here, so the sort must be stable and leave 0, 1, 2.
    mountain_faces_order();
    EXPECT_EQ(gs.view.face_order[0], 0);
    EXPECT_EQ(gs.view.face_order[1], 1);
    EXPECT_EQ(gs.view.face_order[2], 2);
    // The keys become 1100 for face a and (1000 + 3000) / 2 + 100 = 2100 for b and c. The tie
    // between b and c again keeps their order.
    p[3].depth.mag = 3000;  // edges 2-3 and 3-1 farther: b and c first
    mountain_faces_order();
    EXPECT_EQ(gs.view.face_order[0], 1);
    EXPECT_EQ(gs.view.face_order[1], 2);
    EXPECT_EQ(gs.view.face_order[2], 0);
}

TEST_F(ViewTest, FaceOrderKeyHalvesTheSumOfTwoMagnitudes) {
    // Depths 1001, 1000, 1001: only edge 3-1 sums to an even 2002, so face c
    // has the one key of 1101 (the others 1100) and is drawn first.
    auto& p = gs.view.mountain_camera_points;
    for (auto& c : p) c = CameraPoint{{100, 0}, {1000, 0}, {0, 0}};
    // The 100 in each key is half the sum of the two horizontal magnitudes. Halving the odd depth
    // sum 2001 drops the remainder and gives 1000, which is why two faces stay at 1100.
    p[1].depth.mag = 1001;
    p[3].depth.mag = 1001;
    mountain_faces_order();
    EXPECT_EQ(gs.view.face_order[0], 2);
    EXPECT_EQ(gs.view.face_order[1], 0);
    EXPECT_EQ(gs.view.face_order[2], 1);
}

// One player position relative to a mountain. rx and rz count from the corner of its 0x3000
// square, with (0x1800, 0x1000) at the mountain's own point, and mirrored selects the check for
// the mountain whose z runs the other way.
struct HitCase {
    const char* name;
    bool mirrored;
    std::uint32_t rx, rz;
    std::uint16_t altitude;
    bool warned, hit;
};

// Test lists show a case by its name.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class CollisionTest : public ViewTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CollisionTest, Footprint) {
    const HitCase& c = GetParam();
    const std::uint32_t mx = 0x00081000, mz = 0x00082000;
    auto& j = gs.flight.player_aircraft;
    j.altitude = c.altitude;
    // Turns the square's coordinates back into world ones. For rx = 0x1800 and rz = 0x1000 both
    // forms of z give exactly (mx, mz), so the centre cases share one position.
    j.x = mx + c.rx - 0x1800;
    // Mountain B: rz = Z - mz + 0x1000; mountain A: rz = 0x3000 - (Z - mz + 0x2000).
    j.z = c.mirrored ? mz + (0x3000 - c.rz) - 0x2000 : mz + c.rz - 0x1000;
    const bool hit = c.mirrored ? mountain_check_mirrored(mx, mz) : mountain_check(mx, mz);
    EXPECT_EQ(hit, c.hit);
    EXPECT_EQ(gs.flight.end_reason, c.hit ? 10 : 0);
    EXPECT_EQ(gs.instruments.mountain_warning_timer, c.warned ? 15 : 0);
}

// The warning needs only the square and an altitude below 0x600; the hit also needs the cross
// section at that altitude. Altitude 1500 falls in band 1500 / 64 = 23, where z ends at 0x1900: rz
// = 0x2800 only warns, while 0x1200 hits. An rx of 0x3000 is already outside the square.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionTest,
    ::testing::Values(HitCase{"at_0x600_nothing", false, 0x1800, 0x1000, 0x600, false, false},
                      HitCase{"outside_triangle_warns", false, 0x100, 0x2000, 64, true, false},
                      HitCase{"centre_band1_hits", false, 0x1800, 0x1000, 64, true, true},
                      HitCase{"outside_square", false, 0x3000, 0x1000, 64, false, false},
                      HitCase{"mirrored_centre_hits", true, 0x1800, 0x1000, 64, true, true},
                      HitCase{"mirrored_outside_warns", true, 0x100, 0x2000, 100, true, false},
                      HitCase{"high_band_outside_cross_section", false, 0x1800, 0x2800, 1500, true, false},
                      HitCase{"high_band_tip", false, 0x1800, 0x1200, 1500, true, true}));

// The section shrinks by fixed steps per row: 0xC0 from each side in x, 0x80 from the low z side
// and 0x100 from the high one. For row 23 that gives 23 * 0xC0 = 0x1140 and 0x3000 - 23 * 0x100 =
// 0x1900.
TEST(MountainProfile, Rows) {
    const MountainProfileRow r0 = mountain_profile_row(0);
    EXPECT_EQ(r0.x_min, 0);
    EXPECT_EQ(r0.x_max, 0x3000);
    EXPECT_EQ(r0.z_max, 0x3000);
    const MountainProfileRow r23 = mountain_profile_row(23);
    EXPECT_EQ(r23.x_min, 0x1140);
    EXPECT_EQ(r23.x_max, 0x1EC0);
    EXPECT_EQ(r23.z_min, 0xB80);
    EXPECT_EQ(r23.z_max, 0x1900);
}

TEST_F(ViewTest, MountainsOffNoWarningNoHit) {
    auto& j = gs.flight.player_aircraft;
    j.altitude = 64;
    j.heading = 0;
    // Right over mountain B's apex, whatever the lattice does.
    j.x = 0x0008D000;
    j.z = 0x00087800;
    mountains_follow_grid();
    gs.frontend.game_options.mountains_off = 0xFF;
    mountains_render();
    EXPECT_EQ(gs.flight.end_reason, 0);
    EXPECT_EQ(gs.instruments.mountain_warning_timer, 0);
    gs.frontend.game_options.mountains_off = 0;
    gs.world.weapons_state.explosion_countdown = 1;  // flash frame: not tested either
    mountains_render();
    EXPECT_EQ(gs.flight.end_reason, 0);
    // With both conditions lifted the same position does hit, which proves that the zeros above
    // came from the skipped test and not from a harmless place.
    gs.world.weapons_state.explosion_countdown = 0;
    mountains_render();
    EXPECT_EQ(gs.flight.end_reason, 10);
    EXPECT_EQ(gs.instruments.mountain_warning_timer, 15);
}

TEST_F(ViewTest, FacingAMountainDrawsFaces) {
    auto& j = gs.flight.player_aircraft;
    j.altitude = 500;
    j.heading = 0;
    // South of mountain A, looking north at it.
    j.x = 0x0008A000;
    j.z = 0x00084000;
    mountains_follow_grid();
    span_state_reset();
    mountains_render();
    EXPECT_GE(gs.view.faces_drawn, 1);
    // Every head is back at the sentinel and the pool is free.
    EXPECT_EQ(span_head(0), rs::kSpanSentinel);
    EXPECT_EQ(rs_read16(rs::kSpanPoolFree), rs::kSpanPool);
}

// The apex is at 1536. One unit below it at most two faces of each mountain are drawn; level with
// it the farthest face of each is added, hence the difference of 2.
TEST_F(ViewTest, FarthestFaceSkippedBelowApexHeight) {
    auto& j = gs.flight.player_aircraft;
    j.heading = 0;
    j.x = 0x0008B000;  // south of both mountains, looking north
    j.z = 0x0007C000;
    int faces[2];
    for (int i = 0; i < 2; ++i) {
        j.altitude = static_cast<std::uint16_t>(1535 + i);
        mountains_render();
        faces[i] = gs.view.faces_drawn;
    }
    EXPECT_LE(faces[0], 4);
    EXPECT_EQ(faces[1], faces[0] + 2);
}

// At 10000 mountains_render leaves before it places anything, so vertices and world records keep
// their setup values. At 9999 it runs, and the high word 0x25 rounds up to 0x28.
TEST_F(ViewTest, NothingAtCloudBase) {
    auto& j = gs.flight.player_aircraft;
    j.altitude = 10000;
    j.x = 0x00250000;
    j.z = 0x00250000;
    mountains_render();
    EXPECT_EQ(gs.view.mountain_vertices[0][0].x >> 16, 0);  // not moved onto the lattice
    EXPECT_EQ(gs.world.world_area.world_objects[43].x, 0x40000000u);
    j.altitude = 9999;
    mountains_render();
    EXPECT_EQ(gs.view.mountain_vertices[0][0].x >> 16, 0x28);  // heading 0 counts as eastward
}

// Many frames at random attitudes and places around the mountains: the span
// state is always emptied and every view line is written whole.
TEST_F(ViewTest, RandomFramesKeepSpanStateSound) {
    // A fixed seed repeats the same frames on each run, so a failing frame number can be
    // reproduced.
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are dropped.
        return seed >> 8;
    };
    auto& j = gs.flight.player_aircraft;
    auto& objs = gs.world.world_area.world_objects;
    for (int i = 0; i < 50; ++i) {
        objs[i] = {0x00080000 + next() % 0x40000, 0x00080000 + next() % 0x40000,
                   static_cast<std::uint16_t>(64 + next() % 12000), 0, static_cast<std::uint16_t>(next() % 16),
                   static_cast<std::uint16_t>(next() % 3)};
    }
    for (int f = 0; f < 3000; ++f) {
        j.x = 0x00080000 + next() % 0x40000;
        j.z = 0x00080000 + next() % 0x40000;
        // Four frames in five stay below 2064, where the mountains matter; the fifth may climb
        // into and above the cloud.
        j.altitude = static_cast<std::uint16_t>(64 + next() % (f % 5 == 0 ? 14000 : 2000));
        j.pitch = static_cast<std::int16_t>(static_cast<int>(next() % 513) - 256);
        j.roll = static_cast<std::uint16_t>(next());
        j.heading = static_cast<std::uint16_t>(next());
        const std::uint8_t rb = static_cast<std::uint8_t>(j.roll >> 8);
        // The flag must agree with the roll: high bytes 0x40 to 0xBF count as inverted.
        gs.flight.flight_flags.inverted = (rb >= 0x40 && rb <= 0xBF) ? 0xFF : 0;
        gs.world.weapons_state.explosion_countdown = static_cast<std::uint8_t>(next() % 7 == 0);
        attitude_matrix_build();
        horizon_build();
        mountains_render();
        objects_render();
        // From 10000 up the mountain pass does not run, so nothing is asserted there about heads
        // and pool.
        if (j.altitude < 10000) {
            for (int l = 0; l < kViewLines; ++l) ASSERT_EQ(span_head(l), rs::kSpanSentinel) << f;
            ASSERT_EQ(rs_read16(rs::kSpanPoolFree), rs::kSpanPool);
        }
        // The sentinel is shared by the lines and ends their lists, so no insertion may change its
        // column.
        ASSERT_EQ(node_column(rs::kSpanSentinel), 39);
        ASSERT_LE(gs.view.display_list.free, 40);
    }
}

}  // namespace
