// The threat radar scope: fighter choice, blips, altitude bars and erasing.
#include "combat_fixture.h"
#include "instruments/instruments.h"

namespace {

using combat_test::map_pixel;

// Fighter bar and tip are two columns apart with the tip on the right (0x186, 0x188). The missile
// pair is mirrored, with its tip two columns left of its bar (0x132, 0x130).
constexpr int kFighterColumn = 0x186;
constexpr int kFighterTip = 0x188;
constexpr int kMissileColumn = 0x132;
constexpr int kMissileTip = 0x130;

// The jet sits at 12000 on a blank map screen, so the tests give other altitudes as 12000 plus or
// minus a difference, and any lit dot comes from the update under test.
class Scope : public combat_test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        combat_test::screen_clear();
        jet().altitude = 12000;
    }
    // Magnitude and sign are separate words in a camera vector, and this argument order differs
    // from the field order: both magnitudes first, then the signs, which default to 0.
    static void seen(int i, std::uint16_t depth, std::uint16_t horizontal, std::uint16_t depth_sign = 0,
                     std::uint16_t horizontal_sign = 0) {
        gs.view.camera_table[i] = CameraVector{depth, depth_sign, horizontal, horizontal_sign, 0, 0};
    }
    // The lit lines of a bar column, top to bottom, as "line:colour".
    static std::vector<int> bar(int column) {
        std::vector<int> lit;
        // The scanned range is 16 lines above the centre (0x19 to 0x28), the centre 0x29 itself,
        // and 16 below (0x2A to 0x39). Only line numbers are returned, so colour needs its own
        // map_pixel check.
        for (int y = 0x19; y <= 0x39; ++y)
            if (map_pixel(column, y) != 0) lit.push_back(y);
        return lit;
    }
    // Both ends are included: run(0x21, 0x28) gives eight lines.
    static std::vector<int> run(int from, int to) {
        std::vector<int> v;
        for (int y = from; y <= to; ++y) v.push_back(y);
        return v;
    }
    // The blip is one dot with three more on the line below, two columns apart. Passing colour 0
    // checks that all four were erased.
    static void expect_fighter_blip(int x, int y, int colour) {
        EXPECT_EQ(map_pixel(x, y), colour);
        EXPECT_EQ(map_pixel(x - 2, y + 1), colour);
        EXPECT_EQ(map_pixel(x, y + 1), colour);
        EXPECT_EQ(map_pixel(x + 2, y + 1), colour);
    }
};

TEST_F(Scope, ResetPutsTheBlipsHome) {
    EXPECT_EQ(gs.world.fighter_blip.x, 0x15C);
    EXPECT_EQ(gs.world.fighter_blip.y, 0x2C);
    EXPECT_EQ(threat().missile_blip.x, 0x15C);
    EXPECT_EQ(threat().missile_blip.y, 0x2A);
    EXPECT_EQ(threat().fighter_bar_tip.x, 0);
    EXPECT_EQ(threat().missile_bar_tip.y, 0);
}

// Fighter 17 has the greatest depth, and only its altitude gives this bar: 2048 above is 2048 /
// 512 = 4 steps of two dots. The blip rises one line per 2048 of depth, so 6000 gives 2.
TEST_F(Scope, FarthestFighterIsChosenAndItsBarDrawn) {
    seen(15, 5000, 0);
    seen(16, 4000, 0);
    seen(17, 6000, 0);
    obj(15).altitude = 5000;  // below: would draw the bar downward
    obj(16).altitude = 5000;
    obj(17).altitude = 12000 + 2048;
    threat_radar_update();
    EXPECT_EQ(bar(kFighterColumn), run(0x21, 0x28));  // steps 4: eight dots up from 0x28
    EXPECT_EQ(map_pixel(kFighterColumn, 0x21), 2);
    EXPECT_EQ(map_pixel(kFighterTip, 0x21), 2);
    EXPECT_EQ(threat().fighter_bar_tip.x, kFighterTip);
    EXPECT_EQ(threat().fighter_bar_tip.y, 0x21);
    // On a blank screen the erase leaves a lit dot, while in
    // BarRedrawClearsTheOtherSideAndMovesTheTip it clears a lit one: erasing a tip toggles it
    // rather than painting it black.
    EXPECT_EQ(map_pixel(0, 0), 2);  // the first tip erase of a flight, at the origin
    expect_fighter_blip(0x15C, 0x2C - 2, 2);
    EXPECT_EQ(gs.world.fighter_blip.y, 0x2C - 2);
}

