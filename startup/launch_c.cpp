// LAUNCH_C: the launcher of the CGA build, with its names and picture size.
#include "startup/program_data.h"
#include "startup/startup.h"

namespace {

constexpr LauncherBuild kLaunchC{"KLOAD_C.LOD", "KLOAD2_C.LOD", "VRK_C.EXE", "A:\\VRK_C.EXE", "vrk_c.exe",
                                 startup::kCgaLoadingSize};

}  // namespace

void launch_c_program(pc::Machine& m) { launcher_program(m, kLaunchC); }
