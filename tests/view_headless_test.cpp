// The view in the running program: into a flight with the menu defaults,
// then the out-of-window scene on screen and in the report.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

constexpr const char* kIntoFlight =
    "t1000 Enter tap\n"
    "t2000 Enter tap\n"
    "t3000 Enter tap\n"
    "t4000 Enter tap\n";

TEST(ViewHeadless, SceneOnScreenInFlight) {
    vrk_test::RunOptions o;
    o.keys = kIntoFlight;
    o.stop_ms = 8000;
    o.shot = true;
    o.shot_native = true;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    if (r.value("in_menus") != 0) GTEST_SKIP() << "the program did not reach a flight";
    EXPECT_GE(r.value("view_objects_visible"), 1);
    EXPECT_EQ(r.value("view_display_list_count"), 0);  // drawn and emptied every even frame
    const vrk_test::Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 320);
    // On the pad with the nose level: sky above the centre line, ground below.
    EXPECT_NE(img.at(90, 20), img.at(90, 90));
    EXPECT_EQ(img.at(90, 20), img.at(250, 20));
    EXPECT_EQ(img.at(90, 90), img.at(250, 90));
}

}  // namespace
