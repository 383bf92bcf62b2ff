// The flight model: the routines the rest of the game calls.
#pragma once

void flight_state_reset();   // new flight: flight flags, on the ground
void flight_model_step();    // one frame of dynamics
void fuel_burn();            // one frame's fuel, run by the instruments pass
void flight_limits_check();  // stall, overspeed, ground contact, pad service

// Parts of the frame step, callable on their own.
void attitude_matrix_build();  // attitude from pitch, roll and heading
void positive_g_check();       // black-out at skill ACE
void negative_g_check();       // red-out at skill ACE
void stall_warning_check();
void overspeed_check();
void ground_contact_check();   // crash reasons, else the pad service

// Landing pads: service of a jet standing on a pad, and one refuel step
// (also run when a called supply point arrives).
void gs_pad_check();
void refuel_step();
