// The data segment: all mutable game state, one standard-layout, trivially
// copyable record with one block per owning subsystem. One instance, `gs`;
// routines read and write it in place. A saved game is the first 65535 bytes
// of `data_segment`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/build.h"
#include "core/core_state.h"
#include "flight/flight_state.h"
#include "view/view_state.h"
#include "instruments/instruments_state.h"
#include "world/world_state.h"
#include "frontend/frontend_state.h"
#if VRK_BUILD_CGA
#include "display_cga/display_state.h"
#else
#include "display_hercules/display_state.h"
#endif

struct GameState {
    CoreData core;
    FlightData flight;
    WorldData world;
    ViewData view;
    InstrumentsData instruments;
    FrontendData frontend;
    DisplayData display;
};

inline constexpr std::size_t kGameImageSize = 65535;

// The data area: the state, then zeros to the full size of a saved image.
union DataSegment {
    GameState s;
    std::uint8_t bytes[kGameImageSize + 1];
};

static_assert(std::is_standard_layout_v<GameState>);
static_assert(std::is_trivially_copyable_v<GameState>);
static_assert(sizeof(GameState) <= kGameImageSize);

extern DataSegment data_segment;
inline GameState& gs = data_segment.s;
