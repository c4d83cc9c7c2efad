#include "AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses `args` (without the program name); the exit code when parsing stops the program.
bool Parse(std::vector<std::string> args, AppOptions& options, int& exitCode) {
    args.insert(args.begin(), "volleyrun");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    ::testing::internal::CaptureStderr();
    const bool ok = AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, exitCode);
    ::testing::internal::GetCapturedStderr();
    return ok;
}

// The tools' flags: their values land where the run reads them, and a flag without what it
// needs, a map without its picture (or the reverse), or one file to record and replay at once
// stop the program with the usage exit code.
TEST(AppOptionsTest, ToolFlagsAndTheirMistakes) {
    AppOptions options;
    int exitCode = 0;
    ASSERT_TRUE(Parse({"--record", "a.rec", "--replay=b.rec", "--report", "r.csv", "--level-map", "3", "--out", "m.png"},
                      options, exitCode));
    EXPECT_EQ(options.recordFile, "a.rec");
    EXPECT_EQ(options.replayFile, "b.rec");
    EXPECT_EQ(options.reportFile, "r.csv");
    EXPECT_EQ(options.levelMap, 3);
    EXPECT_EQ(options.outFile, "m.png");

    const std::vector<std::vector<std::string>> mistakes = {
        {"--record"},          {"--replay", ""},         {"--report"},
        {"--level-map", "0"},  {"--level-map", "two"},  {"--level-map", "2"},
        {"--out", "m.png"},    {"--record", "x", "--replay", "x"},
    };
    for (const auto& args : mistakes) {
        AppOptions wrong;
        exitCode = 0;
        EXPECT_FALSE(Parse(args, wrong, exitCode)) << args[0];
        EXPECT_EQ(exitCode, 2) << args[0];
    }
}

}  // namespace
