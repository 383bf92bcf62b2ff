// Playing a recorded flight back: the stored key changes are applied in the
// passes whose frame numbers they carry.
#include "core/core.h"
#include "frontend/demo_buffer.h"
#include "frontend/frontend.h"

void demo_start_playback() {
    gs.frontend.demo_playing = 0xFF;
    gs.core.frame_counter = 0;
    demo_buffer.record_pointer = kDemoAreaStart;
    gs.core.joystick_on = 0;
    gs.core.random_seed = 0;
}

void demo_play_frame() {
    DemoBuffer& d = demo_buffer;
    const std::uint16_t frame = gs.core.frame_counter;
    while (d.record_pointer + kDemoRecordBytes <= kDemoAreaEnd) {
        const std::uint8_t* r = demo_buffer_at(d.record_pointer);
        const std::uint16_t at = static_cast<std::uint16_t>(r[0] | (r[1] << 8));
        if (at > frame) break;
        const std::uint16_t key = static_cast<std::uint16_t>(r[2] | (r[3] << 8));
        // A record naming no key (a damaged file) is passed over: it must not
        // write outside the key-state array.
        if (key < kDemoKeyCount) key_store(static_cast<std::uint8_t>(key), r[4]);
        d.record_pointer = static_cast<std::uint16_t>(d.record_pointer + kDemoRecordBytes);
    }
}

void demo_stop_playback() { gs.frontend.demo_playing = 0; }
