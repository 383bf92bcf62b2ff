/*
 * Builds the starting state of a flight as a constant: fighters, supply points and world objects.
 * A zeroed WorldArea is filled from a compact table whose row number is the object's index, and
 * the result is fixed at compile time. Code elsewhere addresses objects by these indices, so the
 * row order must not change.
 */
#include "world/world_template.h"

namespace {

constexpr WorldArea make_world_template() {
    WorldArea w{};
    for (auto& f : w.enemy_fighters) f = EnemyFighter{0, 70, 0, 1, 1, 1};
    w.gs_pads[0] = {0x3000, 0x9000};  // home base
    w.gs_pads[1] = {0x3800, 0x23800};
    w.gs_pads[2] = {0x23800, 0x3800};
    w.gs_pads[3] = {0x23800, 0x23800};

    // Leaves out spare and so differs in layout from WorldObject; the loop below copies field by
    // field for that reason.
    struct Row {
        std::uint32_t x, z;
        std::uint16_t altitude, type, state;
    };
    // Row 12 is the enemy base, 13 and 14 the two missiles, 15 to 17 the fighters, 21 to 27 the
    // SAM sites, 28 to 39 the tanks and 40 the burst. A missing row would compile and leave zeros
    // at the end.
    constexpr Row rows[53] = {
        {0x2800, 0xB0F0, 63, 8, 1},       {0x3BB8, 0xCC90, 63, 7, 1},
        {0x2F40, 0xBFA0, 63, 8, 1},       {0x32C8, 0xC510, 64, 7, 1},
        {0x27F0, 0xB750, 63, 8, 1},       {0x3A40, 0xCC18, 63, 8, 1},
        {0x2278, 0xBAD8, 63, 7, 1},       {0x3218, 0xC210, 63, 8, 1},
        {0x2040, 0x8040, 63, 0, 3},       {0x3FC0, 0x8040, 63, 0, 3},
        {0x2040, 0x9FC0, 63, 0, 3},       {0x3FC0, 0x9FC0, 63, 0, 3},
        {0x1E3800, 0x1FD000, 83, 0x0F, 3},
        {0x6000, 0x7000, 1024, 2, 0},     {0x7000, 0x8000, 1024, 0x0C, 0},
        {0xE000, 0x2000, 16000, 3, 3},    {0xE000, 0x6000, 16191, 3, 3},
        {0xE000, 0xA000, 16928, 3, 3},
        {3, 0, 0, 0x0B, 0},               {3, 0, 0, 0x0B, 0},
        {3, 0, 0, 0x0B, 0},
        {0x1E000, 0xA000, 75, 4, 3},      {0x10000, 0x8000, 75, 4, 3},
        {0x10000, 0x4000, 75, 4, 3},      {0x14000, 0x4000, 75, 4, 3},
        {0x12000, 0x4000, 75, 4, 3},      {0x16000, 0x4000, 75, 4, 3},
        {0x12000, 0x8000, 75, 4, 3},
        {0xACA4, 0xD20C, 73, 5, 3},       {0xACA4, 0xCE24, 73, 5, 3},
        {0xA8BC, 0xD20C, 73, 5, 3},       {0xA8BC, 0xCE24, 73, 5, 3},
        {0x39F4, 0x1E774, 73, 5, 3},      {0x39F4, 0x1E38C, 73, 5, 3},
        {0x360C, 0x1E774, 73, 5, 3},      {0x360C, 0x1E38C, 73, 5, 3},
        {0x2B5B4, 0xB5B4, 73, 5, 3},      {0x2B5B4, 0xB1CC, 73, 5, 3},
        {0x29D2C, 0x1D2D4, 73, 5, 3},     {0x29D2C, 0x1CEEC, 73, 5, 3},
        {3, 0, 0, 0x0D, 0},               {3, 0, 0, 0x0D, 0},
        {3, 0, 0, 0x0D, 0},
        {0xA000, 0x8800, 1536, 0xFF, 0},  {0xD000, 0x7800, 1536, 0xFF, 0},
        {0x5FF7, 0xA000, 9728, 0xFF, 0},  {0x16000, 0xDFF6, 9984, 0xFF, 0},
        {0x14000, 0xC000, 9984, 0xFF, 0}, {0x18000, 0xC000, 31752, 0xFF, 0},
        {0, 0, 0, 0, 0},                  {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},                  {0, 0, 0, 0, 0},
    };
    // Record 53 has no row and keeps the zeros from the initialisation.
    for (int i = 0; i < 53; ++i) {
        WorldObject& o = w.world_objects[i];
        o.x = rows[i].x;
        o.z = rows[i].z;
        o.altitude = rows[i].altitude;
        o.spare = 0;
        o.type = rows[i].type;
        o.state = rows[i].state;
    }
    // Must follow the loop, which sets spare to 0 in each record it fills.
    w.world_objects[48].spare = 1;
    return w;
}

}  // namespace

constexpr WorldArea world_template = make_world_template();
