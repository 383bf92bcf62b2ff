// Host keys to PC/XT set-1 bytes, and stick axes to game-port positions.
#include <gtest/gtest.h>

#include <memory>

#include "host/input.h"
#include "host/key_names.h"
#include "host/scancode_map.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One host key with both of its expected byte sequences. An empty brk means that releasing the key
// sends nothing.
struct KeyCase {
    SDL_Scancode sdl;
    Bytes make;
    Bytes brk;
};

// A plain key's break byte is its make byte with bit 7 set: Escape 0x01 becomes 0x81. With a
// prefix only the code byte changes, so Up goes from E0 48 to E0 C8. Print Screen releases its two
// pairs in reverse order, 37 before 2A, and Pause carries its release bytes (9D C5) inside the
// make sequence.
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
        // Fatal, because k is dereferenced just below.
        ASSERT_TRUE(k) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(host::scan_bytes(*k, true), c.make) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(host::scan_bytes(*k, false), c.brk) << SDL_GetScancodeName(c.sdl);
    }
}

TEST(HostScanCodes, UnmappedKeysSendNothing) {
    // An empty result leaves the caller with no key to pass to scan_bytes.
    EXPECT_FALSE(host::pc_key_for(SDL_SCANCODE_UNKNOWN));
    EXPECT_FALSE(host::pc_key_for(SDL_SCANCODE_AUDIONEXT));
}

// The map goes only from SDL code to PC key, so the reverse question is answered by trying the SDL
// codes in turn until one gives the wanted key.
TEST(HostScanCodes, EveryScriptKeyNameHasItsHostKey) {
    // Each key a script can name is a key the window can send too.
    for (const host::KeyName& n : host::key_names()) {
        bool found = false;
        for (int sc = 0; sc < SDL_NUM_SCANCODES && !found; ++sc) {
            auto k = host::pc_key_for(static_cast<SDL_Scancode>(sc));
            // Scan code and prefix must both match: 0x48 without a prefix is the keypad 8, and
            // with E0 it is the Up arrow.
            found = k && k->scan == n.scan && k->prefix == (n.extended ? 0xE0 : 0);
        }
        EXPECT_TRUE(found) << n.name;
    }
}

// Up and Kp8 share scan code 0x48 and differ only in the extended flag, so a look-up that lost the
// flag would show here.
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
    // Each pair is compared once, since j starts after i.
    auto names = host::key_names();
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i].name, names[j].name);
}

TEST(HostKeyNames, ReadmeListsExactlyTheScriptKeyNames) {
    std::string readme = vrk_test::read_text(std::string(VRK_SOURCE_DIR) + "/README.md");
    // These two README texts bound the list. Rewording either one in the README makes the test
    // stop at the checks below.
    std::size_t from = readme.find("Key names (not case-sensitive):");
    std::size_t to = readme.find("## Keys of the game");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string list = readme.substr(from, to - from);
    std::vector<std::string> listed;
    // Takes the text between each pair of backticks. With `Up` opening at 10 and closing at 13,
    // substr(11, 2) yields the name.
    for (std::size_t p = list.find('`'); p != std::string::npos; p = list.find('`', p)) {
        std::size_t q = list.find('`', p + 1);
        ASSERT_NE(q, std::string::npos);
        listed.push_back(list.substr(p + 1, q - p - 1));
        // Steps past the closing backtick, which would otherwise be taken as the opening one of
        // the next name.
        p = q + 1;
    }
    auto names = host::key_names();
    // Must hold before the loop indexes both lists. The loop then compares position by position,
    // so the README has to keep the table's order as well.
    ASSERT_EQ(listed.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(listed[i], names[i].name);
}

// The expected ports equal (axis + 32768) / 256 rounded down and limited to 0..255: -16384 gives
// 16384 / 256 = 64, and 255 gives 33023 / 256 = 128. Values outside 16 bits stop at the ends.
TEST(HostStick, AxisToGamePortPosition) {
    const std::pair<int, int> cases[] = {{-32768, 0},  {-32767, 0},  {-32512, 1},  {-16384, 64}, {-1, 127},
                                         {0, 128},     {255, 128},   {256, 129},   {16383, 191}, {32512, 255},
                                         {32767, 255}, {-40000, 0},  {40000, 255}};
    // Starts below the lowest port so that the first row passes. The rows within the 16-bit range
    // must stay in ascending order for this check.
    int last = -1;
    for (auto [axis, port] : cases) {
        EXPECT_EQ(host::axis_to_port(axis), port) << axis;
        // The two rows outside the range are left out: -40000 gives 0 right after 32767 gave 255,
        // which would look like a step backwards.
        if (axis >= -32768 && axis <= 32767) {
            EXPECT_GE(host::axis_to_port(axis), last) << axis;  // never runs backwards
            last = host::axis_to_port(axis);
        }
    }
}

}  // namespace

