// Display operations not written yet: empty, so every caller links. Each
// moves to its own file when it is written.
#include "display_cga/display.h"
