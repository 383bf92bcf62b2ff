// The texts that tools and players read stay true: every field the report
// prints is explained in docs/report.md, the README's key-script example
// flies, run as given, and so do the README's first-flight steps taken as
// early as their cues allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

const std::string kSource = VRK_SOURCE_DIR;

// `gs0_x` may be explained as `gsN_x`: each run of digits may stand as N.
std::string digits_as_n(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            if (i == 0 || !std::isdigit(static_cast<unsigned char>(name[i - 1]))) out += 'N';
        } else {
            out += name[i];
        }
    }
    return out;
}

bool explained(const std::string& doc, const std::string& name) {
    return doc.find("`" + name + "`") != std::string::npos || doc.find("`" + digits_as_n(name) + "`") != std::string::npos;
}

TEST(Docs, EveryReportFieldIsExplained) {
    const std::string doc = vrk_test::read_text(kSource + "/docs/report.md");
    ASSERT_FALSE(doc.empty()) << "docs/report.md is missing";
    struct Case {
        const char* what;
        vrk_test::Program program;
        std::vector<std::string> args;
        const char* missed = nullptr;  // the line of a --stop-pass the run ends before
    };
    // The two builds print different display fields; the start-up fields come
    // only after a start-up program ran.
    const std::vector<Case> cases = {
        {"vrk-cga", vrk_test::Program::cga, {}},
        {"vrk-herc", vrk_test::Program::herc, {}},
        {"vrk-cga launcher", vrk_test::Program::cga, {"--run", "LAUNCH_C.EXE"}},
        {"vrk-herc adapter probe", vrk_test::Program::herc, {"--run", "ADAPTER.EXE"},
         "vrk-herc: frame 3 was never reached; the run ended when the last program ended\n"},
    };
    for (const Case& c : cases) {
        vrk_test::RunOptions o;
        o.program = c.program;
        o.extra_args = c.args;
        o.stop_pass = 3;
        vrk_test::RunResult r = vrk_test::run_headless(o);
        ASSERT_EQ(r.exit_status, c.missed ? 1 : 0) << c.what << "\n" << r.stderr_text;
        if (c.missed) {
            EXPECT_EQ(r.stderr_text, c.missed) << c.what;
        }
        ASSERT_GT(r.report_words.size(), 20u) << c.what;
        for (const auto& [name, value] : r.report_words) {
            EXPECT_TRUE(explained(doc, name)) << c.what << " prints `" << name << "`, which docs/report.md does not explain";
        }
        EXPECT_TRUE(explained(doc, r.word("run_end"))) << c.what << ": run_end " << r.word("run_end");
    }
}

// The example of the README's key-script section, as the README shows it.
std::string readme_example() {
    std::istringstream in(vrk_test::read_text(kSource + "/README.md"));
    std::string script, line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line.rfind("    # a first flight", 0) == 0) inside = true;
        if (!inside) continue;
        if (line.rfind("    ", 0) != 0) break;
        script += line.substr(4) + "\n";
    }
    return script;
}

// The pass number N of a script line starting `p<N> `, or -1 for any other.
long long pass_of(const std::string& line) {
    if (line.empty() || line[0] != 'p') return -1;
    std::size_t end = 1;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    if (end == 1 || end == line.size() || line[end] != ' ') return -1;
    return std::stoll(line.substr(1, end - 1));
}

TEST(Docs, ReadmeKeyScriptExampleFliesOnAfterItsLastKey) {
    const std::string script = readme_example();
    ASSERT_FALSE(script.empty()) << "no key-script example starting '# a first flight' in README.md";
    long long last = 0;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) last = std::max(last, pass_of(line));
    ASSERT_GT(last, 0);
    for (vrk_test::Program p : {vrk_test::Program::cga, vrk_test::Program::herc}) {
        vrk_test::RunOptions o;
        o.program = p;
        o.keys = script;
        o.menu = "";           // the script goes through the menus itself
        o.speed_max = false;   // as given: the original pace
        o.stop_pass = last + 150;
        vrk_test::RunResult r = vrk_test::run_headless(o);
        const char* name = vrk_test::program_name(p);
        ASSERT_EQ(r.exit_status, 0) << name << "\n" << r.stderr_text;
        EXPECT_EQ(r.value("passes"), last + 150) << name;
        EXPECT_EQ(r.value("end_reason"), 0) << name;
        EXPECT_EQ(r.value("in_menus"), 0) << name;
        EXPECT_EQ(r.value("on_ground"), 0) << name;
        EXPECT_GT(r.value("altitude"), 1000) << name;
        EXPECT_EQ(r.value("nozzle"), 0) << name << ": in wing-borne flight";
    }
}

