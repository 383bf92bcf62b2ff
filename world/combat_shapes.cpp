// A set is a table of 16 shape offsets inside the set's segment.
#include "world/combat_shapes.h"

#include "core/game_state.h"
#include "core/pc_access.h"

FarRef combat_shape(int set, int index) {
    const SpriteSetPointer p = gs.display.sprite_set_pointers[set];
    const std::uint8_t* ram = machine().ram();
    const std::uint32_t at =
        (static_cast<std::uint32_t>(p.seg) * 16 + static_cast<std::uint16_t>(p.off + 2 * (index & 15))) & 0xFFFFF;
    const std::uint16_t off = static_cast<std::uint16_t>(ram[at] | (ram[(at + 1) & 0xFFFFF] << 8));
    return FarRef{p.seg, off};
}
