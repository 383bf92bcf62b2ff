// The end of a flight whose goal was met.
#include "core/game_state.h"
#include "display/display.h"
#include "frontend/frontend.h"

void mission_complete_show() {
    mission_complete_picture_show();
    gs.frontend.game_options.mission_complete = 0;
}
