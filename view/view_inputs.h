// What the view reads from other subsystems, in one place.
#pragma once

#include <cstdint>

#include "core/fixed_point.h"
#include "core/game_state.h"
#include "core/pc_access.h"

// Entry n (1..19) of the attitude matrix.
inline SmFixed attitude_entry(int n) { return gs.flight.attitude.entries[n - 1]; }
inline const PlayerAircraft& jet() { return gs.flight.player_aircraft; }
inline std::uint8_t jet_inverted() { return gs.flight.flight_flags.inverted; }
inline std::uint8_t explosion_countdown() { return gs.world.weapons_state.explosion_countdown; }
inline WorldObject& world_object(int i) { return gs.world.world_area.world_objects[i]; }
inline std::uint8_t* machine_ram() { return machine().ram(); }
inline std::uint16_t skill_level() { return gs.frontend.game_options.skill_level; }
inline std::uint8_t mountains_off() { return gs.frontend.game_options.mountains_off; }
