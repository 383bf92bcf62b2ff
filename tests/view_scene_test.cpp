// Whole view frames at fixed positions and attitudes, drawn through the real
// back-end and saved as screenshots for a person to look at
// (folder: $VRK_VIEW_SHOTS, default ./view_scenes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "display_cga/render_segment.h"
#include "flight/flight.h"
#include "host/screenshot.h"
#include "support/game_machine.h"
#include "view/view.h"
#include "world/world_template.h"

namespace {

// Renders whole view frames from a table of positions and attitudes, saves each as a picture and
// checks a few pixels or counters. SetUp starts the machine and the display, shows the cockpit and
// loads the world template; render then sets the player, overwrites a few world records, builds
// the matrix, draws and presents. Both the pixel checks and the counters are read after that, from
// the state left by the last frame.
struct Scene {
    const char* name;
    std::uint32_t x, z;
    std::uint16_t altitude;
    std::int16_t pitch;
    std::uint16_t roll, heading;
};

// Test lists show a case by its name.
void PrintTo(const Scene& c, std::ostream* os) { *os << c.name; }

// A byte holds four pixels of two bits, the leftmost in the top bits. For x = 90 that is byte 22,
// shifted right by 6 - 2 * 2 = 2.
int view_pixel(int x, int y) {
    const std::uint8_t b = render_segment[rs::view_offset(y, x >> 2)];
    return (b >> (6 - 2 * (x & 3))) & 3;
}

class SceneTest : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override {
        m_.start();
        display_start();
        flight_palette_set();
        cockpit_picture_show();
        // The records must be in place before render, which replaces only numbers 21 and 28 to 31.
        std::memcpy(&gs.world.world_area, &world_template, kWorldAreaSize);
        view_reset();
    }
    void TearDown() override { m_.stop(); }

    void render(const Scene& s) {
        auto& j = gs.flight.player_aircraft;
        j.x = s.x;
        j.z = s.z;
        j.altitude = s.altitude;
        j.pitch = s.pitch;
        j.roll = s.roll;
        j.heading = s.heading;
        // Derived from the roll, so a table entry cannot contradict itself: high bytes 0x40 to
        // 0xBF are inverted.
        const std::uint8_t rb = static_cast<std::uint8_t>(s.roll >> 8);
        gs.flight.flight_flags.inverted = (rb >= 0x40 && rb <= 0xBF) ? 0xFF : 0;
        attitude_matrix_build();
        // A few ground objects ahead of the jet.
        auto& o = gs.world.world_area.world_objects;
        // Pairs of x and z offsets. Adding to z puts the objects ahead only because each scene has
        // heading 0; another heading would need them turned.
        const std::int32_t ahead[][2] = {{0, 800}, {-300, 1200}, {400, 1600}, {100, 3000}};
        for (int i = 0; i < 4; ++i) {
            // The sum is made in signed 64 bits because an offset may be negative: 0x30000 - 300
            // gives 0x2FED4.
            o[28 + i].x = static_cast<std::uint32_t>(static_cast<std::int64_t>(s.x) + ahead[i][0]);
            o[28 + i].z = static_cast<std::uint32_t>(static_cast<std::int64_t>(s.z) + ahead[i][1]);
            o[28 + i].altitude = 64;
            o[28 + i].type = 5;
            o[28 + i].state = 1;
        }
        o[21].x = s.x - 700;
        o[21].z = s.z + 2000;
        o[21].altitude = 64;
        o[21].type = 4;
        o[21].state = 1;
        view_frame_render();
        frame_present();
        const char* dir = std::getenv("VRK_VIEW_SHOTS");
        const std::string folder = dir ? dir : "view_scenes";
        std::filesystem::create_directories(folder);
        std::string err;
        EXPECT_TRUE(host::save_screenshot(*m_, folder + "/" + s.name + ".png", false, 2, err)) << err;
    }
    vrk_test::GameMachine m_;
};

// The scene's name selects its checks. banked_30 and nose_down have no branch, so for them only
// the saving of the picture is tested.
TEST_P(SceneTest, Renders) {
    const Scene& s = GetParam();
    render(s);
    const std::string n = s.name;
    if (n == "in_cloud") {
        // The odd step 7 alternates even and odd lines, and 13 leaves remainder 1 by 4, so the
        // samples visit each of the four pixel places in a byte.
        for (int y = 0; y < 110; y += 7)
            for (int x = 0; x < 320; x += 13)
                if (gs.display.overlay_mask[(y & 1) * 4400 + (y >> 1) * 80 + (x >> 2)] == 0xFF) {
                    EXPECT_EQ(view_pixel(x, y), 3) << x << "," << y;
                }
    } else if (n == "level") {
        EXPECT_EQ(view_pixel(90, 30), 1);
        EXPECT_EQ(view_pixel(90, 90), 2);
        EXPECT_GE(gs.view.objects_visible, 4);
    } else if (n == "low_objects") {
        // Four records of type 5 and the one of type 4 placed by render.
        EXPECT_EQ(gs.view.sprites_drawn, 5);
    } else if (n == "above_deck") {
        EXPECT_EQ(view_pixel(90, 100), 3);
        EXPECT_EQ(view_pixel(90, 10), 1);
    } else if (n == "facing_mountain") {
        EXPECT_GE(gs.view.faces_drawn, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneTest,
    ::testing::Values(Scene{"level", 0x00030000, 0x00030000, 1000, 0, 0, 0},
                      Scene{"low_objects", 0x00030000, 0x00030000, 100, 0, 0, 0},
                      Scene{"banked_30", 0x00030000, 0x00030000, 1000, 0, 0x1555, 0},
                      Scene{"nose_down", 0x00030000, 0x00030000, 3000, 0x40, 0, 0},
                      Scene{"in_cloud", 0x00030000, 0x00030000, 10500, 0, 0, 0},
                      Scene{"above_deck", 0x00030000, 0x00030000, 12000, 0x10, 0, 0},
                      // South of mountain A, looking north at the pair.
                      Scene{"facing_mountain", 0x0008B000, 0x0007C000, 900, 0, 0, 0}));

}  // namespace
