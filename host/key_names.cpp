/*
 * Holds the table of key names and scan codes and looks names up in it, ignoring case. The table
 * is constant and lives as long as the program, so the span from key_names and the name inside a
 * found entry stay valid.
 */
#include "host/key_names.h"

#include <cctype>

namespace host {

namespace {

// A code can stand twice, told apart by the extended flag: Enter and KpEnter share 0x1C, Kp7 and
// Home share 0x47. Names must differ by more than case, since the search returns the first match.
// They also have to be free of spaces and #, because the key script parser splits its lines at
// spaces and cuts them at #.
constexpr KeyName kKeys[] = {
    {"Esc", 0x01, false},       {"1", 0x02, false},         {"2", 0x03, false},
    {"3", 0x04, false},         {"4", 0x05, false},         {"5", 0x06, false},
    {"6", 0x07, false},         {"7", 0x08, false},         {"8", 0x09, false},
    {"9", 0x0A, false},         {"0", 0x0B, false},         {"Minus", 0x0C, false},
    {"Equals", 0x0D, false},    {"Backspace", 0x0E, false}, {"Tab", 0x0F, false},
    {"Q", 0x10, false},         {"W", 0x11, false},         {"E", 0x12, false},
    {"R", 0x13, false},         {"T", 0x14, false},         {"Y", 0x15, false},
    {"U", 0x16, false},         {"I", 0x17, false},         {"O", 0x18, false},
    {"P", 0x19, false},         {"LBracket", 0x1A, false},  {"RBracket", 0x1B, false},
    {"Enter", 0x1C, false},     {"Ctrl", 0x1D, false},      {"A", 0x1E, false},
    {"S", 0x1F, false},         {"D", 0x20, false},         {"F", 0x21, false},
    {"G", 0x22, false},         {"H", 0x23, false},         {"J", 0x24, false},
    {"K", 0x25, false},         {"L", 0x26, false},         {"Semicolon", 0x27, false},
    {"Quote", 0x28, false},     {"Backquote", 0x29, false}, {"Shift", 0x2A, false},
    {"Backslash", 0x2B, false}, {"Z", 0x2C, false},         {"X", 0x2D, false},
    {"C", 0x2E, false},         {"V", 0x2F, false},         {"B", 0x30, false},
    {"N", 0x31, false},         {"M", 0x32, false},         {"Comma", 0x33, false},
    {"Period", 0x34, false},    {"Slash", 0x35, false},     {"RShift", 0x36, false},
    {"KpStar", 0x37, false},    {"Alt", 0x38, false},       {"Space", 0x39, false},
    {"CapsLock", 0x3A, false},  {"F1", 0x3B, false},        {"F2", 0x3C, false},
    {"F3", 0x3D, false},        {"F4", 0x3E, false},        {"F5", 0x3F, false},
    {"F6", 0x40, false},        {"F7", 0x41, false},        {"F8", 0x42, false},
    {"F9", 0x43, false},        {"F10", 0x44, false},       {"NumLock", 0x45, false},
    {"ScrollLock", 0x46, false}, {"Kp7", 0x47, false},      {"Kp8", 0x48, false},
    {"Kp9", 0x49, false},       {"KpMinus", 0x4A, false},   {"Kp4", 0x4B, false},
    {"Kp5", 0x4C, false},       {"Kp6", 0x4D, false},       {"KpPlus", 0x4E, false},
    {"Kp1", 0x4F, false},       {"Kp2", 0x50, false},       {"Kp3", 0x51, false},
    {"Kp0", 0x52, false},       {"KpPeriod", 0x53, false},  {"F11", 0x57, false},
    {"F12", 0x58, false},       {"KpEnter", 0x1C, true},    {"RCtrl", 0x1D, true},
    {"KpSlash", 0x35, true},    {"RAlt", 0x38, true},       {"Home", 0x47, true},
    {"Up", 0x48, true},         {"PageUp", 0x49, true},     {"Left", 0x4B, true},
    {"Right", 0x4D, true},      {"End", 0x4F, true},        {"Down", 0x50, true},
    {"PageDown", 0x51, true},   {"Insert", 0x52, true},     {"Delete", 0x53, true},
};

// Lengths are compared first, so a prefix is no match: Kp does not find Kp7. The casts are needed
// because tolower is undefined for negative char values.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::span<const KeyName> key_names() { return kKeys; }

// Walks the table from the top and returns a copy of the entry, so enter and ENTER both give scan
// 0x1C without the prefix. An empty or unknown name gives nullopt.
std::optional<KeyName> find_key_name(std::string_view name) {
    for (const KeyName& k : kKeys) {
        if (same_name(k.name, name)) return k;
    }
    return std::nullopt;
}

}  // namespace host
