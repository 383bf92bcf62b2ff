// A scratch copy of the art sources for the converter tests: run a converter
// on it, edit a source first to see it stop.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "support/test_support.h"

namespace vrk_test {

namespace fs = std::filesystem;

inline const fs::path kArtSources = fs::path(VRK_SOURCE_DIR) / "data" / "art";
// The build folder, where the converters and the generated arrays are.
inline fs::path build_dir() { return fs::path(VRK_CGA_EXE).parent_path(); }

// A copy of data/art in a temporary folder, removed afterwards.
struct ArtCopy {
    fs::path root, tool;
    explicit ArtCopy(const fs::path& converter) : tool(converter) {
        root = fs::temp_directory_path() / ("vrk_art_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kArtSources, root / "art", fs::copy_options::recursive);
    }
    ~ArtCopy() { fs::remove_all(root); }
    fs::path art() const { return root / "art"; }

    // Runs the converter (`part` its first argument, unless empty); returns
    // its exit status and leaves its messages in `err`.
    int run(const std::string& part, std::string& err) const {
        const fs::path out = root / ((part.empty() ? "out" : part) + ".cpp"), log = root / "err.txt";
        const std::string cmd = "'" + tool.string() + "' " + (part.empty() ? "" : part + " ") + "'" + art().string() +
                                "' '" + out.string() + "' 2>'" + log.string() + "'";
        int status = std::system(cmd.c_str());
        err = read_text(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Replaces the first occurrence of `from` in a source file.
    void edit(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = read_text(art() / file);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        write_text(art() / file, text);
    }
};

// A source edit that must stop a converter with a message.
struct BadCase {
    const char* what;
    const char* part;
    const char* file;
    const char* from;
    const char* to;
    const char* message;  // part of the expected message
};

}  // namespace vrk_test
