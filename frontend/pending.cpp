// Routines of the front end not written yet: empty, so the frame loop is
// complete. Each moves to its own file when it is written.
#include "frontend/frontend.h"

void start_menus() {}
void game_type_setup() {}
void mission_complete_show() {}
void mission_goal_check() {}
void score_show() {}
void score_pause_key() {}
void score_erase() {}
void debrief_show() {}
void aces_table_show() {}
void game_save() {}
void game_load() {}
void demo_finish_recording() {}
void demo_stop_playback() {}
void demo_play_frame() {}
void demo_record_frame() {}
