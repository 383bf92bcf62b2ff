/*
 * Sorts a key script into two stores and sends what falls due. Events bound to a frame wait in
 * by_pass_, the others in timed_ by nanosecond. A tap's release goes into timed_ too, so on_time
 * must keep being called for a frame's taps to end.
 */
#include "host/key_feeder.h"

#include "host/scancode_map.h"

namespace host {

KeyFeeder::KeyFeeder(const std::vector<ScriptEvent>& script) {
    for (const ScriptEvent& e : script) {
        if (e.when == ScriptEvent::When::pass) {
            by_pass_[e.at].push_back(e);
            continue;
        }
        const pc::Nanos t = e.at * pc::kMilli;
        timed_.insert({t, {e.key, e.action != ScriptEvent::Action::up}});
        if (e.action == ScriptEvent::Action::tap) timed_.insert({t + kTapHoldMs * pc::kMilli, {e.key, false}});
    }
}

void KeyFeeder::on_time(pc::Machine& m) {
    const pc::Nanos now = m.now();
    // timed_ is sorted by time, so due events are at the front, and one call may send several.
    while (!timed_.empty() && timed_.begin()->first <= now) {
        send(m, timed_.begin()->second);
        timed_.erase(timed_.begin());
    }
}

void KeyFeeder::on_timed_section(pc::Machine& m, std::uint64_t n) {
    auto it = by_pass_.find(n);
    if (it == by_pass_.end()) return;
    const pc::Nanos now = m.now();
    for (const ScriptEvent& e : it->second) {
        send(m, {e.key, e.action != ScriptEvent::Action::up});
        if (e.action == ScriptEvent::Action::tap) timed_.insert({now + kTapHoldMs * pc::kMilli, {e.key, false}});
    }
}

void KeyFeeder::send(pc::Machine& m, const KeyAction& a) {
    for (std::uint8_t b : scan_bytes(a.key, a.down)) m.key_byte(b);
}

}  // namespace host
