// A saved game as the game loads it: Ctrl+L in a COMBAT flight, slot 1
// (GAME.DAT) chosen, then a few hundred frames of throttle, stick, roll and
// fire.
#include "fuzz/fuzz_run.h"

using namespace vrk_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzRun run = [] {
        FuzzRun r;
        r.menu = "COMBAT PILOT";
        r.file = "GAME.DAT";
        r.at_frames = slot_screen_keys(5, kL, {0});
        // After the load: the frame counter goes on from the saved one, so the
        // keys are placed by the machine's own frames.
        for (std::uint64_t p = 10; p < 300; p += 40) {
            for (std::uint8_t k : {kP, kSlash, kZ, kSpace, kX}) {
                r.at_frames.push_back({p, 0, k, true});
                r.at_frames.push_back({p + 6, 0, k, false});
                p += 1;
            }
        }
        r.frames = 300;
        return r;
    }();
    run_on_bytes(run, data, size);
    return 0;
}
