// The Hercules art converters: the art converter reproduces the build's
// arrays from the sources, and a piece that does not fit stops it with the
// file named; the resident picture converter names every rule and figure of
// the cockpit frame list that an edit breaks.
#include "art_fixture.h"

namespace {

using vrk_test::ArtCopy;
using vrk_test::BadCase;
namespace fs = std::filesystem;

const fs::path kHercArtGen = vrk_test::build_dir() / "herc_art_gen";
const fs::path kResidentArtGen = vrk_test::build_dir() / "resident_art_gen";

// Runs the converter once for each part on a copy of the sources and compares the whole text it
// writes with the file the build generated. The names differ: the copy gets sprites.cpp where the
// build has herc_art_sprites.cpp.
TEST(HercArtConverter, ReproducesTheBuildsArrays) {
    ASSERT_TRUE(fs::exists(kHercArtGen)) << kHercArtGen;
    ArtCopy copy(kHercArtGen);
    const fs::path generated = vrk_test::build_dir() / "generated" / "art";
    for (const char* part : {"sprites", "panel", "pictures"}) {
        std::string err;
        ASSERT_EQ(copy.run(part, err), 0) << err;
        EXPECT_EQ(vrk_test::read_text(copy.root / (std::string(part) + ".cpp")),
                  vrk_test::read_text(generated / ("herc_art_" + std::string(part) + ".cpp")))
            << part;
    }
}

// Each case changes one piece of text and expects exit status 1 with the given words somewhere in
// the error output, so the wording of the converter's messages is part of what is tested.
TEST(HercArtConverter, StopsOnPiecesThatDoNotFit) {
    // The edits sit just past a limit where they can. Symbol 0 is 2 bytes wide, so its rows hold
    // 16 characters and the edited row has 17. The panel window ends at byte column 28: x 230 is
    // in column 28, x 232 in column 29. The picture starts at byte column 5: x 40 is in column 5,
    // x 39 in column 4. When a limit moves, the edit has to move with it.
    const BadCase cases[] = {
        {"symbol row too wide", "panel", "herc/panel.txt", "symbol 0 2 12\n............##..",
         "symbol 0 2 12\n............##...", "herc/panel.txt:"},
        {"symbol of the wrong size", "panel", "herc/panel.txt", "symbol 5 4 15", "symbol 5 4 14", "is 4 bytes x 15 rows"},
        {"icon moved", "panel", "herc/panel.txt", "icon 1 22 241", "icon 1 23 241", "lies at column 22, row 241"},
        {"marker missing", "panel", "herc/panel.txt", "marker 12", "marker 0", "offsets 0 and 12, each once"},
        {"panel window drawn outside", "panel", "herc/panel_window.draw", "line 230 204 230 265 1",
         "line 232 204 232 265 1", "outside rows 204..265, byte columns 21..28"},
        {"briefing box painted", "pictures", "herc/mission_select.draw", "rect 78 91 649 328 0",
         "rect 78 91 649 328 0\nrect 300 40 310 50 1", "briefing box"},
        {"picture outside its columns", "pictures", "herc/mission_select.draw", "box 40 0 679 347 1",
         "box 39 0 679 347 1", "byte columns 5..84"},
        {"number out of range", "pictures", "herc/mission_select.draw", "box 40 0 679 347 1", "box 40 0 679 99999 1",
         "number out of range"},
        {"mission title missing", "pictures", "herc/mission_select.draw", "\"THE TEA PARTY\"", "\"\"", "mission row 1"},
        {"unknown command", "pictures", "herc/mission_select.draw", "dots 40 0", "flood 40 0", "unknown command"},
        {"set missing", "sprites", "sprites/sets.txt", "\n9 blank\n", "\n", "all 60 sets"},
        {"bad zoom scale", "sprites", "sprites/sets.txt", "incoming_missile.txt 1.9", "incoming_missile.txt -1.9",
         "not a scale factor"},
        {"text too large", "pictures", "herc/mission_select.draw", "bigc 360 4 1 2 2", "bigc 360 4 1 2 200", "scales are 1..16"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so that one case's edit cannot cause the next one's error.
        ArtCopy copy(kHercArtGen);
        copy.edit(c.file, c.from, c.to);
        std::string err;
        EXPECT_EQ(copy.run(c.part, err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// Two dark dots in the window's top rows break the rule of rows 0-3 on two
// rows and move figures; one run names them all.
TEST(ResidentArtConverter, NamesEveryBrokenRuleAndFigureInOneRun) {
    ASSERT_TRUE(fs::exists(kResidentArtGen)) << kResidentArtGen;
    ArtCopy copy(kResidentArtGen);
    std::string err;
    // The unedited sources must pass first; otherwise the complaints below could not be put down
    // to the edit.
    ASSERT_EQ(copy.run("", err), 0) << err;
    // One dot in row 1 and one in row 2, each costing one more operation and one more partial
    // byte: 5046 becomes 5048, 1050 becomes 1052, and each row's count goes from 18 to 19. A
    // redrawn frame with other figures needs new numbers below.
    copy.edit("herc/cockpit.draw", "# rivets on the lit faces\n", "plot 300 1 0\nplot 400 2 0\n");
    EXPECT_EQ(copy.run("", err), 1);
    for (const char* broken :
         {"frame row 1 must hold exactly the two corner posts", "frame row 2 must hold exactly the two corner posts",
          "operations: 5048, must be 5046", "partial bytes: 1052, must be 1050", "bytes of row 1: 19, must be 18",
          "bytes of row 2: 19, must be 18"})
        EXPECT_NE(err.find(broken), std::string::npos) << broken << "\n" << err;
}

}  // namespace
