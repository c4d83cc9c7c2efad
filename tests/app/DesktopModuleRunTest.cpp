// The program loads the window, GL and audio libraries only for a run that asks for them: a
// headless run maps none of them, and a window run whose module is missing ends with the
// reason instead of a crash.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopModuleRunTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    const std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                          ("volleyrun_desktop_module_" + std::to_string(::getpid()));
};

TEST_F(DesktopModuleRunTest, AHeadlessRunLoadsNoWindowGlOrSoundLibrary) {
    // The dynamic loader names every object it opens in LD_DEBUG_OUTPUT.<pid>.
    const GameProcess run =
        GameProcess::Run(GameProcess::BuiltBinary(), {"--headless", "--frames", "1", "--save-dir", (_folder / "save").string()},
                         {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + (_folder / "loaded").string()});
    ASSERT_EQ(run.exitCode, 0);
    std::string loaded;
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
        if (entry.path().filename().string().rfind("loaded", 0) == 0) loaded += ReadAll(entry.path());
    }
    ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "the loader's list is empty:\n" << loaded;
    for (const char* library : {"volleyrun-desktop", "libSDL2", "libGL", "libEGL", "libX11", "libwayland", "libpulse",
                                "libasound"}) {
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " was loaded";
    }
}

TEST_F(DesktopModuleRunTest, AWindowWithoutItsModuleEndsWithTheReason) {
    const std::filesystem::path lonely = _folder / "volleyrun";
    std::filesystem::copy_file(GameProcess::BuiltBinary(), lonely);
    const std::filesystem::path errors = _folder / "errors.txt";
    const GameProcess run = GameProcess::Run(
        lonely, {"--screenshot", (_folder / "shot.png").string(), "--frames", "1", "--save-dir", (_folder / "save").string()},
        {}, errors);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(ReadAll(errors).find("cannot open the window module " + _folder.string() + "/"), std::string::npos)
        << ReadAll(errors);
    EXPECT_FALSE(std::filesystem::exists(_folder / "shot.png"));
}

}  // namespace
