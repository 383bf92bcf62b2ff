// Highlight rectangles of the two start menus and the mission list, and the
// toggle that lays a highlight on or takes it off again.
#include "core/build.h"
#include "core/game_state.h"
#include "display/display.h"
#include "frontend/menus.h"

namespace {

constexpr MenuRect kMenuRectsCga[kMenuRectCount] = {
    {86, 68, 20, 0},   {242, 68, 21, 0},  {412, 68, 20, 0},   // MISSION, SHOW DEMO, PRODUCE DEMO
    {86, 95, 20, 0},   {242, 96, 21, 0},  {412, 96, 20, 0},   // COMBAT, COMBAT PRACTICE, PRACTICE
    {86, 137, 20, 0},  {242, 138, 21, 0}, {412, 138, 20, 0},  // PILOT, COMMANDER, ACE
    {84, 71, 60, 0},   {84, 86, 60, 0},   {84, 101, 60, 0},  {84, 116, 60, 0},
    {84, 131, 60, 0},  {84, 146, 60, 0},  {84, 161, 60, 0},   // mission rows 0..6
};

// x is a byte column, y a pixel row.
constexpr MenuRect kMenuRectsHercules[kMenuRectCount] = {
    {13, 132, 20, 0},  {35, 132, 20, 0},  {57, 132, 20, 0},
    {13, 188, 20, 0},  {35, 188, 20, 0},  {57, 188, 20, 0},
    {13, 244, 20, 0},  {35, 244, 20, 0},  {57, 244, 20, 0},
    {11, 100, 69, 0},  {11, 135, 69, 0},  {11, 167, 69, 0},  {11, 199, 69, 0},
    {11, 231, 69, 0},  {11, 263, 69, 0},  {11, 296, 69, 0},
};

}  // namespace

const MenuRect (&menu_rects)[kMenuRectCount] = kHerculesBuild ? kMenuRectsHercules : kMenuRectsCga;

void highlight_rect_set(std::uint16_t lines, std::uint16_t width, std::uint16_t x) {
    HighlightRect& h = gs.display.highlight_rect;
    h.highlight_rect_lines = lines;
    h.highlight_rect_width = width;
    h.highlight_rect_x = x;
#if VRK_BUILD_HERCULES
    // The Hercules box operations read their own box variables.
    gs.display.box_height = lines;
    gs.display.box_width = width;
    gs.display.box_column = x;
#endif
}

// CGA: exchanges colours 0 and 3 inside the rectangle; Hercules: inverts it
// (the colour swap is empty there). A second toggle restores it.
void menu_rect_toggle(int entry, std::uint16_t lines) {
    if (entry < 0 || entry >= kMenuRectCount) return;
    const MenuRect& r = menu_rects[entry];
    highlight_rect_set(lines, r.width, r.x);
    rect_swap_colours(r.y);
    rect_invert(r.y);
}

void menu1_highlight(int item) { menu_rect_toggle(item, kMenu1Lines); }
void menu2_highlight(int item) { menu_rect_toggle(kSkillRectBase + item, kMenu2Lines); }
void mission_row_highlight(int row) { menu_rect_toggle(kMissionRectBase + row, kMissionRowLines); }
