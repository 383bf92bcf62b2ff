// Moves the seven SAM site records into the current block, keeping their
// hit points: a site destroyed once stays destroyed in every block.
#include "core/game_state.h"
#include "world/sam_layouts.h"
#include "world/world.h"

void sam_sites_place() {
    const BlockPos b = gs.world.current_block;
    const int layout = (b.x + b.z) & 7;
    for (int s = 0; s < kSamSiteCount; ++s) {
        const WorldObject& slot = sam_layouts[layout][s];
        WorldObject& site = gs.world.world_area.world_objects[kFirstSamSite + s];
        // 16-bit additions on the high words: the site lies at
        // (x block * 131072 + slot x, z block * 65536 + slot z), wrapping.
        site.x = slot.x + (static_cast<std::uint32_t>(static_cast<std::uint16_t>(2 * b.x)) << 16);
        site.z = slot.z + (static_cast<std::uint32_t>(b.z) << 16);
    }
}
