// The frame loop's ends of a flight, run directly on a fresh machine.
#include "core_fixture.h"

namespace {

class CoreFrameLoop : public CoreMachineTest {
protected:
    void SetUp() override {
        CoreMachineTest::SetUp();
        key_handler_install();
        new_flight_setup();
    }
    // Enter pressed, released and pressed again from `ms` on.
    void enter_presses(pc::Nanos ms) {
        const pc::Nanos t = m().now() + ms * pc::kMilli;
        m().key_byte(0x1C, t);
        m().key_byte(0x9C, t + 10 * pc::kMilli);
        m().key_byte(0x1C, t + 20 * pc::kMilli);
    }
};

TEST_F(CoreFrameLoop, MissionCompletePassIsNotCounted) {
    gs.frontend.game_options.mission_complete = 1;
    gs.world.world_area.world_objects[12].state = 0;  // the goal is met: the pad's goal test keeps the flag
    enter_presses(200);
    const std::uint64_t sections = m().timed_sections();
    frame_loop();  // returns to the menu step after the Enter wait
    EXPECT_EQ(m().timed_sections() - sections, 1u);
    EXPECT_EQ(gs.core.frame_counter, 0);
    EXPECT_EQ(gs.core.in_menus, 0);  // no debrief: straight back to the menus
}

TEST_F(CoreFrameLoop, EndReasonSetInAPassEndsItAfterTwoEnterWaits) {
    gs.flight.end_reason = 5;
    enter_presses(3000);  // after the debrief's crash noise of about two seconds
    frame_loop();
    EXPECT_EQ(gs.core.frame_counter, 1);
    EXPECT_EQ(gs.core.in_menus, 1);
    EXPECT_EQ(gs.flight.end_reason, 5);
    EXPECT_EQ(gs.core.controls.key_state[kKeyEnter], 0xFF);  // W2 leaves Enter for the menus
}

TEST_F(CoreFrameLoop, CtrlQInAnEnterWaitRestartsTheMachine) {
    gs.flight.end_reason = 5;
    const pc::Nanos t = m().now() + 100 * pc::kMilli;
    m().key_byte(0x1D, t);
    m().key_byte(0x10, t + pc::kMilli);
    EXPECT_THROW(frame_loop(), pc::MachineReset);
    EXPECT_EQ(m().vector(9).off, gs.core.saved_key_vector.offset);  // the BIOS keyboard is back
    EXPECT_EQ(m().vector(9).seg, gs.core.saved_key_vector.segment);
    EXPECT_FALSE(m().speaker_state().sounding());
}

}  // namespace
