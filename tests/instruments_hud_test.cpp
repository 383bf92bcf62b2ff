// Head-up figures and tapes: the degree table, and the numbers and markers
// drawn into the view.
#include <gtest/gtest.h>

#include <string>

#include "instruments/degree_table.h"
#include "instruments/instruments.h"
#include "instruments_fixture.h"

using namespace instr_test;

namespace {

// Checks the head-up display from its number table up to the finished view. The table tests unpack
// or compare entries directly; the others set one aircraft value, run the drawing routine and read
// dark glyphs back from a lit view. The view is therefore filled again before each new drawing. A
// packed entry holds hundreds in the lowest four bits, then tens, then units: 0x0953 is 359.
unsigned degrees_of(std::uint16_t packed) {
    return (packed & 0x0F) * 100 + ((packed >> 4) & 0x0F) * 10 + ((packed >> 8) & 0x0F);
}

class HudTest : public InstrumentsTest {
protected:
    // The base set-up comes first because it starts the machine. Altitude 64 is the value that
    // reads as zero height.
    void SetUp() override {
        InstrumentsTest::SetUp();
        view_fill_lit();
        gs.flight.player_aircraft.altitude = 64;
    }
};

}  // namespace

TEST(DegreeTable, EntriesAreDegreesRoundedHalfUp) {
    for (unsigned i = 0; i < 256; ++i) {
        // Adding 256 before dividing by 512 rounds halves up: entry 16 is 22.5 and gives 23. Entry
        // 108 is pinned to 151, although the formula gives 152.
        const unsigned expected = i == 108 ? 151 : (i * 360 * 2 + 256) / 512;
        EXPECT_EQ(degrees_of(DegreeTable[i]), expected) << "entry " << i;
    }
}

TEST(DegreeTable, PackedDigits) {
    struct Case { unsigned index; std::uint16_t packed; };
    const Case cases[] = {
        {0, 0x0000}, {1, 0x0100}, {2, 0x0300}, {7, 0x0010}, {64, 0x0090},
        {100, 0x0141}, {108, 0x0151}, {109, 0x0351}, {128, 0x0081}, {255, 0x0953},
    };
    // Compares the whole word, so stray bits that degrees_of masks off would fail here.
    for (const Case& c : cases) EXPECT_EQ(DegreeTable[c.index], c.packed) << "entry " << c.index;
}

TEST_F(HudTest, HeadingFigures) {
    struct Case { std::uint8_t high; const char* shown; };
    const Case cases[] = {
        {0, "000"}, {1, "001"}, {2, "003"}, {64, "090"}, {100, "141"},
        {108, "151"}, {109, "153"}, {128, "180"}, {255, "359"},
    };
    for (const Case& c : cases) {
        view_fill_lit();
        // The low byte is full to show that it does not round the heading up.
        gs.flight.player_aircraft.heading = static_cast<std::uint16_t>(c.high << 8 | 0xFF);
        hud_update();
        EXPECT_EQ(view_reads(12, 35, c.shown), c.shown) << "heading high byte " << int(c.high);
    }
}

// Negative pitch reads as plus, and zero reads as minus. The figures match the degree table at a
// quarter of the magnitude's low byte: 0x40 gives entry 16, or 23, while 0x100 wraps to 000.
TEST_F(HudTest, PitchSignAndFigures) {
    struct Case { std::int16_t pitch; const char* shown; };
    const Case cases[] = {
        {0, "-000"},      {-0x80, "+045"},   {0x80, "-045"},   {0x40, "-023"},
        {-0x04, "+001"},  {0x03, "-000"},    {0x100, "-000"},  {-0x100, "+000"},
        {0xFF, "-089"},   {-0xFC, "+089"},
    };
    for (const Case& c : cases) {
        view_fill_lit();
        gs.flight.player_aircraft.pitch = c.pitch;
        hud_update();
        EXPECT_EQ(view_reads(52, 46, c.shown), c.shown) << "pitch " << c.pitch;
    }
}

// Height is altitude less 64, held at zero below that; 60000 and above also reads as zero.
TEST_F(HudTest, AltitudeAboveGround) {
    struct Case { std::uint16_t altitude; const char* shown; };
    const Case cases[] = {
        {64, "    0"},    {63, "    0"},    {0, "    0"},     {65, "    1"},
        {1064, " 1000"},  {16000, "15936"}, {60063, "59999"}, {60064, "    0"},
        {0xC800, "51136"},
    };
    for (const Case& c : cases) {
        view_fill_lit();
        gs.flight.player_aircraft.altitude = c.altitude;
        hud_update();
        EXPECT_EQ(view_reads(12, 46, c.shown), c.shown) << "altitude " << c.altitude;
    }
}

// The markers go where a direct blit with the expected lines puts them.
TEST_F(HudTest, TapeMarkerLines) {
    // Speed lines follow 88 minus half the speed, made even and stopped at 8: speed 3 gives 87,
    // then 86. Climb lines follow 48 minus four times the climb, held within 8 to 96.
    struct Case { std::uint8_t speed; std::int8_t climb; int speed_line; int climb_line; };
    const Case cases[] = {
        {0, 0, 88, 48},     {1, 1, 88, 44},      {20, -1, 78, 52},   {158, 10, 8, 8},
        {200, 40, 8, 8},    {255, -40, 8, 96},   {100, -12, 38, 96}, {3, 127, 86, 8},
        {0, -128, 88, 96},  {10, 5, 82, 28},
    };
    for (const Case& c : cases) {
        view_fill_lit();
        gs.flight.player_aircraft.speed = static_cast<std::uint16_t>(c.speed << 8 | 0x80);
        gs.flight.player_aircraft.vertical_speed = c.climb;
        hud_tapes_draw();
        const auto drawn = view_copy();

        view_fill_lit();
        // The blit takes its shape from icon_blit, so this is set before each call; the end line
        // is six past the start.
        gs.display.icon_blit = {0x00, 2, static_cast<std::uint16_t>(c.speed_line + 6)};
        hud_marker_blit(0x10C, static_cast<std::uint16_t>(c.speed_line));
        gs.display.icon_blit = {0x0C, 2, static_cast<std::uint16_t>(c.climb_line + 6)};
        hud_marker_blit(0xE6, static_cast<std::uint16_t>(c.climb_line));
        EXPECT_EQ(drawn, view_copy()) << "speed " << int(c.speed) << " climb " << int(c.climb);
    }
}

// With three hits the panel stops, but the head-up figures still follow the jet.
TEST_F(HudTest, FiguresGoOnAfterThreeHits) {
    gs.world.hits_taken = 3;
    gs.flight.player_aircraft.heading = 100 << 8;
    instruments_update();
    EXPECT_EQ(view_reads(12, 35, "141"), "141");
    view_fill_lit();
    gs.flight.player_aircraft.heading = 64 << 8;
    instruments_update();
    EXPECT_EQ(view_reads(12, 35, "090"), "090");
}
