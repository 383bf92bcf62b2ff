// The key-script parser: the accepted forms and one error per bad form.
#include <gtest/gtest.h>

#include "host/key_script.h"

namespace {

using host::ScriptEvent;

// Prefix letter, key name and action are accepted in mixed case, a comment may follow the action,
// and a line may end in CR LF. Comment and blank lines yield no event but still count as lines.
TEST(HostKeyScript, ParsesEventsCommentsAndBlankLines) {
    const char* text =
        "# a comment\n"
        "\n"
        "p1 Enter tap\n"
        "t250 Up down   # trailing comment\r\n"
        "T1000 up UP\n"
        "p12 kpminus Down\n";
    std::vector<ScriptEvent> ev;
    host::ScriptError err;
    ASSERT_TRUE(host::parse_key_script(text, ev, err)) << err.message;
    // Fatal, since the checks below index four entries.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].when, ScriptEvent::When::pass);
    EXPECT_EQ(ev[0].at, 1u);
    EXPECT_EQ(ev[0].key, (host::PcKey{0x1C, 0}));
    EXPECT_EQ(ev[0].action, ScriptEvent::Action::tap);
    EXPECT_EQ(ev[0].line, 3);
    EXPECT_EQ(ev[1].when, ScriptEvent::When::ms);
    EXPECT_EQ(ev[1].at, 250u);
    EXPECT_EQ(ev[1].key, (host::PcKey{0x48, 0xE0}));
    EXPECT_EQ(ev[1].action, ScriptEvent::Action::down);
    EXPECT_EQ(ev[2].action, ScriptEvent::Action::up);
    EXPECT_EQ(ev[2].at, 1000u);
    EXPECT_EQ(ev[3].key, (host::PcKey{0x4A, 0}));
    EXPECT_EQ(ev[3].line, 6);
}

// One event list serves both calls, so the final check covers the two scripts together.
TEST(HostKeyScript, EmptyScriptIsValid) {
    std::vector<ScriptEvent> ev;
    host::ScriptError err;
    EXPECT_TRUE(host::parse_key_script("", ev, err));
    EXPECT_TRUE(host::parse_key_script("# only\n\n   \n", ev, err));
    EXPECT_TRUE(ev.empty());
}

struct BadCase {
    const char* text;
    int line;
    const char* fragment;  // part of the message
};

TEST(HostKeyScript, BadLinesReportTheirLineNumber) {
    const BadCase cases[] = {
        {"p1 Enter\n", 1, "fields"},
        {"p1 Enter tap extra\n", 1, "fields"},
        {"p1 Enter tap\nx5 Enter tap\n", 2, "must start with p"},
        {"p Enter tap\n", 1, "no number"},
        {"t12a Enter tap\n", 1, "whole number"},
        {"t-5 Enter tap\n", 1, "whole number"},
        {"p0 Enter tap\n", 1, "count from 1"},
        {"t99999999999999999999 Enter tap\n", 1, "too large"},
        {"\n\n# c\np3 Enterr tap\n", 4, "unknown key"},
        {"t10 Space press\n", 1, "down, up or tap"},
    };
    for (const BadCase& c : cases) {
        std::vector<ScriptEvent> ev;
        host::ScriptError err;
        EXPECT_FALSE(host::parse_key_script(c.text, ev, err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        // Only a fragment is compared, which leaves the rest of the message free to be reworded.
        EXPECT_NE(err.message.find(c.fragment), std::string::npos) << c.text << " -> " << err.message;
    }
}

}  // namespace
