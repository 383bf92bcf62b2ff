// Plays a key script into a machine: events at simulated milliseconds as
// time passes, events at a frame when that frame starts, a tap's release
// kTapHoldMs after its press. The headless runner and the benchmarks use it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/key_script.h"
#include "platform/machine.h"

namespace host {

class KeyFeeder {
public:
    explicit KeyFeeder(const std::vector<ScriptEvent>& script);
    // Sends every timed event that has fallen due.
    void on_time(pc::Machine& m);
    // Sends the events of the n-th timed section (n counts from 1).
    void on_timed_section(pc::Machine& m, std::uint64_t n);

private:
    struct KeyAction {
        PcKey key;
        bool down = true;
    };
    static void send(pc::Machine& m, const KeyAction& a);

    std::map<std::uint64_t, std::vector<ScriptEvent>> by_pass_;
    std::multimap<pc::Nanos, KeyAction> timed_;  // equal times keep their order
};

}  // namespace host
