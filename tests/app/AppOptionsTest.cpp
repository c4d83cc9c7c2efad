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

}  // namespace
