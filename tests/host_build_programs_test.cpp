// The one table of both builds' program files: each build names the other
// build's files that are not its own too, and a build whose programs are
// not those of its table is refused.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/build_programs.h"

namespace {

host::BuildInfo build_of(const host::BuildFiles& files) {
    host::BuildInfo b;
    b.host_name = files.host_name;
    for (const std::string& f : files.programs) b.programs.push_back({f, nullptr});
    for (const std::string& f : files.executables) b.executables.push_back({f, {}});
    return b;
}

TEST(HostBuildPrograms, EachBuildNamesTheOthersFilesThatAreNotItsOwn) {
    host::BuildInfo cga = build_of(host::cga_files());
    host::name_other_build(cga, host::cga_files(), host::herc_files());
    EXPECT_EQ(cga.other_host, "vrk-herc");
    EXPECT_EQ(cga.other_programs, (std::vector<std::string>{"VRK_H.EXE", "LAUNCH_H.EXE", "TITLE_H.EXE"}));
    EXPECT_EQ(cga.other_executables, (std::vector<std::string>{"RES_COCK.EXE", "RES_MENU.EXE", "RES_DONE.EXE"}));

    host::BuildInfo herc = build_of(host::herc_files());
    host::name_other_build(herc, host::herc_files(), host::cga_files());
    EXPECT_EQ(herc.other_host, "vrk-cga");
    EXPECT_EQ(herc.other_programs, (std::vector<std::string>{"VRK_C.EXE", "LAUNCH_C.EXE", "TITLE_C.EXE"}));
    EXPECT_TRUE(herc.other_executables.empty());
}

TEST(HostBuildPrograms, AProgramMissingFromTheTableIsRefused) {
    host::BuildInfo cga = build_of(host::cga_files());
    cga.programs.push_back({"NEW_C.EXE", nullptr});
    EXPECT_THROW(host::name_other_build(cga, host::cga_files(), host::herc_files()), std::logic_error);
    host::BuildInfo herc = build_of(host::herc_files());
    herc.executables.pop_back();
    EXPECT_THROW(host::name_other_build(herc, host::herc_files(), host::cga_files()), std::logic_error);
}

}  // namespace
