// The art converter: it reproduces the build's arrays from the sources, and a
// piece that does not fit stops it with the file and line named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kArtGen = fs::path(VRK_CGA_EXE).parent_path() / "art_gen";
const fs::path kArtSources = fs::path(VRK_SOURCE_DIR) / "data" / "art";

// A scratch copy of the art sources, removed afterwards.
struct ArtCopy {
    fs::path root;
    ArtCopy() {
        root = fs::temp_directory_path() / ("vrk_art_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kArtSources, root / "art", fs::copy_options::recursive);
    }
    ~ArtCopy() { fs::remove_all(root); }
    fs::path art() const { return root / "art"; }

    // Runs the converter; returns its exit status and leaves its messages in `err`.
    int run(const std::string& part, std::string& err) const {
        const fs::path out = root / (part + ".cpp"), log = root / "err.txt";
        const std::string cmd = "'" + kArtGen.string() + "' " + part + " '" + art().string() + "' '" + out.string() +
                                "' 2>'" + log.string() + "'";
        int status = std::system(cmd.c_str());
        err = vrk_test::read_text(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Replaces the first occurrence of `from` in a source file.
    void edit(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = vrk_test::read_text(art() / file);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        vrk_test::write_text(art() / file, text);
    }
};

TEST(ArtConverter, ReproducesTheBuildsArrays) {
    ASSERT_TRUE(fs::exists(kArtGen)) << kArtGen;
    ArtCopy copy;
    const fs::path generated = fs::path(VRK_CGA_EXE).parent_path() / "generated" / "art";
    for (const char* part : {"small", "pictures", "sprites"}) {
        std::string err;
        ASSERT_EQ(copy.run(part, err), 0) << err;
        EXPECT_EQ(vrk_test::read_text(copy.root / (std::string(part) + ".cpp")),
                  vrk_test::read_text(generated / ("cga_art_" + std::string(part) + ".cpp")))
            << part;
    }
}

struct BadCase {
    const char* what;
    const char* part;
    const char* file;
    const char* from;
    const char* to;
    const char* message;  // part of the expected message
};

TEST(ArtConverter, StopsOnPiecesThatDoNotFit) {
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
        ArtCopy copy;
        copy.edit(c.file, c.from, c.to);
        std::string err;
        EXPECT_EQ(copy.run(c.part, err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

}  // namespace
