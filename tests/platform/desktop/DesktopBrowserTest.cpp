/*
 * Checks how DesktopBrowser::Open hands an address to xdg-open, without any browser starting. The
 * fixture puts a recording script of that name at the head of PATH, and a test compares what the
 * script received with the address it passed in. PATH belongs to the whole process, so the fixture
 * saves it when built and puts it back when destroyed.
 */
#include "platform/desktop/DesktopBrowser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// A stand-in xdg-open first on the PATH, writing down the arguments it was started with.
class DesktopBrowserTest : public ::testing::Test {
protected:
    DesktopBrowserTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(VR_BINARY_DIR) / "test_browser" / test->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const char* path = std::getenv("PATH");
        _path = path ? path : "";
    }
    ~DesktopBrowserTest() override { setenv("PATH", _path.c_str(), 1); }

    void InstallFakeOpener() {
        const auto script = folder / "xdg-open";
        // Written under another name and then moved, so a reader that waits for the final name
        // never finds half a record.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (folder.string() + ":" + _path).c_str(), 1);
    }

    // What the stand-in wrote, once it has run.
    std::string Arguments() const {
        const auto file = folder / "xdg-open.args";
        // Waits at most 500 × 10 ms, five seconds; with no record the result is empty and the
        // comparison fails.
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;

private:
    std::string _path;
};

TEST_F(DesktopBrowserTest, TheAddressIsXdgOpensOneArgumentAndNoShellSeesIt) {
    InstallFakeOpener();
    // A shell would split this at & and run the $(...) part, leaving a file called hacked.
    const std::string url = "https://www.vantorgames.com/privacy?a=1&b=$(touch${IFS}hacked)";
    EXPECT_TRUE(platform::DesktopBrowser::Open(url));
    EXPECT_EQ(Arguments(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "hacked"));
    EXPECT_FALSE(std::filesystem::exists("hacked"));
}

TEST_F(DesktopBrowserTest, WithoutXdgOpenNothingOpens) {
    setenv("PATH", folder.string().c_str(), 1);
    EXPECT_FALSE(platform::DesktopBrowser::Open("https://www.vantorgames.com"));
}

}  // namespace
