// The demo recorder and player on their own: records made from the key
// states, the limits of the record area and of the length, and playback.
#include <gtest/gtest.h>

#include <cstring>

#include "core/core.h"
#include "frontend/demo_buffer.h"
#include "frontend/frontend.h"
#include "support/game_machine.h"

namespace {

struct Rec {
    int frame, key, state;
    friend bool operator==(const Rec&, const Rec&) = default;
};

Rec record(int n) {
    const std::uint8_t* r = demo_buffer.records + 5 * n;
    return Rec{r[0] | (r[1] << 8), r[2] | (r[3] << 8), r[4]};
}

int records_made() { return (demo_buffer.record_pointer - kDemoAreaStart) / 5; }

class FrontendDemo : public ::testing::Test {
protected:
    void SetUp() override {
        m_.start();  // no game folder: the demo save finds no list and ends quietly
        core_handlers_register();
        key_handler_install();
    }
    // One pass of the recorder at frame f.
    void pass(int f) {
        gs.core.frame_counter = static_cast<std::uint16_t>(f);
        demo_record_frame();
    }
    vrk_test::GameMachine m_;
};

TEST_F(FrontendDemo, BufferLayout) {
    EXPECT_EQ(offsetof(DemoBuffer, previous_key_states), 2u);
    EXPECT_EQ(kDemoAreaStart, 85);
    EXPECT_EQ(kDemoAreaEnd, 3085);
}

TEST_F(FrontendDemo, StartRecordingClearsEverything) {
    std::memset(&demo_buffer, 0x5A, sizeof demo_buffer);
    gs.core.joystick_on = 0xFF;
    gs.core.frame_counter = 99;
    gs.core.random_seed = 1234;
    demo_start_recording();
    EXPECT_EQ(gs.frontend.demo_recording, 0xFF);
    EXPECT_EQ(gs.core.joystick_on, 0);
    EXPECT_EQ(gs.core.frame_counter, 0);
    EXPECT_EQ(gs.core.random_seed, 0);
    EXPECT_EQ(demo_buffer.record_pointer, kDemoAreaStart);
    for (std::uint8_t b : demo_buffer.previous_key_states) EXPECT_EQ(b, 0);
    for (std::uint8_t b : demo_buffer.records) ASSERT_EQ(b, 0);
}

TEST_F(FrontendDemo, ChangesBecomeRecordsInKeyOrder) {
    demo_start_recording();
    pass(0);
    EXPECT_EQ(records_made(), 0);
    key_store(kKeyP, kKeyHeld);      // held for several frames: press and release only
    key_store(kKeyCtrl, kKeyHeld);
    key_store(kKeyL, kKeyHeld);      // never recorded
    key_store(kKeyS, kKeyHeld);
    pass(3);
    pass(4);
    key_store(kKeyP, 0);
    key_store(kKeyL, 0);
    pass(7);
    const Rec want[] = {{3, kKeyP, 0xFF}, {3, kKeyCtrl, 0xFF}, {3, kKeyS, 0xFF}, {7, kKeyP, 0}};
    ASSERT_EQ(records_made(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(record(i), want[i]) << i;

    gs.core.frame_counter = 12;
    demo_finish_recording();
    EXPECT_EQ(gs.frontend.demo_recording, 0);
    EXPECT_EQ(record(4), (Rec{12, 0x2C, 0}));  // the end record, pointer unmoved
    EXPECT_EQ(records_made(), 4);
    EXPECT_EQ(record(5), (Rec{0, 0, 0}));
}

TEST_F(FrontendDemo, LengthLimitPressesEsc) {
    demo_start_recording();
    pass(1919);
    EXPECT_EQ(key_read(kKeyEsc), 0);
    pass(1920);
    EXPECT_EQ(key_read(kKeyEsc), kKeyHeld);
    ASSERT_EQ(records_made(), 1);
    EXPECT_EQ(record(0), (Rec{1920, kKeyEsc, 0xFF}));
}

TEST_F(FrontendDemo, StopMarkAndFullArea) {
    demo_start_recording();
    // 580 records: below the stop mark.
    for (int f = 0; f < 580; ++f) {
        key_store(kKeyA, (f & 1) ? 0 : kKeyHeld);
        pass(f);
    }
    EXPECT_EQ(records_made(), 580);
    EXPECT_EQ(key_read(kKeyEsc), 0);
    key_store(kKeyA, kKeyHeld);
    pass(580);  // the 581st record reaches the mark
    EXPECT_EQ(key_read(kKeyEsc), 0);
    pass(581);  // mark reached: Esc pressed and recorded
    EXPECT_EQ(key_read(kKeyEsc), kKeyHeld);
    EXPECT_EQ(record(581), (Rec{581, kKeyEsc, 0xFF}));
    // Many changes at once: the area fills to its 600 records and no further.
    for (std::uint8_t k = 1; k < 40; ++k) key_store(k, kKeyHeld);
    pass(582);
    EXPECT_EQ(records_made(), 600);
    EXPECT_EQ(demo_buffer.record_pointer, kDemoAreaEnd);
    demo_finish_recording();  // no room for the end record
    EXPECT_EQ(demo_buffer.record_pointer, kDemoAreaEnd);
    EXPECT_EQ(gs.frontend.demo_recording, 0);
}

TEST_F(FrontendDemo, PlaybackAppliesRecordsAtTheirFrames) {
    demo_start_recording();
    key_store(kKeyP, kKeyHeld);
    pass(2);
    key_store(kKeyP, 0);
    key_store(kKeyU, kKeyHeld);
    pass(5);
    gs.core.frame_counter = 9;
    demo_finish_recording();
    std::memset(gs.core.controls.key_state, 0, sizeof gs.core.controls.key_state);

    gs.core.joystick_on = 0xFF;
    demo_start_playback();
    EXPECT_EQ(gs.frontend.demo_playing, 0xFF);
    EXPECT_EQ(gs.core.joystick_on, 0);
    EXPECT_EQ(records_made(), 0);
    struct Step {
        int frame, p, u;
    } steps[] = {{0, 0, 0}, {1, 0, 0}, {2, 0xFF, 0}, {3, 0xFF, 0}, {5, 0, 0xFF}, {8, 0, 0xFF}};
    for (const Step& s : steps) {
        gs.core.frame_counter = static_cast<std::uint16_t>(s.frame);
        demo_play_frame();
        EXPECT_EQ(key_read(kKeyP), s.p) << s.frame;
        EXPECT_EQ(key_read(kKeyU), s.u) << s.frame;
    }
    EXPECT_EQ(records_made(), 3);
    // Past the end record: the zero records are applied all at once, each
    // releasing Esc, and nothing beyond the area.
    key_store(kKeyEsc, kKeyHeld);
    gs.core.frame_counter = 10;
    demo_play_frame();
    EXPECT_EQ(key_read(kKeyEsc), 0);
    EXPECT_EQ(demo_buffer.record_pointer, kDemoAreaEnd);
    demo_play_frame();
    EXPECT_EQ(demo_buffer.record_pointer, kDemoAreaEnd);
    demo_stop_playback();
    EXPECT_EQ(gs.frontend.demo_playing, 0);
}

TEST_F(FrontendDemo, DamagedRecordsDoNotWriteOutsideTheKeyStates) {
    std::memset(demo_buffer.records, 0xFF, kDemoAreaBytes);  // key 0xFFFF at frame 0xFFFF
    const std::uint8_t bad[] = {0, 0, 83, 0, 0xFF, 0, 0, 0x53, 0x01, 0xFF, 0, 0, 1, 0, 0xFF};
    std::memcpy(demo_buffer.records, bad, sizeof bad);
    const CoreData before = gs.core;
    demo_start_playback();
    demo_play_frame();
    EXPECT_EQ(records_made(), 3);
    EXPECT_EQ(key_read(1), kKeyHeld);
    EXPECT_EQ(gs.core.controls.key_state[83], before.controls.key_state[83]);
    EXPECT_EQ(std::memcmp(gs.core.controls.menu_events, before.controls.menu_events, 4), 0);
    gs.core.frame_counter = 0xFFFF;
    demo_play_frame();
    EXPECT_EQ(demo_buffer.record_pointer, kDemoAreaEnd);
}

}  // namespace
