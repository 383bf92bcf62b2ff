// The flight model: the routines the rest of the game calls.
#pragma once

void flight_state_reset();   // new flight: flight flags, on the ground
void flight_model_step();    // one frame of dynamics
void flight_limits_check();  // stall, overspeed, ground contact, pad service
