// Slot lists, slot files and the slot screens with the name editor, called
// directly on a simulated PC with a game folder of its own.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/core.h"
#include "core/handlers.h"
#include "display/display.h"
#include "frontend/demo_buffer.h"
#include "frontend/frontend.h"
#include "frontend/slot_files.h"
#include "full_disk_save_fixture.h"
#include "support/game_machine.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string entry(const SlotList& l, int n) { return std::string(reinterpret_cast<const char*>(l.names[n])); }

class FrontendSlots : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("slots_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        vrk_test::GameMachineOptions o = vrk_test::with_display_data();
        o.drive_c = dir_.string();
        m_.start(o);
        core_handlers_register();
        key_handler_install();
        slot_lists_start_values();
        t_ = m_->now() + pc::kMilli;
    }
    void TearDown() override {
        m_.stop();
        fs::remove_all(dir_);
    }

    // A key pressed and released, 40 ms later, then a pause.
    void tap(std::uint8_t scan) {
        m_->key_byte(scan, t_);
        m_->key_byte(static_cast<std::uint8_t>(scan | 0x80), t_ + 40 * pc::kMilli);
        t_ += 100 * pc::kMilli;
    }
    // Lets the queued keys arrive.
    void settle() {
        while (m_->now() < t_) m_->poll();
    }
    void taps(std::initializer_list<std::uint8_t> scans) {
        for (std::uint8_t s : scans) tap(s);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    void write_list(const std::string& name, const std::string& text) {
        vrk_test::write_text(file(name), text);
    }

    static constexpr std::uint8_t kEsc = 0x01, kEnter = 0x1C, kUp = 0x28, kDown = 0x35, kLeft = 0x2C,
                                  kRight = 0x2D;

    fs::path dir_;
    vrk_test::GameMachine m_;
    pc::Nanos t_ = 0;
};

std::string builtin_list(const char* name) {
    std::string s;
    for (int i = 0; i < 5; ++i) s += std::string(name) + '\0';
    return s;
}

TEST(FrontendSlotNames, ValidNames) {
    const struct {
        const char* name;  // 13 bytes with the terminator
        bool valid;
    } cases[] = {
        {"GAME    .DAT", true},  {"ABCDEFGH.DAT", true},  {"A       .DAT", true},
        {" B  C   .DAT", true},  {"        .DAT", false}, {"game    .DAT", true},
        {"..\\ETC  .DAT", false}, {"A/B     .DAT", false}, {"C:GAME  .DAT", false},
        {"GAME    .EXE", false}, {"GAME    .DA", false},  {"GAME1   .DAT", true},
        {"G_1-(~)$.dat", true},  {"GA*E    .DAT", false}, {"GA?E    .DAT", false},
        {"GA.E    .DAT", false}, {"GAME\x01   .DAT", false}, {"GAM\xC9   .DAT", false},
    };
    for (const auto& c : cases) {
        std::uint8_t b[13] = {};
        std::memcpy(b, c.name, std::strlen(c.name));
        EXPECT_EQ(slot_name_valid(b), c.valid) << c.name;
    }
    std::uint8_t unterminated[13];
    std::memcpy(unterminated, "GAME    .DATX", 13);
    EXPECT_FALSE(slot_name_valid(unterminated));
}

TEST_F(FrontendSlots, BuiltInLists) {
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(entry(gs.frontend.game_slot_names, n), "GAME    .DAT");
        EXPECT_EQ(entry(gs.frontend.demo_slot_names, n), "DEMO    .DAT");
    }
}

TEST_F(FrontendSlots, ListsReadAndWrite) {
    key_handler_restore();
    EXPECT_FALSE(save_list_read());
    EXPECT_FALSE(demo_list_read());
    std::string list = builtin_list("ABC     .DAT");
    write_list("SAVELIST.DAT", list);
    ASSERT_TRUE(save_list_read());
    EXPECT_EQ(entry(gs.frontend.game_slot_names, 4), "ABC     .DAT");
    std::memcpy(gs.frontend.game_slot_names.names[2], "XYZ     .DAT", 12);
    save_list_write();
    const std::vector<std::uint8_t> bytes = vrk_test::read_file_bytes(file("SAVELIST.DAT"));
    ASSERT_EQ(bytes.size(), 65u);
    EXPECT_EQ(std::memcmp(bytes.data() + 26, "XYZ     .DAT", 13), 0);
    EXPECT_EQ(std::memcmp(bytes.data(), list.data(), 26), 0);
    key_handler_install();
}