// The same two magnitudes swapped make a tie. Fighter 16 is 1000 below the jet, so choosing it
// would light the lower half instead.
TEST_F(Scope, EqualValuesTheEarlierFighterWins) {
    seen(15, 3000, 1000);
    seen(16, 1000, 3000);
    obj(15).altitude = 13000;
    obj(16).altitude = 11000;
    threat_radar_update();
    EXPECT_EQ(bar(kFighterColumn), run(0x27, 0x28));  // fighter 15, 1000 above: one step up
}

TEST_F(Scope, FighterBarLengths) {
    struct Case {
        int above;
        std::vector<int> lit;
        int tip;
    } cases[] = {
        {4096, run(0x19, 0x28), 0x19}, {20000, run(0x19, 0x28), 0x19}, {4095, run(0x1B, 0x28), 0x1B},
        {511, {}, 0x29},               {0, {}, 0x29},                   {-512, run(0x2A, 0x2B), 0x2B},
        {-4096, run(0x2A, 0x39), 0x39},
    };
    seen(16, 3000, 0);
    for (const Case& c : cases) {
        combat_test::screen_clear();
        threat().fighter_bar_tip = {0x100, 0};  // an old tip away from the bar
        obj(16).altitude = static_cast<std::uint16_t>(12000 + c.above);
        threat_radar_update();
        EXPECT_EQ(bar(kFighterColumn), c.lit) << c.above;
        EXPECT_EQ(map_pixel(kFighterTip, c.tip), 2) << c.above;
        EXPECT_EQ(threat().fighter_bar_tip.y, c.tip) << c.above;
    }
}

// The second bar is 1024 / 512 = 2 steps downward, four dots. The sixteen upper dots of the first
// must vanish, or bar() would list them too.
TEST_F(Scope, BarRedrawClearsTheOtherSideAndMovesTheTip) {
    seen(15, 3000, 0);
    obj(15).altitude = 12000 + 4096;
    threat_radar_update();
    obj(15).altitude = 12000 - 1024;
    threat_radar_update();
    EXPECT_EQ(bar(kFighterColumn), run(0x2A, 0x2D));
    EXPECT_EQ(map_pixel(kFighterTip, 0x19), 0);  // the old tip erased
    EXPECT_EQ(map_pixel(kFighterTip, 0x2D), 2);
}

// Sideways the blip moves four columns per 2048, at most nine steps: 30000 would be 14 but stops
// at 36 columns, while 17000 gives 8 steps, or 32. A depth sign of 0x8000 moves it down, a
// horizontal one to the left.
TEST_F(Scope, BlipOffsets) {
    struct Case {
        std::uint16_t depth, horizontal, depth_sign, horizontal_sign;
        int x, y;
    } cases[] = {
        {20000, 1000, 0, 0, 0x15C, 0x2C - 9},       {20000, 2048, 0, 0, 0x15C + 4, 0x2C - 9},
        {100, 30000, 0, 0, 0x15C + 36, 0x2C},       {100, 30000, 0, 0x8000, 0x15C - 36, 0x2C},
        {4096, 18432, 0x8000, 0, 0x15C + 36, 0x2C + 2}, {4096, 17000, 0x8000, 0x8000, 0x15C - 32, 0x2C + 2},
    };
    for (const Case& c : cases) {
        combat_test::screen_clear();
        // The update erases at the stored position, so that has to go home along with the wiped
        // screen.
        gs.world.fighter_blip = {0x15C, 0x2C};
        seen(17, c.depth, c.horizontal, c.depth_sign, c.horizontal_sign);
        obj(17).altitude = 12000;
        threat_radar_update();
        EXPECT_EQ(gs.world.fighter_blip.x, c.x) << c.depth << " " << c.horizontal;
        EXPECT_EQ(gs.world.fighter_blip.y, c.y) << c.depth << " " << c.horizontal;
        expect_fighter_blip(c.x, c.y, 2);
    }
}

TEST_F(Scope, BlipIsErasedAtTheNextUpdate) {
    seen(15, 8192, 4096);
    obj(15).altitude = 12000 + 2048;
    threat_radar_update();
    expect_fighter_blip(0x15C + 8, 0x2C - 4, 2);
    seen(15, 0, 0, kOutOfRange);  // gone from view: bar cleared, blip gone
    threat_radar_update();
    expect_fighter_blip(0x15C + 8, 0x2C - 4, 0);
    EXPECT_TRUE(bar(kFighterColumn).empty());
    EXPECT_EQ(gs.world.fighter_blip.y, 0x2C);
}

