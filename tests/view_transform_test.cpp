// Object transform: relative position with far scaling, rotation, projection
// and the camera and screen tables.
#include "view_fixture.h"
#include "view/transform.h"

using view_test::ViewTest;

namespace {

// Checks how an object's world position becomes a vector relative to the jet, then a camera table
// entry, then a screen point. The parameterised cases place one object by its offset from the jet
// and call object_relative_position() alone, clearing far_flag by hand first. The later tests fill
// world_objects, run objects_render() and read the camera and screen tables at the same index.
// Everything passes through the shared gs state, and 0x7530 in a table marks an entry without a
// usable value.
struct RelCase {
    const char* name;
    std::int64_t dz, dx;
    int dalt;
    bool ok;
    bool far;
    std::int32_t z, x, y;  // signed magnitudes of the differences
};

// Test lists show a case by its name.
void PrintTo(const RelCase& c, std::ostream* os) { *os << c.name; }

// Turns sign and magnitude into a plain int, dropping the fraction: kSmSign | 0x10000 gives -1.
std::int32_t sm_int(SmFixed v) { return sm_negative(v) ? -static_cast<int>(sm_integer(v)) : sm_integer(v); }

class RelativeTest : public ViewTest, public ::testing::WithParamInterface<RelCase> {};

TEST_P(RelativeTest, DifferencesAndFarFlag) {
    const RelCase& c = GetParam();
    auto& L = gs.view.lock_view_state;
    const auto& j = gs.flight.player_aircraft;
    // The sum is made in 64 bits and then cut to the unsigned 32-bit coordinate, so southward and
    // westward offsets work too.
    L.current_object.z = static_cast<std::uint32_t>(j.z + c.dz);
    L.current_object.x = static_cast<std::uint32_t>(j.x + c.dx);
    L.current_object.altitude = static_cast<std::uint16_t>(j.altitude + c.dalt);
    L.far_flag = 0;
    ASSERT_EQ(object_relative_position(), c.ok);
    // A refused object has no promised vector, so the remaining columns of such a row are not
    // compared.
    if (!c.ok) return;
    EXPECT_EQ(L.far_flag != 0, c.far);
    EXPECT_EQ(sm_int(L.relative_vector[1]), c.z);
    EXPECT_EQ(sm_int(L.relative_vector[0]), c.x);
    EXPECT_EQ(sm_int(L.relative_vector[2]), c.y);
    // The OR is zero only if all three fractions are zero. Far scaling therefore cuts the quarters
    // off: 131067 / 4 = 32766.75 is stored as 32766.
    EXPECT_EQ(sm_fraction(L.relative_vector[0]) | sm_fraction(L.relative_vector[1]) | sm_fraction(L.relative_vector[2]), 0);
}

// A magnitude of 32767 is refused both before and after scaling. So 32767 fails, 32768 passes as
// 32768 / 4 = 8192, and 131068 fails again because its quarter is 32767. Height is multiplied by
// four when near, but far scaling cancels that: 100 gives 400 near and 100 far.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelativeTest,
    ::testing::Values(RelCase{"north_32766", 32766, 0, 0, true, false, 32766, 0, 0},
                      RelCase{"north_32767", 32767, 0, 0, false, false, 0, 0, 0},
                      RelCase{"north_32768", 32768, 0, 0, true, true, 8192, 0, 0},
                      RelCase{"north_131067", 131067, 0, 0, true, true, 32766, 0, 0},
                      RelCase{"north_131068", 131068, 0, 0, false, true, 0, 0, 0},
                      RelCase{"south_far", -40000, 0, 0, true, true, -10000, 0, 0},
                      RelCase{"east_far_quarters_z", 1000, 40000, 100, true, true, 250, 10000, 100},
                      RelCase{"east_131068", 0, 131068, 0, false, true, 0, 0, 0},
                      RelCase{"above_near", 10, 0, 100, true, false, 10, 0, 400},
                      RelCase{"below_near", 10, 0, -100, true, false, 10, 0, -400},
                      RelCase{"below_900", 10, 0, -900, true, false, 10, 0, -3600},
                      // Beyond the 15-bit magnitude the height is clamped, keeping its side.
                      RelCase{"above_9000_clamped", 10, 0, 9000, true, false, 10, 0, 32767}));

TEST_F(ViewTest, FarBandSetsFlagWithoutScaling) {
    auto& L = gs.view.lock_view_state;
    auto& j = gs.flight.player_aircraft;
    // The altitudes stand on both sides of the band's two edges: 8000 and 9999 set the flag, 7999
    // and 10000 do not.
    for (int alt : {7999, 8000, 9999, 10000}) {
        j.altitude = static_cast<std::uint16_t>(alt);
        L.current_object = {j.x + 5, j.z + 300, static_cast<std::uint16_t>(alt + 10), 0, 5, 1};
        L.far_flag = 0;
        ASSERT_TRUE(object_relative_position());
        EXPECT_EQ(L.far_flag != 0, alt >= 8000 && alt < 10000) << alt;
        EXPECT_EQ(sm_int(L.relative_vector[1]), 300);
        EXPECT_EQ(sm_int(L.relative_vector[2]), 40);  // still multiplied by four
    }
}

