// The resident picture programs: their files byte for byte, what running
// them leaves in memory and in the picture slots, the pictures' format, the
// cockpit frame list's rules, DOS refusing a load when memory is full, damaged
// files, and the game started with and without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/herc_art.h"
#include "data/resident_art.h"
#include "resident/resident.h"
#include "startup_fixture.h"
#include "support/test_support.h"

namespace {

using namespace startup_test;

// Ties each resident program's file name to the slot it writes and the picture it must leave in
// memory. The table below is in the order resident_files() returns, so the file test can match
// both by index.
struct Res {
    const char* file;
    std::uint8_t slot;
    const std::uint8_t* picture;
};
const Res kRes[] = {{kResCockpitFile, kCockpitSlot, resident_cockpit_picture},
                    {kResMenuFile, kMenuSlot, resident_menu_picture},
                    {kResDoneFile, kDoneSlot, resident_mission_complete_picture}};

// The screen row and byte column of a page offset.
struct Place {
    int row, col;
};
Place place_of(std::uint16_t offset) { return {4 * (offset % 0x2000 / 90) + offset / 0x2000, offset % 0x2000 % 90}; }

// Reads a little-endian word: bytes 0x60, 0x00 give 96. There is no bounds check, so the caller
// must first know that at + 1 lies inside the file.
std::uint16_t word(const std::vector<std::uint8_t>& f, std::size_t at) {
    return static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8));
}

