// The EGA probe, mode and colours, the palette moments, the whole-screen
// fills and the full-screen pictures with their bank orders.
#include <vector>

#include "data/cga_art.h"
#include "display_fixture.h"

namespace {

// Starts the display on a machine with or without an EGA, then checks colours in the rendered
// image and bytes in screen memory. The palette tests place one pixel of each colour on the screen
// and compare the RGB values that come out. The picture tests work out which half of a stored
// picture belongs to even lines. A host hook samples the screen during the slow wipe, since its
// progress can't be seen once the call returns.
constexpr std::uint32_t kBlack = 0x000000, kCyan = 0x00AAAA, kRed = 0xAA0000, kGrey = 0xAAAAAA, kBrown = 0xAA5500;

class ModesTest : public DisplayTest {
protected:
    explicit ModesTest(pc::Adapter a = pc::Adapter::cga) : DisplayTest(a) {}
    // Colours 0..3 in the first four pixels of line 0, rendered.
    std::vector<std::uint32_t> colours() {
        // 0x1B is 00 01 10 11, colours 0 to 3 from left to right.
        scr(0, 0) = 0x1B;
        std::vector<std::uint32_t> rgb;
        int w = 0, h = 0;
        m_->render(rgb, w, h);
        // The rendered image may be wider than 320, so neighbouring screen pixels are sx entries
        // apart.
        const int sx = w / 320;
        return {rgb[0] & 0xFFFFFF, rgb[sx] & 0xFFFFFF, rgb[2 * sx] & 0xFFFFFF, rgb[3 * sx] & 0xFFFFFF};
    }
    // The probe runs before the display starts; the adapter flags and colours are read only after
    // both.
    void start() {
        ega_probe();
        display_start();
    }
};

// Repeats the set-up on a machine with an EGA, where palette calls must change the rendered
// colours.
class EgaModesTest : public ModesTest {
protected:
    EgaModesTest() : ModesTest(pc::Adapter::cga_ega) {}
};

const std::vector<std::uint32_t> kMenuColours = {kBlack, kCyan, kRed, kGrey};
// Differs from the menu colours only in colour 2, brown instead of red.
const std::vector<std::uint32_t> kFlightColours = {kBlack, kCyan, kBrown, kGrey};

TEST_F(ModesTest, WithoutEgaTheCgaColourSetAndNoPaletteEver) {
    start();
    EXPECT_EQ(gs.display.no_ega, 0xFFFF);
    EXPECT_EQ(gs.display.ega_present, 0);
    // The BIOS keeps the current video mode at 0040:0049; mode 4 is 320 x 200 in four colours.
    EXPECT_EQ(m_->read8(0x40, 0x49), 4);
    EXPECT_EQ(colours(), kMenuColours);
    // Without an EGA both conditional calls must leave the colours as they are.
    flight_palette_if_ega();
    EXPECT_EQ(colours(), kMenuColours);
    menu_palette_if_ega();
    EXPECT_EQ(colours(), kMenuColours);
}

TEST_F(EgaModesTest, PaletteMoments) {
    start();
    EXPECT_EQ(gs.display.no_ega, 0);
    EXPECT_EQ(gs.display.ega_present, 0xFFFF);
    EXPECT_EQ(colours(), kMenuColours);       // start-up: menu palette
    flight_palette_set();                     // a new flight: brown ground
    EXPECT_EQ(colours(), kFlightColours);
    mission_complete_picture_show();          // a met goal keeps the flight palette
    menu_picture_show();
    EXPECT_EQ(colours(), kFlightColours);
    menu_palette_if_ega();                    // a slot screen
    EXPECT_EQ(colours(), kMenuColours);
    flight_palette_if_ega();                  // back to the flight
    EXPECT_EQ(colours(), kFlightColours);
    menu_palette_set();                       // the debrief
    EXPECT_EQ(colours(), kMenuColours);
}

TEST_F(ModesTest, DisplayStartClearsTheViewAndTextModeEnds) {
    // Fills the view first, so the zeros expected below must come from the start-up.
    view_buffer_fill(3);
    start();
    EXPECT_EQ(view(0, 0), 0);
    EXPECT_EQ(view(109, 79), 0);
    display_text_mode();
    // Mode 3 is 80 x 25 colour text.
    EXPECT_EQ(m_->read8(0x40, 0x49), 3);
}

TEST_F(ModesTest, ScreenFills) {
    screen_fill_colour2();
    // 100 lines of 80 bytes make 8000 visible bytes in each 8192-byte bank; the rest isn't
    // checked.
    for (std::uint32_t i = 0; i < 8000; ++i) {
        ASSERT_EQ(ram()[cga::kScreenBase + i], 0xAA);
        ASSERT_EQ(ram()[cga::kScreenBase + 0x2000 + i], 0xAA);
    }
    screen_fill_colour0();
    for (std::uint32_t i = 0; i < 8000; ++i) {
        ASSERT_EQ(ram()[cga::kScreenBase + i], 0);
        ASSERT_EQ(ram()[cga::kScreenBase + 0x2000 + i], 0);
    }
}

TEST_F(ModesTest, PictureBankOrders) {
    // A picture whose two halves differ everywhere.
    auto check = [&](const std::uint8_t* pic, bool even_first) {
        for (int line = 0; line < 200; ++line)
            for (int col = 0; col < 80; ++col) {
                const bool first_half = ((line & 1) == 0) == even_first;
                const std::uint8_t want = pic[(first_half ? 0 : 8000) + 80 * (line >> 1) + col];
                ASSERT_EQ(scr(line, col), want) << line << "," << col;
            }
    };
    for (int i = 0; i < 16000; ++i) {
        // Byte i + 8000 equals byte i plus 193 modulo 256: 8000 * 7 leaves 192, and the second
        // half adds 1. Swapped halves therefore fail at every byte.
        gs.display.cockpit_picture[i] = static_cast<std::uint8_t>(i * 7 + (i >= 8000));
        gs.display.mission_select_picture[i] = static_cast<std::uint8_t>(i * 11 + (i >= 8000));
    }
    cockpit_picture_show();
    check(gs.display.cockpit_picture, true);
    menu_picture_show();
    check(cga_menu_picture, false);
    mission_complete_picture_show();
    check(cga_mission_complete_picture, false);
    clear_screen();
    mission_select_picture_show();
    check(gs.display.mission_select_picture, false);
    // The count ends 160 beyond the 8000 bytes of a bank.
    EXPECT_EQ(gs.display.wipe_count, 8160);
}

// Watches the screen as simulated time passes during the wipe: how many bytes
// of each bank already show the picture.
class WipeWatcher : public pc::HostHooks {
public:
    std::vector<std::pair<int, int>> seen;
    void on_time(pc::Machine& m) override {
        const std::uint8_t* s = m.ram() + cga::kScreenBase;
        // Counts the leading picture bytes of a bank. It relies on a cleared screen and a picture
        // made wholly of 0x5A, so anything nonzero after the prefix gives -1.
        auto prefix = [&](const std::uint8_t* bank) {
            int n = 0;
            while (n < 8000 && bank[n] == 0x5A) ++n;
            for (int i = n; i < 8000; ++i)
                if (bank[i] != 0) return -1;  // a byte beyond the copied part changed
            return n;
        };
        const std::pair<int, int> now{prefix(s), prefix(s + 0x2000)};
        // Stores only changes, as many time steps can pass between two passes of the wipe.
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
};

TEST_F(ModesTest, TheWipeGrowsByTwoBankLinesAPassFromTheTop) {
    std::memset(gs.display.mission_select_picture, 0x5A, 16000);
    clear_screen();
    WipeWatcher w;
    m_->set_host(&w);
    mission_select_picture_show();
    // Detaches the watcher while it still exists, since it is local to this test.
    m_->set_host(nullptr);
    // A wipe that copied everything at once would give far fewer distinct states.
    ASSERT_GE(w.seen.size(), 10u);
    for (std::size_t i = 0; i < w.seen.size(); ++i) {
        EXPECT_EQ(w.seen[i].first, w.seen[i].second) << i;
        // A pass adds two 80-byte lines to each bank, four screen lines in all. The -1 of a
        // spoiled bank fails here too, because -1 % 160 is -1.
        EXPECT_EQ(w.seen[i].first % 160, 0) << i;
        if (i > 0) {
            EXPECT_GT(w.seen[i].first, w.seen[i - 1].first) << i;
        }
    }
    EXPECT_EQ(w.seen.back().first, 8000);
}

TEST_F(ModesTest, TheLoadedDataSegmentHoldsTheArt) {
    // The other tests read these tables through gs.display, so the loaded copy must match the art
    // byte for byte.
    EXPECT_EQ(0, std::memcmp(gs.display.cockpit_picture, cga_cockpit_picture, 16000));
    EXPECT_EQ(0, std::memcmp(gs.display.mission_select_picture, cga_mission_select_picture, 16000));
    EXPECT_EQ(0, std::memcmp(gs.display.overlay_mask, cga_overlay_mask, sizeof gs.display.overlay_mask));
    EXPECT_EQ(0, std::memcmp(gs.display.icon_table, cga_icon_table, sizeof gs.display.icon_table));
}

}  // namespace
