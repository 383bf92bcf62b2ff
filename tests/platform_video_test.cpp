// Display adapters: CGA and EGA colours, status timing, Hercules pages, text
// and the BIOS font.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/machine.h"

namespace {

struct Screen {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

Screen shot(const pc::Machine& m) {
    Screen s;
    m.render(s.px, s.w, s.h);
    return s;
}

void set_mode(pc::Machine& m, std::uint8_t mode) {
    pc::Regs r;
    r.ax = mode;
    m.int86(0x10, r);
}

// Pixels 0, 1, 2, 3 on line 0 and 3, 2, 1, 0 on line 1.
void pattern(pc::Machine& m) {
    m.write8(0xB800, 0x0000, 0x1B);
    m.write8(0xBA00, 0x0000, 0xE4);
}

TEST(PlatformVideo, CgaMode4Palettes) {
    struct Case {
        std::uint8_t mode_reg, colour_sel;
        std::uint32_t c0, c1, c2, c3;
    };
    const Case cases[] = {
        {0x0A, 0x30, 0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF},  // palette 1, bright
        {0x0A, 0x21, 0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA},  // palette 1, blue background
        {0x0A, 0x00, 0x000000, 0x00AA00, 0xAA0000, 0xAA5500},  // palette 0: green, red, brown
        {0x0A, 0x10, 0x000000, 0x55FF55, 0xFF5555, 0xFFFF55},
        {0x0E, 0x00, 0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA},  // colour burst off: cyan, red, grey
    };
    for (const Case& c : cases) {
        pc::Machine m({});
        set_mode(m, 4);
        pattern(m);
        m.out8(0x3D8, c.mode_reg);
        m.out8(0x3D9, c.colour_sel);
        Screen s = shot(m);
        ASSERT_EQ(s.w, 320);
        ASSERT_EQ(s.h, 200);
        EXPECT_EQ(s.at(0, 0), c.c0);
        EXPECT_EQ(s.at(1, 0), c.c1);
        EXPECT_EQ(s.at(2, 0), c.c2);
        EXPECT_EQ(s.at(3, 0), c.c3);
        EXPECT_EQ(s.at(0, 1), c.c3);
        EXPECT_EQ(s.at(3, 1), c.c0);
        EXPECT_EQ(s.at(319, 199), c.c0);
    }
}

TEST(PlatformVideo, CgaVideoOffIsBlack) {
    pc::Machine m({});
    set_mode(m, 4);
    m.write8(0xB800, 0, 0xFF);
    m.out8(0x3D8, 0x02);
    EXPECT_EQ(shot(m).at(0, 0), 0u);
}

TEST(PlatformVideo, EgaPaletteRegistersGiveTheColours) {
    const std::uint8_t menu[17] = {0x00, 0x03, 0x04, 0x07, 0x01, 0x05, 0x03, 0x07, 0x00,
                                   0x04, 0x02, 0x0E, 0x01, 0x05, 0x03, 0x07, 0x00};
    const std::uint8_t flight[17] = {0x00, 0x03, 0x06, 0x07, 0x01, 0x05, 0x03, 0x07, 0x00,
                                     0x04, 0x02, 0x0E, 0x01, 0x05, 0x03, 0x07, 0x00};
    pc::Machine::Config cfg;
    cfg.adapter = pc::Adapter::cga_ega;
    pc::Machine m(cfg);
    set_mode(m, 4);
    pattern(m);
    auto load = [&](const std::uint8_t* table) {
        for (int i = 0; i < 17; ++i) m.write8(0x2000, static_cast<std::uint16_t>(i), table[i]);
        pc::Regs r;
        r.ax = 0x1002;
        r.es = 0x2000;
        r.dx = 0;
        m.int86(0x10, r);
    };
    load(menu);
    Screen s = shot(m);
    EXPECT_EQ(s.at(0, 0), 0x000000u);
    EXPECT_EQ(s.at(1, 0), 0x00AAAAu);
    EXPECT_EQ(s.at(2, 0), 0xAA0000u);
    EXPECT_EQ(s.at(3, 0), 0xAAAAAAu);
    load(flight);
    s = shot(m);
    EXPECT_EQ(s.at(2, 0), 0xAA5500u);  // the ground's brown
    EXPECT_EQ(s.at(1, 1), 0xAA5500u);
    // The colour-select register of a plain CGA has no say on an EGA.
    m.out8(0x3D9, 0x3F);
    EXPECT_EQ(shot(m).at(0, 0), 0x000000u);
}

TEST(PlatformVideo, EgaInformationOnlyWithAnEgaCard) {
    for (pc::Adapter a : {pc::Adapter::cga, pc::Adapter::cga_ega}) {
        pc::Machine::Config cfg;
        cfg.adapter = a;
        pc::Machine m(cfg);
        pc::Regs r;
        r.ax = 0x1200;
        r.bx = 0x0010;
        r.cx = 0xFFFF;
        m.int86(0x10, r);
        EXPECT_EQ(r.cx != 0xFFFF, a == pc::Adapter::cga_ega);
    }
}

TEST(PlatformVideo, ModeSetFillsTheBiosDataArea) {
    pc::Machine m({});
    set_mode(m, 4);
    EXPECT_EQ(m.read8(0x40, 0x49), 4);
    EXPECT_EQ(m.read16(0x40, 0x4C), 0x4000);
    set_mode(m, 3);
    EXPECT_EQ(m.read8(0x40, 0x49), 3);
    EXPECT_EQ(m.read16(0x40, 0x4C), 0x1000);
    EXPECT_EQ(m.read16(0xB800, 0), 0x0720);
}

TEST(PlatformVideo, StatusShowsRetraceSixtyTimesASecond) {
    pc::Machine m({});
    auto wait_bit = [&](std::uint8_t mask, bool set) {
        for (long i = 0; i < 1000000; ++i)
            if (((m.in8(0x3DA) & mask) != 0) == set) return true;
        return false;
    };
    ASSERT_TRUE(wait_bit(0x08, true));
    ASSERT_TRUE(wait_bit(0x08, false));
    pc::Nanos end1 = m.now();
    ASSERT_TRUE(wait_bit(0x08, true));
    ASSERT_TRUE(wait_bit(0x08, false));
    pc::Nanos period = m.now() - end1;
    EXPECT_NEAR(static_cast<double>(period), 1e9 / 60, 20e3);
    // Display enable: bit 0 is clear while a line is drawn.
    ASSERT_TRUE(wait_bit(0x01, false));
    EXPECT_EQ(m.in8(0x3DA) & 0x08, 0);
}

TEST(PlatformVideo, StatusPollingMovesTheClockOnCheaply) {
    // A loop that only reads the status port is fast-forwarded to the next
    // change, so waiting out 600 retraces takes few reads.
    pc::Machine m({});
    long reads = 0;
    for (int frame = 0; frame < 600; ++frame) {
        while (m.in8(0x3DA) & 0x08) ++reads;
        while (!(m.in8(0x3DA) & 0x08)) ++reads;
    }
    EXPECT_NEAR(static_cast<double>(m.now()), 10e9, 20e6);
    EXPECT_LT(reads, 600L * 2000);
}

TEST(PlatformVideo, TextModeUsesTheFont) {
    pc::Machine m({});
    set_mode(m, 3);
    m.write8(0xB800, 0, 'A');
    m.write8(0xB800, 1, 0x1E);  // yellow on blue
    Screen s = shot(m);
    ASSERT_EQ(s.w, 640);
    ASSERT_EQ(s.h, 200);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) colours.insert(s.at(x, y));
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0x0000AA, 0xFFFF55}));
    EXPECT_EQ(s.at(8, 0), 0u);
}

