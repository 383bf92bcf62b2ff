// The full-screen pictures: the resident pictures through their slots, the
// build's mission-select picture, and slots that name no picture.
#include "data/herc_art.h"
#include "herc_display_fixture.h"

namespace {

class HercPicturesTest : public HercDisplayTest {
protected:
    void SetUp() override { display_start(); }
};

using Show = void (*)();

// Both pages hold the picture afterwards and front_page names the page on
// display, from either page and from the state display_start leaves.
TEST_F(HercPicturesTest, ResidentPictureShowsFillBothPagesAndKeepPageAndDisplayInStep) {
    const struct {
        Show show;
        std::uint8_t slot;
    } cases[] = {{cockpit_picture_show, 0x17}, {menu_picture_show, 0x18}};
    for (const auto& c : cases)
        for (int flips = 0; flips < 3; ++flips) {
            display_start();
            for (int i = 0; i < flips; ++i) frame_present();
            const Page picture = pattern(c.slot * 10 + flips);
            picture_put(0x7000, 0x0003, picture);
            slot_put(c.slot, 0x7000, 0x0003);
            c.show();
            EXPECT_EQ(copy(kHercPage0), picture) << int(c.slot) << " " << flips;
            EXPECT_EQ(copy(kHercPage1), picture) << int(c.slot) << " " << flips;
            EXPECT_TRUE(front_on_display()) << int(c.slot) << " " << flips;
            EXPECT_EQ(picture, Page(ram() + pc::linear(0x7000, 3), ram() + pc::linear(0x7000, 3) + kHercPageBytes));
        }
}

TEST_F(HercPicturesTest, MissionSelectPictureIsTheBuildsOwn) {
    fill_both(0xA5);
    mission_select_picture_show();
    const Page picture(herc_mission_select_picture, herc_mission_select_picture + kHercPageBytes);
    EXPECT_EQ(copy(kHercPage0), picture);
    EXPECT_EQ(copy(kHercPage1), picture);
    EXPECT_TRUE(front_on_display());
}

TEST_F(HercPicturesTest, MissionCompleteLeavesTheOtherPageAndThePageChoice) {
    frame_present();  // page 0 named and shown
    const Page other = pattern(5);
    put(kHercPage1, other);
    const Page picture = pattern(6);
    picture_put(0x8000, 0x0003, picture);
    slot_put(0x19, 0x8000, 0x0003);
    mission_complete_picture_show();
    EXPECT_EQ(copy(kHercPage0), picture);
    EXPECT_EQ(copy(kHercPage1), other);
    EXPECT_EQ(gs.display.front_page, kHercPage0);
    EXPECT_TRUE(shows(kHercPage0));
}

// A slot that holds no picture's address: the 32768 bytes from there are
// read as a block copy reads them (offset wrapping in the segment, address
// in the megabyte) and shown; nothing outside memory is read.
TEST_F(HercPicturesTest, SlotsNamingOtherMemoryShowWhatLiesThere) {
    const struct {
        std::uint16_t seg, off;
    } cases[] = {{0x0000, 0x0000}, {0xFFFF, 0xFFFF}, {0xF000, 0x8000}, {0xFFFF, 0x0010}, {0xB000, 0x0000}, {0xB800, 0x4000}};
    for (const auto& c : cases) {
        display_start();
        put(kHercPage0, pattern(1));
        put(kHercPage1, pattern(2));
        slot_put(0x17, c.seg, c.off);
        Page expected(kHercPageBytes);
        for (std::uint32_t i = 0; i < kHercPageBytes; ++i)
            expected[i] = m_->read8(c.seg, static_cast<std::uint16_t>(c.off + i));
        cockpit_picture_show();
        EXPECT_EQ(copy(kHercPage0), expected) << std::hex << c.seg << ":" << c.off;
        EXPECT_EQ(copy(kHercPage1), expected) << std::hex << c.seg << ":" << c.off;
    }
}

// A page variable from a damaged saved game: the picture show that follows a
// load puts page and display back in step.
TEST_F(HercPicturesTest, ADamagedPageVariableIsPutRightByTheNextPictureShow) {
    for (std::uint16_t bad : {0x0000, 0x1234, 0xFFFF, 0xB001}) {
        gs.display.front_page = bad;
        const Page picture = pattern(bad);
        picture_put(0x7000, 0x0003, picture);
        slot_put(0x17, 0x7000, 0x0003);
        cockpit_picture_show();
        EXPECT_TRUE(gs.display.front_page == kHercPage0 || gs.display.front_page == kHercPage1) << bad;
        EXPECT_EQ(copy(kHercPage0), picture) << bad;
        EXPECT_EQ(copy(kHercPage1), picture) << bad;
        EXPECT_TRUE(front_on_display()) << bad;
    }
}

}  // namespace
