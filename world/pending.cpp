// Routines of world and combat not written yet: empty, so the frame loop is
// complete. Each moves to its own file when it is written.
#include "world/world.h"

