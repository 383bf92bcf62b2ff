// vrk-cga: the PC with a CGA card (--ega adds an EGA card) and the CGA
// build's programs on its disk.
#include <algorithm>
#include <string>

#include "core/program.h"
#include "core/report.h"
#include "host/build_info.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    host::BuildInfo b;
    b.host_name = "vrk-cga";
    b.adapter = pc::Adapter::cga;
    b.programs = {{"VRK_C.EXE", vrk_c_program, kGameProgramParas},
                  {"LAUNCH_C.EXE", launch_c_program, kLaunchCParas},
                  {"TITLE_C.EXE", title_c_program, kTitleCParas},
                  {"ADAPTER.EXE", adapter_program, kAdapterParas}};
    b.other_host = "vrk-herc";
    b.other_programs = {"VRK_H.EXE", "LAUNCH_H.EXE", "TITLE_H.EXE"};
    b.start_program = "VRK_C.EXE";
    b.files = startup_c_files();
    host::add_slot_lists(b);
    b.report = [](host::ReportLines& out) {
        game_report(out);
        startup_report(out);
    };
    b.dump = game_image;
    return host::run_host(argc, argv, b);
}
