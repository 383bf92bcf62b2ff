// vrk-herc: the PC with a Hercules card and the Hercules build's programs on
// its disk.
#include <cstring>
#include <string>

#include "core/game_state.h"
#include "core/program.h"
#include "core/report.h"
#include "host/build_info.h"
#include "host/phosphor.h"
#include "startup/startup.h"

namespace {

// A slot list file: five 13-byte file names, each ending in a 0.
std::vector<std::uint8_t> slot_list(const char* name) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 5; ++i) {
        bytes.insert(bytes.end(), name, name + std::strlen(name));
        bytes.push_back(0);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    host::BuildInfo b;
    b.host_name = "vrk-herc";
    b.adapter = pc::Adapter::hercules;
    b.phosphor = host::kGreenPhosphor;
    b.programs = {{"VRK_H.EXE", vrk_h_program}};
    b.start_program = "VRK_H.EXE";
    b.files.emplace_back("SAVELIST.DAT", slot_list("GAME    .DAT"));
    b.files.emplace_back("DEMOLIST.DAT", slot_list("DEMO    .DAT"));
    b.report = [](host::ReportLines& out) {
        game_report(out);
        startup_report(out);
    };
    b.dump = [] {
        return std::vector<std::uint8_t>(data_segment.bytes, data_segment.bytes + kGameImageSize);
    };
    return host::run_host(argc, argv, b);
}
