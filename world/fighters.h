// The enemy fighters' behaviours and their movement table, shared by the
// files of the fighter update.
#pragma once

#include <cstdint>

// Row r: speeds 32(r+1) to 32(r+1)+31; column c: headings whose bits 2-5
// are c. High nibble: step along the quarter's main axis; low: across it.
extern const std::uint8_t fighter_step_table[7][16];

inline constexpr int kFirstFighterObject = 15;

void fighter_patrol(int fighter);
void fighter_wander(int fighter);
// True when fighter_move runs this frame.
bool fighter_attack(int fighter);
void fighter_move(int fighter);
void fighter_missile_countdown();
