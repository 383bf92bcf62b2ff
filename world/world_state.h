// Data-segment block of world and combat: the record types and the
// shared variables this subsystem owns. Plain data only: no host pointers
// (refer to shapes, strings and tables by offset or index).
#pragma once

#include <cstddef>
#include <cstdint>

// One thing in the world other than the player's jet. Each index of
// `world_objects` keeps one fixed role for the whole flight.
struct WorldObject {
    std::uint32_t x;         // east
    std::uint32_t z;         // north
    std::uint16_t altitude;  // 64 = ground level
    std::uint16_t spare;     // carried into a burst; no meaning of its own
    std::uint16_t type;      // shape type 0..15; 0xFF: never drawn
    std::uint16_t state;     // bit 15 hidden in this band; bits 0-14 hit points
};

inline constexpr std::uint16_t kHiddenBit = 0x8000;
inline constexpr int kWorldObjectCount = 54;

struct MapTrailPoint {
    std::uint8_t x;
    std::uint8_t y;
};

struct EnemyFighter {
    std::uint8_t state;   // 0 absent, 1 cruising, 0xFF engaged
    std::uint8_t speed;
    std::uint8_t heading;  // 256 steps a turn
    std::int8_t climb_step;
    std::int8_t speed_change;
    std::int8_t turn_step;
};

struct GsPad {
    std::uint32_t x;
    std::uint32_t z;
};

// The per-flight world, restored from `world_template` at every new flight.
// Only records 0..52 and the x and z of record 53 belong to the restored
// area (kWorldAreaSize bytes from the start).
struct WorldArea {
    MapTrailPoint map_trail[60];
    EnemyFighter enemy_fighters[3];
    GsPad gs_pads[4];
    WorldObject world_objects[kWorldObjectCount];
};

inline constexpr std::size_t kWorldAreaSize =
    offsetof(WorldArea, world_objects) + 53 * sizeof(WorldObject) + 2 * sizeof(std::uint32_t);

// Weapon, bomb, decoy and pointer variables.
struct WeaponsState {
    std::uint8_t noise_counter;   // director calls of gun noise still to play
    std::uint8_t gs_pointer_on;
    std::uint8_t bomb_mode;       // 1 while bombs are selected
    std::uint16_t bomb_impact[4]; // x high, x low, z high, z low
    std::uint16_t gs_pointer_index;
    std::uint8_t bomb_sight_valid;
    std::uint8_t explosion_countdown;
    std::uint8_t over_gs_timer;
    std::uint8_t chaff_count;
    std::uint8_t flare_count;
};

// The cannon tracer in view coordinates (centre 160, 50).
struct TracerState {
    std::int16_t tracer_start_x;  // 0 = no tracer in flight
    std::int16_t tracer_end_x;
    std::int16_t tracer_start_y;
    std::int16_t tracer_end_y;
    std::int16_t tracer_step;     // how far the end moves this frame on both axes
};

struct ScopePoint {
    std::uint16_t x;
    std::uint16_t y;
};

// The enemy missile, the SAM delays and the decoys.
struct ThreatState {
    std::uint16_t enemy_missile_aim[5];  // x low, x high, z low, z high, altitude
    std::uint8_t evasion_count;
    ScopePoint fighter_bar_tip;
    ScopePoint missile_bar_tip;
    std::uint8_t missile_decoyed;
    std::uint16_t sam_search_delay;
    std::uint16_t sam_launch_delay;
    std::uint8_t enemy_radar_timer;
    std::uint8_t enemy_missile_type;  // 0 radar-guided, 1 heat-seeking
    std::uint8_t flare_out;
    std::uint8_t chaff_out;
    std::uint16_t sam_index;
    std::uint8_t missile_alert_timer;
    std::uint16_t enemy_missile_life;
    ScopePoint missile_blip;
};

struct BlockPos {
    std::uint16_t x;
    std::uint16_t z;
};

// The fighters' shared counters (the generator's seed and range, which the
// same reset clears, live with the generator in the core block).
struct FighterState {
    std::uint8_t fighter_missiles_left[3];
    std::uint16_t fighter_launch_countdown;  // shared by the three fighters
    std::uint8_t fighter_patrol_arrived[3];  // 1 while circling in the jet's block
    std::uint16_t current_fighter;           // whose attack step runs
    std::uint8_t fighter_ready[3];           // 1 while latched onto the jet's tail
    std::uint8_t fighter_max_speed;
    std::uint8_t fighter_wander_clock;
};

// What one tank step keeps while it runs (set afresh at every step).
struct TankStep {
    std::uint16_t column;          // 0..3
    GsPad target;                  // the column's supply point
    std::uint8_t base_counter;     // axes still to come within 69 of the home base
    std::uint8_t arrival_counter;  // axes still to count for the column's arrival
};

inline constexpr int kReconGridSize = 512;  // 16 blocks east x 32 north

struct WorldData {
    WorldArea world_area;
    WeaponsState weapons_state;
    TracerState tracer_state;
    ThreatState threat_state;
    FighterState fighter_state;
    // ambient objects and ground fire
    std::uint16_t ambient_call_count;  // the work runs on calls that find it odd
    std::uint16_t ambient_next;        // ambient record (0..6) examined next
    std::uint16_t incoming_attack_countdown;  // frames to the next incoming-missile attack
    std::uint16_t ground_fire_clock;
    std::uint16_t ground_fire_rounds;
    std::uint16_t hits_taken;
    // block map and tanks
    BlockPos current_block;
    std::uint8_t block_reconnoitred;
    std::uint8_t map_cleared;
    std::uint8_t blink_phase;
    std::uint8_t block_msg_timer;  // "BLOCK" message timer, 15 at a map clear
    ScopePoint fighter_blip;       // threat scope; (0x15C, 0x2C) = no blip drawn
    std::uint16_t tank_turn;
    std::uint8_t map_tick_phase;         // 1 and 0 in turn: which half of the tick runs
    std::uint8_t recon_grid[kReconGridSize];  // 1 = block reconnoitred (z * 16 + x)
    std::uint16_t tank_blip_facing[4];   // 0 blip facing east, 0x12 facing west
    std::uint8_t column_leader[4];       // first tank of the column not found destroyed
    std::uint8_t column_end[4];          // one past the column's last tank (from record 28)
    TankStep tank_step;
    // supply points
    std::uint16_t rearm_countdown;  // frames until a GS called to the grounded jet arrives
    // bombs
    std::uint8_t bomb_fall_counter;  // 24 at release, 0 = no bomb falling
};
