// Which world objects exist at the jet's altitude: below 10000 the ground war
// (ground objects shown, fighters hidden), from 10000 up the air war.
#include "core/game_state.h"
#include "world/world.h"

namespace {

void set_hidden(WorldObject* objs, int first, int last, bool hidden) {
    for (int i = first; i <= last; ++i) {
        if (hidden)
            objs[i].state = static_cast<std::uint16_t>(objs[i].state | kHiddenBit);
        else
            objs[i].state = static_cast<std::uint16_t>(objs[i].state & ~kHiddenBit);
    }
}

}  // namespace

void altitude_band_update() {
    WorldObject* objs = gs.world.world_area.world_objects;
    if (gs.flight.player_aircraft.altitude < 10000) {
        for (int i = 0; i < 8; ++i) {
            objs[i].type = i < 4 ? 7 : 8;
            objs[i].altitude = 64;
        }
        set_hidden(objs, 21, 39, false);
        set_hidden(objs, 8, 11, false);
        set_hidden(objs, 15, 17, true);
    } else {
        for (int i = 0; i < 8; ++i) objs[i].type = 0x0E;
        set_hidden(objs, 21, 39, true);
        set_hidden(objs, 8, 11, true);
        set_hidden(objs, 15, 17, false);
    }
}
