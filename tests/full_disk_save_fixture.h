// A save on a disk that fills up between the slot file and its list, called
// directly on a simulated PC of either build (the tests of each build
// include this): the slot file is saved whole, the list keeps its earlier
// file, and the lines say which file was saved and which was not. And a save
// whose slot file cannot be put in place at its close: the list is not
// written either, so it never names a file that was not saved.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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

// Blocks a slot file's place while a save runs: at each close, once the
// slot file's temporary file is there, a folder with a file in it takes the
// slot file's place, so that close cannot put the file there.
inline void block_at_close(pc::Machine& m, const std::filesystem::path& dir, const std::string& file) {
    const pc::FarAddr dos = m.vector(0x21);
    m.set_vector(0x21, m.register_handler("close blocked", [dos, dir, file](pc::Machine& mm, pc::Regs& r) {
        namespace fs = std::filesystem;
        if (r.ah() == 0x3E && !fs::exists(dir / file)) {
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().filename().string().rfind("." + file + ".", 0) == 0) fs::create_directories(dir / file / "x");
        }
        mm.far_call(dos, r);
    }));
}

// Ctrl+S's screens answered for slot 1 (renamed GAME -> HAME, DEMO -> EEMO
// when `renamed`), over a folder holding the built-in list and an earlier
// slot file of 'E's: on a disk with room for the slot file alone, or with
// the slot file's place blocked (`close_blocked`). Its lines.
inline std::string save_in_slot_1(pc::Adapter adapter, const std::filesystem::path& dir, bool demo, bool renamed,
                                  bool close_blocked) {
    namespace fs = std::filesystem;
    constexpr std::uint8_t kEnter = 0x1C, kUp = 0x28;  // Up: the next letter
    fs::remove_all(dir);
    fs::create_directories(dir);
    slot_files::put_file(dir.string(), demo ? kDemoListFile : kSaveListFile,
                         slot_files::builtin_list(demo ? "DEMO    .DAT" : "GAME    .DAT"));
    slot_files::put_file(dir.string(), demo ? "DEMO.DAT" : "GAME.DAT",
                         std::string(demo ? kDemoAreaBytes : kGameImageSize, 'E'));

    vrk_test::GameMachineOptions o = vrk_test::with_display_data(adapter);
    o.drive_c = dir.string();
    if (!close_blocked) o.disk_free_bytes = demo ? kDemoAreaBytes : kGameImageSize;  // the slot file, not a byte more
    vrk_test::GameMachine m(o);
    core_handlers_register();
    key_handler_install();
    slot_lists_start_values();
    if (close_blocked)
        block_at_close(*m, dir, demo ? (renamed ? "EEMO.DAT" : "DEMO.DAT") : (renamed ? "HAME.DAT" : "GAME.DAT"));
    pc::Nanos t = m->now() + pc::kMilli;
    for (std::uint8_t scan : {kEnter, kUp, kEnter}) {
        if (scan == kUp && !renamed) continue;
        m->key_byte(scan, t);
        m->key_byte(static_cast<std::uint8_t>(scan | 0x80), t + 40 * pc::kMilli);
        t += 100 * pc::kMilli;
    }
    std::memset(demo_buffer.records, 'D', kDemoAreaBytes);
    ::testing::internal::CaptureStderr();
    if (demo)
        demo_save();
    else
        game_save();
    return ::testing::internal::GetCapturedStderr();
}

inline void expect_slot_file_saved_and_list_kept(pc::Adapter adapter) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("full_disk_" + std::to_string(::getpid()));
    const struct {
        bool demo;
        bool renamed;
        const char* saved;  // the file the save writes
    } cases[] = {{false, false, "GAME.DAT"}, {false, true, "HAME.DAT"}, {true, false, "DEMO.DAT"},
                 {true, true, "EEMO.DAT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        const std::string err = save_in_slot_1(adapter, dir, c.demo, c.renamed, false);
        const char* list_file = c.demo ? kDemoListFile : kSaveListFile;
        const char* earlier_file = c.demo ? "DEMO.DAT" : "GAME.DAT";
        const std::string list = slot_files::builtin_list(c.demo ? "DEMO    .DAT" : "GAME    .DAT");
        const std::string earlier(c.demo ? kDemoAreaBytes : kGameImageSize, 'E');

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

// A renamed slot whose file cannot be put in place: the earlier file and
// the list stay as they were, and the only line is the slot file's.
inline void expect_blocked_slot_file_leaves_list(pc::Adapter adapter) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("blocked_save_" + std::to_string(::getpid()));
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demo" : "game");
        const std::string err = save_in_slot_1(adapter, dir, demo, true, true);
        const char* list_file = demo ? kDemoListFile : kSaveListFile;
        const std::string d = dir.string() + "/";
        const std::string saved = demo ? "EEMO.DAT" : "HAME.DAT";
        EXPECT_EQ(vrk_test::read_text((dir / list_file).string()),
                  slot_files::builtin_list(demo ? "DEMO    .DAT" : "GAME    .DAT"));
        EXPECT_EQ(vrk_test::read_text((dir / (demo ? "DEMO.DAT" : "GAME.DAT")).string()),
                  std::string(demo ? kDemoAreaBytes : kGameImageSize, 'E'));
        EXPECT_TRUE(fs::is_directory(dir / saved));
        EXPECT_EQ(err.rfind("pc: could not save " + d + saved + " (", 0), 0u) << err;
        EXPECT_EQ(err.find("saved " + d), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    fs::remove_all(dir);
}

}  // namespace full_disk_save
