// Sprite choice by type, bank sector and size level; the display list.
#include "view_fixture.h"
#include "view/sprites.h"
#include "view/transform.h"

using view_test::ViewTest;

namespace {

// Tests how a visible object becomes a node of the display list: which sprite set, image, drawing
// operation and size level it gets, and where it lands in the list. The fixture fills memory with
// made-up sets whose shape offsets spell out entry and level, so a queued node shows what was
// chosen. Most tests fill lock_view_state, call object_sprite_queue and read the new node;
// display_list_draw then empties the list, which holds 40 nodes. Player roll, heading and altitude
// in gs steer the choice.
TEST(BankSector, Boundaries) {
    const struct {
        int b, sector;
    } cases[] = {{0x00, 0}, {0x09, 0}, {0x0A, 1}, {0x1E, 1}, {0x1F, 2}, {0x33, 2}, {0x34, 3},
                 {0x49, 3}, {0x4A, 4}, {0x5E, 4}, {0x5F, 5}, {0x73, 5}, {0x74, 6}, {0x80, 6},
                 {0x89, 6}, {0x8A, 7}, {0x9F, 8}, {0xB4, 9}, {0xC9, 9}, {0xCA, 10}, {0xDF, 11},
                 {0xF3, 11}, {0xF4, 0}, {0xFF, 0}};
    for (const auto& c : cases) EXPECT_EQ(bank_sector(static_cast<std::uint8_t>(c.b)), c.sector) << c.b;
}

TEST(SpriteSets, TypeTable) {
    // First entry of each type's sets. The tests below count from these: type 5 starts at 0, type
    // 3 at 35 and type 12 at 59, the highest entry.
    const int expect[16] = {14, 18, 10, 35, 4, 0, 10, 10, 22, 22, 22, 22, 59, 34, 30, 26};
    for (int t = 0; t < 16; ++t) EXPECT_EQ(sprite_sets_by_type[t], expect[t]);
}

// Places sprite_set_pointers[e] at a set whose level-l shape offset is e*0x100 + l.
void fake_sets() {
    // Segment 0x3000 is linear address 0x30000, and a set takes 16 words, or 32 bytes. Entry 35 at
    // level 1 therefore stores 0x2301, low byte first, at 0x30000 + 35 * 32 + 2 = 0x30462.
    std::uint8_t* ram = machine().ram();
    for (int e = 0; e < 60; ++e) {
        gs.display.sprite_set_pointers[e] = {0x3000, static_cast<std::uint16_t>(e * 32)};
        for (int l = 0; l < 16; ++l) {
            const std::uint32_t at = 0x30000 + e * 32 + 2 * l;
            const std::uint16_t v = static_cast<std::uint16_t>(e * 0x100 + l);
            ram[at] = static_cast<std::uint8_t>(v);
            ram[at + 1] = static_cast<std::uint8_t>(v >> 8);
        }
    }
}

class SpriteTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        fake_sets();
    }
    // Queues record `index` as a visible object at depth d and returns its node.
    const DisplayNode* queue_one(int index, int type, std::uint16_t state, std::uint16_t depth,
                                 std::uint16_t horizontal = 0) {
        // Works on the copy of the record in lock_view_state, not on the world's own, so a test
        // that needs the real record must set it separately. A refused object gives a null
        // pointer.
        auto& L = gs.view.lock_view_state;
        L.object_index = static_cast<std::uint16_t>(index);
        L.far_flag = 0;
        L.side_view = L.side_b = 0;
        L.current_object = {0, 0, 0, 0, static_cast<std::uint16_t>(type), state};
        L.camera_point = {{horizontal, 0}, {depth, 0}, {0, 0}};
        L.object_view_x = 160;
        L.object_view_y = 50;
        // The free index is the slot the next node will take. If it has not moved after the call,
        // nothing was queued.
        const auto before = gs.view.display_list.free;
        object_sprite_queue();
        if (gs.view.display_list.free == before) return nullptr;
        return &gs.view.display_list.pool[before];
    }
    static int entry_of(const DisplayNode* n) { return n->shape_off >> 8; }
    static int level_of(const DisplayNode* n) { return n->shape_off & 0xFF; }
};

// Four images cover the whole circle of bank angles, the rest being made by the drawing operation.
// Roll byte 0x90 lies in sector 7, which is image 1 rotated; 0xF4 has wrapped round to sector 0
// and is upright again.
TEST_F(SpriteTest, ImageAndOperationBySector) {
    struct Case {
        std::uint8_t roll;
        int image, op;
    } cases[] = {{0x00, 0, kBlitUpright}, {0x0A, 1, kBlitUpright}, {0x40, 3, kBlitUpright},
                 {0x50, 2, kBlitFlipped}, {0x80, 0, kBlitFlipped}, {0x90, 1, kBlitRotated},
                 {0xC0, 3, kBlitMirrored}, {0xE0, 1, kBlitMirrored}, {0xF4, 0, kBlitUpright}};
    for (const auto& c : cases) {
        gs.flight.player_aircraft.roll = static_cast<std::uint16_t>(c.roll << 8);
        const DisplayNode* n = queue_one(28, 5, 1, 500);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(entry_of(n), 0 + c.image) << int(c.roll);
        EXPECT_EQ(n->draw_op, c.op) << int(c.roll);
        // Empties the list, so the cases do not add up in the pool.
        display_list_draw();
    }
}

