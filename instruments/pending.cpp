// Routines of the instruments not written yet: empty, so the frame loop is
// complete. Each moves to its own file when it is written.
#include "instruments/instruments.h"

