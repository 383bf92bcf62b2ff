// The Hercules build's slot saves, called directly on a simulated PC with a
// game folder of its own.
#include <gtest/gtest.h>

#include "full_disk_save_fixture.h"

namespace {

// A disk that fills up between the slot file and its list: the slot file
// is saved, the list kept, and the lines say so.
TEST(HercSlotsFullDisk, SlotFileSavedListKept) {
    full_disk_save::expect_slot_file_saved_and_list_kept(pc::Adapter::hercules);
}

// A slot file that cannot be put in place: the list is not written.
TEST(HercSlotsFullDisk, SlotFileNotPutInPlaceListNotWritten) {
    full_disk_save::expect_blocked_slot_file_leaves_list(pc::Adapter::hercules);
}

}  // namespace
