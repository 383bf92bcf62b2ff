/*
 * Runs the real game without a display on one input: the input becomes a file in a freshly made
 * game folder, and a machine plays from power-on with keys fed from outside. FuzzHooks does the
 * feeding, by simulated time and by frame, and ends a run by throwing pc::RunStopped. The folder's
 * name carries the process id, so runs in one process share it and must follow one another. A
 * setup step that reports failure aborts the process.
 */
#include "fuzz/fuzz_run.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/game_state.h"
#include "core/program.h"
#include "host/key_feeder.h"
#include "host/key_script.h"
#include "host/session.h"
#include "support/game_build.h"
#include "support/menu_prelude.h"

namespace fs = std::filesystem;

namespace vrk_fuzz {

namespace {

class FuzzHooks : public pc::HostHooks {
public:
    FuzzHooks(const FuzzRun& r, const std::vector<host::ScriptEvent>& script) : run_(r), keys_(script) {}

    void on_time(pc::Machine& m) override {
        keys_.on_time(m);
        (void)m.take_speaker_events();
        if (m.now() >= run_.bound_ms * pc::kMilli) throw pc::RunStopped{};
        // Until the first timed section last_frame_ is 0, so the start menus count against
        // stall_ms as well.
        if (run_.stall_ms && m.now() - last_frame_ >= run_.stall_ms * pc::kMilli) throw pc::RunStopped{};
    }

    void on_timed_section(pc::Machine& m, std::uint64_t n) override {
        // The check comes before the keys, so a KeyAt whose pass is above run_.frames is never
        // pressed.
        if (n > run_.frames) throw pc::RunStopped{};
        last_frame_ = m.now();
        keys_.on_timed_section(m, n);
        for (const KeyAt& k : run_.at_frames) {
            if (k.pass != n) continue;
            m.key_byte(static_cast<std::uint8_t>(k.scan | (k.down ? 0 : 0x80)),
                       m.now() + static_cast<pc::Nanos>(k.delay_ms) * pc::kMilli);
        }
    }

private:
    // Held by reference: the FuzzRun must outlive the hooks.
    const FuzzRun& run_;
    host::KeyFeeder keys_;
    pc::Nanos last_frame_ = 0;
};

const fs::path& game_dir() {
    static const fs::path dir = fs::temp_directory_path() / ("vrk-fuzz-" + std::to_string(::getpid()));
    return dir;
}

}  // namespace

std::string fuzz_game_dir() { return game_dir().string(); }

std::vector<KeyAt> slot_screen_keys(std::uint64_t pass, std::uint8_t key, std::vector<unsigned> enters_ms,
                                    std::vector<std::uint8_t> between) {
    std::vector<KeyAt> k = {{pass, 0, kCtrl, true}, {pass, 0, key, true}, {pass, 300, key, false},
                            {pass, 300, kCtrl, false}};
    // Taps in `between` start at 400 ms, 200 ms apart, and the Enter times count from the end of
    // those. Two taps and enters_ms {0} give taps at 400 and 600 and Enter at 800.
    unsigned t = 400;
    for (std::uint8_t b : between) {
        k.push_back({pass, t, b, true});
        k.push_back({pass, t + 60, b, false});
        t += 200;
    }
    for (unsigned e : enters_ms) {
        k.push_back({pass, t + e, kEnter, true});
        k.push_back({pass, t + e + 60, kEnter, false});
    }
    return k;
}

void run_on_bytes(const FuzzRun& run, const std::uint8_t* data, std::size_t size) {
    std::string prelude, error;
    if (!vrk_test::menu_prelude(run.menu, prelude, error)) {
        std::fprintf(stderr, "vrk-fuzz: %s\n", error.c_str());
        std::abort();
    }
    std::vector<host::ScriptEvent> script;
    host::ScriptError serr;
    // The two texts are joined with nothing between them, so non-empty run.keys must end in a
    // newline.
    if (!host::parse_key_script(run.keys + prelude, script, serr)) {
        std::fprintf(stderr, "vrk-fuzz: key script line %zu: %s\n", serr.line, serr.message.c_str());
        std::abort();
    }
    const host::BuildInfo build = vrk_test::game_only_build("vrk-fuzz");
    std::error_code ec;
    fs::remove_all(game_dir(), ec);
    if (!host::prepare_game_dir(game_dir().string(), build, error)) {
        std::fprintf(stderr, "vrk-fuzz: %s\n", error.c_str());
        std::abort();
    }
    // Opened after the folder is prepared, and "wb" truncates: with size 0 the game finds an empty
    // file.
    if (std::FILE* f = run.file.empty() ? nullptr : std::fopen((game_dir() / run.file).c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    host::HostOptions o;
    o.headless = true;
    o.speed = host::Speed::max;
    auto m = std::make_unique<pc::Machine>(host::machine_config(o, build, game_dir().string()));
    FuzzHooks hooks(run, script);
    m->set_host(&hooks);
    host::run_program(*m, build);
    // hooks is destroyed before m, so the machine must let go of it first.
    m->set_host(nullptr);
    if (!run.keep_folder) fs::remove_all(game_dir(), ec);
}

}  // namespace vrk_fuzz
