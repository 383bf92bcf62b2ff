// The 4:3 monitor picture: sizes, letterboxing, sharp scaling.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/png_writer.h"
#include "host/screen_scale.h"
#include "support/test_support.h"

namespace {

using host::Size;

// Each scale step adds 320 by 240, so scale 3 is 960 by 720.
TEST(HostScreenScale, SizesForScaleSettings) {
    const std::pair<int, Size> cases[] = {{1, {320, 240}}, {2, {640, 480}}, {3, {960, 720}}, {4, {1280, 960}}};
    for (auto [scale, size] : cases) EXPECT_EQ(host::screen_size_for_scale(scale), size) << scale;
}

// The tighter side decides: a height of 1080 allows a width of 1080 * 4 / 3 = 1440, and a width of
// 800 allows a height of 600. For a 1 by 1 area neither side may shrink to 0.
TEST(HostScreenScale, LetterboxKeepsFourByThree) {
    const std::pair<Size, Size> cases[] = {
        {{1280, 960}, {1280, 960}},   // exact
        {{1920, 1080}, {1440, 1080}},  // bars left and right
        {{800, 1000}, {800, 600}},     // bars above and below
        {{1, 1}, {1, 1}},
    };
    for (auto [area, pic] : cases) EXPECT_EQ(host::fit_4_3(area.width, area.height), pic);
}

// The smaller of the two whole quotients counts: for 1440 by 1080 they are 1440 / 320 = 4 and 1080
// / 200 = 5, giving 4. A picture smaller than the source gives 0, which is raised to 1.
TEST(HostScreenScale, PrescaleFactorIsTheLargestWholeMultipleThatFits) {
    const Size cga{320, 200};
    EXPECT_EQ(host::prescale_factor(cga, {320, 240}), 1);
    EXPECT_EQ(host::prescale_factor(cga, {960, 720}), 3);
    EXPECT_EQ(host::prescale_factor(cga, {1440, 1080}), 4);
    EXPECT_EQ(host::prescale_factor(cga, {200, 150}), 1);
    EXPECT_EQ(host::prescale_factor(cga, {7680, 5760}), 8);  // capped
    EXPECT_EQ(host::prescale_factor({720, 348}, {960, 720}), 1);
}

// All rows are alike, so blending between rows cannot change a pixel and only horizontal scaling
// shows.
std::vector<std::uint32_t> columns_pattern() {
    // Alternating one-pixel columns of red and blue.
    std::vector<std::uint32_t> src(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) src[static_cast<std::size_t>(y) * 320 + x] = (x & 1) ? 0x0000FFu : 0xFF0000u;
    return src;
}

// 960 / 320 = 3, so each source column must fill exactly three output pixels: x = 3 to 5 are all
// blue.
TEST(HostScreenScale, ColumnsStaySharpAtWholeMultiples) {
    auto src = columns_pattern();
    std::vector<std::uint32_t> out;
    host::scale_screen(src.data(), {320, 200}, {960, 720}, out);
    ASSERT_EQ(out.size(), 960u * 720u);
    for (int y : {0, 100, 719})
        for (int x = 0; x < 960; ++x)
            ASSERT_EQ(out[static_cast<std::size_t>(y) * 960 + x], ((x / 3) & 1) ? 0x0000FFu : 0xFF0000u) << x << "," << y;
}

TEST(HostScreenScale, RowsAreStretchedWithSmoothEdges) {
    // Top half white, bottom half black: the picture's rows stretch by 1.2,
    // the boundary lies at 360 and is at most a couple of rows of grey.
    std::vector<std::uint32_t> src(320 * 200, 0);
    // The white part ends at source row 100, and 100 * 720 / 200 = 360.
    for (std::size_t i = 0; i < 320 * 100; ++i) src[i] = 0xFFFFFF;
    std::vector<std::uint32_t> out;
    host::scale_screen(src.data(), {320, 200}, {960, 720}, out);
    int grey = 0;
    for (int y = 0; y < 720; ++y) {
        // One column is enough, as the source does not vary across a row.
        std::uint32_t p = out[static_cast<std::size_t>(y) * 960 + 500];
        if (y < 357) EXPECT_EQ(p, 0xFFFFFFu) << y;
        else if (y > 362) EXPECT_EQ(p, 0u) << y;
        else if (p != 0xFFFFFF && p != 0) ++grey;
    }
    // At least one grey row proves that the edge is blended and not just repeated.
    EXPECT_GE(grey, 1);
    EXPECT_LE(grey, 2);
}

TEST(HostScreenScale, PngRoundTrip) {
    auto src = columns_pattern();
    std::string path = (std::filesystem::temp_directory_path() / "vrk-host-screen-test.png").string();
    std::string err;
    ASSERT_TRUE(host::write_png(path, 320, 200, src, err)) << err;
    vrk_test::Image img = vrk_test::read_png(path);
    // Removed before the comparisons, so a mismatch leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 200);
    EXPECT_EQ(img.pixels, src);
    // A folder that does not exist must be reported through the return value.
    EXPECT_FALSE(host::write_png("/nonexistent-folder/x.png", 320, 200, src, err));
}

}  // namespace