TEST_F(ViewTest, ProjectionAtDepth127And128) {
    auto& j = gs.flight.player_aircraft;
    auto& objs = gs.world.world_area.world_objects;
    // The divisor is depth >> 7. Depth 127 gives 0, so the point is marked instead of divided;
    // depth 128 gives 1 and the offset of 10 passes unchanged.
    objs[0] = {j.x + 10, j.z + 127, j.altitude, 0, 5, 1};
    objs[1] = {j.x + 10, j.z + 128, j.altitude, 0, 5, 1};
    objs[2] = {j.x - 600, j.z + 1280, static_cast<std::uint16_t>(j.altitude + 100), 0, 5, 1};
    objects_render();
    const auto& v = gs.view;
    EXPECT_EQ(v.screen_table[0].y, 0x7530);
    EXPECT_EQ(v.screen_table[0].x, 0x7530);
    EXPECT_EQ(v.camera_table[0].depth, 127);  // too close keeps its vector
    EXPECT_EQ(v.camera_table[0].depth_sign, 0);
    EXPECT_EQ(v.screen_table[1].y, 0);
    EXPECT_EQ(v.screen_table[1].x, 10);
    // depth 1280: divisor 10; 600 to the left, 400 above (altitude times 4)
    EXPECT_EQ(v.screen_table[2].x, -60);
    // Screen y grows downwards, so an object above the jet has a negative value.
    EXPECT_EQ(v.screen_table[2].y, -40);
    EXPECT_EQ(v.lock_view_state.screen_cursor, 50);
}

TEST_F(ViewTest, TableMarkersForOutOfRangeAndBehind) {
    auto& j = gs.flight.player_aircraft;
    auto& objs = gs.world.world_area.world_objects;
    auto& v = gs.view;
    // Known magnitudes with clear signs show which words the out-of-range path writes: the three
    // signs only.
    v.camera_table[3] = {11, 0, 22, 0, 33, 0};
    objs[3] = {j.x, j.z + 200000, j.altitude, 0, 5, 1};  // out of range
    objs[4] = {j.x + 20, j.z - 500, j.altitude, 0, 5, 1};  // behind
    objects_render();
    EXPECT_EQ(v.camera_table[3].depth_sign, 0x7530);
    EXPECT_EQ(v.camera_table[3].horizontal_sign, 0x7530);
    EXPECT_EQ(v.camera_table[3].vertical_sign, 0x7530);
    EXPECT_EQ(v.camera_table[3].depth, 11);  // older magnitudes stay
    EXPECT_EQ(v.camera_table[3].vertical, 33);
    // 0x8000 is the minus sign of the depth. Unlike an out-of-range object, one behind still gets
    // fresh magnitudes, but no screen point.
    EXPECT_EQ(v.camera_table[4].depth_sign, 0x8000);
    EXPECT_EQ(v.camera_table[4].depth, 500);
    EXPECT_EQ(v.camera_table[4].horizontal, 20);
    EXPECT_EQ(v.screen_table[4].y, 0x7530);
    EXPECT_EQ(v.screen_table[3].x, 0x7530);
}

TEST_F(ViewTest, RotationByHeadingEast) {
    // Heading east (0x4000): entries 11 = cos H = 0, 12 = sin H = 1, 14 = -1, 15 = 0.
    SmFixed m[19] = {};
    m[1] = 0x10000;
    m[3] = 0x10000;
    m[4] = 0x10000;
    // The array counts from 0 and the entries from 1, so m[11] is entry 12. Entries 11 and 15 stay
    // 0 from the initialiser.
    m[11] = 0x10000;            // 12: cos P sin H
    m[13] = kSmSign | 0x10000;  // 14: - cos R sin H
    m[18] = 0x10000;            // 19
    view_test::set_attitude(gs.flight, m);
    auto& j = gs.flight.player_aircraft;
    auto& objs = gs.world.world_area.world_objects;
    // Facing east, the x offset of 2560 becomes the depth and the z offset of 256 becomes the
    // horizontal part, negative because north is on the left.
    objs[5] = {j.x + 2560, j.z + 256, j.altitude, 0, 5, 1};  // ahead (east), a little to the left (north)
    objects_render();
    EXPECT_EQ(gs.view.camera_table[5].depth, 2560);
    EXPECT_EQ(gs.view.camera_table[5].horizontal, 256);
    EXPECT_EQ(gs.view.camera_table[5].horizontal_sign, 0x8000);
    // 256 / 20 = 12.8 is cut to 12 before the sign is put on.
    EXPECT_EQ(gs.view.screen_table[5].x, -12);  // 256 / (2560 >> 7 = 20)
}

TEST_F(ViewTest, BurstCountsDownOnlyInFront) {
    auto& j = gs.flight.player_aircraft;
    auto& burst = gs.world.world_area.world_objects[40];
    // State 5 is the burst's remaining count; a pass with the burst behind must not use it up.
    burst = {j.x, j.z - 800, j.altitude, 0, 13, 5};  // behind the jet
    objects_render();
    EXPECT_EQ(burst.state, 5);
    burst.z = j.z + 800;  // in front
    objects_render();
    EXPECT_EQ(burst.state, 4);
}

TEST_F(ViewTest, FlashFrameKeepsDisplayList) {
    auto& j = gs.flight.player_aircraft;
    auto& objs = gs.world.world_area.world_objects;
    objs[28] = {j.x, j.z + 2000, j.altitude, 0, 5, 1};
    // At 3 the node made in this frame stays in the list. At 2 the next frame adds its own node,
    // draws both and leaves the list empty.
    gs.world.weapons_state.explosion_countdown = 3;
    objects_render();
    EXPECT_EQ(gs.view.display_list.free, 1);
    EXPECT_NE(gs.view.display_list.head, 0);
    gs.world.weapons_state.explosion_countdown = 2;
    objects_render();
    EXPECT_EQ(gs.view.sprites_drawn, 2);  // last frame's node and this frame's
    EXPECT_EQ(gs.view.display_list.free, 0);
    EXPECT_EQ(gs.view.display_list.head, 0);
}

}  // namespace
