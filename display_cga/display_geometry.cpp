// Screen geometry of the CGA build: a 320 by 110 view centred on (160, 50);
// sprites are kept while their centre is at y 10..109, x -140..459.
#include "display/display.h"

const DisplayGeometry display_geometry = {110, 160, 50, 10, 109, -140, 459};