// The level is depth plus horizontal distance in steps of 1024, at most 15: 1000 + 24 just reaches
// level 1. The two largest distances together exceed 16 bits and must still give 15. Type 3 uses
// steps of 2048. From altitude 10500 record 3 gets five levels more, 1 + 5 = 6, while record 9
// does not.
TEST_F(SpriteTest, SizeLevels) {
    struct Case {
        int index, type;
        std::uint16_t depth, horizontal;
        std::uint16_t altitude;
        int level;
    } cases[] = {
        {28, 5, 1023, 0, 1000, 0},    {28, 5, 1024, 0, 1000, 1},   {28, 5, 1000, 24, 1000, 1},
        {28, 5, 15360, 0, 1000, 15},  {28, 5, 65535, 65535, 1000, 15},
        {15, 3, 2047, 0, 12000, 0},   {15, 3, 2048, 0, 12000, 1},
        {3, 14, 1536, 0, 10499, 1},   {3, 14, 1536, 0, 10500, 6},  {9, 14, 1536, 0, 10500, 1},
    };
    for (const auto& c : cases) {
        gs.flight.player_aircraft.altitude = c.altitude;
        const DisplayNode* n = queue_one(c.index, c.type, 1, c.depth, c.horizontal);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(level_of(n), c.level) << c.index << " " << c.depth;
        display_list_draw();
    }
}

TEST_F(SpriteTest, AceAndFarFlag) {
    auto& L = gs.view.lock_view_state;
    L.object_index = 28;
    L.is_fighter = 0;
    L.far_flag = 0;
    // Depth 600 alone stays at level 0; with the vertical 600 added the sum is 1200 and passes
    // 1024.
    L.camera_point = {{0, 0}, {600, 0}, {600, 0}};
    EXPECT_EQ(sprite_size_level(), 0);
    gs.frontend.game_options.skill_level = 2;  // ACE: the vertical counts too
    EXPECT_EQ(sprite_size_level(), 1);
    // The far flag overrides the distance and forces the last level.
    L.far_flag = 0xFF;
    EXPECT_EQ(sprite_size_level(), 15);
}

TEST_F(SpriteTest, PadMarkerFollowsBlink) {
    gs.world.blink_phase = 0;
    const DisplayNode* n = queue_one(8, 0, 1, 500);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(entry_of(n), 14);
    gs.world.blink_phase = 1;
    n = queue_one(9, 0, 1, 500);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(entry_of(n), 18);
}

// State 0 and a state with the top bit set both hide an ordinary object. For the missile in record
// 14 the remaining life decides instead: state 1 with no life is refused, state 0 with life 5 is
// queued. Its level is 15, although depth 500 would give 0 elsewhere.
TEST_F(SpriteTest, HiddenDestroyedAndMissile) {
    EXPECT_EQ(queue_one(28, 5, 0, 500), nullptr);
    EXPECT_EQ(queue_one(28, 5, 0x8001, 500), nullptr);
    EXPECT_EQ(queue_one(14, 12, 1, 500), nullptr);  // missile not in flight
    gs.view.lock_view_state.player_missile_life = 5;
    const DisplayNode* n = queue_one(14, 12, 0, 500);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(entry_of(n), 59);
    EXPECT_EQ(level_of(n), 15);
}

// Queueing a burst also ages it: the level is the state minus one, and the world record is set to
// that value. At 0 it is no longer queued.
TEST_F(SpriteTest, BurstCountsDown) {
    auto& burst = gs.world.world_area.world_objects[40];
    burst.state = 2;
    const DisplayNode* n = queue_one(40, 13, 2, 500);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(level_of(n), 1);
    EXPECT_EQ(burst.state, 1);
    n = queue_one(40, 13, 1, 500);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(level_of(n), 0);
    EXPECT_EQ(burst.state, 0);
    EXPECT_EQ(queue_one(40, 13, 0, 500), nullptr);
    // The record stands at 0 by now, so level 7 can only come from the state 8 in the copy.
    n = queue_one(40, 13, 8, 500);
    EXPECT_EQ(level_of(n), 7);
}

