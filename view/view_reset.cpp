// New flight: the view's transform, lock-on and animation state.
#include <cstring>

#include "core/game_state.h"
#include "view/span_lists.h"
#include "view/view.h"

void view_reset() {
    LockViewState& L = gs.view.lock_view_state;
    std::memset(&L, 0, sizeof L);
    L.incoming_missile_x = 160;
    L.lock_state = 10;
    L.camera_cursor = 0;
    L.screen_cursor = 0;
    // The span lists start from the sentinel, not from zeroed heads.
    span_state_reset();
}