// The same example under --speed max, as the README tells it: vrk-cga still
// climbs away; vrk-herc's frames are so short that its last taps stay down,
// and the jet porpoises near altitude 2000 and hits the ground in frame 918.
TEST(Docs, ReadmeKeyScriptExampleUnderSpeedMax) {
    const std::string script = readme_example();
    ASSERT_FALSE(script.empty());
    vrk_test::RunOptions o;
    o.keys = script;
    o.menu = "";
    o.program = vrk_test::Program::cga;
    o.stop_pass = 492;  // 150 frames after the last key
    const vrk_test::RunResult cga = vrk_test::run_headless(o);
    ASSERT_EQ(cga.exit_status, 0) << cga.stderr_text;
    EXPECT_EQ(cga.value("end_reason"), 0);
    EXPECT_GT(cga.value("vertical_speed"), 0) << "vrk-cga: still climbing";

    o.program = vrk_test::Program::herc;
    for (long long frame : {460, 490}) {
        o.stop_pass = frame;
        const vrk_test::RunResult r = vrk_test::run_headless(o);
        ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
        EXPECT_GE(r.value("altitude"), 1950) << "frame " << frame;
        EXPECT_LE(r.value("altitude"), 2210) << "frame " << frame;
        EXPECT_EQ(r.value("throttle"), 0) << "frame " << frame << ": the O taps closed it";
    }
    o.stop_pass = -1;
    o.stop_ms = 20000;  // the debrief waits
    const vrk_test::RunResult down = vrk_test::run_headless(o);
    ASSERT_EQ(down.exit_status, 0) << down.stderr_text;
    EXPECT_EQ(down.value("passes"), 918);
    EXPECT_EQ(down.value("end_reason"), 2) << "rate of descent";
}

// The README's first flight, each step on the first frame after the cue the
// README gives for it is on screen (the report at the end of the frame
// before: what the player sees). A step without a cue follows the one before.
struct Step {
    long long pass;
    const char* keys;  // the key-script events of that frame, after `p<N> `
    const char* cue;   // what the player waits for; nullptr: none
    std::function<bool(const vrk_test::RunResult&)> seen;
};

const std::vector<Step>& prompt_steps() {
    using R = vrk_test::RunResult;
    static const std::vector<Step> steps = {
        {1, "3 tap", nullptr, nullptr},   // step 2: nozzles down
        {2, "P down", nullptr, nullptr},  // step 3: throttle up (closed until the tank is full)
        {61, "U tap", "altitude above 0", [](const R& r) { return r.value("altitude") > 64; }},
        {75, "P up", "THR bar full", [](const R& r) { return r.value("throttle") == 248; }},
        {194, "Quote down", "altitude 1000", [](const R& r) { return r.value("altitude") - 64 >= 1000; }},
        {213, "Quote up", "pitch -017", [](const R& r) { return r.value("pitch") >= 48; }},
        {234, "5 tap", "TOO FAST", [](const R& r) { return r.value("message") == 9; }},
        // As soon as the side view shows the nozzles aft: a pull in 5's own
        // frame is trimmed for the nozzles at 90 and never climbs.
        {235, "Slash down", "nozzles aft", [](const R& r) { return r.value("nozzle") == 0; }},
        {243, "Slash up", nullptr, nullptr},  // for a second
        {279, "Quote tap", "pitch +", [](const R& r) { return r.value("pitch") < 0; }},
        {281, "O tap", nullptr, nullptr},  // TOO FAST still: two taps of O
        {283, "O tap", nullptr, nullptr},
    };
    return steps;
}

vrk_test::RunResult prompt_run(vrk_test::Program p, long long stop) {
    std::string keys;
    for (const Step& s : prompt_steps()) keys += "p" + std::to_string(s.pass) + " " + s.keys + "\n";
    vrk_test::RunOptions o;
    o.program = p;
    o.keys = keys;
    o.menu = "PRACTICE COMMANDER";
    o.speed_max = false;  // the original pace, as a player meets it
    o.stop_pass = stop;
    return vrk_test::run_headless(o);
}

