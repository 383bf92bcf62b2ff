// Outputs written whole by way of a temporary file beside the target: the
// temporary file is the process's own, never a file or link another user
// put there, and a file replaced keeps its permission bits.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/output_file.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    std::shared_ptr<vrk_test::TempDir> keep = vrk_test::make_temp_dir();
    fs::path path = keep->path;
};

std::vector<std::string> hidden_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    return names;
}

// Links at every name the temporary file of an output could be guessed to
// take (the process's id and a count, as it once was): the output is
// written all the same, into a file of its own, and what the links lead to
// is untouched.
TEST(HostOutputFile, LinksPlantedAtGuessableTemporaryNamesAreNeverWritten) {
    Folder f;
    const fs::path shared = f.path / "shared";
    fs::create_directory(shared);
    vrk_test::write_text((f.path / "victim").string(), "secret");
    for (int n = 0; n < 100; ++n)
        fs::create_symlink(f.path / "victim", shared / (".vrk-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".part"));
    std::string error;
    for (const char* name : {"a.png", "b.txt"}) {
        ASSERT_TRUE(host::write_output((shared / name).string(), "output", 6, error)) << error;
        EXPECT_FALSE(fs::is_symlink(shared / name));
        EXPECT_EQ(vrk_test::read_text((shared / name).string()), "output");
    }
    EXPECT_EQ(vrk_test::read_text((f.path / "victim").string()), "secret");
    EXPECT_EQ(hidden_in(shared).size(), 100u);
}

// The temporary file is created afresh: a plain file with one name, not
// one that was there (an open output holds it until the commit), under a
// name of its own each time.
TEST(HostOutputFile, TheTemporaryFileIsNewAndItsNameUnforeseeable) {
    Folder f;
    std::vector<std::string> temps;
    for (int i = 0; i < 2; ++i) {
        host::OutputFile out;
        std::string error;
        ASSERT_TRUE(out.open((f.path / "out.bin").string(), error)) << error;
        const std::vector<std::string> hidden = hidden_in(f.path);
        ASSERT_EQ(hidden.size(), 1u);
        struct stat st{};
        ASSERT_EQ(lstat((f.path / hidden[0]).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(st.st_size, 0);
        temps.push_back(hidden[0]);
        out.abandon();
    }
    EXPECT_NE(temps[0], temps[1]);
    const std::string pid_part = ".vrk-" + std::to_string(getpid()) + "-";
    for (const std::string& t : temps) {
        ASSERT_EQ(t.rfind(pid_part, 0), 0u) << t;
        EXPECT_EQ(t.size(), pid_part.size() + 16 + 5) << t;  // 16 random hex digits, ".part"
    }
    EXPECT_EQ(hidden_in(f.path), std::vector<std::string>{});
}

// A file replaced keeps its permission bits, through a link the user named
// too; a new one gets those the umask leaves, as any new file does.
TEST(HostOutputFile, AReplacedFileKeepsItsMode) {
    Folder f;
    const fs::path report = f.path / "report.txt", linked = f.path / "linked.txt", link = f.path / "link.txt";
    vrk_test::write_text(report.string(), "old");
    vrk_test::write_text(linked.string(), "old");
    fs::create_symlink(linked, link);
    const auto owner_only = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(report, owner_only);
    fs::permissions(linked, owner_only | fs::perms::group_read);
    const mode_t was = umask(027);
    std::string error;
    for (const fs::path& p : {report, link, f.path / "new.txt"})
        EXPECT_TRUE(host::write_output(p.string(), "new", 3, error)) << error;
    umask(was);
    EXPECT_EQ(fs::status(report).permissions(), owner_only);
    EXPECT_EQ(fs::status(linked).permissions(), owner_only | fs::perms::group_read);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(vrk_test::read_text(linked.string()), "new");
    EXPECT_EQ(fs::status(f.path / "new.txt").permissions(), owner_only | fs::perms::group_read);
}

// A file of the game folder is written only as a plain file of it: a link
// at its name is refused, and what it leads to is untouched.
TEST(HostOutputFile, AFolderFileIsNeverWrittenThroughALink) {
    Folder f;
    vrk_test::write_text((f.path / "outside").string(), "keep");
    fs::create_directory(f.path / "game");
    fs::create_symlink(f.path / "outside", f.path / "game" / "SAVELIST.DAT");
    std::string error;
    EXPECT_FALSE(host::write_output((f.path / "game" / "SAVELIST.DAT").string(), "list", 4, error,
                                    host::OutputFile::Target::folder_file));
    EXPECT_EQ(error, "cannot write " + (f.path / "game" / "SAVELIST.DAT").string() + ": a link has that name");
    EXPECT_EQ(vrk_test::read_text((f.path / "outside").string()), "keep");
    EXPECT_TRUE(fs::is_symlink(f.path / "game" / "SAVELIST.DAT"));
    EXPECT_TRUE(host::write_output((f.path / "game" / "NEW.DAT").string(), "new", 3, error,
                                   host::OutputFile::Target::folder_file))
        << error;
    EXPECT_EQ(hidden_in(f.path / "game"), std::vector<std::string>{});
}

}  // namespace
