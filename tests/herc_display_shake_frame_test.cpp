// The view shake by exchanging row tables, the cockpit frame's byte list and
// the roll marks.
#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "data/herc_art.h"
#include "data/resident_art.h"
#include "display/view_area.h"
#include "display_hercules/frame_marks.h"
#include "herc_display_fixture.h"

namespace {

class HercShakeFrameTest : public HercDisplayTest {
protected:
    void SetUp() override {
        display_start();
        frame_present();  // page 0 named, page 1 the back page
        put(kHercPage0, pattern(1));
        put(kHercPage1, pattern(2));
    }
    bool exchanged() {
        for (int i = 0; i < 190; ++i)
            if (gs.display.row_offsets[i] != herc::row_offset_of(i == 0 ? 0 : std::min(i + 9, 189))) return false;
        return true;
    }
    bool plain() {
        for (int i = 0; i < kHercRows; ++i)
            if (gs.display.row_offsets[i] != herc::row_offset_of(i)) return false;
        return true;
    }
};

TEST_F(HercShakeFrameTest, ShakenOnPhases1And3WithTheRowTableExchanged) {
    gs.flight.shake_request = 1;
    const struct {
        std::uint16_t phase, flag;
    } frames[] = {{1, 0xFFFF}, {2, 0}, {3, 0xFFFF}, {0, 0}, {1, 0xFFFF}, {2, 0}};
    for (const auto& f : frames) {
        shake_update();
        EXPECT_EQ(gs.display.shake_phase, f.phase);
        EXPECT_EQ(gs.display.shake_flag, f.flag);
        EXPECT_EQ(gs.display.rows_swapped, f.flag ? 1 : 0);
        EXPECT_EQ(f.flag ? exchanged() : plain(), true) << f.phase;
        for (int i = 190; i < kHercRows; ++i) ASSERT_EQ(gs.display.row_offsets[i], herc::row_offset_of(i));
    }
}

TEST_F(HercShakeFrameTest, ClearedRequestRestoresTheTableOnceAndKeepsThePhase) {
    gs.flight.shake_request = 1;
    shake_update();  // phase 1: exchanged
    ASSERT_TRUE(exchanged());
    gs.flight.shake_request = 0;
    for (int n = 0; n < 3; ++n) {
        shake_update();
        EXPECT_TRUE(plain()) << n;
        EXPECT_EQ(gs.display.rows_swapped, 0);
        EXPECT_EQ(gs.display.shake_flag, 0);
        EXPECT_EQ(gs.display.shake_phase, 1);
    }
    // The exchanged table holds the shaken rows again, ready for the next shake.
    EXPECT_EQ(gs.display.shaken_row_offsets[1], herc::row_offset_of(10));
}

// What the scene draws through row_offsets lands 9 rows lower on a shaken
// frame; row 0 stays and the last ten view lines fall on row 189.
TEST_F(HercShakeFrameTest, ShakenViewLinesLieNineRowsLower) {
    gs.flight.shake_request = 1;
    shake_update();
    const struct {
        int line, row;
    } cases[] = {{0, 0}, {1, 10}, {100, 109}, {180, 189}, {189, 189}};
    for (const auto& c : cases) EXPECT_EQ(view_line_bytes(c.line), &at(kHercPage1, c.row, 5)) << c.line;
}

TEST_F(HercShakeFrameTest, RollMarkListChoice) {
    const struct {
        std::uint16_t roll;
        int list;
    } cases[] = {{0x0000, 0}, {0x07FF, 0}, {0x0800, 1}, {0x8000, 16}, {0xF7FF, 30}, {0xF800, 31}, {0xFFFF, 31}};
    for (const auto& c : cases) EXPECT_EQ(herc::roll_mark_list_index(c.roll), c.list) << c.roll;
}

TEST_F(HercShakeFrameTest, RollMarkListsAreAndedWordByWord) {
    std::vector<std::uint8_t> pg(kHercPageBytes, 0xFF);
    const std::uint16_t words[] = {
        0x0010, 0x7EFE,  // list at 0: bytes 0x10, 0x11
        0xFFFF,
        0x7FFF, 0x0F3C,  // list at 3: the second byte wraps to offset 0
        0x2000, 0x0000,  // no end mark: the words end the list
    };
    herc::roll_mark_list_apply(pg.data(), words, 3, 0);
    EXPECT_EQ(pg[0x10], 0xFE);
    EXPECT_EQ(pg[0x11], 0x7E);
    EXPECT_EQ(std::count(pg.begin(), pg.end(), 0xFF), kHercPageBytes - 2);
    herc::roll_mark_list_apply(pg.data(), words, 7, 3);
    EXPECT_EQ(pg[0x7FFF], 0x3C);
    EXPECT_EQ(pg[0x0000], 0x0F);
    EXPECT_EQ(pg[0x2000], 0x00);
    EXPECT_EQ(pg[0x2001], 0x00);
    herc::roll_mark_list_apply(pg.data(), words, 7, 100);  // a start past the words
    EXPECT_EQ(std::count(pg.begin(), pg.end(), 0xFF), kHercPageBytes - 6);
}

// roll_marks_draw applies the build's list of the roll into the back page.
TEST_F(HercShakeFrameTest, RollMarksDrawTheListOfTheRollIntoTheBackPage) {
    for (std::uint16_t roll : {0x0000, 0x1234, 0x8000, 0xFFFF}) {
        put(kHercPage1, pattern(roll));
        const Page p0 = copy(kHercPage0);
        Page expected = copy(kHercPage1);
        herc::roll_mark_list_apply(expected.data(), herc_roll_mark_lists, herc_roll_mark_words,
                                   herc_roll_mark_list_starts[herc::roll_mark_list_index(roll)]);
        gs.flight.player_aircraft.roll = roll;
        herc::roll_marks_draw();
        EXPECT_EQ(copy(kHercPage1), expected) << roll;
        EXPECT_EQ(copy(kHercPage0), p0);
    }
}

TEST_F(HercShakeFrameTest, FrameOpsKeepTheMaskedBitsAndSetTheValue) {
    std::vector<std::uint8_t> pg(kHercPageBytes, 0xA5);
    const CockpitFrameOp ops[] = {{0x0005, 0x00, 0x00}, {0x0006, 0x00, 0xFF}, {0x0007, 0xF0, 0x03}, {0xFFFF, 0x0F, 0x80}};
    herc::frame_ops_apply(pg.data(), ops, 4);
    EXPECT_EQ(pg[5], 0x00);
    EXPECT_EQ(pg[6], 0xFF);
    EXPECT_EQ(pg[7], 0xA3);
    EXPECT_EQ(pg[0x7FFF], 0x85);  // an offset past the page wraps into it
    EXPECT_EQ(std::count(pg.begin(), pg.end(), 0xA5), kHercPageBytes - 4);
}

// The windows built from a list change a page exactly as the list does: the
// build's frame list, and a short list with a run at the page's end, a wrap,
// a gap and a run longer than a window.
TEST_F(HercShakeFrameTest, FrameRunsMatchTheFrameOps) {
    std::vector<CockpitFrameOp> small = {{0x7FFE, 0x0F, 0x30}, {0x7FFF, 0x00, 0x81}, {0x8000, 0xF0, 0x05},
                                         {0x0001, 0x00, 0x7E}, {0x0003, 0x3C, 0x41}};
    for (std::uint16_t i = 0; i < 21; ++i)
        small.push_back({static_cast<std::uint16_t>(0x7FE8 + i), static_cast<std::uint8_t>(i * 17),
                         static_cast<std::uint8_t>(~(i * 17) & 0x5A)});
    const std::pair<const CockpitFrameOp*, std::size_t> lists[] = {
        {small.data(), small.size()}, {herc_cockpit_frame_list, herc_cockpit_frame_ops}};
    for (const auto& [ops, count] : lists) {
        std::vector<std::uint8_t> expected(kHercPageBytes), got(kHercPageBytes);
        for (int i = 0; i < kHercPageBytes; ++i) expected[i] = got[i] = static_cast<std::uint8_t>(i * 37 + (i >> 8));
        herc::frame_ops_apply(expected.data(), ops, count);
        herc::frame_runs_apply(got.data(), herc::frame_runs_build(ops, count));
        EXPECT_EQ(got, expected) << count;
    }
}

// The build's frame list: rows 0..190, byte columns 5..84, screen order,
// each byte once, value bits only where the mask clears; rows 188..190 whole.
TEST_F(HercShakeFrameTest, CockpitFrameListKeepsToTheViewArea) {
    std::set<int> seen;
    int last = -1;
    std::vector<int> per_row(kHercRows, 0);
    for (std::size_t i = 0; i < herc_cockpit_frame_ops; ++i) {
        const CockpitFrameOp& op = herc_cockpit_frame_list[i];
        const int bank = op.offset / 0x2000, in_bank = op.offset % 0x2000;
        ASSERT_LT(op.offset, 0x8000u);
        const int row = 4 * (in_bank / 90) + bank, column = in_bank % 90;
        ASSERT_LE(row, 190) << i;
        ASSERT_GE(column, 5) << i;
        ASSERT_LE(column, 84) << i;
        ASSERT_EQ(op.value & op.mask, 0) << i;
        const int place = row * 90 + column;
        ASSERT_GT(place, last) << i;
        last = place;
        ++per_row[row];
    }
    if (herc_cockpit_frame_ops == 0) GTEST_SKIP() << "blank art: no cockpit frame yet";
    for (int row = 0; row <= 190; ++row) EXPECT_GT(per_row[row], 0) << row;
    for (int row = 188; row <= 190; ++row) EXPECT_EQ(per_row[row], 80) << row;
}

// The build's roll-mark lists: each ends inside the words, its pairs in rows
// 63..95, both bytes in columns 41..48.
TEST_F(HercShakeFrameTest, RollMarkListsKeepToTheirPlace) {
    int pairs = 0;
    for (int list = 0; list < 32; ++list) {
        std::size_t i = herc_roll_mark_list_starts[list];
        for (; i < herc_roll_mark_words && herc_roll_mark_lists[i] != 0xFFFF; i += 2, ++pairs) {
            const std::uint16_t off = herc_roll_mark_lists[i];
            const int bank = off / 0x2000, in_bank = off % 0x2000;
            ASSERT_LT(off, 0x8000u) << list;
            const int row = 4 * (in_bank / 90) + bank, column = in_bank % 90;
            EXPECT_GE(row, 63) << list;
            EXPECT_LE(row, 95) << list;
            EXPECT_GE(column, 41) << list;
            EXPECT_LE(column, 47) << list;
        }
        ASSERT_LT(i, herc_roll_mark_words) << "list " << list << " has no end";
    }
    if (pairs == 0) GTEST_SKIP() << "blank art: no roll marks yet";
}

// The overlay: the frame list and then the roll marks, into the back page,
// by fixed offsets whether or not the view shakes.
TEST_F(HercShakeFrameTest, OverlayStampsTheBackPageOnly) {
    for (std::uint16_t request : {0, 1}) {
        gs.flight.shake_request = request;
        shake_update();
        gs.flight.player_aircraft.roll = 0x4400;
        const Page p0 = copy(kHercPage0);
        Page expected = copy(kHercPage1);
        herc::frame_ops_apply(expected.data(), herc_cockpit_frame_list, herc_cockpit_frame_ops);
        herc::roll_mark_list_apply(expected.data(), herc_roll_mark_lists, herc_roll_mark_words,
                                   herc_roll_mark_list_starts[8]);
        cockpit_overlay_apply();
        EXPECT_EQ(copy(kHercPage1), expected);
        EXPECT_EQ(copy(kHercPage0), p0);
    }
}

}  // namespace
