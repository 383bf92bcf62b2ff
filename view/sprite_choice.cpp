// Which shape and which orientation stand for a visible object.
#include "view/sprites.h"

#include "core/game_state.h"
#include "view/view_geometry.h"
#include "view/view_inputs.h"

namespace {

// A visible object is turned into one display-list node here: which shape, at which size, drawn
// with which blit operation. object_sprite_queue picks a shape group by type, adds the image for
// the jet's bank sector, and hands the entry and size level to queue, which drops it or links it
// into the list. The steps share lock_view_state, so the object must have been projected first,
// and blitter_choice must be set before queue copies it.
struct Pick {
    std::uint8_t image;
    std::uint8_t op;
};

constexpr Pick U(int i) { return {static_cast<std::uint8_t>(i), kBlitUpright}; }
constexpr Pick M(int i) { return {static_cast<std::uint8_t>(i), kBlitMirrored}; }
constexpr Pick R(int i) { return {static_cast<std::uint8_t>(i), kBlitRotated}; }
constexpr Pick F(int i) { return {static_cast<std::uint8_t>(i), kBlitFlipped}; }

// Image and operation per bank sector: ordinary, fighter side A, side B.
constexpr Pick kNormal[12] = {U(0), U(1), U(2), U(3), F(2), F(1), F(0), R(1), R(2), M(3), M(2), M(1)};
constexpr Pick kSideA[12] = {U(0), U(1), U(2), U(3), U(4), U(5), R(0), R(1), R(2), R(3), R(4), R(5)};
constexpr Pick kSideB[12] = {M(0), F(5), F(4), F(3), F(2), F(1), F(0), R(1), R(2), M(3), R(4), R(5)};

// Sector 0 straddles level flight: bytes 244..255 count up to 12, which bank_sector wraps to 0,
// and 0..9 give 0 directly. A quarter turn, 64, passes three starts and gives 3.
constexpr std::uint8_t kSectorStarts[12] = {10, 31, 52, 74, 95, 116, 138, 159, 180, 202, 223, 244};

constexpr int kMissileType = 12;
constexpr int kBurstType = 13;
constexpr int kFighterType = 3;
constexpr int kBurstRecord = 40;

int group_of(int type) { return sprite_sets_by_type[((type * 2) & 0x1E) >> 1]; }

void queue(int entry, int level) {
    auto& v = gs.view;
    auto& L = v.lock_view_state;
    using namespace view_geometry;
    if (L.object_view_y < kSpriteMinY || L.object_view_y > kSpriteMaxY) return;
    if (L.object_view_x < kSpriteMinX || L.object_view_x > kSpriteMaxX) return;
    DisplayList& d = v.display_list;
    if (d.free >= kDisplayNodes) return;  // pool full: the sprite is dropped
    const FarRef shape = sprite_shape(entry, level);
    const std::uint16_t ref = static_cast<std::uint16_t>(d.free + 1);
    DisplayNode& n = d.pool[d.free++];
    n = DisplayNode{0, L.object_view_y, L.object_view_x, shape.seg, shape.off,
                    static_cast<std::int16_t>(L.camera_point.depth.mag), L.blitter_choice};
    ++v.sprites_queued;
    display_list_insert(ref);
}

}  // namespace

int bank_sector(std::uint8_t b) {
    int s = 0;
    while (s < 12 && b >= kSectorStarts[s]) ++s;
    return s % 12;
}

FarRef sprite_shape(int entry, int level) {
    if (entry < 0 || entry >= kSpriteSetPointerCount) return FarRef{0, 0};
    const SpriteSetPointer p = gs.display.sprite_set_pointers[entry];
    const std::uint8_t* ram = machine_ram();
    // Each set is a table of 16-bit offsets, one per level, and the shapes lie in the same segment
    // as their table.
    const std::uint32_t at = pc::linear(p.seg, static_cast<std::uint16_t>(p.off + 2 * (level & 15)));
    const std::uint16_t off = static_cast<std::uint16_t>(ram[at] | (ram[(at + 1) & 0xFFFFF] << 8));
    return FarRef{p.seg, off};
}

int sprite_size_level() {
    const auto& L = gs.view.lock_view_state;
    std::uint32_t S = static_cast<std::uint32_t>(L.camera_point.depth.mag) + L.camera_point.horizontal.mag;
    if (skill_level() == 2) S += L.camera_point.vertical.mag;
    std::uint32_t level = L.is_fighter ? S >> 11 : S >> 10;
    // The level grows with distance. At S = 3000 a fighter gets 1 and other objects 2, but records
    // 0..7 seen from this height get 10, so they reach the limit of 15 much sooner.
    if (L.object_index < 8 && jet().altitude >= 10500) level = 2 * (S >> 9);
    if (L.far_flag) level = 15;
    return level > 15 ? 15 : static_cast<int>(level);
}

int fighter_aspect_select() {
    auto& L = gs.view.lock_view_state;
    const int k = L.object_index - 15;
    // Only records 15..17 are fighters; another record of this type is seen nose on.
    const std::uint8_t fighter_heading =
        (k >= 0 && k < 3) ? gs.world.world_area.enemy_fighters[k].heading : static_cast<std::uint8_t>(jet().heading >> 8);
    // The signed byte makes the difference wrap around the circle: jet 5 and fighter 251 give 10,
    // not -246. That lies within -12..11 and keeps group 35; 30 would give group 45 with side_b
    // set.
    const int r = static_cast<std::int8_t>(static_cast<std::uint8_t>((jet().heading >> 8) - fighter_heading));
    int group = 35, side = 1, b = 0;
    if (r >= -12 && r <= 11) {
        side = 0;
    } else if (r > 0) {
        b = 1;
        group = r <= 25 ? 39 : (r <= 39 ? 45 : 51);
    } else {
        group = r >= -26 ? 39 : (r >= -40 ? 45 : 51);
    }
    L.side_view = static_cast<std::uint16_t>(side);
    L.side_b = static_cast<std::uint16_t>(b);
    return group;
}

void object_sprite_queue() {
    auto& L = gs.view.lock_view_state;
    L.side_view = 0;
    int t = L.current_object.type;
    if (t == 0) t = gs.world.blink_phase;
    int group = group_of(t);

    if (t == kMissileType) {
        if (L.player_missile_life == 0) return;
        L.blitter_choice = kBlitUpright;
        queue(group, 15);
        return;
    }
    if (t == kBurstType) {
        const std::uint16_t state = L.current_object.state;
        if (state == 0) return;
        // The state counts down once per frame in which the burst is visible, and its low three
        // bits choose the shape: state 8 shows shape 7, state 1 shows shape 0 and stores 0, which
        // ends it.
        const std::uint16_t f = static_cast<std::uint16_t>(state - 1);
        world_object(kBurstRecord).state = f;
        L.blitter_choice = kBlitUpright;
        queue(group, f & 7);
        return;
    }
    L.is_fighter = 0;
    if (t == kFighterType) {
        L.is_fighter = 0xFFFF;
        group = fighter_aspect_select();
    }
    const std::uint16_t state = L.current_object.state;
    if (state == 0 || (state & 0x8000)) return;

    const int sector = bank_sector(static_cast<std::uint8_t>(jet().roll >> 8));
    // side_b is tested first because side_view is set along with it. The side tables use images
    // 0..5, which fits the side groups 39, 45 and 51 lying six entries apart.
    const Pick p = L.side_b ? kSideB[sector] : (L.side_view ? kSideA[sector] : kNormal[sector]);
    L.blitter_choice = p.op;
    queue(group + p.image, sprite_size_level());
}
