// Saving the whole game into a game slot file (Ctrl+S) and loading it back
// (Ctrl+L). The keyboard vector goes back to the BIOS around each group of
// DOS calls; the slot screens run with the game's handler.
#include "core/core.h"
#include "display/display.h"
#include "frontend/frontend.h"
#include "frontend/slot_files.h"

namespace {

void back_to_flight_display() {
    if constexpr (kCgaBuild) flight_palette_if_ega();
    cockpit_picture_show();
    gs.flight.player_aircraft.panel_dirty = 0xFF;
}

const std::uint8_t* game_entry(int slot) { return gs.frontend.game_slot_names.names[slot]; }

}  // namespace

void game_save() {
    speaker_off();
    if constexpr (kCgaBuild) menu_palette_if_ega();
    key_handler_restore();
    if (save_list_read()) {
        const SlotList earlier = gs.frontend.game_slot_names;  // the list as the disk holds it
        key_handler_install();
        const int slot = game_save_menu();
        if (slot == kSlotCancelled) {
            back_to_flight_display();
            return;
        }
        key_handler_restore();
        const std::uint8_t* name = game_entry(slot);
        if (slot_file_create(name)) {
            // The image holds this file's handle and the edited list. A
            // short write (full disk) or a close that could not put the file
            // in place leaves the list as it was; DOS then keeps the earlier
            // file of that name.
            const std::uint16_t n =
                file_write_block(data_segment.bytes, static_cast<std::uint16_t>(kGameImageSize));
            const bool saved = file_close(gs.frontend.file_handle) && n == kGameImageSize;
            if (saved && !save_list_write())
                list_unwritten_report(kSaveListFile, name, earlier.names[slot], slot);
        }
    } else {
        list_unread_report(kSaveListFile);
    }
    key_handler_install();
    back_to_flight_display();
}

void game_load() {
    speaker_off();
    if constexpr (kCgaBuild) menu_palette_if_ega();
    key_handler_restore();
    if (save_list_read()) {
        key_handler_install();
        const int slot = game_load_menu();
        if (slot == kSlotCancelled) {
            back_to_flight_display();
            return;
        }
        key_handler_restore();
        const std::uint8_t* name = game_entry(slot);
        if (slot_name_valid(name) && file_open(reinterpret_cast<const char*>(name), kOpenMode)) {
            // The read replaces file_handle with the saved one: close with
            // the handle the open gave.
            const std::uint16_t handle = gs.frontend.file_handle;
            file_read_block(data_segment.bytes, static_cast<std::uint16_t>(kGameImageSize));
            file_close(handle);
        }
    }
    // Stores the vector now in place as the saved one, over the loaded value.
    key_handler_install();
    back_to_flight_display();
}
