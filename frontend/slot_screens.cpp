// The four slot screens over the menu picture: five slot numbers and file
// names, three prompt lines and a cursor on the slot number. They read the
// key states directly.
#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "frontend/slot_files.h"

namespace {

constexpr std::uint8_t kSaveLine1[] = "USE     TO SELECT WHICH FILE ";
constexpr std::uint8_t kSaveLine2[] = "       TO SAVE UNDER        ";
constexpr std::uint8_t kLoadLine2[] = "          TO LOAD            ";
constexpr std::uint8_t kEditLine1[] = "USE     TO EDIT A LETTER     ";
constexpr std::uint8_t kEditLine2[] = "USE     TO CHANGE LETTER     ";
constexpr std::uint8_t kReturnLine[] = "PRESS ESC TO RETURN TO GAME ";

constexpr std::uint16_t kPromptLines[3] = {20, 28, 36};
constexpr std::uint16_t kPromptColumn = 25;
constexpr std::uint16_t kArrowColumns[2] = {30, 32};
constexpr std::uint8_t kUpArrow = 0x2D, kDownArrow = 0x2E, kRightArrow = 0x2F, kLeftArrow = 0x30;

std::uint16_t slot_line(int slot) { return static_cast<std::uint16_t>(kSlotFirstLine + 8 * slot); }

void prompt_draw(const std::uint8_t* first, const std::uint8_t* second) {
    title_box_clear();
    panel_text_print(kPromptLines[0], kPromptColumn, first);
    panel_text_print(kPromptLines[1], kPromptColumn, second);
    panel_text_print(kPromptLines[2], kPromptColumn, kReturnLine);
    glyph_put(kPromptLines[0], kArrowColumns[0], kDownArrow);
    glyph_put(kPromptLines[0], kArrowColumns[1], kUpArrow);
}

void slots_draw(const SlotList& list) {
    for (int n = 0; n < kSlotCount; ++n) {
        const std::uint16_t line = slot_line(n);
        dark_glyph_draw(line, kSlotNumberColumn, static_cast<std::uint8_t>(n + 1));
        // A copy with its terminator in place: an entry from a damaged list
        // file is drawn without running into its neighbour.
        std::uint8_t name[kSlotNameBytes];
        for (int i = 0; i < kSlotNameBytes; ++i) name[i] = list.names[n][i];
        name[kSlotNameBytes - 1] = 0;
        dark_text_draw(line, kSlotNameColumn, name);
    }
}

int slot_choose() {
    int slot = 0;
    slot_cursor_toggle(kSlotNumberColumn * 8, slot_line(slot));
    for (;;) {
        if (key_held(kKeyEsc)) return kSlotCancelled;
        if (key_held(kKeyEnter)) {
            gs.frontend.chosen_slot_row = slot_line(slot);
            return slot;
        }
        if (key_held(kKeyQuote)) {
            slot_cursor_toggle(kSlotNumberColumn * 8, slot_line(slot));
            slot = slot == 0 ? kSlotCount - 1 : slot - 1;
            slot_cursor_toggle(kSlotNumberColumn * 8, slot_line(slot));
        } else if (key_held(kKeySlash)) {
            slot_cursor_toggle(kSlotNumberColumn * 8, slot_line(slot));
            slot = slot == kSlotCount - 1 ? 0 : slot + 1;
            slot_cursor_toggle(kSlotNumberColumn * 8, slot_line(slot));
        }
        machine().poll();
    }
}

void screen_open(void (*slots)(), void (*prompt)()) {
    menu_picture_show();
    text_box_fill();
    slots();
    prompt();
}

int save_menu(SlotList& list, void (*slots)(), int (*choose)()) {
    screen_open(slots, prompt_save_draw);
    int result = choose();
    key_store(kKeyEnter, 0);
    if (result != kSlotCancelled) {
        if (!slot_name_edit(list, result)) result = kSlotCancelled;
        key_store(kKeyEnter, 0);
        gs.flight.player_aircraft.panel_dirty = 0xFF;
    }
    key_store(kKeyEsc, 0);
    return result;
}

int load_menu(void (*slots)(), int (*choose)()) {
    screen_open(slots, prompt_load_draw);
    const int result = choose();
    gs.flight.player_aircraft.panel_dirty = 0xFF;
    key_store(kKeyEsc, 0);
    return result;
}

}  // namespace

void prompt_save_draw() { prompt_draw(kSaveLine1, kSaveLine2); }
void prompt_load_draw() { prompt_draw(kSaveLine1, kLoadLine2); }

void prompt_edit_draw() {
    prompt_draw(kEditLine1, kEditLine2);
    glyph_put(kPromptLines[1], kArrowColumns[0], kLeftArrow);
    glyph_put(kPromptLines[1], kArrowColumns[1], kRightArrow);
}

void slot_cursor_toggle(std::uint16_t x, std::uint16_t line) {
    HighlightRect& r = gs.display.highlight_rect;
    r.highlight_rect_lines = 6;
    r.highlight_rect_width = 1;
    r.highlight_rect_x = x;
    rect_invert(line);
    key_store(kKeyQuote, 0);
    key_store(kKeySlash, 0);
    key_store(kKeyZ, 0);
    key_store(kKeyX, 0);
}

void game_slots_draw() { slots_draw(gs.frontend.game_slot_names); }
void demo_slots_draw() { slots_draw(gs.frontend.demo_slot_names); }
int game_slot_choose() { return slot_choose(); }
int demo_slot_choose() { return slot_choose(); }

int game_save_menu() { return save_menu(gs.frontend.game_slot_names, game_slots_draw, game_slot_choose); }
int demo_save_menu() { return save_menu(gs.frontend.demo_slot_names, demo_slots_draw, demo_slot_choose); }
int game_load_menu() { return load_menu(game_slots_draw, game_slot_choose); }
int demo_load_menu() { return load_menu(demo_slots_draw, demo_slot_choose); }
