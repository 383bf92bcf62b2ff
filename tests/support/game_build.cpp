/*
 * Fills a host::BuildInfo for the one adapter that VRK_BUILD_HERCULES selects at compile time,
 * then adds the slot lists and the report callback that both variants share.
 */
#include "support/game_build.h"

#include "core/build.h"
#include "core/program.h"
#include "core/report.h"
#if VRK_BUILD_HERCULES
#include "resident/resident.h"
#endif

namespace vrk_test {

host::BuildInfo game_only_build(const char* host_name) {
    host::BuildInfo b;
    b.host_name = host_name;
#if VRK_BUILD_HERCULES
    b.adapter = pc::Adapter::hercules;
    b.programs = {{"VRK_H.EXE", vrk_h_program, kGameProgramParas}};
    // This name and the first two in then_run have no entry in programs.
    b.start_program = kResCockpitFile;
    b.then_run = {kResMenuFile, kResDoneFile, "VRK_H.EXE"};
    b.executables = resident_files();
#else
    b.adapter = pc::Adapter::cga;
    b.programs = {{"VRK_C.EXE", vrk_c_program, kGameProgramParas}};
    b.start_program = "VRK_C.EXE";
#endif
    host::add_slot_lists(b);
    b.report = [](host::ReportLines& out) { game_report(out); };
    return b;
}

}  // namespace vrk_test
