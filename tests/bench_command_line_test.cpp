// vrk-bench and vrk-bench-herc run only the benchmarks named and refuse a
// name they do not know, as the host programs refuse a bad argument.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

std::vector<std::string> bench_exes() {
    const std::filesystem::path dir = std::filesystem::path(VRK_CGA_EXE).parent_path();
    return {(dir / "vrk-bench").string(), (dir / "vrk-bench-herc").string()};
}

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += a + " ";
    return s;
}

TEST(BenchCommandLine, RefusesWhatItDoesNotKnowWithUsageAndRunsNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"no-such-name"},
        {"render", "no-such-name"},
        {"wav"},
        {"wav", "only-a-log"},
    };
    for (const std::string& exe : bench_exes()) {
        for (const auto& args : cases) {
            vrk_test::RunResult r = vrk_test::run_raw(args, exe);
            EXPECT_EQ(r.exit_status, 2) << exe << " " << joined(args) << "\n" << r.stderr_text;
            EXPECT_NE(r.stderr_text.find("usage: "), std::string::npos) << exe << " " << joined(args);
            EXPECT_EQ(r.stdout_text, "") << exe << " " << joined(args);
        }
    }
}

TEST(BenchCommandLine, RunsOnlyTheBenchmarkNamed) {
    for (const std::string& exe : bench_exes()) {
        vrk_test::RunResult r = vrk_test::run_raw({"render"}, exe);
        EXPECT_EQ(r.exit_status, 0) << exe << "\n" << r.stderr_text;
        EXPECT_NE(r.stdout_text.find("one screen: "), std::string::npos) << r.stdout_text;
        EXPECT_EQ(r.stdout_text.find("view: "), std::string::npos) << r.stdout_text;

        vrk_test::RunResult v = vrk_test::run_raw({"view"}, exe);
        EXPECT_EQ(v.exit_status, 0) << exe << "\n" << v.stderr_text;
        EXPECT_NE(v.stdout_text.find("view: "), std::string::npos) << v.stdout_text;
        EXPECT_EQ(v.stdout_text.find("one screen: "), std::string::npos) << v.stdout_text;
    }
}

TEST(BenchCommandLine, WavRendersTheLogAndNothingElse) {
    for (const std::string& exe : bench_exes()) {
        vrk_test::RunResult dir = vrk_test::run_raw({"--help"}, exe);  // a run folder for the files
        ASSERT_EQ(dir.exit_status, 0) << exe;
        EXPECT_NE(dir.stdout_text.find("usage: "), std::string::npos);
        const std::string log = dir.dir + "/tone.log", wav = dir.dir + "/tone.wav";
        vrk_test::write_text(log, "# time_ns divisor frequency_hz gate data\n"
                                  "1000000 1193 1000.0 1 1\n"
                                  "200000000 1193 1000.0 0 0\n");
        vrk_test::RunResult r = vrk_test::run_raw({"wav", log, wav}, exe);
        EXPECT_EQ(r.exit_status, 0) << exe << "\n" << r.stderr_text;
        EXPECT_TRUE(vrk_test::file_exists(wav));
        EXPECT_EQ(r.stdout_text.find("view: "), std::string::npos) << r.stdout_text;
        EXPECT_EQ(r.stdout_text.find("==="), std::string::npos) << r.stdout_text;
    }
}

}  // namespace
