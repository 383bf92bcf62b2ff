// The fuzz targets' common run: the bytes under test put into a fresh game
// folder as one of the files the game reads, then the real game from
// power-on with a fixed key pattern (the start menus pressed as the tests
// press them, then the keys of the target), for a few hundred frames at the
// most or a bound of simulated time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vrk_fuzz {

// A key pressed or released at a frame's start plus a delay in simulated
// milliseconds: the slot screens hold the frame loop still, so the keys for
// them are placed by time after the frame that opened them.
struct KeyAt {
    std::uint64_t pass;
    unsigned delay_ms;
    std::uint8_t scan;
    bool down;
};

struct FuzzRun {
    std::string menu;       // the start menus' choice ("COMBAT PILOT")
    std::string file;       // the file of the game folder that gets the bytes; empty: none
    std::string keys;       // further key script lines (t<ms> from power-on)
    std::vector<KeyAt> at_frames;
    std::uint64_t frames = 300;      // frames run at the most
    std::uint64_t bound_ms = 60000;  // simulated time at the most
    // The run also ends when no frame has started for this long (the game
    // waits in a screen for Enter, which a busy loop of polls makes costly
    // to simulate); 0: only the bound.
    std::uint64_t stall_ms = 2500;
    bool keep_folder = false;  // the game folder stays after the run (for its files)
};

// Runs the game once on these bytes, in a fresh game folder.
void run_on_bytes(const FuzzRun& run, const std::uint8_t* data, std::size_t size);
// That folder; removed after the run unless FuzzRun::keep_folder.
std::string fuzz_game_dir();

// Scan codes of the keys the targets press.
inline constexpr std::uint8_t kEsc = 0x01, k3 = 0x04, kP = 0x19, kEnter = 0x1C, kCtrl = 0x1D, kS = 0x1F, kL = 0x26,
                              kZ = 0x2C, kX = 0x2D, kSlash = 0x35, kSpace = 0x39, kA = 0x1E;

// Ctrl plus `key` at frame `pass`, released 300 ms later, then Enter taps at
// each of `enters_ms` (milliseconds after the press), with `between` keys
// tapped before the first Enter.
std::vector<KeyAt> slot_screen_keys(std::uint64_t pass, std::uint8_t key, std::vector<unsigned> enters_ms,
                                    std::vector<std::uint8_t> between = {});

}  // namespace vrk_fuzz
