// Saving a recorded demo into a demo slot file and reading one back into
// the record area for a SHOW DEMO flight.
#include "core/core.h"
#include "display/display.h"
#include "frontend/demo_buffer.h"
#include "frontend/frontend.h"
#include "frontend/slot_files.h"

namespace {

const char* demo_entry(int slot) {
    return reinterpret_cast<const char*>(gs.frontend.demo_slot_names.names[slot]);
}

}  // namespace

void demo_save() {
    speaker_off();
    if constexpr (kCgaBuild) menu_palette_if_ega();
    key_handler_restore();
    if (demo_list_read()) {
        const SlotList earlier = gs.frontend.demo_slot_names;  // the list as the disk holds it
        key_handler_install();
        const int slot = demo_save_menu();
        if (slot == kSlotCancelled) return;  // the debrief or the quit follows
        key_handler_restore();
        const std::uint8_t* name = gs.frontend.demo_slot_names.names[slot];
        if (slot_file_create(name)) {
            // A short write (full disk) or a failed close leaves the list as it was.
            const std::uint16_t n = file_write_block(demo_buffer.records, kDemoAreaBytes);
            const bool saved = file_close(gs.frontend.file_handle) && n == kDemoAreaBytes;
            if (saved && !demo_list_write())
                list_unwritten_report(kDemoListFile, name, earlier.names[slot], slot);
        }
    } else {
        list_unread_report(kDemoListFile);
    }
    key_handler_install();
}

void demo_load() {
    if constexpr (kCgaBuild) menu_palette_if_ega();
    speaker_off();
    key_handler_restore();
    if (demo_list_read()) {
        key_handler_install();
        const int slot = demo_load_menu();
        if (slot != kSlotCancelled) {
            key_handler_restore();
            const char* name = demo_entry(slot);
            if (slot_name_valid(gs.frontend.demo_slot_names.names[slot]) && file_open(name, kOpenMode)) {
                const std::uint16_t handle = gs.frontend.file_handle;
                file_read_block(demo_buffer.records, kDemoAreaBytes);
                file_close(handle);
            }
            key_handler_install();
        }
    } else {
        key_handler_install();
    }
    if constexpr (kCgaBuild) flight_palette_if_ega();
    cockpit_picture_show();
}