TEST(ResidentFiles, HeaderJumpPictureCodeAndTail) {
    const auto files = resident_files();
    ASSERT_EQ(files.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [name, f] = files[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(name, kRes[i].file);
        // 64 header bytes plus an image of 0x8020 bytes. This is an ASSERT because the reads below
        // reach image byte 0x801F, which is file byte 32863, the last one.
        ASSERT_EQ(f.size(), 32864u);
        EXPECT_EQ(f[0], 0x4D);
        EXPECT_EQ(f[1], 0x5A);
        // EXE header words by offset. The size is stored as 65 pages of 512 bytes with 96 used in
        // the last: 64 * 512 + 96 = 32864. The header length is 4 paragraphs, which is why the
        // image starts at byte 64.
        const std::pair<std::size_t, std::uint16_t> fields[] = {
            {0x02, 96}, {0x04, 65}, {0x06, 0}, {0x08, 4}, {0x0A, 29}, {0x0C, 0xFFFF}, {0x0E, 0},
            {0x10, 0},  {0x12, 0},  {0x14, 0}, {0x16, 0}, {0x18, 0x40}, {0x1A, 0}};
        for (const auto& [at, v] : fields) EXPECT_EQ(word(f, at), v) << "header offset " << at;
        for (std::size_t at = 0x1C; at < 0x40; ++at) EXPECT_EQ(f[at], 0) << at;
        const std::uint8_t* image = f.data() + 64;
        // A near jump whose distance, 0x8000, counts from the byte after it. It goes from offset 3
        // to 0x8003, over the 32768 picture bytes to the code behind them.
        EXPECT_EQ(image[0], 0xE9);
        EXPECT_EQ(image[1], 0x00);
        EXPECT_EQ(image[2], 0x80);
        EXPECT_TRUE(std::equal(kRes[i].picture, kRes[i].picture + 32768, image + 3));
        for (std::size_t at = 0x801A; at < 0x8020; ++at) EXPECT_EQ(image[at], 0x27) << at;
        // The three differ only in the picture and in the slot the code writes.
        std::vector<std::uint8_t> code(image + 0x8003, image + 0x801A);
        // The first file's 23 code bytes serve as the reference. That file is compared with itself
        // and gives 0; each of the other two must differ from it in exactly two bytes.
        std::vector<std::uint8_t> cockpit_code(files[0].second.begin() + 64 + 0x8003, files[0].second.begin() + 64 + 0x801A);
        int differ = 0;
        for (std::size_t k = 0; k < code.size(); ++k) differ += code[k] != cockpit_code[k];
        EXPECT_EQ(differ, i == 0 ? 0 : 2);
    }
}

TEST(ResidentFiles, HostWritesThemIntoTheGameFolder) {
    vrk_test::RunOptions o;
    o.exe = VRK_HERC_EXE;
    o.extra_args = {"--run", "ADAPTER.EXE"};
    o.menu = "";
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    // Compares whole files, so a wrong length fails as well as a wrong byte.
    for (const auto& [name, bytes] : resident_files()) EXPECT_EQ(vrk_test::read_file_bytes(r.game_dir + "/" + name), bytes) << name;
}

// A picture is four banks of 0x2000 bytes, and row y lies in bank y & 3 at 90 * (y >> 2); row 5,
// for example, starts at 0x2000 + 90. The 348 rows fill 87 * 90 = 7830 bytes of each bank, and the
// 362 left over must be zero. So must byte columns 0-4 and 85-89, which leaves 80 columns, or 640
// pixels, for drawing.
TEST(ResidentPictures, BankTailsAndOuterColumnsAreZero) {
    const std::uint8_t* pictures[] = {resident_cockpit_picture, resident_menu_picture, resident_mission_complete_picture,
                                      herc_loading_picture, herc_disk_prompt_picture};
    for (const std::uint8_t* p : pictures) {
        int lit = 0;
        for (int bank = 0; bank < 4; ++bank)
            for (int i = 87 * 90; i < 0x2000; ++i) {
                EXPECT_EQ(p[0x2000 * bank + i], 0);
            }
        for (int y = 0; y < 348; ++y)
            for (int c = 0; c < 90; ++c) {
                const std::uint8_t v = p[0x2000 * (y & 3) + 90 * (y >> 2) + c];
                if (c < 5 || c > 84) {
                    EXPECT_EQ(v, 0) << "row " << y << " column " << c;
                }
                // Counts bytes with at least one lit pixel, not single pixels.
                lit += v != 0;
            }
        EXPECT_GT(lit, 1000);  // a drawn picture, not a blank one
    }
}

TEST(ResidentPictures, CockpitFrameListFollowsItsRules) {
    ASSERT_GT(herc_cockpit_frame_ops, 4000u);
    std::set<std::uint16_t> seen;
    std::vector<std::vector<int>> cols(191);
    int last_row = 0, last_col = -1;
    for (std::size_t i = 0; i < herc_cockpit_frame_ops; ++i) {
        const CockpitFrameOp& op = herc_cockpit_frame_list[i];
        EXPECT_TRUE(seen.insert(op.offset).second) << "byte touched twice: " << op.offset;
        EXPECT_EQ(op.value & op.mask, 0) << i;
        const auto [row, col] = place_of(op.offset);
        ASSERT_LE(row, 190) << i;
        ASSERT_GE(col, 5);
        ASSERT_LE(col, 84);
        EXPECT_TRUE(row > last_row || (row == last_row && col > last_col)) << "not in screen order at " << i;
        last_row = row;
        last_col = col;
        cols[row].push_back(col);
        // What a whole byte stores is the cockpit picture's byte.
        const std::uint8_t pic = resident_cockpit_picture[op.offset];
        EXPECT_EQ(op.value, pic & static_cast<std::uint8_t>(~op.mask)) << i;
    }
    std::vector<int> posts;
    for (int c = 5; c <= 13; ++c) posts.push_back(c);
    for (int c = 76; c <= 84; ++c) posts.push_back(c);
    for (int row = 0; row <= 190; ++row) {
        EXPECT_FALSE(cols[row].empty()) << row;
        if (row <= 3) {
            EXPECT_EQ(cols[row], posts) << row;
        }
        if (row >= 188) {
            EXPECT_EQ(cols[row].size(), 80u) << row;
        }
        if (row >= 4 && row <= 154) {
            EXPECT_GE(cols[row].size(), 14u) << row;
            EXPECT_LE(cols[row].size(), 46u) << row;
        }
        if (row >= 155 && row <= 188) {
            EXPECT_GE(cols[row].size(), cols[row - 1].size()) << "the frame grows towards the coaming at row " << row;
        }
    }
    int narrow = 0;
    for (int row = 4; row <= 154; ++row) narrow += cols[row].size() <= 30;
    EXPECT_GT(2 * narrow, 151) << "most rows 4-154 take 30 bytes or fewer";
}

// The figures the frame list and the roll marks are built to, counted from
// the data.
TEST(ResidentPictures, CockpitFrameAndRollMarkFigures) {
    std::size_t whole = 0, zero = 0, full = 0;
    std::set<int> masks;
    std::vector<std::size_t> row_bytes(191, 0);
    for (std::size_t i = 0; i < herc_cockpit_frame_ops; ++i) {
        const CockpitFrameOp& op = herc_cockpit_frame_list[i];
        if (op.mask == 0) {
            ++whole;
            zero += op.value == 0;
            full += op.value == 0xFF;
        } else {
            masks.insert(op.mask);
        }
        const int row = place_of(op.offset).row;
        if (row <= 190) ++row_bytes[std::size_t(row)];
    }
    std::size_t pairs = 0, fewest = 1000, most = 0;
    for (int list = 0; list < 32; ++list) {
        std::size_t n = 0;
        for (std::size_t at = herc_roll_mark_list_starts[list]; at < herc_roll_mark_words && herc_roll_mark_lists[at] != 0xFFFF;
             at += 2)
            ++n;
        pairs += n;
        fewest = std::min(fewest, n);
        most = std::max(most, n);
    }
    const struct {
        const char* figure;
        std::size_t got, want;
    } figures[] = {
        {"frame operations", herc_cockpit_frame_ops, 5046},
        {"whole bytes", whole, 3996},
        {"whole bytes storing 0", zero, 1231},
        {"whole bytes storing 0xFF", full, 512},
        {"partial bytes", herc_cockpit_frame_ops - whole, 1050},
        {"partial masks", masks.size(), 34},
        {"bytes of row 0", row_bytes[0], 18},
        {"bytes of row 160", row_bytes[160], 43},
        {"bytes of row 180", row_bytes[180], 67},
        {"bytes of row 190", row_bytes[190], 80},
        {"roll-mark pairs", pairs, 461},
        {"shortest roll-mark list", fewest, 11},
        {"longest roll-mark list", most, 19},
    };
    for (const auto& f : figures) EXPECT_EQ(f.got, f.want) << f.figure;
}

// The head-up tape markers move through the view clear of the frame: no
// byte operation covers a pixel of their paths (the vertical-speed marker
// at pixels 232-247, rows 14-147; the speed marker at 272-287, rows 14-138),
// nor of the same paths 9 rows lower, where a shaken frame draws them while
// the frame stays in place.
TEST(ResidentPictures, TapeMarkersRunClearOfTheFrame) {
    constexpr int kShake = 9;
    const struct {
        int first_col, first_row, last_row;
    } paths[] = {{29, 14, 147}, {34, 14, 138}};
    for (std::size_t i = 0; i < herc_cockpit_frame_ops; ++i) {
        const CockpitFrameOp& op = herc_cockpit_frame_list[i];
        const auto [row, col] = place_of(op.offset);
        for (const auto& p : paths)
            for (int shift : {0, kShake})
                if (row >= p.first_row + shift && row <= p.last_row + shift &&
                    (col == p.first_col || col == p.first_col + 1))
                    ADD_FAILURE() << "the frame covers row " << row << " byte column " << col << " of a marker's path"
                                  << (shift ? " in a shaken frame" : "");
    }
}

// The ground lights only the odd dots of the view, so an upright dark line
// of the frame beside the view that lies on even dots alone vanishes over
// the ground: every dark frame pixel one dot wide with the view on one side
// of it or both, and the same above and below, lies on an odd dot.
TEST(ResidentPictures, UprightFrameLinesKeepAnOddDot) {
    std::vector<std::vector<int>> px(191, std::vector<int>(720, 0));  // 0 view, 1 lit frame, 2 dark frame
    for (std::size_t i = 0; i < herc_cockpit_frame_ops; ++i) {
        const CockpitFrameOp& op = herc_cockpit_frame_list[i];
        const auto [row, col] = place_of(op.offset);
        ASSERT_LE(row, 190) << i;
        for (int b = 0; b < 8; ++b)
            if (!((op.mask >> (7 - b)) & 1)) px[std::size_t(row)][std::size_t(col * 8 + b)] = (op.value >> (7 - b)) & 1 ? 1 : 2;
    }
    auto lone_dark = [&](int x, int y) {
        const int left = px[y][x - 1], right = px[y][x + 1];
        return px[y][x] == 2 && left != 2 && right != 2 && (left == 0 || right == 0);
    };
    for (int y = 1; y < 190; ++y)
        for (int x = 40; x < 680; x += 2)
            EXPECT_FALSE(lone_dark(x, y - 1) && lone_dark(x, y) && lone_dark(x, y + 1)) << "pixel " << x << ", row " << y;
}

// When the stores window closes, the panel paints its own picture of the
// left panel window back (rows 204-265, byte columns 21-28); the cockpit
// picture shows the same bytes there from the start.
TEST(ResidentPictures, CockpitPanelWindowIsThePanelsOwnPicture) {
    // The panel's picture is stored row after row, 8 bytes each, without banks. Row 205, column 22
    // is byte 9 there and 0x2000 + 90 * 51 + 22 in the cockpit picture.
    for (int y = 204; y <= 265; ++y)
        for (int col = 21; col <= 28; ++col)
            EXPECT_EQ(resident_cockpit_picture[0x2000 * (y % 4) + 90 * (y / 4) + col],
                      herc_panel_window_picture[(y - 204) * 8 + (col - 21)])
                << "row " << y << " byte column " << col;
}

// --- running them --------------------------------------------------------------------------

struct ResMachine {
    Folder c;
    std::unique_ptr<pc::Machine> m;
    ResMachine() {
        for (const auto& [name, bytes] : resident_files()) write_bytes(c / name, bytes);
        pc::write_program_file(c.path, "PROBE.EXE", "probe");
        pc::Machine::Config cfg;
        cfg.adapter = pc::Adapter::hercules;
        cfg.drive_c = c.path;
        cfg.min_timed_section_ns = 0;
        cfg.compute_costs = false;
        m = std::make_unique<pc::Machine>(cfg);
        // The probe notes its own PSP and ends through DOS function 4Ch with code 0. It does not
        // stay resident, so probing leaves the next load address unchanged.
        m->add_program("probe", [this](pc::Machine& mm) {
            probe_psp = mm.psp();
            pc::Regs r;
            r.ax = 0x4C00;
            mm.int86(0x21, r);
        });
        // Fills vectors 0x17 to 0x19, four bytes each, with a marker, so that a slot nobody wrote
        // reads back as EEEE:EEEE.
        for (std::uint16_t at = 0x5C; at < 0x68; ++at) m->write8(0, at, 0xEE);
    }
    // A slot is an interrupt vector: four bytes at 4 * n in segment 0, the offset word first and
    // the segment word after it.
    pc::FarAddr slot(std::uint8_t n) const {
        return pc::FarAddr{m->read16(0, static_cast<std::uint16_t>(4 * n)), m->read16(0, static_cast<std::uint16_t>(4 * n + 2))};
    }
    bool picture_at(pc::FarAddr a, const std::uint8_t* picture) const {
        return std::equal(picture, picture + 32768, m->ram() + pc::linear(a.seg, a.off));
    }
    std::uint16_t probe_psp = 0;
    // The first free paragraph: where the next program's block starts.
    std::uint16_t next_psp() {
        EXPECT_TRUE(m->exec("PROBE.EXE"));
        return probe_psp;
    }
};

TEST(ResidentRun, EachWritesOnlyItsOwnSlotAndStaysResident) {
    for (const Res& res : kRes) {
        SCOPED_TRACE(res.file);
        ResMachine rm;
        // Has to be taken before the resident program loads, because it predicts the PSP that
        // program will get.
        const std::uint16_t psp = rm.next_psp();
        ASSERT_TRUE(rm.m->exec(res.file));
        // The high byte is DOS's way of ending, 3 for staying resident; the low byte is the
        // program's own exit code, 0.
        EXPECT_EQ(rm.m->last_exit_code(), 0x300);  // ended by staying resident
        for (const Res& other : kRes) {
            const pc::FarAddr s = rm.slot(other.slot);
            if (other.slot == res.slot) {
                // The PSP takes 256 bytes, or 0x10 paragraphs, and the image follows it. Offset 3
                // skips the jump at the image's start.
                EXPECT_EQ(s.seg, psp + 0x10);  // the load segment
                EXPECT_EQ(s.off, 0x0003);
                EXPECT_TRUE(rm.picture_at(s, res.picture));
            } else {
                EXPECT_EQ(s.seg, 0xEEEE);
                EXPECT_EQ(s.off, 0xEEEE);
            }
        }
        // Kept: the PSP and the image through the picture's last byte.
        EXPECT_EQ(rm.next_psp(), psp + 0x811);
    }
}

TEST(ResidentRun, TwiceLeavesTwoCopiesAndTheSlotNamesTheLater) {
    ResMachine rm;
    ASSERT_TRUE(rm.m->exec(kResDoneFile));
    const pc::FarAddr first = rm.slot(kDoneSlot);
    ASSERT_TRUE(rm.m->exec(kResDoneFile));
    const pc::FarAddr second = rm.slot(kDoneSlot);
    // The second copy loads right behind what the first one kept, and the first picture must
    // survive that load.
    EXPECT_EQ(second.seg, first.seg + 0x811);
    EXPECT_EQ(second.off, 3);
    EXPECT_TRUE(rm.picture_at(first, resident_mission_complete_picture));
    EXPECT_TRUE(rm.picture_at(second, resident_mission_complete_picture));
    // Any order: the others still write only their own slots.
    ASSERT_TRUE(rm.m->exec(kResMenuFile));
    ASSERT_TRUE(rm.m->exec(kResCockpitFile));
    EXPECT_EQ(rm.slot(kDoneSlot), second);
    EXPECT_TRUE(rm.picture_at(rm.slot(kMenuSlot), resident_menu_picture));
    EXPECT_TRUE(rm.picture_at(rm.slot(kCockpitSlot), resident_cockpit_picture));
}

TEST(ResidentRun, LoadRefusedWithDosErrorWhenMemoryIsFull) {
    ResMachine rm;
    constexpr std::uint16_t kNameSeg = 0xC000;  // outside conventional memory
    const char name[] = "RES_MENU.EXE";
    // sizeof counts the closing zero, which DOS needs at the end of a file name.
    for (std::size_t i = 0; i < sizeof name; ++i) rm.m->write8(kNameSeg, static_cast<std::uint16_t>(i), name[i]);
    int loaded = 0;
    pc::Regs r;
    // The limit of 100 ends the loop even if no load is ever refused. The registers are set afresh
    // each time because the call returns its results in them; DX stays 0, the name's offset.
    for (; loaded < 100; ++loaded) {
        r = pc::Regs{};
        r.ax = 0x4B00;
        r.ds = kNameSeg;
        rm.m->int86(0x21, r);
        if (r.carry) break;
    }
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 8);  // insufficient memory
    // A load needs 0x82F paragraphs: 0x10 for the PSP, 0x802 for the image and the 29 extra the
    // header asks for. Each copy then keeps 0x811. From 0x0800 to 0xA000 that gives 36817 / 2065 =
    // 17, plus the first, so 18 copies.
    EXPECT_EQ(loaded, (0xA000 - 0x0800 - 0x82F) / 0x811 + 1);
    // The copies stay; the slot names the last one that fitted.
    const pc::FarAddr s = rm.slot(kMenuSlot);
    EXPECT_EQ(s.seg, 0x0800 + 0x10 + (loaded - 1) * 0x811);
    EXPECT_TRUE(rm.picture_at(s, resident_menu_picture));
}

