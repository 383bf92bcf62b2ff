// Key numbers: index = scan code - 1 for scan codes 01h..54h, with the keypad
// twins folded onto their main-keyboard keys.
#pragma once

#include <cstdint>

enum KeyIndex : std::uint8_t {
    kKeyEsc = 0,
    kKey1 = 1,
    kKey3 = 3,
    kKey4 = 4,
    kKey5 = 5,
    kKey6 = 6,
    kKey7 = 7,
    kKey8 = 8,
    kKey9 = 9,
    kKey0 = 10,
    kKeyQ = 15,
    kKeyW = 16,
    kKeyE = 17,
    kKeyR = 18,
    kKeyU = 21,
    kKeyI = 22,
    kKeyO = 23,
    kKeyP = 24,
    kKeyEnter = 27,
    kKeyCtrl = 28,
    kKeyA = 29,
    kKeyS = 30,
    kKeyF = 32,
    kKeyJ = 35,
    kKeyL = 37,
    kKeyQuote = 39,  // stick push, menu up
    kKeyZ = 43,      // roll left, menu left
    kKeyX = 44,      // roll right, menu right
    kKeyC = 45,
    kKeyB = 47,
    kKeyComma = 50,
    kKeyPeriod = 51,
    kKeySlash = 52,  // stick pull, menu down
    kKeySpace = 56,  // fire
    kKeyF1 = 58,
};

inline constexpr std::uint8_t kKeyHeld = 0xFF;
inline constexpr std::uint8_t kScanIgnored = 0x64;