namespace {

// Reads until the axis bit clears, as a program times the one-shot.
int port_reads(pc::Machine& m, std::uint8_t mask) {
    // The write starts the one-shots; the loop then counts how long the bit chosen by mask stays
    // set.
    m.out8(0x201, 0);
    // The count includes the read that finds the bit clear, so a successful result is at least 1.
    // That leaves 0 free to mean that the bit stayed set for all 65536 reads.
    for (int n = 1; n <= 65536; ++n)
        if (!(m.in8(0x201) & mask)) return n;
    return 0;
}

// The game port's reads for a stick position, as the machine counts them.
int reads_for(std::uint8_t pos) {
    // A second machine, set directly without the host input, supplies the expected count. Tests
    // thus compare two runs of the same loop and hold no fixed read counts. The result also serves
    // for the y axis, so both axes must time alike.
    pc::Machine::Config cfg;
    cfg.joystick_connected = true;
    pc::Machine m(cfg);
    m.set_joystick(true, pos, pos, 0);
    return port_reads(m, 0x01);
}

// SDL's virtual joystick stands in for a device: its axes and buttons reach
// the game port through the window's input handling.
class HostStickDevice : public ::testing::TestWithParam<SDL_JoystickType> {
protected:
    // The virtual device has to be attached before open_joystick, or the input would have nothing
    // to find. A failed ASSERT leaves early and TearDown still runs, so the members must be valid
    // to clean up at any stage.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index_ = SDL_JoystickAttachVirtual(GetParam(), SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        pc::Machine::Config cfg;
        cfg.joystick_connected = true;
        m_ = std::make_unique<pc::Machine>(cfg);
        input_ = std::make_unique<host::Input>();
        input_->open_joystick();
        ASSERT_TRUE(input_->joystick_connected());
        // The same device as the input's (one more reference), to move it.
        joy_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joy_, nullptr) << SDL_GetError();
    }
    // Both holders of the joystick, this fixture and the input, let go before the device is
    // detached and SDL's subsystems shut down. The checks cover a set-up that stopped early and
    // the test that unplugs the device itself.
    void TearDown() override {
        if (joy_) SDL_JoystickClose(joy_);
        input_.reset();
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    // Sets the device and lets the input see the change as the window does.
    void move(int x, int y, std::initializer_list<int> pressed) {
        // Releases every button first, so that nothing pressed by an earlier move carries over.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) SDL_JoystickSetVirtualButton(joy_, b, 0);
        for (int b : pressed) SDL_JoystickSetVirtualButton(joy_, b, 1);
        SDL_JoystickSetVirtualAxis(joy_, 0, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(joy_, 1, static_cast<Sint16>(y));
        // Virtual changes take effect only at this update, which also queues their events. The
        // queue is then emptied into the input before update_stick passes the position on to the
        // machine.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_->handle(e, *m_);
        input_->update_stick(*m_);
    }

    // -1 means that no virtual device is attached, which TearDown relies on.
    int index_ = -1;
    SDL_Joystick* joy_ = nullptr;
    std::unique_ptr<pc::Machine> m_;
    std::unique_ptr<host::Input> input_;
};

TEST_P(HostStickDevice, AxesAndButtonsReachTheGamePort) {
    struct Case {
        int x, y;
        std::initializer_list<int> pressed;
        std::uint8_t port_x, port_y;
        std::uint8_t buttons;  // bits 0..3 pressed
    };
    // In the fourth row, 16384 on y gives (16384 + 32768) / 256 = 192, and buttons 2 and 3 set
    // bits 2 and 3, which is 0xC. The last row's small offsets fall on either side of the centre,
    // 128 and 127.
    const Case cases[] = {
        {0, 0, {}, 128, 128, 0x0},
        {-32768, 32767, {0}, 0, 255, 0x1},
        {32767, -32768, {1}, 255, 0, 0x2},
        {-16384, 16384, {2, 3}, 64, 192, 0xC},
        {100, -100, {0, 1, 2, 3}, 128, 127, 0xF},
    };
    for (const Case& c : cases) {
        move(c.x, c.y, c.pressed);
        // The axis bits are 0x01 for x and 0x02 for y. Each port_reads call restarts the timing
        // with its own write.
        EXPECT_EQ(port_reads(*m_, 0x01), reads_for(c.port_x)) << c.x;
        EXPECT_EQ(port_reads(*m_, 0x02), reads_for(c.port_y)) << c.y;
        // Buttons read active low in bits 4 to 7.
        EXPECT_EQ((~m_->in8(0x201) >> 4) & 0xF, c.buttons) << c.x << "," << c.y;
    }
}

TEST_P(HostStickDevice, UnpluggedStickLeavesThePortUntimed) {
    move(0, 0, {0});
    // Shows that the port was timing while the stick was present, so the 0 further down comes from
    // the unplugging.
    ASSERT_GT(port_reads(*m_, 0x01), 0);
    SDL_JoystickClose(joy_);
    // Cleared here, as is index_ below, so that TearDown does not close or detach a second time.
    joy_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    // Lets SDL notice the removal and queue the event from which the input learns that its stick
    // is gone.
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_->handle(e, *m_);
    EXPECT_FALSE(input_->joystick_connected());
    // 0 means that the axis bit stayed set through the whole count. The full 0xFF below adds that
    // no button reads as pressed.
    EXPECT_EQ(port_reads(*m_, 0x01), 0);
    EXPECT_EQ(m_->in8(0x201), 0xFF);
}

// Runs both tests once per device type, so a stick that SDL treats as a game controller and one
// that is a plain joystick must give the same port values.
INSTANTIATE_TEST_SUITE_P(Devices, HostStickDevice,
                         ::testing::Values(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_JOYSTICK_TYPE_FLIGHT_STICK));

}  // namespace
