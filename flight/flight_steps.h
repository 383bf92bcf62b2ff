// The stages of one flight-model frame, in the order flight_model_step runs
// them. Internal to the flight model.
#pragma once

#include <cstdint>

void pitch_step();               // pitch rate, limits, g tests
void ground_nose_and_fold();     // nose held on the ground; fold past 90 degrees
void roll_step();
void heading_step();
// Speed and climb in normal flight (nozzle 0 or 45); returns the climb value.
int normal_speed_and_climb();
// Hover speed, sideways drift and lift at nozzle 90; returns the climb value.
int hover_step();
void altitude_step(int climb);   // ceiling, vertical speed, altitude
void position_step();
void ground_flag_update();
