// SAM site placement: the eight layouts and their block offsets.
#include "world/block_map.h"
#include "world/sam_layouts.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

// Checks how sam_sites_place fills records 21 to 27 from the layout table for whatever block is
// current. place() writes current_block itself and then calls the placement, so no jet movement or
// map tick takes part. The cases pin down that the low three bits of block x + z pick the layout,
// and that the block's offset is added to each site's position. They also pin down that a site's
// state and spare word outlive the move to another block.
class WorldSam : public WorldFlightTest {
protected:
    void place(std::uint16_t kx, std::uint16_t kz) {
        w().current_block = BlockPos{kx, kz};
        sam_sites_place();
    }
};

TEST_F(WorldSam, LayoutTableSlots) {
    struct Case {
        int layout, slot;
        std::uint32_t x, z;
    };
    const Case cases[] = {
        {0, 0, 0x12000, 0xE000}, {0, 6, 0xE000, 0xE000},  {2, 6, 0xF600, 0x4000},
        {3, 6, 0x1A000, 0xCD00}, {5, 4, 0x1A000, 0x3560}, {5, 6, 0x6000, 0x30A0},
        {6, 3, 0x0, 0x3000},     {7, 1, 0x1B000, 0xA000}, {7, 6, 0x16000, 0x3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout * 10 + c.slot);
        EXPECT_EQ(sam_layouts[c.layout][c.slot].x, c.x);
        EXPECT_EQ(sam_layouts[c.layout][c.slot].z, c.z);
    }
    // Each layout has eight rows: seven sites inside one block of 131072 by 65536, then a row of
    // zeros. OR-ing that row's fields makes a single nonzero one fail the check.
    for (int l = 0; l < kSamLayoutCount; ++l) {
        const WorldObject& last = sam_layouts[l][7];
        EXPECT_EQ(last.x | last.z | last.altitude | last.type | last.state, 0u);
        for (int s = 0; s < 7; ++s) {
            EXPECT_LT(sam_layouts[l][s].x, 131072u);
            EXPECT_LT(sam_layouts[l][s].z, 65536u);
            EXPECT_EQ(sam_layouts[l][s].altitude, 75);
            EXPECT_EQ(sam_layouts[l][s].type, 4);
            EXPECT_EQ(sam_layouts[l][s].state, 3);
        }
    }
}

TEST_F(WorldSam, NewFlightPlacesLayoutZeroOfTheHomeBlock) {
    for (int flight = 0; flight < 3; ++flight) {
        // Moves the sites away first, to layout (5 + 9) AND 7 = 6, so the new flight has to put
        // them back itself.
        place(5, 9);
        new_flight_setup();
        for (int s = 0; s < 7; ++s) {
            EXPECT_EQ(obj(21 + s).x, sam_layouts[0][s].x) << s;
            EXPECT_EQ(obj(21 + s).z, sam_layouts[0][s].z) << s;
            EXPECT_EQ(obj(21 + s).state, 3);
            EXPECT_EQ(obj(21 + s).altitude, 75);
        }
    }
    EXPECT_EQ(obj(21).x, 0x12000u);
    EXPECT_EQ(obj(21).z, 0xE000u);
}

TEST_F(WorldSam, BlocksWithTheSameSumShareALayout) {
    // The sums are 0, 8, 8 and 16, whose low three bits are all 0.
    const BlockPos blocks[] = {{0, 0}, {1, 7}, {8, 0}, {15, 1}};
    for (const BlockPos b : blocks) {
        place(b.x, b.z);
        for (int s = 0; s < 7; ++s) {
            EXPECT_EQ(obj(21 + s).x, sam_layouts[0][s].x + b.x * 131072u);
            EXPECT_EQ(obj(21 + s).z, sam_layouts[0][s].z + b.z * 65536u);
        }
    }
}

TEST_F(WorldSam, SitesKeepTheirHitPointsAndHiddenBit) {
    obj(21).state = 0;            // destroyed in the home block
    obj(22).state = 0x8000 | 1;   // hidden by the band, one hit point left
    obj(23).spare = 0x1234;
    place(1, 0);
    EXPECT_EQ(obj(21).x, 0x15000u + 131072u);
    EXPECT_EQ(obj(21).z, 0x3000u);
    EXPECT_EQ(obj(21).state, 0);
    EXPECT_EQ(obj(22).state, 0x8001);
    EXPECT_EQ(obj(23).spare, 0x1234);
    for (int s = 1; s < 7; ++s) {
        EXPECT_EQ(obj(21 + s).x, sam_layouts[1][s].x + 131072u) << s;
        EXPECT_EQ(obj(21 + s).z, sam_layouts[1][s].z) << s;
        EXPECT_EQ(obj(21 + s).type, 4);
    }
}

TEST_F(WorldSam, BlocksOutsideTheGridWrapTheHighWords) {
    place(20, 3);  // east of the grid: layout 7
    EXPECT_EQ(obj(22).x, 0x1B000u + 20u * 131072u);
    EXPECT_EQ(obj(22).z, 0xA000u + 3u * 65536u);
    place(0xFFFF, 0xFFFF);  // layout (0x1FFFE AND 7) = 6, high words wrap
    for (int s = 0; s < 7; ++s) {
        // 0xFFFF x 131072 keeps only 0xFFFE0000 in 32 bits, and 0xFFFF x 65536 gives 0xFFFF0000,
        // so the sites land one block west and one south of the home block.
        EXPECT_EQ(obj(21 + s).x, sam_layouts[6][s].x + 0xFFFE0000u) << s;
        EXPECT_EQ(obj(21 + s).z, sam_layouts[6][s].z + 0xFFFF0000u) << s;
    }
    place(0x8000, 0);  // 2 x 0x8000 wraps to a high word of 0
    EXPECT_EQ(obj(21).x, sam_layouts[0][0].x);
}

}  // namespace
