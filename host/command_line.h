// The host program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

enum class Speed { normal, max };

// The largest --stop-ms: a simulated day. The largest --stop-pass: more
// frames than a simulated day holds at the original pace.
inline constexpr std::uint64_t kMaxStopMs = 24ULL * 60 * 60 * 1000;
inline constexpr std::uint64_t kMaxStopPass = 2'000'000;

struct HostOptions {
    bool ega = false;
    std::string dir;  // game folder; empty: the per-user default
    bool fullscreen = false;
    int scale = 3;    // window (and screenshot) size: 320*scale x 240*scale
    bool mute = false;
    Speed speed = Speed::normal;
    bool help = false;
    std::vector<std::string> run;  // program files run in turn from power-on; empty: the build's
    std::string drive_a;  // host folders holding the disks in A: and B:;
    std::string drive_b;  // empty: the drive has no disk

    bool headless = false;
    std::string keys_file;
    std::optional<std::uint64_t> stop_pass;
    std::optional<std::uint64_t> stop_ms;
    std::string shot;
    std::vector<std::pair<std::uint64_t, std::string>> shots_at;  // frame, file
    bool shot_native = false;
    std::string dump;
    std::string report;
    std::string sound_log;
    bool joystick = false;  // --joystick X,Y,BUTTONS
    std::uint8_t joy_x = 128, joy_y = 128, joy_buttons = 0;

    // Not an option: the build's monitor (BuildInfo::phosphor).
    std::uint32_t phosphor = 0;
};

// What the command line depends on in the host program's build.
struct CommandLineBuild {
    std::string host_name = "vrk-cga";
    bool has_ega = true;                           // --ega: a CGA machine only
    std::string example_program = "LAUNCH_C.EXE";  // named in the --run message
};

// Parses argv[1..]. False with a message on a bad argument.
bool parse_command_line(const std::vector<std::string>& args, const CommandLineBuild& build, HostOptions& out,
                        std::string& error);

std::string usage_text(const CommandLineBuild& build);

}  // namespace host
