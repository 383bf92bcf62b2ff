// vrk-herc: the PC with a Hercules card and the Hercules build's programs on
// its disk: the game, its launcher and loading-picture program, the adapter
// probe, and the three resident picture programs, which are real
// executables written into the game folder with the loading pictures.
#include <string>

#include "core/program.h"
#include "core/report.h"
#include "host/build_info.h"
#include "host/build_programs.h"
#include "host/phosphor.h"
#include "resident/resident.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    host::BuildInfo b;
    b.host_name = "vrk-herc";
    b.adapter = pc::Adapter::hercules;
    b.phosphor = host::kGreenPhosphor;
    b.programs = {{host::kGameHFile, vrk_h_program, kGameProgramParas},
                  {host::kLaunchHFile, launch_h_program, kLaunchHParas},
                  {host::kTitleHFile, title_h_program, kTitleHParas},
                  {host::kAdapterFile, adapter_program, kAdapterParas}};
    b.executables = resident_files();
    host::name_other_build(b, host::herc_files(), host::cga_files());
    // Power-on runs what a Hercules machine's start-up ran: the three
    // resident picture programs, then the game.
    b.start_program = kResCockpitFile;
    b.then_run = {kResMenuFile, kResDoneFile, host::kGameHFile};
    b.files = startup_h_files();
    host::add_slot_lists(b);
    b.report = [](host::ReportLines& out) {
        game_report(out);
        startup_report(out);
    };
    b.dump = game_image;
    return host::run_host(argc, argv, b);
}
