// The start menus and the mission list: their rectangle table and the
// routines the front end shares among its own files.
#pragma once

#include <cstdint>

#include "core/build.h"
#include "core/report.h"

// One highlight rectangle: x in half-pixels (Hercules: a byte column), first
// screen line (Hercules: pixel row), width in bytes; the fourth word is not
// read.
struct MenuRect {
    std::uint16_t x;
    std::uint16_t y;
    std::uint16_t width;
    std::uint16_t spare;
};

inline constexpr int kMenuRectCount = 16;
inline constexpr int kSkillRectBase = 6;    // second menu's items
inline constexpr int kMissionRectBase = 9;  // mission list rows
inline constexpr int kMissionRows = 7;
extern const MenuRect (&menu_rects)[kMenuRectCount];

// Highlight heights in screen lines (Hercules: pixel rows).
inline constexpr std::uint16_t kMenu1Lines = kHerculesBuild ? 41 : 22;
inline constexpr std::uint16_t kMenu2Lines = kHerculesBuild ? 41 : 23;
inline constexpr std::uint16_t kMissionRowLines = kHerculesBuild ? 25 : 12;

// Sets highlight_rect (and, in the Hercules build, the box variables that
// its box operations read) before a rect_invert.
void highlight_rect_set(std::uint16_t lines, std::uint16_t width, std::uint16_t x);

void menu_rect_toggle(int entry, std::uint16_t lines);
void menu1_highlight(int item);
void menu2_highlight(int item);
void mission_row_highlight(int row);

void menu_navigate();
void choice_flags_set();
void mission_list();
void briefing_show(int mission);

// Report lines of the menu choices.
void menus_report(ReportLines& out);

// Ctrl+Q while a menu runs ends the program.
void menu_quit_check();
