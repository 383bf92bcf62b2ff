// The mission list: the mission-select picture, a highlight bar over one of
// the seven titles and that mission's briefing in the title box.
#include "core/build.h"
#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "frontend/menus.h"
#include "frontend/mission_texts.h"

void briefing_show(int mission) {
    // A row outside the list leaves the title box and mission_number as they were.
    if (mission < 0 || mission >= kMissionRows) return;
    if constexpr (kHerculesBuild) briefing_box_clear();
    else title_box_clear();
    const MissionBriefing& b = mission_briefings[mission];
    for (int i = 0; i < b.line_count; ++i) {
        const BriefingLine& l = b.lines[i];
        const auto* text = reinterpret_cast<const std::uint8_t*>(l.text);
        if constexpr (kHerculesBuild) panel_text_print(l.herc_row, l.herc_column, text);
        else panel_text_print(l.cga_line, l.cga_column, text);
    }
    // The number is printed after the text because it falls in the first line's gap of seven
    // blanks: that line starts at column 21 on CGA and 27 on Hercules, and the digits start five
    // columns on, at 26 and 32.
    if (mission == kMissionDistanceRow) {
        if constexpr (kHerculesBuild) number_put5(40, 32, kMissionDistance);
        else number_put5(22, 26, kMissionDistance);
    }
    // The mission is stored as soon as its briefing is shown, so Enter in mission_list has nothing
    // left to save.
    gs.frontend.game_options.mission_number = static_cast<std::uint8_t>(mission);
}

void mission_list() {
    mission_select_picture_show();
    int row = 0;
    mission_row_highlight(row);
    for (;;) {
        briefing_show(row);
        for (;;) {
            controls_read();
            menu_quit_check();
            int next = row;
            if (key_held(kKeyQuote)) {
                // Without this clear, a held key would move the bar again on the next pass.
                key_store(kKeyQuote, 0);
                next = row == 0 ? kMissionRows - 1 : row - 1;
            } else if (key_held(kKeySlash)) {
                key_store(kKeySlash, 0);
                next = row == kMissionRows - 1 ? 0 : row + 1;
            } else {
                key_store(kKeyQuote, 0);
                key_store(kKeySlash, 0);
                if (key_held(kKeyEnter)) return;
            }
            machine().poll();
            if (next != row) {
                // The same call takes the bar off the old row and puts it on the new one; the
                // break then lets the outer loop print the new briefing.
                mission_row_highlight(row);
                row = next;
                mission_row_highlight(row);
                break;
            }
        }
    }
}
