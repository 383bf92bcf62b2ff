// Helpers for the start-up program tests: host folders that go away, a
// machine of the CGA build with the start-up programs and a stand-in game
// program registered, and the screen memory.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/pc_access.h"
#include "platform/machine.h"
#include "startup/startup.h"
#include "startup/startup_state.h"

namespace startup_test {

namespace fs = std::filesystem;

// A fresh host folder, removed with everything in it at the end.
struct Folder {
    std::string path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "vrk-startup-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path = buf.data();
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

inline void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A picture file of `size` bytes: byte i is (seed + i * 7) & 0xFF, so that
// every offset of the screen tells which picture it came from.
inline std::vector<std::uint8_t> pattern(std::uint8_t seed, std::size_t size = 16384) {
    std::vector<std::uint8_t> v(size);
    for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>(seed + i * 7);
    return v;
}

// Video memory from B800:0000: the CGA screen (16384 bytes) or Hercules
// page 1 (32768).
inline std::vector<std::uint8_t> screen_bytes(const pc::Machine& m, std::size_t size = 16384) {
    const std::uint8_t* s = m.ram() + 0xB8000;
    return std::vector<std::uint8_t>(s, s + size);
}

// Pixel (x, y) of a raw mode-4 screen image.
inline int screen_pixel(const std::uint8_t* s, int x, int y) {
    const std::uint8_t b = s[(y & 1) * 0x2000 + 80 * (y >> 1) + x / 4];
    return (b >> (6 - 2 * (x & 3))) & 3;
}

// The colour (0xRRGGBB) that each of the four colour numbers of `picture`
// shows in a native 320x200 screenshot of it; empty when the shot is not
// that picture (a colour number shown in two colours somewhere, or the
// wrong size).
template <class Image>
std::vector<std::uint32_t> colours_showing(const Image& img, const std::uint8_t* picture) {
    if (img.width != 320 || img.height != 200) return {};
    std::vector<std::uint32_t> colour_of(4, 0xFFFFFFFFu);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int c = screen_pixel(picture, x, y);
            if (colour_of[c] == 0xFFFFFFFFu) colour_of[c] = img.at(x, y);
            if (colour_of[c] != img.at(x, y)) return {};
        }
    return colour_of;
}

// What the stand-in game program saw when it was started.
struct GameStart {
    int runs = 0;
    std::uint16_t psp = 0;
    std::uint16_t parent_psp = 0;          // the launcher's PSP
    std::string launch_path;               // at the launcher's PSP:00BE
    std::vector<std::uint8_t> parent_psp_bytes;  // the launcher's first 256 bytes
    std::vector<std::uint8_t> screen;      // video memory when it started
    pc::FarAddr criterr_vector;
};

// Hooks that run a callback as simulated time passes.
struct TimeHooks : pc::HostHooks {
    std::function<void(pc::Machine&)> tick;
    void on_time(pc::Machine& m) override {
        if (tick) tick(m);
    }
};

// A build's machine, unthrottled, with its start-up programs and, as its
// game program, a stand-in that records its start into `game` and ends with
// code 7. By default the CGA build: LAUNCH_C, TITLE_C, ADAPTER and VRK_C.EXE.
struct StartupMachine {
    GameStart game;
    std::unique_ptr<pc::Machine> m;
    std::size_t screen_size = 16384;

    explicit StartupMachine(pc::Machine::Config cfg)
        : StartupMachine(cfg,
                         {{"LAUNCH_C.EXE", launch_c_program},
                          {"TITLE_C.EXE", title_c_program},
                          {"ADAPTER.EXE", adapter_program}},
                         "VRK_C.EXE", 16384) {}

    StartupMachine(pc::Machine::Config cfg, const std::vector<std::pair<std::string, pc::ProgramEntry>>& programs,
                   const std::string& game_file, std::size_t screen) : screen_size(screen) {
        cfg.min_timed_section_ns = 0;
        cfg.compute_costs = false;
        m = std::make_unique<pc::Machine>(cfg);
        for (const auto& [name, entry] : programs) m->add_program(name, entry);
        m->add_program(game_file, [this](pc::Machine& mm) { stand_in_game(mm); });
    }
    ~StartupMachine() { machine_attach(nullptr); }

    void stand_in_game(pc::Machine& mm) {
        ++game.runs;
        game.psp = mm.psp();
        game.parent_psp = startup_data.launcher.psp_segment;
        const std::uint8_t* p = mm.ram() + pc::linear(game.parent_psp, 0);
        game.parent_psp_bytes.assign(p, p + 256);
        game.launch_path.clear();
        for (std::uint16_t o = 0xBE; o < 0xCA && p[o]; ++o) game.launch_path += static_cast<char>(p[o]);
        game.screen = screen_bytes(mm, screen_size);
        game.criterr_vector = mm.vector(0x24);
        pc::Regs r;
        r.ax = 0x4C07;
        mm.int86(0x21, r);
    }
};

// A folder with the given program files (stand-in or not, all name their
// program) and the two loading pictures as given (empty: no file), by
// default under the CGA build's names.
inline void fill_folder(const std::string& dir, const std::vector<std::string>& programs,
                        const std::vector<std::uint8_t>& loading, const std::vector<std::uint8_t>& prompt,
                        const std::string& loading_file = "KLOAD_C.LOD", const std::string& prompt_file = "KLOAD2_C.LOD") {
    for (const std::string& p : programs) pc::write_program_file(dir, p, p);
    if (!loading.empty()) write_bytes(dir + "/" + loading_file, loading);
    if (!prompt.empty()) write_bytes(dir + "/" + prompt_file, prompt);
}

}  // namespace startup_test
