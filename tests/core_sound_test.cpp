// The sound director's choices and the noise effects, read from the
// speaker's change log.
#include <cmath>
#include <vector>

#include "core_fixture.h"

namespace {

// Sets warning timers and counters in the global game state by hand, calls the sound routines
// directly and judges them by what the simulated speaker does. Steady tones and beeps are read as
// the divisor left when a director call returns. Noises start and end inside one call, so they are
// judged from the speaker's event log and the simulated time that passes. Pitches and beep counts
// carry over between calls, so the order of calls within a test matters.
struct Tone {
    int hz;  // 0 when silent
    bool operator==(const Tone&) const = default;
};

class CoreSound : public CoreMachineTest {
protected:
    void SetUp() override {
        CoreMachineTest::SetUp();
        m().take_speaker_events();
    }
    // What the speaker does after each of n director calls.
    std::vector<int> director_calls(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            sound_director();
            out.push_back(speaker_divisor());
        }
        return out;
    }
    // The speaker's divisor, or 0 when it is silent.
    int speaker_divisor() {
        const pc::SpeakerEvent s = m().speaker_state();
        return s.sounding() ? s.divisor : 0;
    }
    // Divisors of tones given in Hz (0 stays silent).
    static std::vector<int> divs(std::initializer_list<int> hz) {
        std::vector<int> v;
        // Zero is kept apart because hz_to_divisor(0) gives 0xFFFF, whereas speaker_divisor()
        // reports silence as 0.
        for (int f : hz) v.push_back(f ? hz_to_divisor(static_cast<std::uint16_t>(f)) : 0);
        return v;
    }
    // Whole-number division does not give back the original frequency: 4096 Hz becomes divisor
    // 291, which reads as 4100 Hz. Expected values therefore go through hz_to_divisor and hz_of as
    // well.
    static int hz_of(std::uint16_t divisor) { return static_cast<int>(1193182 / divisor); }
};

TEST_F(CoreSound, Divisors) {
    // The quotient of 1193182 is cut, not rounded: 2000 Hz gives 596.59 and so 596. At 18 Hz it
    // would be 66287, too large for 16 bits, so the result is held at 0xFFFF.
    const std::pair<int, int> cases[] = {{2000, 596}, {1000, 1193}, {300, 3977}, {900, 1325},
                                         {4096, 291}, {19, 62799},  {18, 0xFFFF}, {0, 0xFFFF}};
    for (auto [hz, d] : cases) EXPECT_EQ(hz_to_divisor(static_cast<std::uint16_t>(hz)), d) << hz;
}

TEST_F(CoreSound, MissileWhineSteps) {
    sound_director();  // a call without an alert: the whine rests at 300
    gs.world.threat_state.missile_alert_timer = 20;
    std::vector<std::uint16_t> divisors;
    for (int i = 0; i < 12; ++i) {
        sound_director();
        EXPECT_TRUE(m().speaker_state().sounding());
        divisors.push_back(m().speaker_state().divisor);
    }
    const int expect_hz[] = {310, 320, 330, 340, 350, 360, 370, 380, 390, 300, 310, 320};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(divisors[i], hz_to_divisor(expect_hz[i])) << i;
    gs.world.threat_state.missile_alert_timer = 0;
    // The loop left the whine at 320. One call without an alert puts it back to 300, so the next
    // alert opens at 310 instead of carrying on at 330.
    sound_director();
    EXPECT_EQ(gs.core.sound.whine_frequency, 300);
    gs.world.threat_state.missile_alert_timer = 20;
    sound_director();
    EXPECT_EQ(m().speaker_state().divisor, hz_to_divisor(310));
}

TEST_F(CoreSound, LockGivesExactlyTwoBeeps) {
    gs.core.sound.lock_beep_count = 5;  // as after any call without a lock
    gs.view.lock_view_state.lock_state = 0xFF;
    // The beeps fall on the second and fourth calls; the calls after the fifth check that a lock
    // still held does not start them again.
    EXPECT_EQ(director_calls(9), divs({0, 2000, 0, 2000, 0, 0, 0, 0, 0}));
    gs.view.lock_view_state.lock_state = 10;
    // One call with a state other than 0xFF re-arms the beeps for the next lock.
    director_calls(1);
    gs.view.lock_view_state.lock_state = 0xFF;
    EXPECT_EQ(director_calls(7), divs({0, 2000, 0, 2000, 0, 0, 0}));
}

TEST_F(CoreSound, Priorities) {
    gs.flight.too_fast_timer = 10;
    gs.flight.too_slow_timer = 10;
    EXPECT_EQ(director_calls(4), divs({2000, 2000, 2000, 2000}));
    gs.flight.too_fast_timer = 0;
    EXPECT_EQ(director_calls(4), divs({0, 1000, 0, 1000}));  // stall beep
    // With this timer running again, the silence after the beeps shows that a held lock hides the
    // 2000 Hz warning even when it has nothing left to sound.
    gs.flight.too_fast_timer = 10;
    gs.view.lock_view_state.lock_state = 0xFF;
    // the lock beep wins; after its five steps the speaker stays silent
    EXPECT_EQ(director_calls(8), divs({0, 2000, 0, 2000, 0, 0, 0, 0}));
    gs.world.bomb_fall_counter = 24;  // the whistle outranks the lock
    // The earlier calls without a falling bomb left the whistle at 900, so it opens at 890.
    EXPECT_EQ(director_calls(2), divs({890, 880}));
    gs.world.threat_state.missile_alert_timer = 5;  // the whine outranks all
    EXPECT_EQ(director_calls(1), divs({310}));
}