TEST(PlatformVideo, BiosFontHasEveryPrintableGlyph) {
    pc::Machine m({});
    std::set<std::vector<std::uint8_t>> seen;
    for (int c = 0; c < 128; ++c) {
        std::vector<std::uint8_t> g;
        int bits = 0;
        for (int r = 0; r < 8; ++r) {
            std::uint8_t v = m.read8(0xF000, static_cast<std::uint16_t>(0xFA6E + 8 * c + r));
            g.push_back(v);
            bits += __builtin_popcount(v);
        }
        // The printable characters and the four arrows 18h-1Bh have glyphs.
        if ((c > 32 && c < 127) || (c >= 0x18 && c <= 0x1B)) {
            EXPECT_GT(bits, 2) << c;
            EXPECT_TRUE(seen.insert(g).second) << "glyph " << c << " repeats another";
        } else {
            EXPECT_EQ(bits, 0) << c;
        }
    }
}

TEST(PlatformVideo, HerculesGraphicsPagesAndText) {
    pc::Machine::Config cfg;
    cfg.adapter = pc::Adapter::hercules;
    pc::Machine m(cfg);
    EXPECT_EQ(m.read8(0x40, 0x49), 7);
    m.write8(0xB000, 0, 0x80);       // page 0, row 0
    m.write8(0xB800, 0x2000, 0xC0);  // page 1, row 1
    m.out8(0x3BF, 0x03);
    m.out8(0x3B8, 0x0A);
    Screen s = shot(m);
    ASSERT_EQ(s.w, 720);
    ASSERT_EQ(s.h, 348);
    EXPECT_NE(s.at(0, 0), 0u);
    EXPECT_EQ(s.at(1, 0), 0u);
    EXPECT_EQ(s.at(0, 1), 0u);
    m.out8(0x3B8, 0x8A);
    s = shot(m);
    EXPECT_EQ(s.at(0, 0), 0u);
    EXPECT_NE(s.at(1, 1), 0u);
    // Retrace: bit 7 of 3BAh reads 0.
    bool saw_retrace = false;
    for (int i = 0; i < 100000 && !saw_retrace; ++i) saw_retrace = (m.in8(0x3BA) & 0x80) == 0;
    EXPECT_TRUE(saw_retrace);
    // Text mode 7.
    m.out8(0x3B8, 0x28);
    pc::Regs r;
    r.ax = 0x0007;
    m.int86(0x10, r);
    m.write8(0xB000, 0, 'H');
    s = shot(m);
    int lit = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 9; ++x) lit += s.at(x, y) != 0;
    EXPECT_GT(lit, 10);
}

