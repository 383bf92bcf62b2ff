// A demo file as the game plays it: SHOW DEMO, slot 1 (DEMO.DAT) chosen,
// then the demo's own keys for a few hundred frames.
#include "fuzz/fuzz_run.h"

#include "support/menu_prelude.h"

using namespace vrk_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzRun run = [] {
        FuzzRun r;
        r.menu = "SHOW DEMO PILOT";
        r.file = "DEMO.DAT";
        const long long t = vrk_test::kMenuPreludeEndMs + 200;  // Enter in the demo load screen: slot 1
        r.keys = "t" + std::to_string(t) + " Enter down\nt" + std::to_string(t + 40) + " Enter up\n";
        r.frames = 400;
        return r;
    }();
    run_on_bytes(run, data, size);
    return 0;
}
