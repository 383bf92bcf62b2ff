// A slot list as the game reads it: in a COMBAT flight, Ctrl+S (the save
// screen lists the names; Enter on slot 1, a letter typed, Enter saves),
// then Ctrl+L (Down twice, Enter loads slot 3), then more frames.
#include "fuzz/fuzz_run.h"

using namespace vrk_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzRun run = [] {
        FuzzRun r;
        r.menu = "COMBAT PILOT";
        r.file = "SAVELIST.DAT";
        r.at_frames = slot_screen_keys(5, kS, {0, 400}, {});
        r.at_frames.push_back({5, 700, kA, true});
        r.at_frames.push_back({5, 760, kA, false});
        for (const KeyAt& k : slot_screen_keys(8, kL, {0}, {kSlash, kSlash})) r.at_frames.push_back(k);
        r.frames = 60;
        return r;
    }();
    run_on_bytes(run, data, size);
    return 0;
}
