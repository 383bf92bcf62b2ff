// A save on a disk that fills up between the slot file and its list, called
// directly on a simulated PC of either build (the tests of each build
// include this): the slot file is saved whole, the list keeps its earlier
// file, and the lines say which file was saved and which was not.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/core.h"
#include "frontend/demo_buffer.h"
#include "frontend/frontend.h"
#include "frontend/slot_files.h"
#include "slot_files_fixture.h"
#include "support/game_machine.h"

namespace full_disk_save {

inline void expect_slot_file_saved_and_list_kept(pc::Adapter adapter) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("full_disk_" + std::to_string(::getpid()));
    constexpr std::uint8_t kEnter = 0x1C, kUp = 0x28;  // Up: the next letter (GAME -> HAME, DEMO -> EEMO)
    const struct {
        bool demo;
        bool renamed;
        const char* saved;  // the file the save writes
    } cases[] = {{false, false, "GAME.DAT"}, {false, true, "HAME.DAT"}, {true, false, "DEMO.DAT"},
                 {true, true, "EEMO.DAT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const char* list_file = c.demo ? kDemoListFile : kSaveListFile;
        const char* earlier_file = c.demo ? "DEMO.DAT" : "GAME.DAT";
        const std::string list = slot_files::builtin_list(c.demo ? "DEMO    .DAT" : "GAME    .DAT");
        const std::string earlier(c.demo ? kDemoAreaBytes : kGameImageSize, 'E');
        slot_files::put_file(dir.string(), list_file, list);
        slot_files::put_file(dir.string(), earlier_file, earlier);

        vrk_test::GameMachineOptions o = vrk_test::with_display_data(adapter);
        o.drive_c = dir.string();
        o.disk_free_bytes = c.demo ? kDemoAreaBytes : kGameImageSize;  // the slot file and not a byte more
        vrk_test::GameMachine m(o);
        core_handlers_register();
        key_handler_install();
        slot_lists_start_values();
        pc::Nanos t = m->now() + pc::kMilli;
        for (std::uint8_t scan : {kEnter, kUp, kEnter}) {
            if (scan == kUp && !c.renamed) continue;
            m->key_byte(scan, t);
            m->key_byte(static_cast<std::uint8_t>(scan | 0x80), t + 40 * pc::kMilli);
            t += 100 * pc::kMilli;
        }
        std::memset(demo_buffer.records, 'D', kDemoAreaBytes);
        ::testing::internal::CaptureStderr();
        if (c.demo)
            demo_save();
        else
            game_save();
        const std::string err = ::testing::internal::GetCapturedStderr();

        // The slot file: the demo, or the game's image as it was written
        // (the way back to the cockpit changes a few bytes after it).
        const std::string saved = vrk_test::read_text((dir / c.saved).string());
        if (c.demo) {
            EXPECT_TRUE(saved == std::string(kDemoAreaBytes, 'D')) << saved.size() << " bytes";
        } else {
            ASSERT_EQ(saved.size(), kGameImageSize);
            std::size_t differ = 0;
            for (std::size_t i = 0; i < kGameImageSize; ++i) differ += saved[i] != static_cast<char>(data_segment.bytes[i]);
            EXPECT_LE(differ, 4u);
        }
        if (c.renamed) {
            EXPECT_EQ(vrk_test::read_text((dir / earlier_file).string()), earlier);
        }
        EXPECT_EQ(vrk_test::read_text((dir / list_file).string()), list);
        const std::string d = dir.string() + "/";
        EXPECT_EQ(err, "pc: could not save " + d + list_file +
                           " (the disk is full); any earlier file of that name is kept\n"
                           "pc: saved " + d + c.saved + ", but not " + d + list_file +
                           ": the slot list still names the slots as before" +
                           (c.renamed ? std::string(" (slot 1: ") + earlier_file + ")" : "") + "\n");
        int files = 0;
        for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
        EXPECT_EQ(files, c.renamed ? 3 : 2);  // no temporary file left
    }
    fs::remove_all(dir);
}

}  // namespace full_disk_save
