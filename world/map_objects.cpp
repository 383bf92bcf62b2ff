// Where world objects and supply points lie on the block map.
#include "core/game_state.h"
#include "world/block_map.h"

int recon_index(BlockPos block) {
    const std::uint16_t index = static_cast<std::uint16_t>(block.z * 16 + block.x);
    return index < kReconGridSize ? index : -1;
}

void map_object_cell(int index) {
    const WorldObject& o = gs.world.world_area.world_objects[index];
    gs.display.map_cursor.map_cursor_x = map_x_of(o.x);
    gs.display.map_cursor.map_cursor_y = map_y_of(o.z);
}

std::int16_t map_object_in_block(int index) {
    const WorldObject& o = gs.world.world_area.world_objects[index];
    const BlockPos b = gs.world.current_block;
    if (block_x_of(o.x) != b.x || block_z_of(o.z) != b.z) return -1;
    map_object_cell(index);
    return 1;
}

std::int16_t map_gs_in_block(int gs_number) {
    const GsPad& p = gs.world.world_area.gs_pads[gs_number];
    const BlockPos b = gs.world.current_block;
    // The supply point's block x keeps the sign of its high word.
    const auto bx = static_cast<std::uint16_t>(static_cast<std::int16_t>(p.x >> 16) >> 1);
    if (bx != b.x || block_z_of(p.z) != b.z) return -1;
    gs.display.map_cursor.map_cursor_x = map_x_of(p.x);
    gs.display.map_cursor.map_cursor_y = map_y_of(p.z);
    return 1;
}