// Altitudes 9999 and 32000 both switch the fighter part off. A bar redrawn at 9999 would be
// longer, as 14048 - 9999 = 4049 makes 7 steps, so the unchanged four steps show it was left
// alone.
TEST_F(Scope, OutsideTheAirWarTheBarStaysAndNoBlip) {
    seen(15, 8192, 0);
    obj(15).altitude = 12000 + 2048;
    threat_radar_update();
    for (std::uint16_t a : {9999, 32000}) {
        jet().altitude = a;
        threat_radar_update();
        expect_fighter_blip(0x15C, 0x2C - 4, 0);
        EXPECT_EQ(gs.world.fighter_blip.y, 0x2C);
        EXPECT_EQ(bar(kFighterColumn), run(0x21, 0x28)) << a;
    }
}

// The fighter leaves view here just as in BlipIsErasedAtTheNextUpdate, but with two hits neither
// the erase nor the bar clearing takes place.
TEST_F(Scope, TwoHitsFreezeTheFighterPart) {
    seen(15, 8192, 0);
    obj(15).altitude = 12000 + 2048;
    threat_radar_update();
    gs.world.hits_taken = 2;
    seen(15, 0, 0, kOutOfRange);
    threat_radar_update();
    expect_fighter_blip(0x15C, 0x2C - 4, 2);
    EXPECT_EQ(bar(kFighterColumn), run(0x21, 0x28));
}

// This bar runs the opposite way to the fighter's: a missile above lights lines below the centre,
// one per 512 and at most 8, while one below lights two lines per step upward, at most 16. So 5096
// above gives 8 lines and 5000 below gives 16.
TEST_F(Scope, MissileBar) {
    struct Case {
        int above;
        std::vector<int> lit;
        int tip;
    } cases[] = {
        {1000, {0x2A}, 0x2A},          {1000 + 4096, run(0x2A, 0x31), 0x31}, {-1000, run(0x27, 0x28), 0x27},
        {0, {}, 0x29},                 {-5000, run(0x19, 0x28), 0x19},      {300, {}, 0x29},
    };
    threat().enemy_missile_life = 100;
    for (const Case& c : cases) {
        combat_test::screen_clear();
        threat().missile_bar_tip = {0x100, 0};
        threat().missile_blip = {0x15C, 0x2A};
        obj(13).altitude = static_cast<std::uint16_t>(12000 + c.above);
        seen(13, 4096, 0);
        threat_radar_update();
        EXPECT_EQ(bar(kMissileColumn), c.lit) << c.above;
        EXPECT_EQ(map_pixel(kMissileTip, c.tip), 1) << c.above;
        EXPECT_EQ(map_pixel(0x15C, 0x2A - 2), 1) << c.above;  // the blip, one dot
    }
}

// For a fighter kOutOfRange in the depth sign means no blip; for the missile it only counts as a
// sign, so 6144 moves the blip 3 lines down. Whether the missile is shown depends on
// enemy_missile_life.
TEST_F(Scope, MissileBlipUsesTheVectorWhateverItsSign) {
    threat().enemy_missile_life = 1;
    obj(13).altitude = 12000;
    seen(13, 6144, 8192, kOutOfRange, 0x8000);
    threat_radar_update();
    EXPECT_EQ(threat().missile_blip.x, 0x15C - 16);
    EXPECT_EQ(threat().missile_blip.y, 0x2A + 3);
    EXPECT_EQ(map_pixel(0x15C - 16, 0x2A + 3), 1);
    // the missile gone: blip erased, bar cleared
    threat().enemy_missile_life = 0;
    threat_radar_update();
    EXPECT_EQ(map_pixel(0x15C - 16, 0x2A + 3), 0);
    EXPECT_TRUE(bar(kMissileColumn).empty());
    EXPECT_EQ(threat().missile_blip.y, 0x2A);
}

// Altitude 5000 and three hits would each stop the fighter part. The missile, 1024 below, still
// gets its 2 steps of two lines.
TEST_F(Scope, MissilePartRunsBelowTheAirWarAndAfterHits) {
    jet().altitude = 5000;
    gs.world.hits_taken = 3;
    threat().enemy_missile_life = 1;
    obj(13).altitude = 5000 - 1024;
    seen(13, 2048, 0);
    threat_radar_update();
    EXPECT_EQ(bar(kMissileColumn), run(0x25, 0x28));
}

}  // namespace
