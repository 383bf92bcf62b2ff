// Recording a flight as the changes of the key-state array, frame by frame.
#include <cstring>

#include "core/core.h"
#include "frontend/demo_buffer.h"
#include "frontend/frontend.h"

namespace {

// Set when the recorder itself pressed Esc to end the recording (no key of
// the player held it): that press is let go again before the demo slot
// screen, which would otherwise take it for the player's cancel.
bool esc_pressed_by_recorder = false;

}  // namespace

void demo_start_recording() {
    gs.core.joystick_on = 0;
    gs.frontend.demo_recording = 0xFF;
    gs.core.frame_counter = 0;
    demo_buffer.record_pointer = kDemoAreaStart;
    std::memset(demo_buffer.previous_key_states, 0, sizeof demo_buffer.previous_key_states);
    std::memset(demo_buffer.records, 0, sizeof demo_buffer.records);
    gs.core.random_seed = 0;
    esc_pressed_by_recorder = false;
}

void demo_record_frame() {
    DemoBuffer& d = demo_buffer;
    const std::uint16_t frame = gs.core.frame_counter;
    // Near the end of the area or of the allowed length the flight is ended
    // by pressing Esc; the press itself is recorded below.
    if (d.record_pointer - kDemoAreaStart >= kDemoStopMarkBytes || frame >= kDemoLastFrame) {
        if (key_read(kKeyEsc) != kKeyHeld) esc_pressed_by_recorder = true;
        key_store(kKeyEsc, kKeyHeld);
    }
    for (std::uint8_t k = 0; k < kDemoKeyCount; ++k) {
        if (k == kDemoUnrecordedKey) continue;
        const std::uint8_t state = key_read(k);
        if (state == d.previous_key_states[k]) continue;
        d.previous_key_states[k] = state;
        if (d.record_pointer + kDemoRecordBytes > kDemoAreaEnd) continue;  // area full
        std::uint8_t* r = demo_buffer_at(d.record_pointer);
        r[0] = static_cast<std::uint8_t>(frame & 0xFF);
        r[1] = static_cast<std::uint8_t>(frame >> 8);
        r[2] = k;
        r[3] = 0;
        r[4] = state;
        d.record_pointer = static_cast<std::uint16_t>(d.record_pointer + kDemoRecordBytes);
    }
}

void demo_finish_recording() {
    DemoBuffer& d = demo_buffer;
    if (d.record_pointer + kDemoRecordBytes <= kDemoAreaEnd) {
        // Frame and key byte only: the key's high byte and the state are the
        // zeros left by the clearing at the start.
        std::uint8_t* r = demo_buffer_at(d.record_pointer);
        const std::uint16_t frame = gs.core.frame_counter;
        r[0] = static_cast<std::uint8_t>(frame & 0xFF);
        r[1] = static_cast<std::uint8_t>(frame >> 8);
        r[2] = kDemoEndKey;
    }
    gs.frontend.demo_recording = 0;
    if (esc_pressed_by_recorder) {
        key_store(kKeyEsc, 0);
        esc_pressed_by_recorder = false;
    }
    demo_save();
}
