// The build's game as the benchmarks and fuzz targets run it in-process: the
// game program on its disk with the two slot lists, and in the Hercules build
// the three resident picture programs run before it, as at power-on. Which
// build it is follows from the game library the program links.
#pragma once

#include "host/build_info.h"

namespace vrk_test {

host::BuildInfo game_only_build(const char* host_name);

}  // namespace vrk_test