TEST_F(FrontendSlots, ChooserWrapsAndEditorChangesTheStem) {
    // Up from slot 1 wraps to slot 5; Enter; then in the editor: up on G
    // gives H, left from the first letter goes to the eighth, down on a
    // blank gives Z, Enter confirms.
    taps({kUp, kEnter, kUp, kLeft, kDown, kEnter});
    const int slot = game_save_menu();
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(gs.frontend.chosen_slot_row, 112);
    EXPECT_EQ(entry(gs.frontend.game_slot_names, 4), "HAME   Z.DAT");
    EXPECT_EQ(entry(gs.frontend.game_slot_names, 0), "GAME    .DAT");
    EXPECT_EQ(gs.frontend.slot_name_cursor, kSlotLastLetterX);
    EXPECT_EQ(gs.flight.player_aircraft.panel_dirty, 0xFF);
}

TEST_F(FrontendSlots, LetterSteps) {
    // Down from slot 5 wraps to slot 1 (up, then down twice: 5, 1, 2).
    // Letters: up on Z is a blank, up on a blank is A; down on A is a blank.
    std::memcpy(gs.frontend.game_slot_names.names[1], "Z A     .DAT", 12);
    taps({kUp, kDown, kDown, kEnter,                   // slot 2
          kUp,                                         // Z -> blank
          kRight, kRight, kDown,                       // A -> blank
          kRight, kUp,                                 // blank -> A
          kRight, kRight, kRight, kRight, kRight, kUp,  // wrapped to the first: blank -> A
          kEnter});
    EXPECT_EQ(game_save_menu(), 1);
    EXPECT_EQ(gs.frontend.chosen_slot_row, 88);
    EXPECT_EQ(entry(gs.frontend.game_slot_names, 1), "A  A    .DAT");
}

TEST_F(FrontendSlots, EscInTheEditorCancelsButKeepsTheEdits) {
    taps({kEnter, kUp, kEsc});
    EXPECT_EQ(game_save_menu(), kSlotCancelled);
    EXPECT_EQ(entry(gs.frontend.game_slot_names, 0), "HAME    .DAT");
    EXPECT_EQ(key_read(kKeyEsc), 0);
}

TEST_F(FrontendSlots, LoadScreenIsAChooserOnly) {
    taps({kDown, kDown, kEnter});
    EXPECT_EQ(demo_load_menu(), 2);
    EXPECT_EQ(gs.frontend.chosen_slot_row, 96);
    settle();  // the load screen leaves Enter as it is: let it go first
    taps({kEsc});
    EXPECT_EQ(game_load_menu(), kSlotCancelled);
    EXPECT_EQ(key_read(kKeyEsc), 0);
}

TEST_F(FrontendSlots, ChooserCursorSitsOnTheSlotNumber) {
    taps({kEnter, kEsc});
    game_save_menu();
    auto cell = [&](int line, int column) {
        std::vector<std::uint8_t> c;
        for (int n = 0; n < 6; ++n)
            c.push_back(m_->ram()[0xB8000 + ((line + n) & 1) * 0x2000 + 80 * ((line + n) >> 1) + column]);
        return c;
    };
    // The chooser's cursor stays inverted on slot 1's number, the editor's
    // on the first letter of its name; slot 2's number is not inverted.
    const std::vector<std::uint8_t> slot1 = cell(80, 32), slot2 = cell(88, 32), letter = cell(80, 36);
    // The same cells drawn again on a fresh box for reference.
    text_box_fill();
    dark_glyph_draw(80, 32, 1);
    dark_glyph_draw(80, 36, 'G' - 0x37);
    dark_glyph_draw(88, 32, 2);
    gs.display.highlight_rect = HighlightRect{6, 1, 32 * 8};
    rect_invert(80);
    gs.display.highlight_rect = HighlightRect{6, 1, 36 * 8};
    rect_invert(80);
    EXPECT_EQ(slot1, cell(80, 32));
    EXPECT_EQ(letter, cell(80, 36));
    EXPECT_EQ(slot2, cell(88, 32));
    EXPECT_NE(slot1, slot2);
}

TEST_F(FrontendSlots, GameSaveWritesTheImageAndTheList) {
    write_list("SAVELIST.DAT", builtin_list("GAME    .DAT"));
    gs.flight.player_aircraft.panel_dirty = 0;
    gs.frontend.score = 1234;
    taps({kDown, kDown, kEnter, kRight, kUp, kEnter});  // slot 3: "GBME"
    game_save();
    const std::vector<std::uint8_t> img = vrk_test::read_file_bytes(file("GBME.DAT"));
    ASSERT_EQ(img.size(), 65535u);
    EXPECT_EQ(std::memcmp(img.data(), data_segment.bytes, 65535), 0);
    const std::vector<std::uint8_t> list = vrk_test::read_file_bytes(file("SAVELIST.DAT"));
    ASSERT_EQ(list.size(), 65u);
    EXPECT_EQ(std::memcmp(list.data() + 26, "GBME    .DAT", 13), 0);
    EXPECT_EQ(gs.flight.player_aircraft.panel_dirty, 0xFF);
    EXPECT_EQ(m_->vector(9), key_handler_address());  // the handler is installed again
}

