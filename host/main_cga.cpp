// vrk-cga: the PC with a CGA card (--ega adds an EGA card) and the CGA
// build's programs on its disk.
#include <string>

#include "core/program.h"
#include "core/report.h"
#include "host/build_info.h"
#include "host/build_programs.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    host::BuildInfo b;
    b.host_name = "vrk-cga";
    b.adapter = pc::Adapter::cga;
    b.programs = {{host::kGameCFile, vrk_c_program, kGameProgramParas},
                  {host::kLaunchCFile, launch_c_program, kLaunchCParas},
                  {host::kTitleCFile, title_c_program, kTitleCParas},
                  {host::kAdapterFile, adapter_program, kAdapterParas}};
    host::name_other_build(b, host::cga_files(), host::herc_files());
    b.start_program = host::kGameCFile;
    b.files = startup_c_files();
    host::add_slot_lists(b);
    b.report = [](host::ReportLines& out) {
        game_report(out);
        startup_report(out);
    };
    b.dump = game_image;
    return host::run_host(argc, argv, b);
}
