// The four slot screens over the menu picture: five slot numbers and file
// names, three prompt lines and a cursor on the slot number. They read the
// key states directly.
#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "display/glyph_codes.h"
#include "frontend/menus.h"
#include "frontend/slot_files.h"

namespace {

// Shared by the save and load prompts. The five blanks after USE leave room for two arrows: on CGA
// the line starts at column 25, so the gap is columns 28 to 32 and the arrows stand at 30 and 32.
constexpr std::uint8_t kSaveLine1[] = "USE     TO SELECT WHICH FILE ";
constexpr std::uint8_t kSaveLine2[] = "       TO SAVE UNDER        ";
constexpr std::uint8_t kLoadLine2[] = "          TO LOAD            ";
constexpr std::uint8_t kEditLine1[] = "USE     TO EDIT A LETTER     ";
constexpr std::uint8_t kEditLine2[] = "USE     TO CHANGE LETTER     ";
constexpr std::uint8_t kReturnLine[] = "PRESS ESC TO RETURN TO GAME ";

struct PromptPlaces {
    std::uint16_t lines[3];
    std::uint16_t column;
    std::uint16_t arrow_columns[2];
    // The arrows in the gap of the first line and of the editor's second.
    std::uint8_t select_arrows[2];
    std::uint8_t edit_arrows[2];
};
constexpr PromptPlaces kPromptCga = {{20, 28, 36}, 25, {30, 32}, {0x2E, 0x2D}, {0x30, 0x2F}};
// The ROM font's arrows.
constexpr PromptPlaces kPromptHercules = {{50, 60, 70},
                                          30,
                                          {35, 37},
                                          {glyph::kFontArrowUp, glyph::kFontArrowDown},
                                          {glyph::kFontArrowRight, glyph::kFontArrowLeft}};
constexpr const PromptPlaces& kPrompt = kHerculesBuild ? kPromptHercules : kPromptCga;
// The cursor's x over the slot number: 32 * 8 = 256 on CGA, 37 * 1 = 37 on Hercules.
constexpr std::uint16_t kNumberX = kSlotNumberColumn * kSlotXPerColumn;

// Slots are 8 lines apart: slot 3 is at 80 + 24 = 104 on CGA and at 160 + 24 = 184 on Hercules.
std::uint16_t slot_line(int slot) { return static_cast<std::uint16_t>(kSlotFirstLine + 8 * slot); }

void prompt_draw(const std::uint8_t* first, const std::uint8_t* second) {
    title_box_clear();
    panel_text_print(kPrompt.lines[0], kPrompt.column, first);
    panel_text_print(kPrompt.lines[1], kPrompt.column, second);
    panel_text_print(kPrompt.lines[2], kPrompt.column, kReturnLine);
    // The arrows go on after the text, whose blanks cover the same columns.
    glyph_put(kPrompt.lines[0], kPrompt.arrow_columns[0], kPrompt.select_arrows[0]);
    glyph_put(kPrompt.lines[0], kPrompt.arrow_columns[1], kPrompt.select_arrows[1]);
}

// The Hercules dark glyphs go to the page front_page does not name: the pair
// of toggles lands them in the page on display.
void slots_draw(const SlotList& list) {
    toggle_front_page();
    for (int n = 0; n < kSlotCount; ++n) {
        const std::uint16_t line = slot_line(n);
        // This is a glyph code, not a text character: slot 0 is drawn with code 1.
        dark_glyph_draw(line, kSlotNumberColumn, static_cast<std::uint8_t>(n + 1));
        // A copy with its terminator in place: an entry from a damaged list
        // file is drawn without running into its neighbour.
        std::uint8_t name[kSlotNameBytes];
        for (int i = 0; i < kSlotNameBytes; ++i) name[i] = list.names[n][i];
        name[kSlotNameBytes - 1] = 0;
        dark_text_draw(line, kSlotNameColumn, name);
    }
    toggle_front_page();
}

// Moves the cursor over the slot numbers until Esc or Enter. Esc is tested first, so it wins when
// both are held. The cursor is not taken off on return, so the chosen slot stays marked while its
// name is edited.
int slot_choose() {
    int slot = 0;
    slot_cursor_toggle(kNumberX, slot_line(slot));
    for (;;) {
        if (key_held(kKeyEsc)) return kSlotCancelled;
        if (key_held(kKeyEnter)) {
            // The name editor takes its screen line from here, so this must be set before
            // slot_name_edit runs.
            gs.frontend.chosen_slot_row = slot_line(slot);
            return slot;
        }
        if (key_held(kKeyQuote)) {
            // The old place is inverted back before slot changes, then the new place is inverted.
            // The call also clears the move keys, so one press moves one slot.
            slot_cursor_toggle(kNumberX, slot_line(slot));
            slot = slot == 0 ? kSlotCount - 1 : slot - 1;
            slot_cursor_toggle(kNumberX, slot_line(slot));
        } else if (key_held(kKeySlash)) {
            slot_cursor_toggle(kNumberX, slot_line(slot));
            slot = slot == kSlotCount - 1 ? 0 : slot + 1;
            slot_cursor_toggle(kNumberX, slot_line(slot));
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
    // slot_name_edit returns true as soon as it finds Enter held, so without this clear the press
    // that chose the slot would also confirm the name before any edit.
    key_store(kKeyEnter, 0);
    if (result != kSlotCancelled) {
        // Esc in the editor makes the whole save count as cancelled, even though a slot was
        // chosen.
        if (!slot_name_edit(list, result)) result = kSlotCancelled;
        key_store(kKeyEnter, 0);
        gs.flight.player_aircraft.panel_dirty = 0xFF;
    }
    // Clears the press that may have ended the screen, so a later key test does not take it again.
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

// The first line keeps the select arrows from prompt_draw, for the quote and slash keys that step
// the letter; the second gets its own pair for Z and X, which move between letters.
void prompt_edit_draw() {
    prompt_draw(kEditLine1, kEditLine2);
    glyph_put(kPrompt.lines[1], kPrompt.arrow_columns[0], kPrompt.edit_arrows[0]);
    glyph_put(kPrompt.lines[1], kPrompt.arrow_columns[1], kPrompt.edit_arrows[1]);
}

// Inverting is its own undo, so a second call with the same x and line removes the cursor; callers
// must pair the calls around each move. Clearing the four keys here is what limits the editor to
// one step a press for Z and X, as its branches for them do not clear the keys themselves.
void slot_cursor_toggle(std::uint16_t x, std::uint16_t line) {
    highlight_rect_set(kSlotCursorLines, 1, x);
    rect_invert(line);
    key_store(kKeyQuote, 0);
    key_store(kKeySlash, 0);
    key_store(kKeyZ, 0);
    key_store(kKeyX, 0);
}

void game_slots_draw() { slots_draw(gs.frontend.game_slot_names); }
void demo_slots_draw() { slots_draw(gs.frontend.demo_slot_names); }
// Both lists use the same slot count and places, so one chooser serves both.
int game_slot_choose() { return slot_choose(); }
int demo_slot_choose() { return slot_choose(); }

int game_save_menu() { return save_menu(gs.frontend.game_slot_names, game_slots_draw, game_slot_choose); }
int demo_save_menu() { return save_menu(gs.frontend.demo_slot_names, demo_slots_draw, demo_slot_choose); }
int game_load_menu() { return load_menu(game_slots_draw, game_slot_choose); }
int demo_load_menu() { return load_menu(demo_slots_draw, demo_slot_choose); }
