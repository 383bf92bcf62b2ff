// Symbols on the block map: supply points, mountain marks, SAM sites and
// the blips of the tank columns' leading tanks.
#include "core/game_state.h"
#include "display/display.h"
#include "world/block_map.h"

namespace {

// The blit calls read their shape from this shared record, so it must be set before each one.
// end_line is a screen line, not a height.
void set_icon(std::uint16_t offset, std::uint16_t width, std::uint16_t end_line) {
    gs.display.icon_blit = IconBlit{offset, width, end_line};
}

std::uint16_t cursor_x() { return gs.display.map_cursor.map_cursor_x; }
std::uint16_t cursor_y() { return gs.display.map_cursor.map_cursor_y; }

// Top line of a symbol drawn around the cursor, made even for the blitter.
std::uint16_t top_line(std::uint16_t base, std::uint16_t y, std::uint16_t up, std::uint16_t mask) {
    return static_cast<std::uint16_t>((base + y - up) & mask);
}

// End line of a tank blip, kept inside the map window.
std::uint16_t tank_end_line(std::uint16_t top) {
    // Steps of two keep the end line even, like the top: a top of 184 gives 190, which is cut to
    // 186.
    std::uint16_t end = static_cast<std::uint16_t>(top + 6);
    while (end >= 188) end = static_cast<std::uint16_t>(end - 2);
    return end;
}

// An erase must get the same position and facing as the draw it undoes, because XOR removes only
// the pixels of the identical symbol.
void tank_blip(std::uint16_t x, std::uint16_t y, std::uint16_t facing, bool erase) {
    const std::uint16_t top = top_line(kMapOriginLine + 1, y, 0, 0xFFFE);
    set_icon(static_cast<std::uint16_t>(kTankBlipEast + facing), 3, tank_end_line(top));
    const auto at = static_cast<std::uint16_t>(kMapOriginX + x);
    if (erase)
        icon_xor_blit(at, top);
    else
        icon_or_blit(at, top);
}

}  // namespace

// The symbol shown in the last phase is XORed off and the other one ORed on. The phase flips once
// after the loop, so all four points blink in step; lock_box_draw uses the same phase to choose
// its shape.
void map_gs_blink() {
    WorldData& w = gs.world;
    for (int n = 0; n < 4; ++n) {
        if (map_gs_in_block(n) != 1) continue;
        const auto x = static_cast<std::uint16_t>(kMapOriginX + cursor_x() - 4);
        const std::uint16_t top = top_line(kMapOriginLine, cursor_y(), 2, 0xFE);
        const std::uint16_t first = w.blink_phase == 0 ? kGsSymbolB : kGsSymbolA;
        const std::uint16_t second = w.blink_phase == 0 ? kGsSymbolA : kGsSymbolB;
        set_icon(first, 2, static_cast<std::uint16_t>(top + 6));
        icon_xor_blit(x, top);
        set_icon(second, 2, static_cast<std::uint16_t>(top + 6));
        icon_or_blit(x, top);
    }
    w.blink_phase ^= 1;
}

// ORing the same mark again changes nothing, so it is redrawn without an erase.
void map_marks_plot() {
    for (int i = 43; i <= 44; ++i) {
        if (map_object_in_block(i) != 1) continue;
        const std::uint16_t top = top_line(kMapOriginLine, cursor_y(), 6, 0xFFFE);
        set_icon(kMountainMark, 4, static_cast<std::uint16_t>(top + 12));
        icon_or_blit(static_cast<std::uint16_t>(kMapOriginX + cursor_x() - 8), top);
    }
}

void map_sams_plot() {
    for (int i = 21; i <= 27; ++i) {
        if (gs.world.world_area.world_objects[i].state == 0 || map_object_in_block(i) != 1) continue;
        const std::uint16_t top = top_line(kMapOriginLine, cursor_y(), 4, 0xFFFE);
        set_icon(kSamSymbol, 3, static_cast<std::uint16_t>(top + 8));
        icon_or_blit(static_cast<std::uint16_t>(kMapOriginX + cursor_x() - 6), top);
    }
}

void map_tanks_update() {
    WorldData& w = gs.world;
    WorldObject* objs = w.world_area.world_objects;
    for (int n = 0; n < 4; ++n) {
        // Map position of the leader at the last update.
        map_object_cell(50 + n);
        // Copied now because map_object_in_block moves the cursor to the leader's new cell.
        const std::uint16_t prev_x = cursor_x();
        const std::uint16_t prev_y = cursor_y();

        // The leader: the first tank of the column with hit points left. The
        // search stays inside the column even when the saved indexes are bad.
        const TankColumnRange range = kTankColumns[n];
        const int end = w.column_end[n] <= range.end ? w.column_end[n] : range.end;
        int k = w.column_leader[n];
        for (;;) {
            if (k < range.first || k >= end) {
                tank_column_respawn(n);
                k = range.first;
                break;
            }
            // The hit points are the low byte of state. If the first two tanks are destroyed, k
            // moves on by two and column_leader keeps that place, so the next update starts there.
            if ((objs[kFirstTank + k].state & 0xFF) != 0) break;
            ++k;
            if (k >= end) {
                tank_column_respawn(n);
                k = range.first;
                break;
            }
            w.column_leader[n] = static_cast<std::uint8_t>(k);
        }

        const int leader = kFirstTank + k;
        if (map_object_in_block(leader) == 1) {
            if (w.map_cleared != 1) tank_blip(prev_x, prev_y, w.tank_blip_facing[n], true);
            const auto now_x = static_cast<std::int16_t>(cursor_x());
            // With x unchanged the facing stays as it was, so a tank moving only in z keeps its
            // last side.
            if (now_x < static_cast<std::int16_t>(prev_x))
                w.tank_blip_facing[n] = kTankBlipWest - kTankBlipEast;
            else if (now_x > static_cast<std::int16_t>(prev_x))
                w.tank_blip_facing[n] = 0;
            tank_blip(cursor_x(), cursor_y(), w.tank_blip_facing[n], false);
        }
        // Objects 50 to 53 remember the leaders' world positions, even outside the jet's block, so
        // the next update can find the old blip's cell.
        objs[50 + n].x = objs[leader].x;
        objs[50 + n].z = objs[leader].z;
    }
}
