// Highlight rectangles of the two start menus and the mission list, and the
// toggle that lays a highlight on or takes it off again.
#include "core/game_state.h"
#include "display/display.h"
#include "frontend/menus.h"

const MenuRect menu_rects[kMenuRectCount] = {
    {86, 68, 20, 0},   {242, 68, 21, 0},  {412, 68, 20, 0},   // MISSION, SHOW DEMO, PRODUCE DEMO
    {86, 95, 20, 0},   {242, 96, 21, 0},  {412, 96, 20, 0},   // COMBAT, COMBAT PRACTICE, PRACTICE
    {86, 137, 20, 0},  {242, 138, 21, 0}, {412, 138, 20, 0},  // PILOT, COMMANDER, ACE
    {84, 71, 60, 0},   {84, 86, 60, 0},   {84, 101, 60, 0},  {84, 116, 60, 0},
    {84, 131, 60, 0},  {84, 146, 60, 0},  {84, 161, 60, 0},   // mission rows 0..6
};

// Exchanges colours 0 and 3 inside the rectangle; a second toggle restores it.
void menu_rect_toggle(int entry, std::uint16_t lines) {
    if (entry < 0 || entry >= kMenuRectCount) return;
    const MenuRect& r = menu_rects[entry];
    HighlightRect& h = gs.display.highlight_rect;
    h.highlight_rect_lines = lines;
    h.highlight_rect_width = r.width;
    h.highlight_rect_x = r.x;
    rect_swap_colours(r.y);
    rect_invert(r.y);
}

void menu1_highlight(int item) { menu_rect_toggle(item, kMenu1Lines); }
void menu2_highlight(int item) { menu_rect_toggle(kSkillRectBase + item, kMenu2Lines); }
void mission_row_highlight(int row) { menu_rect_toggle(kMissionRectBase + row, kMissionRowLines); }
