// The start menus' key presses for a menu choice (see menu_prelude.h).
#include "support/menu_prelude.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace vrk_test {

namespace {

// One press of the prelude: down, then up 40 simulated ms later.
constexpr long long kPressMs = 40;
constexpr long long kPreludeStartMs = 50;
constexpr long long kMissionListWaitMs = 600;  // the mission-select picture wipes in

// -1 means not given or not recognised; kind and skill are otherwise indexes into kKinds and
// kSkills.
struct MenuChoice {
    int kind = -1;
    int skill = -1;
    int mission_row = -1;
};

// Reads the words from the end, since a kind may itself be two words: "COMBAT PRACTICE ACE" gives
// up ACE as the skill and joins the rest into kind 4.
bool parse_menu(const std::string& menu, MenuChoice& c, std::string& error) {
    static const char* const kKinds[6] = {"MISSION", "SHOW DEMO", "PRODUCE DEMO", "COMBAT", "COMBAT PRACTICE", "PRACTICE"};
    static const char* const kSkills[3] = {"PILOT", "COMMANDER", "ACE"};
    std::vector<std::string> words;
    std::istringstream in(menu);
    for (std::string w; in >> w;) words.push_back(w);
    // Only a single digit is taken as a row. In "MISSION ACE 12" the 12 stays, is looked up as the
    // skill and fails.
    if (!words.empty() && words.back().size() == 1 && std::isdigit(static_cast<unsigned char>(words.back()[0]))) {
        c.mission_row = words.back()[0] - '0';
        words.pop_back();
    }
    if (words.size() < 2) {
        error = "menu '" + menu + "': expected '<KIND> <SKILL>'";
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (words.back() == kSkills[i]) c.skill = i;
    words.pop_back();
    std::string kind;
    for (const std::string& w : words) kind += (kind.empty() ? "" : " ") + w;
    for (int i = 0; i < 6; ++i)
        if (kind == kKinds[i]) c.kind = i;
    if (c.kind < 0 || c.skill < 0) {
        error = "menu '" + menu + "': unknown kind of flight or skill";
        return false;
    }
    if (c.mission_row > 6 || (c.mission_row >= 0 && c.kind != 0)) {
        error = "menu '" + menu + "': a mission row 0..6 follows MISSION only";
        return false;
    }
    return true;
}

}  // namespace

// When the menu text is refused, script keeps its old contents and error says why.
bool menu_prelude(const std::string& menu, std::string& script, std::string& error) {
    MenuChoice c;
    if (!parse_menu(menu, c, error)) return false;
    std::ostringstream out;
    long long t = kPreludeStartMs;
    auto press = [&](const char* key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            out << "t" << t << " " << key << " down\n" << "t" << (t + kPressMs) << " " << key << " up\n";
            t += 2 * kPressMs;
        }
    };
    // The menus start on COMBAT and COMMANDER, the program-start choices.
    if (c.kind < 3) {
        // Kinds 0 to 2 are reached through Up, kinds 3 to 5 without it, with Right counting along
        // from the first of the three. SHOW DEMO is Up and one Right; PRACTICE is two Rights.
        press("Up");
        press("Right", c.kind);
    } else {
        press("Right", c.kind - 3);
    }
    press("Enter");
    if (c.skill == 0) press("Left");
    if (c.skill == 2) press("Right");
    press("Enter");
    if (c.mission_row >= 0) {
        // Each press moves t on by 80 ms, so "MISSION ACE 2" reaches this point at 370; the wait
        // puts the Downs at 970 and 1050 and Enter at 1130.
        t += kMissionListWaitMs;
        press("Down", c.mission_row);
        press("Enter");
    }
    script = out.str();
    return true;
}

// Text that does not parse gets the ordinary end time, and the error is dropped.
long long menu_prelude_end_ms(const std::string& menu) {
    MenuChoice c;
    std::string error;
    if (parse_menu(menu, c, error) && c.mission_row >= 0) return 2500;
    return kMenuPreludeEndMs;
}

}  // namespace vrk_test
