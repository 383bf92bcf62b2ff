// The two slot lists: their built-in names and the list files
// "SAVELIST.DAT" and "DEMOLIST.DAT".
#include <cstring>

#include "frontend/frontend.h"
#include "frontend/slot_files.h"

namespace {

constexpr char kSaveList[] = "SAVELIST.DAT";
constexpr char kDemoList[] = "DEMOLIST.DAT";

void list_fill(SlotList& list, const char* name) {
    for (auto& entry : list.names) std::memcpy(entry, name, kSlotNameBytes);
}

// Open, read the 65 bytes over the list, close. False when the open fails,
// and (Hercules build) when the read fails.
bool list_read(const char* file, SlotList& list) {
    if (!file_open(file, kOpenMode)) return false;
    const std::uint16_t handle = gs.frontend.file_handle;
    const std::uint16_t n = file_read_block(&list, sizeof list);
    file_close(handle);
    if constexpr (kHerculesBuild) {
        if (n == 0) return false;
    }
    (void)n;
    return true;
}

// Create (an existing file is emptied), write the 65 bytes, close.
void list_write(const char* file, const SlotList& list) {
    if (!file_create(file)) return;
    file_write_block(&list, sizeof list);
    file_close(gs.frontend.file_handle);
}

}  // namespace

static_assert(sizeof(SlotList) == 65);

void slot_lists_start_values() {
    list_fill(gs.frontend.game_slot_names, "GAME    .DAT");
    list_fill(gs.frontend.demo_slot_names, "DEMO    .DAT");
}

bool save_list_read() { return list_read(kSaveList, gs.frontend.game_slot_names); }
bool demo_list_read() { return list_read(kDemoList, gs.frontend.demo_slot_names); }
void save_list_write() { list_write(kSaveList, gs.frontend.game_slot_names); }
void demo_list_write() { list_write(kDemoList, gs.frontend.demo_slot_names); }
