/*
 * Defines the one data_segment object that gs refers to everywhere.
 */
#include "core/game_state.h"

DataSegment data_segment{};
