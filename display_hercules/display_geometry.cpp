// Screen geometry of the Hercules build: a view of 190 rows in the same 0..319
// x units, centred on (160, 80); sprites are kept while their centre is at
// y 5..189, x -160..479.
#include "display/display.h"

const DisplayGeometry display_geometry = {190, 160, 80, 5, 189, -160, 479};