TEST(Docs, ReadmeFirstFlightStepsTakenAtTheirCuesFlyAndClimb) {
    const long long last_key = prompt_steps().back().pass;
    for (vrk_test::Program p : {vrk_test::Program::cga, vrk_test::Program::herc}) {
        const char* name = vrk_test::program_name(p);
        // Each cue is first on screen at the end of the frame before its step.
        for (const Step& s : prompt_steps()) {
            if (!s.cue) continue;
            const vrk_test::RunResult before = prompt_run(p, s.pass - 2);
            const vrk_test::RunResult at = prompt_run(p, s.pass - 1);
            ASSERT_EQ(at.exit_status, 0) << name << "\n" << at.stderr_text;
            EXPECT_FALSE(s.seen(before)) << name << ": " << s.cue << " already at frame " << s.pass - 2;
            EXPECT_TRUE(s.seen(at)) << name << ": " << s.cue << " not yet at frame " << s.pass - 1;
        }
        const vrk_test::RunResult done = prompt_run(p, last_key + 1);
        EXPECT_EQ(done.value("throttle"), 232) << name << ": two O taps from full";
        EXPECT_EQ(done.value("message"), 1) << name << ": TOO FAST gone";

        const vrk_test::RunResult r = prompt_run(p, last_key + 150);
        ASSERT_EQ(r.exit_status, 0) << name << "\n" << r.stderr_text;
        EXPECT_EQ(r.value("end_reason"), 0) << name;
        EXPECT_EQ(r.value("in_menus"), 0) << name;
        EXPECT_EQ(r.value("nozzle"), 0) << name << ": in wing-borne flight";
        EXPECT_GT(r.value("altitude"), 2000) << name;
        EXPECT_GT(r.value("vertical_speed"), 0) << name << ": still climbing";
        EXPECT_EQ(r.value("msg_too_fast"), 0) << name;
    }
}

// A run of `keys` after the menu choice `menu`, at the original pace.
vrk_test::RunOptions paced(vrk_test::Program p, const std::string& menu, const std::string& keys) {
    vrk_test::RunOptions o;
    o.program = p;
    o.menu = menu;
    o.keys = keys;
    o.speed_max = false;
    return o;
}

// That run to the end of a frame, as a function of the frame.
std::function<vrk_test::RunResult(long long)> paced_frames(vrk_test::Program p, const std::string& menu,
                                                          const std::string& keys) {
    return [=](long long frame) {
        vrk_test::RunOptions o = paced(p, menu, keys);
        o.stop_pass = frame;
        vrk_test::RunResult r = vrk_test::run_headless(o);
        EXPECT_EQ(r.exit_status, 0) << vrk_test::program_name(p) << " at frame " << frame << "\n" << r.stderr_text;
        return r;
    };
}

