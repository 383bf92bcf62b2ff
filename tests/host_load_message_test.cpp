// The line of a program that could not be loaded: DOS's words and code, or
// the reason something else has the file's name, followed by the code.
#include <gtest/gtest.h>

#include "host/session.h"

namespace {

TEST(HostLoadMessage, DosWordsOrTheRefusalThenTheCode) {
    const host::BuildInfo build;
    const struct {
        std::uint16_t error;
        const char* refusal;
        const char* says;
    } cases[] = {
        {0x02, "", "file not found (DOS error 2)"},
        {0x08, "", "not enough memory (DOS error 8)"},
        {0x15, "", "drive not ready (DOS error 15h)"},
        {0x03, "", "DOS error 3h"},
        {0x1F, "", "DOS error 1Fh"},
        {0x02, "a link has that name", "a link has that name (DOS error 2)"},
        {0x05, "the folder cannot be listed: Permission denied",
         "the folder cannot be listed: Permission denied (DOS error 5)"},
        // A code DOS has no words for keeps the refusal too.
        {0x1F, "a folder has that name", "a folder has that name (DOS error 1Fh)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::load_failure_text("VRK_C.EXE", "g", c.error, build, 'C', c.refusal),
                  std::string("cannot load VRK_C.EXE from g: ") + c.says);
}

}  // namespace