TEST(ResidentRun, DamagedFilesNeverRunAwayOrWriteTheSlot) {
    const std::vector<std::uint8_t> good = resident_files()[1].second;
    struct Damage {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> apply;
        bool loads;
    };
    // The first four must be refused by the loader. The last three load and then go wrong while
    // running: at the first code byte, in an endless two-byte jump, or at a start segment 0x9000
    // paragraphs past the load segment, far beyond the image. There exec still has to return and
    // report the program as loaded.
    const Damage cases[] = {
        {"truncated", [](std::vector<std::uint8_t>& f) { f.resize(20000); }, false},
        {"header only", [](std::vector<std::uint8_t>& f) { f.resize(64); }, false},
        {"page count zero", [](std::vector<std::uint8_t>& f) { f[4] = f[5] = 0; }, false},
        {"header larger than the file", [](std::vector<std::uint8_t>& f) { f[8] = 0xFF; f[9] = 0xFF; }, false},
        {"unknown instruction", [](std::vector<std::uint8_t>& f) { f[64 + 0x8003] = 0x0F; }, true},
        {"jump to itself", [](std::vector<std::uint8_t>& f) { f[64] = 0xEB; f[65] = 0xFE; }, true},
        {"entry outside the image", [](std::vector<std::uint8_t>& f) { f[0x16] = 0x00; f[0x17] = 0x90; }, true},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        ResMachine rm;
        std::vector<std::uint8_t> f = good;
        d.apply(f);
        // Replaces the good file the constructor wrote; the machine is new for each case, so no
        // slot or memory carries over.
        write_bytes(rm.c / kResMenuFile, f);
        EXPECT_EQ(rm.m->exec(kResMenuFile), d.loads);
        EXPECT_EQ(rm.slot(kMenuSlot).seg, 0xEEEE);
        EXPECT_EQ(rm.next_psp(), 0x0800);  // nothing stayed resident
    }
}

