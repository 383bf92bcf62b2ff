// The block map in the real program: on the home pad the tanks advance one
// a frame, and the home block's SAM sites and supply point are on the map.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

TEST(WorldMapHeadless, HomeBlockMapAndTanksOnThePad) {
    vrk_test::RunOptions o;
    o.stop_pass = 40;
    o.shot = true;
    o.shot_native = true;
    const vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    ASSERT_EQ(r.value("passes"), 40);
    EXPECT_EQ(r.value("end_reason"), 0);
    EXPECT_EQ(r.value("block_x"), 0);
    EXPECT_EQ(r.value("block_z"), 0);
    EXPECT_EQ(r.value("block_reconnoitred"), 1);
    EXPECT_EQ(r.value("recon_blocks"), 1);
    EXPECT_EQ(r.value("tank_turn"), 35);  // 40 steps from 39, twelve tanks a round
    // Tank 39 stepped 4 times toward GS3 (0x23800, 0x23800).
    EXPECT_EQ(r.value("tank39_x"), 0x29D2C - 4 * 65);
    EXPECT_EQ(r.value("tank39_z"), 0x1CEEC + 4 * 65);
    EXPECT_EQ(r.value("sam21_x"), 0x12000);
    EXPECT_EQ(r.value("sam21_z"), 0xE000);

    const vrk_test::Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 320);
    auto lit = [&](int x_half, int top, int bytes, int end) {
        for (int y = top; y < end; ++y)
            for (int x = x_half / 2; x < x_half / 2 + 4 * bytes; ++x)
                if (img.at(x, y) != 0) return true;
        return false;
    };
    // SAM site of layout 0 slot 4 at map (32, 51); GS0 at map (24, 27).
    EXPECT_TRUE(lit(0xC0 + 32 - 6, (0x79 + 51 - 4) & ~1, 3, ((0x79 + 51 - 4) & ~1) + 8));
    EXPECT_TRUE(lit(0xC0 + 24 - 4, (0x79 + 27 - 2) & ~1, 2, ((0x79 + 27 - 2) & ~1) + 6));
    // Far corner of the window, away from every symbol: black.
    EXPECT_FALSE(lit(0xC0 + 200, 0x79 + 2, 2, 0x79 + 8));
}

}  // namespace
