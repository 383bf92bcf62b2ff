// Seeds for the fuzz targets, made by the game itself: saved games, a demo
// and slot lists, each written by a real run into a seeds folder per target:
//   make_seeds OUT    ->  OUT/saved_game/ OUT/demo_file/ OUT/slot_list/
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_run.h"

namespace fs = std::filesystem;
using namespace vrk_fuzz;

namespace {

bool keep(const std::string& file, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(fs::path(fuzz_game_dir()) / file, to, fs::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "make_seeds: no %s for %s\n", file.c_str(), to.c_str());
    return !ec;
}

// A COMBAT flight saved into slot 1 at frame `pass`; from frame 15 on a
// vertical lift-off (nozzles to 90, full throttle).
bool saved_game(std::uint64_t pass, const fs::path& to, const fs::path& list_to) {
    FuzzRun r;
    r.menu = "COMBAT PILOT";
    if (pass > 100) r.at_frames = {{15, 0, k3, true}, {17, 0, k3, false}, {18, 0, kP, true}, {82, 0, kP, false}};
    for (const KeyAt& k : slot_screen_keys(pass, kS, {0, 400})) r.at_frames.push_back(k);
    r.frames = pass + 3;
    r.keep_folder = true;
    run_on_bytes(r, nullptr, 0);
    return keep("GAME.DAT", to) && keep("SAVELIST.DAT", list_to);
}

// A recorded flight: a vertical lift-off, rolls, eject at frame 250, the
// demo saved into slot 1.
bool demo() {
    FuzzRun r;
    r.menu = "PRODUCE DEMO PILOT";
    r.at_frames = {{15, 0, k3, true},      {17, 0, k3, false},      {18, 0, kP, true},
                   {82, 0, kP, false},     {120, 0, kZ, true},      {124, 0, kZ, false},
                   {160, 0, kX, true},     {166, 0, kX, false},     {250, 0, kEsc, true},
                   {251, 0, kEsc, false},  {251, 500, kEnter, true}, {251, 560, kEnter, false},
                   {251, 900, kEnter, true}, {251, 960, kEnter, false}};
    r.frames = 1000;
    r.bound_ms = 30000;
    r.stall_ms = 0;  // the demo is saved after the flight
    r.keep_folder = true;
    run_on_bytes(r, nullptr, 0);
    return keep("DEMO.DAT", "demo_file/recorded.dat") && keep("DEMOLIST.DAT", "slot_list/demo_list.dat");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUTFOLDER\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(argv[1], ec);
    const fs::path out = fs::absolute(argv[1]);
    const fs::path here = fs::current_path();
    fs::current_path(out);
    bool ok = saved_game(5, "saved_game/on_pad.dat", "slot_list/save_list.dat");
    ok = saved_game(120, "saved_game/flying.dat", "slot_list/save_list_2.dat") && ok;
    ok = demo() && ok;
    fs::current_path(here);
    fs::remove_all(fuzz_game_dir(), ec);
    return ok ? 0 : 1;
}
