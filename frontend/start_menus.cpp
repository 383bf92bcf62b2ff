// The two start menus: the kind of flight, then the skill.
#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "frontend/frontend.h"
#include "frontend/menus.h"

namespace {

struct Prompt {
    const char* text;
    std::uint16_t line, column;
};
constexpr Prompt kPromptsCga[2] = {{"  PLEASE SELECT THE TYPE OF", 25, 25}, {"  SIMULATION YOU WOULD LIKE", 33, 25}};
constexpr Prompt kPromptsHercules[2] = {{"PLEASE SELECT THE TYPE OF", 50, 31}, {"SIMULATION YOU WOULD LIKE", 60, 31}};
// A reference to the whole array, not a pointer, so the range-for in start_menus knows its length.
constexpr const Prompt (&kPrompts)[2] = kHerculesBuild ? kPromptsHercules : kPromptsCga;

// The values are indexes into controls.menu_events.
enum MenuEvent { kEventUp = 0, kEventDown = 1, kEventRight = 2, kEventLeft = 3 };

// Consumes the event when it is raised.
bool take_event(int which) {
    std::uint8_t& e = gs.core.controls.menu_events[which];
    if (e == 0) return false;
    e = 0;
    return true;
}

// Drops moves raised before the menu opened, which would otherwise shift the cursor on the first
// pass.
void clear_events() {
    for (std::uint8_t& e : gs.core.controls.menu_events) e = 0;
}

// Six items in two rows of three, numbered 0 to 5. Left and right run through all six and wrap; up
// and down change the row by 3 and do not wrap.
int first_menu() {
    GameOptions& o = gs.frontend.game_options;
    // Each visit starts with this off; F1 at any time in the loop below sets it until the next
    // visit.
    o.mountains_off = 0;
    // The Hercules build starts the cursor on the kind of the last flight.
    int c = kHerculesBuild ? o.simulation_type : o.menu_cursor;
    if (c < 0 || c > 5) c = 0;  // a loaded game's stray value cannot index past the items
    menu1_highlight(c);
    clear_events();
    for (;;) {
        controls_read();
        menu_quit_check();
        if (key_held(kKeyF1)) o.mountains_off = 0xFF;
        // Left, right, up, down, Enter in this order; a move ends the pass.
        int next = c;
        if (take_event(kEventLeft)) next = c == 0 ? 5 : c - 1;
        else if (take_event(kEventRight)) next = c == 5 ? 0 : c + 1;
        // The event is taken before the row is tested, so up in the top row is used up without a
        // move: item 4 goes to 1, item 1 stays. When left or right has already moved, next differs
        // from c and the event waits for a later pass.
        if (next == c && take_event(kEventUp) && c >= 3) next = c - 3;
        if (next == c && take_event(kEventDown) && c < 3) next = c + 3;
        if (next == c && key_held(kKeyEnter)) return c;
        if (next != c) {
            menu1_highlight(c);
            c = next;
            menu1_highlight(c);
        }
        machine().poll();
    }
}

int second_menu() {
    int s = gs.frontend.game_options.skill_level;
    if (s < 0 || s > 2) s = 0;
    menu2_highlight(s);
    // Enter is still stored from the choice in first_menu and would end this menu at once.
    key_store(kKeyEnter, 0);
    for (;;) {
        controls_read();
        menu_quit_check();
        int next = s;
        // Three items in one row that wrap: left from 0 gives 2, right from 2 gives 0.
        if (take_event(kEventLeft)) next = s == 0 ? 2 : s - 1;
        else if (take_event(kEventRight)) next = s == 2 ? 0 : s + 1;
        else if (key_held(kKeyEnter)) return s;
        if (next != s) {
            menu2_highlight(s);
            s = next;
            menu2_highlight(s);
        }
        machine().poll();
    }
}

}  // namespace

void menu_quit_check() {
    if (key_held(kKeyCtrl) && key_held(kKeyQ)) quit_entry();
}

void menu_navigate() {
    GameOptions& o = gs.frontend.game_options;
    const int c = first_menu();
    // Both fields get the item because first_menu starts from simulation_type on Hercules and from
    // menu_cursor on CGA.
    o.simulation_type = static_cast<std::uint16_t>(c);
    o.menu_cursor = static_cast<std::uint16_t>(c);
    o.skill_level = static_cast<std::uint16_t>(second_menu());
}

void choice_flags_set() {
    GameOptions& o = gs.frontend.game_options;
    // Old flags go first, so just the current type's remain. A type of 6 or more sets none, which
    // also keeps the index in range.
    for (std::uint8_t& f : o.simulation_choice) f = 0;
    if (o.simulation_type < 6) o.simulation_choice[o.simulation_type] = 0xFF;
    // Type 2 raises two flags, 2 and 3.
    if (o.simulation_type == 2) o.simulation_choice[3] = 0xFF;
}

void start_menus() {
    // first_menu returns on a held Enter, so an earlier press must not reach it.
    key_store(kKeyEnter, 0);
    gs.frontend.game_options.mission_number = 6;
    menu_picture_show();
    title_box_clear();
    for (const Prompt& p : kPrompts)
        panel_text_print(p.line, p.column, reinterpret_cast<const std::uint8_t*>(p.text));
    menu_navigate();
    choice_flags_set();
    while (!key_held(kKeyEnter)) {
        menu_quit_check();
        machine().poll();
    }
}