// docs/report.md's lock, missile and score fields, frame by frame: a COMBAT
// PRACTICE flight whose stick and roll bring fighter 16 into the boresight,
// then arm, launch and hit.
TEST(Docs, LockLaunchAndHitReadAsDocumented) {
    const std::string keys =
        "p24 Slash down\np35 Slash up\np50 Slash down\np54 Slash up\np63 Z down\np76 Z up\n"
        "p360 9 tap\np364 Space tap\n";
    for (vrk_test::Program p : {vrk_test::Program::cga, vrk_test::Program::herc}) {
        const char* name = vrk_test::program_name(p);
        const auto run_to = paced_frames(p, "COMBAT PRACTICE COMMANDER", keys);
        auto at = [&](long long frame) {
            vrk_test::RunResult r = run_to(frame);
            EXPECT_EQ(r.value("end_reason"), 0) << name << " at frame " << frame;
            return r;
        };
        const vrk_test::RunResult counting = at(356);
        EXPECT_EQ(counting.value("view_lock_state"), 1) << name;
        EXPECT_EQ(counting.value("lock_target"), 0) << name << ": no lock yet";
        const vrk_test::RunResult locked = at(357);
        EXPECT_EQ(locked.value("view_lock_state"), 255) << name;
        EXPECT_EQ(locked.value("lock_target"), 16) << name;
        EXPECT_EQ(locked.value("msg_target_acquired"), 34) << name << ": 35, counted down in the lock frame";
        EXPECT_EQ(locked.value("message"), 14) << name;
        const vrk_test::RunResult launch = at(364);
        EXPECT_EQ(launch.value("view_lock_state"), 0) << name;
        EXPECT_EQ(launch.value("launch_animation_step"), 2) << name;
        EXPECT_EQ(launch.value("player_missile_life"), 0) << name;
        EXPECT_EQ(launch.value("missiles"), 1) << name;
        const vrk_test::RunResult flying = at(379);
        EXPECT_EQ(flying.value("launch_animation_step"), 0) << name;
        EXPECT_EQ(flying.value("player_missile_life"), 255) << name;
        EXPECT_EQ(at(380).value("player_missile_life"), 254) << name;
        const vrk_test::RunResult hit = at(392);
        EXPECT_EQ(hit.value("player_missile_life"), 0) << name;
        EXPECT_EQ(hit.value("kills_aircraft"), 1) << name;
        EXPECT_EQ(hit.value("msg_score"), 14) << name << ": a kill shows the score before the line's update";
    }
}

// docs/report.md's black-out and red-out fields: at ACE the stick eased
// forward (`'`) as the speed falls reds the jet out; the map's work and the
// tanks stop in the frames after each red-out frame, and the CGA build's
// blank screen follows g_effect.
TEST(Docs, RedOutFramesReadAsDocumented) {
    const std::string keys = "p5 Slash down\np40 Slash up\np60 Quote down\np90 Quote up\n";
    for (vrk_test::Program p : {vrk_test::Program::cga, vrk_test::Program::herc}) {
        const char* name = vrk_test::program_name(p);
        const bool cga = p == vrk_test::Program::cga;
        const auto at = paced_frames(p, "COMBAT PRACTICE ACE", keys);
        const vrk_test::RunResult before = at(72);
        EXPECT_EQ(before.value("g_effect"), 0) << name;
        EXPECT_EQ(before.value("tank_turn"), 39) << name;
        const vrk_test::RunResult first = at(73);
        EXPECT_EQ(first.value("g_effect"), 255) << name;
        EXPECT_EQ(first.value("g_blackout"), 0) << name << ": a red-out";
        EXPECT_EQ(first.value("tank_turn"), 38) << name << ": the red-out frame's own map work ran";
        if (cga) {
            EXPECT_EQ(first.value("screen_blanked"), 255) << name;
        }
        const vrk_test::RunResult last = at(88);
        EXPECT_EQ(last.value("g_effect"), 255) << name;
        EXPECT_EQ(last.value("tank_turn"), 38) << name;
        const vrk_test::RunResult back = at(89);
        EXPECT_EQ(back.value("g_effect"), 0) << name;
        EXPECT_EQ(back.value("tank_turn"), 38) << name << ": no map work in the frame after a red-out frame";
        EXPECT_EQ(back.value("panel_dirty"), cga ? 255 : 0) << name;
        if (cga) {
            EXPECT_EQ(back.value("screen_blanked"), 0) << name;
        }
        EXPECT_EQ(at(90).value("tank_turn"), 37) << name;
    }
}

