// The key-script parser: the accepted forms and one error per bad form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/key_script.h"

namespace {

using host::ScriptEvent;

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
    // Fatal on purpose: the checks below index ev[0] to ev[3], which would run past the end of a
    // shorter vector.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].when, ScriptEvent::When::pass);
    EXPECT_EQ(ev[0].at, 1u);
    EXPECT_EQ(ev[0].key, (host::PcKey{0x1C, 0}));
    EXPECT_EQ(ev[0].action, ScriptEvent::Action::tap);
    EXPECT_EQ(ev[0].line, 3);
    EXPECT_EQ(ev[1].when, ScriptEvent::When::ms);
    EXPECT_EQ(ev[1].at, 250u);
    // Up is an extended key: scan code 0x48 with the 0xE0 prefix, where the keypad's 8 has 0x48
    // alone. Enter and keypad minus above and below carry 0.
    EXPECT_EQ(ev[1].key, (host::PcKey{0x48, 0xE0}));
    // This line ends in a comment and "\r\n"; neither may count as a fourth field or cling to the
    // action word.
    EXPECT_EQ(ev[1].action, ScriptEvent::Action::down);
    // From "up UP": position tells key from action, and letter case does not matter.
    EXPECT_EQ(ev[2].action, ScriptEvent::Action::up);
    EXPECT_EQ(ev[2].at, 1000u);
    EXPECT_EQ(ev[3].key, (host::PcKey{0x4A, 0}));
    EXPECT_EQ(ev[3].line, 6);
}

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
        // Fresh for each case, so an error left by the one before cannot satisfy the checks.
        std::vector<ScriptEvent> ev;
        host::ScriptError err;
        EXPECT_FALSE(host::parse_key_script(c.text, ev, err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_NE(err.message.find(c.fragment), std::string::npos) << c.text << " -> " << err.message;
    }
}

// Line numbers count past any int: a script of more than 2^31 lines would
// otherwise show a negative one.
static_assert(sizeof(host::ScriptError::line) >= 8 && sizeof(ScriptEvent::line) >= 8);

// A script is read whole up to the limit; one byte more is refused, and so
// is an endless source, at once.
TEST(HostKeyScript, ReadingStopsPastTheLimit) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("vrk-key-limit-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string at = (dir / "at.keys").string(), past = (dir / "past.keys").string();
    // 99 characters and the newline make exactly 100 bytes; the next file has 101. Each unnamed
    // stream closes at the end of its statement, so the data is on disk before the reads.
    std::ofstream(at, std::ios::binary) << std::string(99, '#') << '\n';
    std::ofstream(past, std::ios::binary) << std::string(100, '#') << '\n';
    std::string text, why;
    EXPECT_TRUE(host::read_key_script(at, text, why, 100)) << why;
    EXPECT_EQ(text.size(), 100u);
    // Emptied so that the check after the refused read cannot see the first file's text.
    text.clear();
    EXPECT_FALSE(host::read_key_script(past, text, why, 100));
    EXPECT_EQ(why, "it is larger than 100 bytes, more than a key script needs");
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(host::read_key_script("/dev/zero", text, why));
    EXPECT_EQ(why, "it is larger than 16 MiB, more than a key script needs");
    EXPECT_FALSE(host::read_key_script(dir.string(), text, why));
    EXPECT_EQ(why, "it is a folder");
    EXPECT_FALSE(host::read_key_script((dir / "none.keys").string(), text, why));
    EXPECT_EQ(why, "No such file or directory");
    fs::remove_all(dir);
}

}  // namespace