// The angle is the player's heading byte minus the fighter's, taken as signed. Positive limits are
// 12, 26 and 40, while the negative ones lie one further out: -12 is still nose on and -13 is the
// first side view.
TEST_F(SpriteTest, FighterAspect) {
    struct Case {
        int diff;
        int group, side_view, side_b;
    } cases[] = {{0, 35, 0, 0},   {11, 35, 0, 0},   {-12, 35, 0, 0}, {12, 39, 1, 1},  {25, 39, 1, 1},
                 {26, 45, 1, 1},  {39, 45, 1, 1},   {40, 51, 1, 1},  {127, 51, 1, 1}, {-13, 39, 1, 0},
                 {-26, 39, 1, 0}, {-27, 45, 1, 0},  {-41, 51, 1, 0}, {-128, 51, 1, 0}};
    for (const auto& c : cases) {
        gs.flight.player_aircraft.heading = 0x8000;
        // Heading bytes wrap: a difference of -128 gives 0x80 + 128 = 0x100, stored as 0.
        gs.world.world_area.enemy_fighters[1].heading = static_cast<std::uint8_t>(0x80 - c.diff);
        // Fighter records start at 15, so index 16 belongs to enemy_fighters[1].
        gs.view.lock_view_state.object_index = 16;
        EXPECT_EQ(fighter_aspect_select(), c.group) << c.diff;
        EXPECT_EQ(gs.view.lock_view_state.side_view, c.side_view) << c.diff;
        EXPECT_EQ(gs.view.lock_view_state.side_b, c.side_b) << c.diff;
    }
}

TEST_F(SpriteTest, InvertedFighterSides) {
    // Roll byte 0x80 is sector 6, image 0. Upside down, the two sides need different operations:
    // side A is rotated and side B flipped, both from entry 39.
    gs.flight.player_aircraft.roll = 0x8000;
    gs.flight.player_aircraft.altitude = 12000;
    gs.flight.player_aircraft.heading = 0;
    gs.world.world_area.enemy_fighters[0].heading = 20;  // r = -20: side A
    const DisplayNode* n = queue_one(15, 3, 1, 500);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(entry_of(n), 39);
    EXPECT_EQ(n->draw_op, kBlitRotated);
    gs.world.world_area.enemy_fighters[0].heading = static_cast<std::uint8_t>(-20);  // r = +20: side B
    n = queue_one(15, 3, 1, 500);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(entry_of(n), 39);
    EXPECT_EQ(n->draw_op, kBlitFlipped);
    gs.world.world_area.enemy_fighters[0].heading = 0;  // nose on, ordinary table
    n = queue_one(15, 3, 1, 500);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(entry_of(n), 35);
    EXPECT_EQ(n->draw_op, kBlitFlipped);
}

// Rows 10 to 109 are accepted, and columns up to 140 beyond either edge of the 320 wide view: -140
// to 319 + 140 = 459. The fields are filled here directly because queue_one fixes the position.
TEST_F(SpriteTest, Bounds) {
    struct Case {
        int y, x;
        bool queued;
    } cases[] = {{9, 160, false}, {10, 160, true}, {109, 160, true}, {110, 160, false},
                 {50, -141, false}, {50, -140, true}, {50, 459, true}, {50, 460, false}};
    for (const auto& c : cases) {
        auto& L = gs.view.lock_view_state;
        L.object_index = 28;
        L.far_flag = 0;
        L.current_object = {0, 0, 0, 0, 5, 1};
        L.camera_point = {{0, 0}, {500, 0}, {0, 0}};
        L.object_view_y = static_cast<std::int16_t>(c.y);
        L.object_view_x = static_cast<std::int16_t>(c.x);
        const auto before = gs.view.display_list.free;
        object_sprite_queue();
        EXPECT_EQ(gs.view.display_list.free != before, c.queued) << c.y << "," << c.x;
        display_list_draw();
    }
}

TEST_F(SpriteTest, FortyFirstDroppedAndDepthOrder) {
    // Seven depths from 100 to 400 repeat, so the list has to merge many equal keys.
    for (int i = 0; i < 41; ++i) queue_one(28, 5, 1, static_cast<std::uint16_t>(100 + (i % 7) * 50));
    const DisplayList& d = gs.view.display_list;
    EXPECT_EQ(d.free, 40);
    // Descending depth; equal depths in queueing order (later ones drawn on top).
    int count = 0;
    // Larger than a 16-bit depth can be, so the first node passes the comparison.
    int last_depth = 1 << 20;
    int last_ref = 0;
    // References count from 1 and 0 ends the list, hence the r - 1. Nodes are taken in queueing
    // order, so among equal depths a rising r means earlier ones are drawn first.
    for (std::uint16_t r = d.head; r != 0; r = d.pool[r - 1].next) {
        const int depth = d.pool[r - 1].depth_key;
        EXPECT_LE(depth, last_depth);
        if (depth == last_depth) {
            EXPECT_GT(r, last_ref);
        }
        last_depth = depth;
        last_ref = r;
        ++count;
    }
    EXPECT_EQ(count, 40);
    display_list_draw();
    EXPECT_EQ(gs.view.sprites_drawn, 40);
}

// Keys are compared as signed 16-bit numbers, so 40000 counts as 40000 - 65536 = -25536 and sorts
// behind 100. Changing the comparison to unsigned would change the drawing order.
TEST_F(SpriteTest, DepthAbove32767SortsNearest) {
    queue_one(28, 5, 1, 40000);
    queue_one(29, 5, 1, 100);
    const DisplayList& d = gs.view.display_list;
    EXPECT_EQ(d.head, 2);  // depth 100 first: 40000 compares as negative
}

}  // namespace
