// Cockpit instruments: the routines the rest of the game calls.
#pragma once

void message_timers_reset();  // new flight
void threat_state_reset();    // new flight: enemy missile, SAM delays, decoys, scope
void instruments_update();    // one frame: fuel burn, panel, head-up, message line
