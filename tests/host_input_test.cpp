// Host keys to PC/XT set-1 bytes, and stick axes to game-port positions.
#include <gtest/gtest.h>

#include "host/input.h"
#include "host/key_names.h"
#include "host/scancode_map.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct KeyCase {
    SDL_Scancode sdl;
    Bytes make;
    Bytes brk;
};

TEST(HostScanCodes, MakeAndBreakBytes) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, {0x01}, {0x81}},
        {SDL_SCANCODE_RETURN, {0x1C}, {0x9C}},
        {SDL_SCANCODE_LCTRL, {0x1D}, {0x9D}},
        {SDL_SCANCODE_Q, {0x10}, {0x90}},
        {SDL_SCANCODE_A, {0x1E}, {0x9E}},
        {SDL_SCANCODE_Z, {0x2C}, {0xAC}},
        {SDL_SCANCODE_APOSTROPHE, {0x28}, {0xA8}},
        {SDL_SCANCODE_SLASH, {0x35}, {0xB5}},
        {SDL_SCANCODE_SPACE, {0x39}, {0xB9}},
        {SDL_SCANCODE_F1, {0x3B}, {0xBB}},
        {SDL_SCANCODE_F12, {0x58}, {0xD8}},
        {SDL_SCANCODE_KP_8, {0x48}, {0xC8}},
        {SDL_SCANCODE_KP_MINUS, {0x4A}, {0xCA}},
        {SDL_SCANCODE_KP_PLUS, {0x4E}, {0xCE}},
        {SDL_SCANCODE_KP_0, {0x52}, {0xD2}},
        // Grey keys: E0h prefix before both make and break.
        {SDL_SCANCODE_UP, {0xE0, 0x48}, {0xE0, 0xC8}},
        {SDL_SCANCODE_DOWN, {0xE0, 0x50}, {0xE0, 0xD0}},
        {SDL_SCANCODE_LEFT, {0xE0, 0x4B}, {0xE0, 0xCB}},
        {SDL_SCANCODE_RIGHT, {0xE0, 0x4D}, {0xE0, 0xCD}},
        {SDL_SCANCODE_RCTRL, {0xE0, 0x1D}, {0xE0, 0x9D}},
        {SDL_SCANCODE_KP_ENTER, {0xE0, 0x1C}, {0xE0, 0x9C}},
        {SDL_SCANCODE_KP_DIVIDE, {0xE0, 0x35}, {0xE0, 0xB5}},
        {SDL_SCANCODE_INSERT, {0xE0, 0x52}, {0xE0, 0xD2}},
        {SDL_SCANCODE_PRINTSCREEN, {0xE0, 0x2A, 0xE0, 0x37}, {0xE0, 0xB7, 0xE0, 0xAA}},
        {SDL_SCANCODE_PAUSE, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}},
    };
    for (const KeyCase& c : cases) {
        auto k = host::pc_key_for(c.sdl);
        ASSERT_TRUE(k) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(host::scan_bytes(*k, true), c.make) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(host::scan_bytes(*k, false), c.brk) << SDL_GetScancodeName(c.sdl);
    }
}

TEST(HostScanCodes, UnmappedKeysSendNothing) {
    EXPECT_FALSE(host::pc_key_for(SDL_SCANCODE_UNKNOWN));
    EXPECT_FALSE(host::pc_key_for(SDL_SCANCODE_AUDIONEXT));
}

TEST(HostScanCodes, EveryScriptKeyNameHasItsHostKey) {
    // Each key a script can name is a key the window can send too.
    for (const host::KeyName& n : host::key_names()) {
        bool found = false;
        for (int sc = 0; sc < SDL_NUM_SCANCODES && !found; ++sc) {
            auto k = host::pc_key_for(static_cast<SDL_Scancode>(sc));
            found = k && k->scan == n.scan && k->prefix == (n.extended ? 0xE0 : 0);
        }
        EXPECT_TRUE(found) << n.name;
    }
}

TEST(HostKeyNames, LookUpIgnoresCaseAndNamesAreUnique) {
    auto up = host::find_key_name("up");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->scan, 0x48);
    EXPECT_TRUE(up->extended);
    auto kp8 = host::find_key_name("Kp8");
    ASSERT_TRUE(kp8);
    EXPECT_EQ(kp8->scan, 0x48);
    EXPECT_FALSE(kp8->extended);
    EXPECT_FALSE(host::find_key_name("NoSuchKey"));
    auto names = host::key_names();
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i].name, names[j].name);
}

TEST(HostKeyNames, ReadmeListsExactlyTheScriptKeyNames) {
    std::string readme = vrk_test::read_text(std::string(VRK_SOURCE_DIR) + "/README.md");
    std::size_t from = readme.find("Key names (not case-sensitive):");
    std::size_t to = readme.find("## Keys of the game");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string list = readme.substr(from, to - from);
    std::vector<std::string> listed;
    for (std::size_t p = list.find('`'); p != std::string::npos; p = list.find('`', p)) {
        std::size_t q = list.find('`', p + 1);
        ASSERT_NE(q, std::string::npos);
        listed.push_back(list.substr(p + 1, q - p - 1));
        p = q + 1;
    }
    auto names = host::key_names();
    ASSERT_EQ(listed.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(listed[i], names[i].name);
}

TEST(HostStick, AxisToGamePortPosition) {
    EXPECT_EQ(host::axis_to_port(-32768), 0);
    EXPECT_EQ(host::axis_to_port(0), 128);
    EXPECT_EQ(host::axis_to_port(32767), 255);
}

}  // namespace
