#include "AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ParseResult {
    bool proceed;
    int exitCode;
    AppOptions options;
};

ParseResult ParseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "volleyrun");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    ParseResult result{false, -1, {}};
    result.proceed = AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), result.options, result.exitCode);
    return result;
}

// A value given with "=" belongs to its flag alone: an empty one is refused rather than taking
// the next argument, and a switch that takes no value refuses one.
struct BadLine {
    const char* name;
    std::vector<std::string> args;
};

class AppOptionsRefusalTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(AppOptionsRefusalTest, IsRefusedWithUsageExitCode) {
    const ParseResult result = ParseArgs(GetParam().args);
    EXPECT_FALSE(result.proceed);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.options.saveDir.empty()) << "nothing may be taken for the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AppOptionsRefusalTest,
    ::testing::Values(BadLine{"EmptySaveDirDoesNotSwallowTheNextFlag", {"--save-dir=", "--headless"}},
                      BadLine{"EmptyScreenshotFile", {"--screenshot=", "shot.png"}},
                      BadLine{"EmptyFrameCount", {"--frames=", "10"}},
                      BadLine{"SwitchWithAValue", {"--headless=yes"}},
                      BadLine{"SwitchWithAnEmptyValue", {"--bot="}},
                      BadLine{"HelpWithAValue", {"--help=1"}},
                      BadLine{"ValueMissingAtTheEnd", {"--save-dir"}}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(AppOptionsTest, ValuesComeInBothForms) {
    const ParseResult result = ParseArgs({"--save-dir=a=b", "--headless", "--frames", "12", "--levels=3"});
    ASSERT_TRUE(result.proceed);
    EXPECT_EQ(result.options.saveDir, "a=b");
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 12);
    EXPECT_EQ(result.options.levels, 3);
}

// The tools' flags: their values land where the run reads them, and a flag without what it
// needs, a map without its picture (or the reverse), or one file to record and replay at once
// stop the program with the usage exit code.
TEST(AppOptionsTest, ToolFlagsAndTheirMistakes) {
    const ParseResult parsed =
        ParseArgs({"--record", "a.rec", "--replay=b.rec", "--report", "r.csv", "--level-map", "3", "--out", "m.png"});
    ASSERT_TRUE(parsed.proceed);
    const AppOptions& options = parsed.options;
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
        const ParseResult wrong = ParseArgs(args);
        EXPECT_FALSE(wrong.proceed) << args[0];
        EXPECT_EQ(wrong.exitCode, 2) << args[0];
    }
}

}  // namespace