// docs/report.md's FOFTRAK WEAK outside the map: backing south off the map
// in the hover, the timer reads 1 while TOO FAST has the line, 2 while SELECT
// GS leads it, and the touchdown out there is boggy ground.
TEST(Docs, FoftrakWeakOutsideTheMapReadsAsDocumented) {
    const std::string keys = "p15 3 tap\np18 P down\np82 P up\np200 Slash down\np220 Slash up\np370 8 tap\n";
    for (vrk_test::Program p : {vrk_test::Program::cga, vrk_test::Program::herc}) {
        const char* name = vrk_test::program_name(p);
        const auto at = paced_frames(p, "PRACTICE COMMANDER", keys);
        const vrk_test::RunResult inside = at(356);
        EXPECT_EQ(inside.value("block_z"), 0) << name;
        EXPECT_EQ(inside.value("msg_foftrak_weak"), 0) << name;
        const vrk_test::RunResult outside = at(357);
        EXPECT_EQ(outside.value("block_z"), 65535) << name;
        EXPECT_EQ(outside.value("msg_foftrak_weak"), 1) << name;
        EXPECT_EQ(outside.value("message"), 9) << name << ": TOO FAST took the line after it";
        const vrk_test::RunResult select = at(384);
        EXPECT_EQ(select.value("msg_select_gs"), 1) << name;
        EXPECT_EQ(select.value("msg_foftrak_weak"), 2) << name;
        EXPECT_EQ(at(385).value("msg_foftrak_weak"), 1) << name;
        // The touchdown comes in frame 399; the debrief then waits.
        vrk_test::RunOptions o = paced(p, "PRACTICE COMMANDER", keys);
        o.stop_ms = 70000;
        const vrk_test::RunResult down = vrk_test::run_headless(o);
        ASSERT_EQ(down.exit_status, 0) << name << "\n" << down.stderr_text;
        EXPECT_EQ(down.value("passes"), 399) << name;
        EXPECT_EQ(down.value("end_reason"), 5) << name << ": boggy ground";
    }
}

// docs/report.md's start values, as the first frame of a flight reports them.
TEST(Docs, ReportStartValuesAreTheDocumentedOnes) {
    for (vrk_test::Program p : {vrk_test::Program::cga, vrk_test::Program::herc}) {
        vrk_test::RunOptions o;
        o.program = p;
        o.speed_max = false;
        o.stop_pass = 1;
        const vrk_test::RunResult r = vrk_test::run_headless(o);
        const char* name = vrk_test::program_name(p);
        ASSERT_EQ(r.exit_status, 0) << name << "\n" << r.stderr_text;
        EXPECT_EQ(r.value("gun_ammo"), 254) << name << ": the pad's service runs from frame 1";
        EXPECT_EQ(r.value("incoming_attack_countdown"), 1399) << name;
        EXPECT_EQ(r.value("sam_search_delay"), 100) << name;
        EXPECT_EQ(r.value("sam_launch_delay"), 100) << name;
        EXPECT_EQ(r.value("gs_request"), 10) << name;
        EXPECT_EQ(r.value("blink_phase"), 0) << name;
        EXPECT_EQ(r.value("block_msg_timer"), p == vrk_test::Program::herc ? 14 : 0)
            << name << ": only the Hercules build clears the map as a flight starts";
    }
}

// The keys table's Ctrl+S: the S switches the sound off as well, and a held
// throttle key counts as let go once the slot screen closes.
TEST(Docs, CtrlSAlsoSwitchesTheSoundOffAndLetsGoOfTheThrottle) {
    const std::string keys =
        "t1000 Enter tap\n"
        "t2000 Enter tap\n"
        "p15 3 tap\n"
        "p20 P down\n"
        "p30 Ctrl down\n"
        "p30 S tap\n"
        "t7500 Ctrl up\n"
        "t9000 Esc tap\n";  // leaves the slot screen
    for (vrk_test::Program p : {vrk_test::Program::cga, vrk_test::Program::herc}) {
        const char* name = vrk_test::program_name(p);
        long long throttle_at_save = -1;
        for (long long stop : {30, 34}) {
            vrk_test::RunOptions o;
            o.program = p;
            o.keys = keys;
            o.menu = "";
            o.speed_max = false;
            o.stop_pass = stop;
            const vrk_test::RunResult r = vrk_test::run_headless(o);
            ASSERT_EQ(r.exit_status, 0) << name << "\n" << r.stderr_text;
            EXPECT_EQ(r.value("sound_off"), 1) << name << " at frame " << stop;
            EXPECT_EQ(r.value("in_menus"), 0) << name << " at frame " << stop;
            EXPECT_GE(r.value("sim_ms"), 9000) << name << ": the slot screen was open until the Esc";
            if (stop == 30) {
                throttle_at_save = r.value("throttle");
                EXPECT_GT(throttle_at_save, 0) << name;
                EXPECT_EQ(r.value("panel_dirty"), 255) << name << ": the panel is redrawn after the slot screen";
            } else {
                EXPECT_EQ(r.value("throttle"), throttle_at_save) << name << ": P, still down, counts as let go";
            }
        }
    }
}

}  // namespace
