// The block map in the real program: on the home pad the tanks advance one
// a frame, and the home block's SAM sites and supply point are on the map.
#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(WorldMapHeadless, FlyingNorthIntoTheNextBlock) {
    // Lift off, go over to forward flight and climb away northward: the jet
    // crosses into block (0, 1) at about pass 325.
    vrk_test::RunOptions o;
    o.keys = "p15 3 down\np17 3 up\np18 P down\np82 P up\np200 Quote down\np220 Quote up\n"
             "p260 5 tap\np262 Slash down\np276 Slash up\n";
    o.stop_pass = 300;
    const vrk_test::RunResult before = vrk_test::run_headless(o);
    o.stop_pass = 332;
    const vrk_test::RunResult after = vrk_test::run_headless(o);
    ASSERT_EQ(before.exit_status, 0) << before.stderr_text;
    ASSERT_EQ(after.exit_status, 0) << after.stderr_text;
    ASSERT_EQ(after.value("end_reason"), 0);
    EXPECT_EQ(before.value("block_z"), 0);
    EXPECT_EQ(before.value("sam21_z"), 0xE000);
    EXPECT_EQ(after.value("block_x"), 0);
    EXPECT_EQ(after.value("block_z"), 1);
    EXPECT_EQ(after.value("block_reconnoitred"), 0);  // not flown over at 16000 and up
    EXPECT_EQ(after.value("recon_blocks"), 1);
    // Layout 1 of block (0, 1), slot 0.
    EXPECT_EQ(after.value("sam21_x"), 0x15000);
    EXPECT_EQ(after.value("sam21_z"), 0x3000 + 0x10000);
    EXPECT_GT(after.value("block_msg_timer"), 0);  // the BLOCK message runs
    EXPECT_LT(after.value("block_msg_timer"), 15);
}

TEST(WorldMapHeadless, TanksOverrunTheHomeBaseOfAJetLeftOnThePad) {
    // No supply point called, no tank destroyed: the columns reach their
    // supply points and then the home base; the 5709th tank step ends it.
    vrk_test::RunOptions o;
    o.stop_pass = 5708;
    const vrk_test::RunResult before = vrk_test::run_headless(o);
    o.stop_pass = 5720;
    const vrk_test::RunResult after = vrk_test::run_headless(o);
    ASSERT_EQ(before.exit_status, 0) << before.stderr_text;
    ASSERT_TRUE(vrk_test::stop_pass_missed(after)) << after.exit_status << "\n" << after.stderr_text;
    EXPECT_EQ(before.value("end_reason"), 0);
    EXPECT_EQ(after.value("end_reason"), 7);
    EXPECT_EQ(after.value("passes"), 5709);  // the flight ended in that pass
    // Columns 1 and 3 arrived: their supply points fell back to the home base.
    EXPECT_EQ(after.value("gs1_x"), 0x3000);
    EXPECT_EQ(after.value("gs1_z"), 0x9000);
    EXPECT_EQ(after.value("gs3_x"), 0x3000);
    EXPECT_EQ(after.value("gs2_x"), 0x23800);
    // Tank 31 is within 69 of the home base point in both axes.
    EXPECT_LT(std::abs(after.value("tank31_x") - 0x3000), 69 + 65);
    EXPECT_LT(std::abs(after.value("tank31_z") - 0x9000), 69 + 65);
}

}  // namespace
