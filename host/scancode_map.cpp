/*
 * Maps an SDL key position to a PcKey through a table, and a PcKey to the bytes of its press or
 * release. The two steps are independent: scan_bytes never looks at the table, so it takes a PcKey
 * from any source. The prefix decides the form of the sequence, and the bytes are returned in the
 * order they are to be sent.
 */
#include "host/scancode_map.h"

namespace host {

namespace {

struct Entry {
    SDL_Scancode sdl;
    PcKey key;
};

// Serves both as the prefix stored in the table and as the byte sent ahead of the code.
constexpr std::uint8_t E0 = 0xE0;

// Each SDL key appears once, but a PC code may appear twice: the backslash and the extra key of
// non-US keyboards both give 2Bh. Keys that share a scan code are otherwise told apart by prefix,
// as keypad 7 (47h) and Home (E0h 47h) are, so the two fields must travel together. Every scan
// value is below 80h, which leaves the top bit free to mark a release.
constexpr Entry kMap[] = {
    {SDL_SCANCODE_ESCAPE, {0x01, 0}},
    {SDL_SCANCODE_1, {0x02, 0}}, {SDL_SCANCODE_2, {0x03, 0}}, {SDL_SCANCODE_3, {0x04, 0}},
    {SDL_SCANCODE_4, {0x05, 0}}, {SDL_SCANCODE_5, {0x06, 0}}, {SDL_SCANCODE_6, {0x07, 0}},
    {SDL_SCANCODE_7, {0x08, 0}}, {SDL_SCANCODE_8, {0x09, 0}}, {SDL_SCANCODE_9, {0x0A, 0}},
    {SDL_SCANCODE_0, {0x0B, 0}}, {SDL_SCANCODE_MINUS, {0x0C, 0}}, {SDL_SCANCODE_EQUALS, {0x0D, 0}},
    {SDL_SCANCODE_BACKSPACE, {0x0E, 0}}, {SDL_SCANCODE_TAB, {0x0F, 0}},
    {SDL_SCANCODE_Q, {0x10, 0}}, {SDL_SCANCODE_W, {0x11, 0}}, {SDL_SCANCODE_E, {0x12, 0}},
    {SDL_SCANCODE_R, {0x13, 0}}, {SDL_SCANCODE_T, {0x14, 0}}, {SDL_SCANCODE_Y, {0x15, 0}},
    {SDL_SCANCODE_U, {0x16, 0}}, {SDL_SCANCODE_I, {0x17, 0}}, {SDL_SCANCODE_O, {0x18, 0}},
    {SDL_SCANCODE_P, {0x19, 0}}, {SDL_SCANCODE_LEFTBRACKET, {0x1A, 0}},
    {SDL_SCANCODE_RIGHTBRACKET, {0x1B, 0}}, {SDL_SCANCODE_RETURN, {0x1C, 0}},
    {SDL_SCANCODE_LCTRL, {0x1D, 0}},
    {SDL_SCANCODE_A, {0x1E, 0}}, {SDL_SCANCODE_S, {0x1F, 0}}, {SDL_SCANCODE_D, {0x20, 0}},
    {SDL_SCANCODE_F, {0x21, 0}}, {SDL_SCANCODE_G, {0x22, 0}}, {SDL_SCANCODE_H, {0x23, 0}},
    {SDL_SCANCODE_J, {0x24, 0}}, {SDL_SCANCODE_K, {0x25, 0}}, {SDL_SCANCODE_L, {0x26, 0}},
    {SDL_SCANCODE_SEMICOLON, {0x27, 0}}, {SDL_SCANCODE_APOSTROPHE, {0x28, 0}},
    {SDL_SCANCODE_GRAVE, {0x29, 0}}, {SDL_SCANCODE_LSHIFT, {0x2A, 0}},
    {SDL_SCANCODE_BACKSLASH, {0x2B, 0}}, {SDL_SCANCODE_NONUSHASH, {0x2B, 0}},
    {SDL_SCANCODE_Z, {0x2C, 0}}, {SDL_SCANCODE_X, {0x2D, 0}}, {SDL_SCANCODE_C, {0x2E, 0}},
    {SDL_SCANCODE_V, {0x2F, 0}}, {SDL_SCANCODE_B, {0x30, 0}}, {SDL_SCANCODE_N, {0x31, 0}},
    {SDL_SCANCODE_M, {0x32, 0}}, {SDL_SCANCODE_COMMA, {0x33, 0}}, {SDL_SCANCODE_PERIOD, {0x34, 0}},
    {SDL_SCANCODE_SLASH, {0x35, 0}}, {SDL_SCANCODE_RSHIFT, {0x36, 0}},
    {SDL_SCANCODE_KP_MULTIPLY, {0x37, 0}}, {SDL_SCANCODE_LALT, {0x38, 0}},
    {SDL_SCANCODE_SPACE, {0x39, 0}}, {SDL_SCANCODE_CAPSLOCK, {0x3A, 0}},
    {SDL_SCANCODE_F1, {0x3B, 0}}, {SDL_SCANCODE_F2, {0x3C, 0}}, {SDL_SCANCODE_F3, {0x3D, 0}},
    {SDL_SCANCODE_F4, {0x3E, 0}}, {SDL_SCANCODE_F5, {0x3F, 0}}, {SDL_SCANCODE_F6, {0x40, 0}},
    {SDL_SCANCODE_F7, {0x41, 0}}, {SDL_SCANCODE_F8, {0x42, 0}}, {SDL_SCANCODE_F9, {0x43, 0}},
    {SDL_SCANCODE_F10, {0x44, 0}}, {SDL_SCANCODE_NUMLOCKCLEAR, {0x45, 0}},
    {SDL_SCANCODE_SCROLLLOCK, {0x46, 0}},
    {SDL_SCANCODE_KP_7, {0x47, 0}}, {SDL_SCANCODE_KP_8, {0x48, 0}}, {SDL_SCANCODE_KP_9, {0x49, 0}},
    {SDL_SCANCODE_KP_MINUS, {0x4A, 0}}, {SDL_SCANCODE_KP_4, {0x4B, 0}},
    {SDL_SCANCODE_KP_5, {0x4C, 0}}, {SDL_SCANCODE_KP_6, {0x4D, 0}},
    {SDL_SCANCODE_KP_PLUS, {0x4E, 0}}, {SDL_SCANCODE_KP_1, {0x4F, 0}},
    {SDL_SCANCODE_KP_2, {0x50, 0}}, {SDL_SCANCODE_KP_3, {0x51, 0}},
    {SDL_SCANCODE_KP_0, {0x52, 0}}, {SDL_SCANCODE_KP_PERIOD, {0x53, 0}},
    {SDL_SCANCODE_NONUSBACKSLASH, {0x56, 0}},
    {SDL_SCANCODE_F11, {0x57, 0}}, {SDL_SCANCODE_F12, {0x58, 0}},
    // Grey keys of the enhanced keyboard.
    {SDL_SCANCODE_KP_ENTER, {0x1C, E0}}, {SDL_SCANCODE_RCTRL, {0x1D, E0}},
    {SDL_SCANCODE_KP_DIVIDE, {0x35, E0}}, {SDL_SCANCODE_PRINTSCREEN, {0x37, E0}},
    {SDL_SCANCODE_RALT, {0x38, E0}},
    {SDL_SCANCODE_HOME, {0x47, E0}}, {SDL_SCANCODE_UP, {0x48, E0}},
    {SDL_SCANCODE_PAGEUP, {0x49, E0}}, {SDL_SCANCODE_LEFT, {0x4B, E0}},
    {SDL_SCANCODE_RIGHT, {0x4D, E0}}, {SDL_SCANCODE_END, {0x4F, E0}},
    {SDL_SCANCODE_DOWN, {0x50, E0}}, {SDL_SCANCODE_PAGEDOWN, {0x51, E0}},
    {SDL_SCANCODE_INSERT, {0x52, E0}}, {SDL_SCANCODE_DELETE, {0x53, E0}},
    {SDL_SCANCODE_LGUI, {0x5B, E0}}, {SDL_SCANCODE_RGUI, {0x5C, E0}},
    {SDL_SCANCODE_APPLICATION, {0x5D, E0}},
    {SDL_SCANCODE_PAUSE, {0x45, 0xE1}},
};

}  // namespace

// A key missing from the table gives nullopt, so a caller has to test the result before using it.
std::optional<PcKey> pc_key_for(SDL_Scancode sc) {
    for (const Entry& e : kMap) {
        if (e.sdl == sc) return e.key;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> scan_bytes(PcKey k, bool down) {
    // Tested first, and on the prefix alone, because the scan value 45h is also Num Lock's. The
    // sequence holds the makes 1Dh 45h and then their breaks 9Dh C5h, each pair after an E1h, so
    // the key has already released itself and the real release adds nothing.
    if (k.prefix == 0xE1) {
        if (!down) return {};
        return {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
    }
    // The prefix has to match too, since 37h without it is the keypad's multiply key. The press
    // puts a left Shift make (2Ah) before the key; the release undoes them in reverse, the key
    // (B7h) and then Shift (AAh).
    if (k.prefix == E0 && k.scan == 0x37) {  // Print Screen
        if (down) return {0xE0, 0x2A, 0xE0, 0x37};
        return {0xE0, 0xB7, 0xE0, 0xAA};
    }
    // The A key sends 1Eh when pressed and 9Eh when released; the right arrow sends E0h 4Dh and
    // then E0h CDh.
    std::uint8_t code = down ? k.scan : static_cast<std::uint8_t>(k.scan | 0x80);
    if (k.prefix == E0) return {E0, code};
    return {code};
}

}  // namespace host
