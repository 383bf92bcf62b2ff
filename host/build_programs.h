// The program files of both builds by 8.3 name, in one table: each host
// program's mains put their own on the disk, and name the other build's
// when a shared game folder holds them.
#pragma once

#include <string>
#include <vector>

#include "host/build_info.h"
#include "resident/resident.h"

namespace host {

inline constexpr char kGameCFile[] = "VRK_C.EXE";
inline constexpr char kLaunchCFile[] = "LAUNCH_C.EXE";
inline constexpr char kTitleCFile[] = "TITLE_C.EXE";
inline constexpr char kGameHFile[] = "VRK_H.EXE";
inline constexpr char kLaunchHFile[] = "LAUNCH_H.EXE";
inline constexpr char kTitleHFile[] = "TITLE_H.EXE";
inline constexpr char kAdapterFile[] = "ADAPTER.EXE";  // both builds'

struct BuildFiles {
    std::string host_name;
    std::vector<std::string> programs;     // built-in programs (BuildInfo::programs)
    std::vector<std::string> executables;  // real executables (BuildInfo::executables)
};

const BuildFiles& cga_files();
const BuildFiles& herc_files();

// Fills build.other_host and other_programs from `other`: its files that
// are not `own`'s too. Throws std::logic_error when the build's programs or
// executables are not those of `own`, so that the table cannot fall behind.
void name_other_build(BuildInfo& build, const BuildFiles& own, const BuildFiles& other);

}  // namespace host
