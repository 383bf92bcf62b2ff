// Key scripts of the headless runner: one event a line,
//   p<N> <key> down|up|tap    at the start of the N-th timed section (N >= 1)
//   t<MS> <key> down|up|tap   at MS simulated milliseconds since power-on
// `tap` is a press, then a release 150 simulated ms later. `#` starts a
// comment; blank lines are skipped. Key names: host/key_names.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/scancode_map.h"

namespace host {

inline constexpr std::uint64_t kTapHoldMs = 150;

struct ScriptEvent {
    enum class When { pass, ms };
    enum class Action { down, up, tap };
    When when = When::ms;
    std::uint64_t at = 0;  // pass number or milliseconds
    PcKey key;
    Action action = Action::down;
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script. On the first bad line returns false and fills err.
bool parse_key_script(std::string_view text, std::vector<ScriptEvent>& out, ScriptError& err);

}  // namespace host
