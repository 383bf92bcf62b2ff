// vrk-herc: the PC with a Hercules card and the Hercules build's programs on
// its disk: the game, its launcher and loading-picture program, the adapter
// probe, and the three resident picture programs, which are real
// executables written into the game folder with the loading pictures.
#include <string>

#include "core/program.h"
#include "core/report.h"
#include "host/build_info.h"
#include "host/phosphor.h"
#include "resident/resident.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    host::BuildInfo b;
    b.host_name = "vrk-herc";
    b.adapter = pc::Adapter::hercules;
    b.phosphor = host::kGreenPhosphor;
    b.programs = {{"VRK_H.EXE", vrk_h_program, kGameProgramParas},
                  {"LAUNCH_H.EXE", launch_h_program, kLaunchHParas},
                  {"TITLE_H.EXE", title_h_program, kTitleHParas},
                  {"ADAPTER.EXE", adapter_program, kAdapterParas}};
    // Power-on runs what a Hercules machine's start-up ran: the three
    // resident picture programs, then the game.
    b.other_host = "vrk-cga";
    b.other_programs = {"VRK_C.EXE", "LAUNCH_C.EXE", "TITLE_C.EXE"};
    b.start_program = kResCockpitFile;
    b.then_run = {kResMenuFile, kResDoneFile, "VRK_H.EXE"};
    b.files = startup_h_files();
    for (auto& f : resident_files()) b.files.push_back(std::move(f));
    host::add_slot_lists(b);
    b.report = [](host::ReportLines& out) {
        game_report(out);
        startup_report(out);
    };
    b.dump = game_image;
    return host::run_host(argc, argv, b);
}
