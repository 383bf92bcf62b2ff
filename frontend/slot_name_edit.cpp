// The name editor of the save screens: the 8-letter stem of the chosen
// file name changed in place, letter by letter.
#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "display/glyph_codes.h"
#include "frontend/slot_files.h"

namespace {

constexpr std::uint8_t kBackgroundGlyph = 0x2C;

std::uint8_t letter_up(std::uint8_t c) {
    if (c == ' ') return 'A';
    if (c == 'Z') return ' ';
    return static_cast<std::uint8_t>(c + 1);
}

std::uint8_t letter_down(std::uint8_t c) {
    if (c == ' ') return 'Z';
    if (c == 'A') return ' ';
    return static_cast<std::uint8_t>(c - 1);
}

void cursor_toggle() { slot_cursor_toggle(gs.frontend.slot_name_cursor, gs.frontend.chosen_slot_row); }

}  // namespace

void slot_letter_redraw(std::uint8_t letter) {
    const std::uint16_t line = gs.frontend.chosen_slot_row;
    const std::uint16_t column = static_cast<std::uint16_t>(gs.frontend.slot_name_cursor / kSlotXPerColumn);
    cursor_toggle();
    if constexpr (kHerculesBuild) {
        // The inverted cell replaces the old one (a blank is a lit cell); the
        // toggles land it in the page on display.
        toggle_front_page();
        dark_glyph_draw(line, column, glyph_of_text_byte(letter));
        toggle_front_page();
    } else {
        glyph_put(line, column, kBackgroundGlyph);
        // A blank shows as a solid dark cell.
        dark_glyph_draw(line, column, letter == ' ' ? kBackgroundGlyph : static_cast<std::uint8_t>(letter - 0x37));
    }
    cursor_toggle();
}

bool slot_name_edit(SlotList& list, int slot) {
    std::uint16_t& x = gs.frontend.slot_name_cursor;
    prompt_edit_draw();
    x = kSlotFirstLetterX;
    cursor_toggle();
    for (;;) {
        std::uint8_t& letter = list.names[slot][(x - kSlotFirstLetterX) / kSlotXPerColumn];
        if (key_held(kKeyEsc)) return false;
        if (key_held(kKeyEnter)) return true;
        if (key_held(kKeyZ)) {
            cursor_toggle();
            x = x == kSlotFirstLetterX ? kSlotLastLetterX : static_cast<std::uint16_t>(x - kSlotXPerColumn);
            cursor_toggle();
        } else if (key_held(kKeyX)) {
            cursor_toggle();
            x = x == kSlotLastLetterX ? kSlotFirstLetterX : static_cast<std::uint16_t>(x + kSlotXPerColumn);
            cursor_toggle();
        } else if (key_held(kKeyQuote)) {
            key_store(kKeyQuote, 0);
            letter = letter_up(letter);
            slot_letter_redraw(letter);
        } else if (key_held(kKeySlash)) {
            key_store(kKeySlash, 0);
            letter = letter_down(letter);
            slot_letter_redraw(letter);
        }
        machine().poll();
    }
}
