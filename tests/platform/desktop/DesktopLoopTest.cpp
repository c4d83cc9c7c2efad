// The desktop loop as screenshots drive it: a driver feeds every frame before its step and may
// end the run, and the loop writes the last frame and, asked to, every K-th one numbered.

#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/Window.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

// The number is padded to five digits and goes before the extension, so 300 becomes 00300.
TEST(DesktopLoopTest, NumberedScreenshotsTakeTheFrameAfterTheName) {
    EXPECT_EQ(platform::DesktopLoop::NumberedScreenshotPath("/tmp/run/shot.png", 300), "/tmp/run/shot-00300.png");
    EXPECT_EQ(platform::DesktopLoop::NumberedScreenshotPath("shot.png", 1), "shot-00001.png");
}

TEST(DesktopLoopTest, ADriverFeedsEveryFrameAndEndsTheRunWithItsScreenshot) {
    platform::Window window;
    platform::Window::Settings windowSettings;
    windowSettings.width = 90;
    windowSettings.height = 160;
    windowSettings.offscreen = true;
    if (!window.Open(windowSettings)) GTEST_SKIP() << "no offscreen GL context here";
    engine::Scene scene;
    scene.CreateGameObject("Camera").AddComponent<engine::Camera>();

    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("volleyrun_desktop_loop_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::int64_t> fed;
    platform::DesktopLoop::Settings loop;
    loop.fixedStep = true;
    loop.maxFrames = 10;
    loop.screenshotPath = (folder / "loop.png").string();
    loop.screenshotEvery = 2;
    loop.beforeFrame = [&](std::int64_t frame) { fed.push_back(frame); };
    // The record of fed frames is also the stop condition: frames 0 to 4 make five entries, so the
    // run ends by the driver's word and not by maxFrames, which would allow ten.
    loop.shouldStop = [&] { return fed.size() == 5; };
    EXPECT_EQ(platform::DesktopLoop::Run(scene, window, loop), 0);

    EXPECT_EQ(fed, (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    // With a numbered picture every 2 frames, a run of five leaves 2 and 4. Five is no multiple of
    // 2, so the last frame is found only under the plain name.
    EXPECT_TRUE(std::filesystem::exists(folder / "loop-00002.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "loop-00004.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "loop.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "loop-00005.png"));
    // Reached even when an expectation above fails, since EXPECT does not leave the test.
    std::filesystem::remove_all(folder);
}

}  // namespace
