/*
 * Holds the file tables of the two builds and works out what one build must know of the other. The
 * build is first checked against its own table, and only then are the other table's names that it
 * lacks stored in it.
 */
#include "host/build_programs.h"

#include <algorithm>
#include <stdexcept>

namespace host {

const BuildFiles& cga_files() {
    static const BuildFiles f{"vrk-cga", {kGameCFile, kLaunchCFile, kTitleCFile, kAdapterFile}, {}};
    return f;
}

const BuildFiles& herc_files() {
    static const BuildFiles f{"vrk-herc",
                              {kGameHFile, kLaunchHFile, kTitleHFile, kAdapterFile},
                              {kResCockpitFile, kResMenuFile, kResDoneFile}};
    return f;
}

void name_other_build(BuildInfo& build, const BuildFiles& own, const BuildFiles& other) {
    std::vector<std::string> programs, executables;
    for (const BuildInfo::Program& p : build.programs) programs.push_back(p.file);
    for (const auto& f : build.executables) executables.push_back(f.first);
    // Vectors compare element by element, so the same files in another order throw as well.
    if (build.host_name != own.host_name || programs != own.programs || executables != own.executables)
        throw std::logic_error(build.host_name + "'s program files differ from those of its table");
    auto not_own = [&](const std::vector<std::string>& names) {
        std::vector<std::string> out;
        // ADAPTER.EXE stands in both tables, so for vrk-cga just VRK_H.EXE, LAUNCH_H.EXE and
        // TITLE_H.EXE remain as other programs.
        for (const std::string& n : names)
            if (!std::count(programs.begin(), programs.end(), n) && !std::count(executables.begin(), executables.end(), n))
                out.push_back(n);
        return out;
    };
    build.other_host = other.host_name;
    build.other_programs = not_own(other.programs);
    build.other_executables = not_own(other.executables);
}

}  // namespace host