// A window renders only when the picture may have changed: drawing into the
// Hercules page not shown, or writing the registers as they are, is no change.
TEST(PlatformVideo, ScreenChangedOnlyForWhatIsShown) {
    pc::Machine::Config cfg;
    cfg.adapter = pc::Adapter::hercules;
    pc::Machine m(cfg);
    m.out8(0x3BF, 0x03);
    m.out8(0x3B8, 0x0A);  // graphics, page 0 shown
    EXPECT_TRUE(m.screen_changed());
    EXPECT_FALSE(m.screen_changed());
    struct Step {
        const char* what;
        std::uint16_t seg, off;  // a byte written, or a port when seg is 0
        std::uint8_t value;
        bool changed;
    };
    const Step steps[] = {
        {"hidden page", 0xB800, 0x1234, 0xFF, false},
        {"mode register as it is", 0, 0x3B8, 0x0A, false},
        {"shown page", 0xB000, 0x7000, 0x81, true},
        {"page 1 shown", 0, 0x3B8, 0x8A, true},
        {"page 0, now hidden", 0xB000, 0x0010, 0x42, false},
        {"page 1, now shown", 0xB800, 0x0010, 0x42, true},
        {"text mode", 0, 0x3B8, 0x28, true},
        {"graphics memory beyond the text", 0xB000, 0x2000, 0x11, false},
        {"a text cell", 0xB000, 0x0F9E, 'A', true},
    };
    for (const Step& st : steps) {
        if (st.seg == 0) m.out8(st.off, st.value);
        else m.write8(st.seg, st.off, st.value);
        EXPECT_EQ(m.screen_changed(), st.changed) << st.what;
    }
}

// Hercules graphics: the lines whose memory changed, and a picture redrawn
// in those lines alone equal to one drawn whole.
TEST(PlatformVideo, ScreenChangedNamesTheHerculesLinesThatChanged) {
    pc::Machine::Config cfg;
    cfg.adapter = pc::Adapter::hercules;
    pc::Machine m(cfg);
    m.out8(0x3BF, 0x03);
    m.out8(0x3B8, 0x0A);
    int first = 0, end = 0;
    ASSERT_TRUE(m.screen_changed(first, end));
    EXPECT_EQ(first, 0);
    EXPECT_GE(end, 348);
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    m.render(px, w, h, first, end);
    // Line y lies at 2000h * (y & 3) + 90 * (y >> 2).
    m.write8(0xB000, 0x2000 * 1 + 90 * 1 + 7, 0x5A);   // line 5
    m.write8(0xB000, 0x2000 * 0 + 90 * 50 + 89, 0x01);  // line 200
    ASSERT_TRUE(m.screen_changed(first, end));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(end, 201);
    m.render(px, w, h, first, end);
    EXPECT_EQ(px, shot(m).px);
    EXPECT_FALSE(m.screen_changed(first, end));
    // A page flip: the lines where the pages differ.
    for (int k = 0; k < 0x8000; ++k) m.write8(0xB800, k, m.read8(0xB000, k));
    m.write8(0xB800, 0x2000 * 3 + 90 * 10, 0xFF);  // line 43
    EXPECT_FALSE(m.screen_changed(first, end));  // drawn in the hidden page
    m.out8(0x3B8, 0x8A);
    ASSERT_TRUE(m.screen_changed(first, end));
    EXPECT_EQ(first, 43);
    EXPECT_EQ(end, 44);
    m.render(px, w, h, first, end);
    EXPECT_EQ(px, shot(m).px);
}

}  // namespace
