// LAUNCH_H: the launcher of the Hercules build, with its names and picture
// size (one 32 KB page, copied to page 1 at B800:0000).
#include "startup/program_data.h"
#include "startup/startup.h"

namespace {

constexpr LauncherBuild kLaunchH{"KLOAD_H.LOD", "KLOAD2_H.LOD", "VRK_H.EXE", "A:\\VRK_H.EXE", "vrk_h.exe",
                                 startup::kHercLoadingSize};

}  // namespace

void launch_h_program(pc::Machine& m) { launcher_program(m, kLaunchH); }
