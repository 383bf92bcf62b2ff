// The art converter: it reproduces the build's arrays from the sources, and a
// piece that does not fit stops it with the file and line named.
#include "art_fixture.h"

namespace {

using vrk_test::ArtCopy;
using vrk_test::BadCase;
namespace fs = std::filesystem;

// Runs the converter program on scratch copies of the art sources and judges it by its exit
// status, its output file and its messages. One test converts the untouched copy and compares the
// text with the arrays the build generated; the other spoils one source at a time and expects the
// run to stop. ArtCopy links the steps: it makes the folder, edits and runs inside it, and removes
// it when it goes out of scope.
const fs::path kArtGen = vrk_test::build_dir() / "art_gen";

TEST(ArtConverter, ReproducesTheBuildsArrays) {
    ASSERT_TRUE(fs::exists(kArtGen)) << kArtGen;
    ArtCopy copy(kArtGen);
    const fs::path generated = fs::path(VRK_CGA_EXE).parent_path() / "generated" / "art";
    for (const char* part : {"small", "pictures", "sprites"}) {
        std::string err;
        ASSERT_EQ(copy.run(part, err), 0) << err;
        EXPECT_EQ(vrk_test::read_text(copy.root / (std::string(part) + ".cpp")),
                  vrk_test::read_text(generated / ("cga_art_" + std::string(part) + ".cpp")))
            << part;
    }
}

TEST(ArtConverter, StopsOnPiecesThatDoNotFit) {
    // The edited text must occur in the named file, or edit() itself fails the test. In the moved
    // icon case 0x190 is 400, the offset the message names, while 0x192 would be 402.
    const BadCase cases[] = {
        {"font row too wide", "small", "panel_font.txt", "glyph 1 1\n.#..", "glyph 1 1\n.#...", "panel_font.txt:"},
        {"icon moved", "small", "icons.txt", "icon bomb 0x190", "icon bomb 0x192", "must start at offset 400"},
        {"bad pixel", "small", "pointer_glyphs.txt", "pair 6 7\n.333333.", "pair 6 7\n.33x333.", "bad pixel character"},
        {"map window painted", "pictures", "cockpit.draw", "# ---- what the instruments rely on",
         "rect 100 130 110 140 3\n# ---- what the instruments rely on", "must stay colour 0"},
        {"unknown command", "pictures", "menu.draw", "fill 2", "flood 2", "unknown command"},
        {"master uses the key", "sprites", "sprites/tank.txt", "03333333333330", "03333332333330", "transparent colour"},
        {"set missing", "sprites", "sprites/sets.txt", "\n9 blank\n", "\n", "all 60 sets"},
        {"shape too large", "sprites", "sprites/sets.txt", "incoming_missile.txt 1.9", "incoming_missile.txt 2.4",
         "at most 38"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps edits from piling up.
        ArtCopy copy(kArtGen);
        copy.edit(c.file, c.from, c.to);
        std::string err;
        EXPECT_EQ(copy.run(c.part, err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

}  // namespace
