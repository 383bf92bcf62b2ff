// Key scripts of the headless runner: one event a line,
//   p<N> <key> down|up|tap    at the start of the N-th timed section (N >= 1)
//   t<MS> <key> down|up|tap   at MS simulated milliseconds since power-on
// `tap` is a press, then a release 150 simulated ms later. `#` starts a
// comment; blank lines are skipped. Key names: host/key_names.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/scancode_map.h"

namespace host {

inline constexpr std::uint64_t kTapHoldMs = 150;

// The largest key script read: far more than any real one (a line an event,
// a flight of hours), so that /dev/zero or a runaway file is refused instead
// of filling memory.
inline constexpr std::size_t kMaxKeyScriptBytes = 16u << 20;  // 16 MiB

struct ScriptEvent {
    enum class When { pass, ms };
    enum class Action { down, up, tap };
    When when = When::ms;
    std::uint64_t at = 0;  // pass number or milliseconds
    PcKey key;
    Action action = Action::down;
    std::size_t line = 0;
};

struct ScriptError {
    std::size_t line = 0;
    std::string message;
};

// Parses a whole script. On the first bad line returns false and fills err.
bool parse_key_script(std::string_view text, std::vector<ScriptEvent>& out, ScriptError& err);

// The whole of a key script from whatever can be read (a file, a pipe, a
// FIFO, /dev/stdin), up to `limit` bytes; false with the reason: "it is a
// folder" for a folder, "it is larger than ..." past the limit.
bool read_key_script(const std::string& path, std::string& text, std::string& why,
                     std::size_t limit = kMaxKeyScriptBytes);

}  // namespace host