// A disk that fills up between the slot file and its list: the slot file
// is saved, the list kept, and the lines say so.
TEST(FrontendSlotsFullDisk, SlotFileSavedListKept) {
    full_disk_save::expect_slot_file_saved_and_list_kept(pc::Adapter::cga);
}

// A slot file that cannot be put in place: the list is not written.
TEST(FrontendSlotsFullDisk, SlotFileNotPutInPlaceListNotWritten) {
    full_disk_save::expect_blocked_slot_file_leaves_list(pc::Adapter::cga);
}

TEST_F(FrontendSlots, GameLoadRestoresTheSavedState) {
    write_list("SAVELIST.DAT", builtin_list("GAME    .DAT"));
    gs.frontend.score = 777;
    gs.flight.player_aircraft.altitude = 1500;
    taps({kDown, kDown, kEnter, kEnter});  // save into slot 3
    game_save();
    const VectorValue saved = gs.core.saved_key_vector;
    gs.frontend.score = 1;
    gs.flight.player_aircraft.altitude = 64;
    taps({kEnter});  // load slot 1: the same file
    game_load();
    EXPECT_EQ(gs.frontend.score, 777);
    EXPECT_EQ(gs.flight.player_aircraft.altitude, 1500);
    EXPECT_EQ(gs.core.saved_key_vector.segment, saved.segment);
    EXPECT_EQ(gs.core.saved_key_vector.offset, saved.offset);
}

TEST_F(FrontendSlots, NoListNoScreenNoFile) {
    gs.flight.player_aircraft.panel_dirty = 0;
    taps({kEnter, kEnter});
    game_save();
    game_load();
    demo_save();
    demo_load();
    EXPECT_FALSE(fs::exists(file("GAME    .DAT")));
    EXPECT_FALSE(fs::exists(file("GAME.DAT")));
    EXPECT_FALSE(fs::exists(file("DEMO.DAT")));
    EXPECT_EQ(gs.flight.player_aircraft.panel_dirty, 0xFF);  // the cockpit redrawn
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 0);
}

TEST_F(FrontendSlots, DamagedListNamesNeverReachDos) {
    // Names that try to leave the folder, wildcards, and a name without its end.
    std::string list;
    for (const char* n : {"..\\OUT   .DAT", "../OUT   .DAT", "C:\\OUT  .DAT", "G?ME    .DAT", "OUT     .EXEX"}) {
        std::string e(n);
        e.resize(13, '\0');
        list += e;
    }
    fs::create_directories(dir_ / "sub");
    write_list("SAVELIST.DAT", list);
    for (int slot = 0; slot < 5; ++slot) {
        std::initializer_list<std::uint8_t> down{kDown};
        for (int i = 0; i < slot; ++i) taps(down);
        taps({kEnter, kEnter});
        game_save();
    }
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // the list only
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "OUT.DAT"));
}

TEST_F(FrontendSlots, RandomListFilesAndMissingSlotFiles) {
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<char>(seed >> 16);
    };
    for (int round = 0; round < 20; ++round) {
        std::string list(static_cast<std::size_t>(round * 4), '\0');
        for (char& c : list) c = next();
        write_list("SAVELIST.DAT", list);
        write_list("DEMOLIST.DAT", list);
        taps({kEnter});
        game_load();  // a name the list gives, never a file that is there
        taps({kEnter});
        demo_load();
        taps({kEnter, kEnter});
        game_save();
        taps({kEnter, kEnter});
        demo_save();
    }
    // Only the two lists and files with names the game can make.
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        if (name == "SAVELIST.DAT" || name == "DEMOLIST.DAT") continue;
        EXPECT_TRUE(e.is_regular_file()) << name;
        std::string stem = name.substr(0, name.find('.'));
        EXPECT_EQ(name.substr(name.find('.')), ".DAT");
        for (char c : stem) EXPECT_TRUE(c >= 'A' && c <= 'Z') << name;
    }
}

TEST_F(FrontendSlots, ShortAndLongDemoFiles) {
    write_list("DEMOLIST.DAT", builtin_list("DEMO    .DAT"));
    std::memset(demo_buffer.records, 9, kDemoAreaBytes);
    // Only the bytes the file holds are read.
    vrk_test::write_text(file("DEMO.DAT"), std::string(7, '\x01'));
    taps({kEnter});
    demo_load();
    EXPECT_EQ(demo_buffer.records[6], 1);
    EXPECT_EQ(demo_buffer.records[7], 9);
    // A longer file fills the record area and no more.
    vrk_test::write_text(file("DEMO.DAT"), std::string(5000, '\x02'));
    taps({kEnter});
    demo_load();
    EXPECT_EQ(demo_buffer.records[kDemoAreaBytes - 1], 2);
    EXPECT_EQ(demo_buffer.record_pointer, 0);
}

}  // namespace