TEST_F(CoreSound, WhistleStopsFallingAtItsLowestTone) {
    gs.core.sound.whistle_frequency = 900;
    gs.world.bomb_fall_counter = 24;
    const std::vector<int> v = director_calls(100);
    EXPECT_EQ(v[0], hz_to_divisor(890));
    // Call i sounds 890 - 10 * i Hz, so index 86 gives 30 and index 87 gives 20, where the fall
    // stops.
    EXPECT_EQ(v[86], hz_to_divisor(30));
    EXPECT_EQ(v[87], hz_to_divisor(20));
    EXPECT_EQ(v[99], hz_to_divisor(20));
    EXPECT_EQ(gs.core.sound.whistle_frequency, 20);
}

TEST_F(CoreSound, GunNoiseBurst) {
    gs.world.weapons_state.noise_counter = 8;
    const pc::Nanos t0 = m().now();
    sound_director();
    const pc::Nanos t1 = m().now();
    EXPECT_EQ(gs.world.weapons_state.noise_counter, 7);
    std::vector<pc::SpeakerEvent> ev = m().take_speaker_events();
    ASSERT_GE(ev.size(), 6u);
    std::vector<int> hz;
    // Neighbouring log entries with the same frequency are merged, so hz holds the changes of tone
    // and not the speaker writes.
    for (const auto& e : ev)
        if (e.sounding() && (hz.empty() || hz_of(e.divisor) != hz.back())) hz.push_back(hz_of(e.divisor));
    ASSERT_GE(hz.size(), 5u);
    EXPECT_EQ(hz[0], hz_of(hz_to_divisor(4096)));
    EXPECT_EQ(hz[1], hz_of(hz_to_divisor(530)));
    EXPECT_EQ(hz[2], hz_of(hz_to_divisor(1044)));
    EXPECT_EQ(hz[3], hz_of(hz_to_divisor(1588)));
    EXPECT_EQ(hz[4], hz_of(hz_to_divisor(2136)));
    EXPECT_FALSE(m().speaker_state().sounding());
    // 250 tones take audible time: milliseconds, not microseconds.
    EXPECT_GE(t1 - t0, 10 * pc::kMilli);
    // the next burst starts the same sequence again
    sound_director();
    ev = m().take_speaker_events();
    int first = 0;
    for (const auto& e : ev)
        if (e.sounding()) {
            first = hz_of(e.divisor);
            break;
        }
    EXPECT_EQ(first, hz_of(hz_to_divisor(4096)));
}

TEST_F(CoreSound, SoundOffSilencesButNoiseKeepsItsDuration) {
    gs.core.controls.sound_off = 1;
    gs.flight.too_fast_timer = 10;
    EXPECT_EQ(director_calls(3), divs({0, 0, 0}));
    gs.world.weapons_state.explosion_countdown = 2;
    gs.world.bomb_fall_counter = 5;
    bomb_explosion_sound();
    EXPECT_EQ(gs.world.bomb_fall_counter, 5);
    m().take_speaker_events();
    const pc::Nanos t0 = m().now();
    hit_noise();
    const pc::Nanos t1 = m().now();
    for (const auto& e : m().take_speaker_events()) EXPECT_FALSE(e.sounding());
    // A BIOS tick lasts about 54.9 ms, so the silent noise must still take from just over one tick
    // to just over three.
    EXPECT_GE(t1 - t0, 55 * pc::kMilli);
    EXPECT_LE(t1 - t0, 170 * pc::kMilli);
}

TEST_F(CoreSound, ExplosionEndsTheWhistle) {
    gs.world.weapons_state.explosion_countdown = 2;
    gs.world.bomb_fall_counter = 9;
    const pc::Nanos t0 = m().now();
    bomb_explosion_sound();
    const pc::Nanos t1 = m().now();
    EXPECT_EQ(gs.world.bomb_fall_counter, 1);
    EXPECT_FALSE(m().speaker_state().sounding());
    // Twelve ticks are about 659 ms; the limits of 594 and 715 ms leave roughly one tick either
    // way.
    EXPECT_GE(t1 - t0, 11 * 54 * pc::kMilli);  // twelve timed noises of one tick
    EXPECT_LE(t1 - t0, 13 * 55 * pc::kMilli);
    EXPECT_EQ(gs.core.sound.noise_band.low, 496);
    EXPECT_EQ(gs.core.sound.noise_band.high, 1240);
    gs.world.weapons_state.explosion_countdown = 3;
    gs.world.bomb_fall_counter = 9;
    bomb_explosion_sound();
    EXPECT_EQ(gs.world.bomb_fall_counter, 9);
}

TEST_F(CoreSound, TimedNoiseAcrossMidnightStillEnds) {
    // One tick before the BIOS count returns to 0.
    const std::uint32_t before_midnight = 1573039;
    m().write16(0x40, 0x6C, before_midnight & 0xFFFF);
    m().write16(0x40, 0x6E, before_midnight >> 16);
    const pc::Nanos t0 = m().now();
    hit_noise();
    const pc::Nanos t1 = m().now();
    // An end time found by adding ticks to the start count would be 1573040 or more, which the
    // count never shows. Keeping the usual limit proves that the wait copes with the wrap.
    EXPECT_LE(t1 - t0, 170 * pc::kMilli);
    EXPECT_LT(m().read16(0x40, 0x6E), 1);  // the count did wrap
}

TEST_F(CoreSound, CrashNoiseBandsAndDuration) {
    const pc::Nanos t0 = m().now();
    crash_noise();
    const pc::Nanos t1 = m().now();
    EXPECT_EQ(gs.core.sound.noise_band.high, 2196);
    EXPECT_GE(t1 - t0, 2000 * pc::kMilli);
    EXPECT_LE(t1 - t0, 2400 * pc::kMilli);
}

}  // namespace
