// The two slot lists: their built-in names and the list files
// "SAVELIST.DAT" and "DEMOLIST.DAT", and the lines of a save whose list does
// not read or is not written.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/pc_access.h"
#include "frontend/frontend.h"
#include "frontend/slot_files.h"
#include "platform/dos_names.h"

namespace {

void list_fill(SlotList& list, const char* name) {
    for (auto& entry : list.names) std::memcpy(entry, name, kSlotNameBytes);
}

// Open, read the 65 bytes over the list, close. False when the open fails,
// and (Hercules build, the game list) when DOS reports a read error.
bool list_read(const char* file, SlotList& list, bool read_error_fails) {
    if (!file_open(file, kOpenMode)) return false;
    const std::uint16_t handle = gs.frontend.file_handle;
    bool failed = false;
    file_read_block(&list, sizeof list, &failed);
    file_close(handle);
    return !(read_error_fails && failed);
}

// Create (an existing file is emptied), write the 65 bytes, close. True
// when all 65 were written and the close put the file in place.
bool list_write(const char* file, const SlotList& list) {
    if (!file_create(file)) return false;
    const bool whole = file_write_block(&list, sizeof list) == sizeof list;
    return file_close(gs.frontend.file_handle) && whole;
}

// A list entry as a DOS name: up to its terminator, at most the entry.
std::string entry_name(const std::uint8_t* entry) {
    return std::string(entry, std::find(entry, entry + kSlotNameBytes, 0));
}

}  // namespace

static_assert(sizeof(SlotList) == 65);

void slot_lists_start_values() {
    list_fill(gs.frontend.game_slot_names, "GAME    .DAT");
    list_fill(gs.frontend.demo_slot_names, "DEMO    .DAT");
}

bool save_list_read() { return list_read(kSaveListFile, gs.frontend.game_slot_names, kHerculesBuild); }
bool demo_list_read() { return list_read(kDemoListFile, gs.frontend.demo_slot_names, false); }
bool save_list_write() { return list_write(kSaveListFile, gs.frontend.game_slot_names); }
bool demo_list_write() { return list_write(kDemoListFile, gs.frontend.demo_slot_names); }

void list_unread_report(const char* file) {
    const std::string& why = machine().last_open_refusal();
    machine().report_not_saved(file, why.empty() ? "the file could not be read" : why);
}

void list_unwritten_report(const char* file, const std::uint8_t* saved, const std::uint8_t* earlier, int slot) {
    const std::string saved_name = entry_name(saved), earlier_shown = pc::dos_name_shown(entry_name(earlier));
    std::string holds = "the slot list still names the slots as before";
    if (pc::dos_name_shown(saved_name) != earlier_shown)
        holds += " (slot " + std::to_string(slot + 1) + ": " + earlier_shown + ")";
    machine().report_saved_without(saved_name, file, holds);
}
