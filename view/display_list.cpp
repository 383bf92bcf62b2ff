// The display list: up to 40 queued sprites in descending order of depth,
// drawn farthest first.
#include "core/game_state.h"
#include "display/display.h"
#include "view/sprites.h"

// Keeps queued sprites in a linked list inside a fixed pool, where references count from 1 and 0
// ends the list. The caller fills a node, then insertion places it behind nodes of equal or
// greater depth, so among equals the later one is drawn on top. Drawing walks from the head and
// then resets both head and free reference, leaving the list empty for the next round.
void display_list_insert(std::uint16_t ref) {
    DisplayList& d = gs.view.display_list;
    if (ref == 0 || ref > kDisplayNodes) return;
    DisplayNode& n = d.pool[ref - 1];
    std::uint16_t prev = 0;
    std::uint16_t cur = d.head;
    for (int guard = 0; cur != 0 && guard < kDisplayNodes; ++guard) {
        if (cur > kDisplayNodes) break;
        if (d.pool[cur - 1].depth_key < n.depth_key) break;
        prev = cur;
        cur = d.pool[cur - 1].next;
    }
    n.next = cur;
    if (prev == 0)
        d.head = ref;
    else
        d.pool[prev - 1].next = ref;
}

void display_list_draw() {
    auto& v = gs.view;
    DisplayList& d = v.display_list;
    std::uint16_t cur = d.head;
    v.sprites_drawn = 0;
    // The guard ends the walk even if the links form a loop.
    for (int guard = 0; cur != 0 && cur <= kDisplayNodes && guard < kDisplayNodes; ++guard) {
        const DisplayNode& n = d.pool[cur - 1];
        const FarRef shape{n.shape_seg, n.shape_off};
        switch (n.draw_op & 3) {
            case kBlitUpright: sprite_draw(n.y, n.x, shape); break;
            case kBlitMirrored: sprite_draw_mirrored(n.y, n.x, shape); break;
            case kBlitRotated: sprite_draw_rotated(n.y, n.x, shape); break;
            default: sprite_draw_flipped(n.y, n.x, shape); break;
        }
        ++v.sprites_drawn;
        cur = n.next;
    }
    d.head = 0;
    d.free = 0;
}