// --- the game with and without them -----------------------------------------------------------

TEST(ResidentGame, PowerOnRunsTheResidentProgramsThenTheGame) {
    vrk_test::RunOptions o;
    o.exe = VRK_HERC_EXE;
    o.menu = "";
    o.stop_ms = 3000;
    o.shot = true;
    o.shot_native = true;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("in_menus"), 1);
    // The start menu shows the resident menu picture (the title box holds the prompts).
    const vrk_test::Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 348);
    // Pixel (0, 0) lies in the outer columns the pictures leave zero, so its colour stands for
    // unlit.
    const std::uint32_t dark = img.at(0, 0);
    int differ = 0;
    for (int y = 0; y < 348; ++y)
        for (int x = 0; x < 720; ++x) {
            if (y >= 36 && y <= 93 && x >= 224 && x < 504) continue;  // the title box
            if (y >= 188 && y < 188 + 41 && x >= 13 * 8 && x < 33 * 8) continue;  // COMBAT's highlight
            // Bit 7 is the leftmost pixel of a byte, so x = 10 is bit 5 of byte 1.
            const bool lit = (resident_menu_picture[0x2000 * (y & 3) + 90 * (y >> 2) + x / 8] >> (7 - x % 8)) & 1;
            differ += lit != (img.at(x, y) != dark);
        }
    // 250560 / 50 allows up to 5011 differing pixels, two percent of the screen.
    EXPECT_LT(differ, 720 * 348 / 50);  // the picture, give or take a highlight
}

TEST(ResidentGame, GameWithoutTheResidentProgramsRunsWithoutFault) {
    vrk_test::RunOptions o;
    o.exe = VRK_HERC_EXE;
    // Starts the game program directly, so none of the resident programs has filled a slot. What
    // the menu then shows is not checked, just that the run ends normally in the menus.
    o.extra_args = {"--run", "VRK_H.EXE"};
    o.menu = "";
    o.keys = "t1000 Right tap\nt1500 Left tap\n";  // highlights move over whatever the slot gave
    o.stop_ms = 3000;
    o.shot = true;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("in_menus"), 1);
    // Equal to stop_ms: the run lasted its full time and did not end early.
    EXPECT_EQ(r.value("sim_ms"), 3000);
}

}  // namespace
