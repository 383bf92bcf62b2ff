// The real program headless: the cockpit picture and a presented view are on
// the screen at the start of a flight.
#include <gtest/gtest.h>

#include "data/cga_art.h"
#include "support/test_support.h"

namespace {

constexpr std::uint32_t kCgaColours[4] = {0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA};
constexpr std::uint32_t kEgaFlightColours[4] = {0x000000, 0x00AAAA, 0xAA5500, 0xAAAAAA};

// Pixel (x, y) of the cockpit picture as a 2-bit value.
int picture_pixel(int x, int y) {
    const std::uint8_t b = cga_cockpit_picture[(y & 1) * 8000 + 80 * (y >> 1) + (x >> 2)];
    return (b >> (6 - 2 * (x & 3))) & 3;
}

bool canopy_covers(int x, int y) {
    const std::uint8_t m = cga_overlay_mask[(y & 1) * 55 * 80 + 80 * (y >> 1) + (x >> 2)];
    return ((m >> (6 - 2 * (x & 3))) & 3) == 0;
}

struct Counts {
    int canopy = 0, canopy_same = 0, panel = 0, panel_same = 0, view = 0, view_sky_or_ground = 0;
};

Counts count(const vrk_test::Image& img, const std::uint32_t* colours) {
    Counts c;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t px = img.at(x, y) & 0xFFFFFF;
            const bool same = px == colours[picture_pixel(x, y)];
            if (y >= 110) {
                ++c.panel;
                c.panel_same += same;
            } else if (canopy_covers(x, y)) {
                ++c.canopy;
                c.canopy_same += same;
            } else {
                ++c.view;
                c.view_sky_or_ground += px == colours[1] || px == colours[2];
            }
        }
    return c;
}

void expect_cockpit(const std::vector<std::string>& args, const std::uint32_t* colours) {
    vrk_test::RunOptions o;
    o.stop_pass = 5;
    o.shot = true;
    o.shot_native = true;
    o.extra_args = args;
    const vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("in_menus"), 0);
    const vrk_test::Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 200);
    const Counts c = count(img, colours);
    // The canopy frame and the panel show the picture (instruments draw over
    // a small part of the panel); the rest of the view shows sky and ground.
    ASSERT_GT(c.canopy, 1000);
    EXPECT_GT(c.canopy_same, c.canopy * 95 / 100);
    EXPECT_GT(c.panel_same, c.panel * 85 / 100);
    EXPECT_GT(c.view_sky_or_ground, c.view * 80 / 100);
}

TEST(DisplayScreen, CockpitAndViewAtTheStartOfAFlight) { expect_cockpit({}, kCgaColours); }

TEST(DisplayScreen, WithEgaTheGroundIsBrown) { expect_cockpit({"--ega"}, kEgaFlightColours); }

}  // namespace
