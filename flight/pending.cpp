// Routines of the flight model not written yet: empty, so the frame loop is
// complete. Each moves to its own file when it is written.
#include "flight/flight.h"
