// Menus, missions, debrief, demos and slot files: the routines the rest of the
// game calls.
#pragma once

void start_menus();
void game_type_setup();
void mission_complete_show();
void mission_goal_check();
void score_show();  // after every kill: the score line, then the goal test
void score_pause_key();
void score_erase();
void debrief_show();
void aces_table_show();
void game_save();
void game_load();
void demo_finish_recording();
void demo_stop_playback();
void demo_play_frame();
void demo_record_frame();
void demo_start_recording();  // new-flight set-up of a PRODUCE DEMO flight
void demo_start_playback();   // new-flight set-up of a SHOW DEMO flight, before demo_load
void demo_save();             // the demo slot screen, then the demo file
void demo_load();             // the demo slot screen, then the record area from the file
void slot_lists_start_values();  // program start: the built-in slot file names
void game_options_start_values();  // program start: the menu choices' first values
void aces_table_start_values();     // program start: the built-in aces table
