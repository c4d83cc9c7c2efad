// An offscreen screenshot run must not keep what it draws: the game binary rendering ten times
// as many frames peaks at the same memory, as the operating system counts it for the process.
// Frames the driver was allowed to queue without bound showed here as tens of MiB more.

#include "GameProcess.h"

#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

TEST(OffscreenRunMemoryTest, TenTimesTheFramesPeakAtTheSameMemory) {
    // A few MiB of slack for allocator and driver noise; the queued frames cost far more.
    constexpr long kSlackKilobytes = 8 * 1024;
    {
        platform::Window probe;
        if (!probe.Open({"probe", 16, 16, true})) GTEST_SKIP() << "no offscreen GL context here";
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("volleyrun_offscreen_memory_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A quarter of the phone's pixels: the queue grows with frames drawn, not with their size.
    auto run = [&](int frames) {
        return GameProcess::Run(GameProcess::BuiltBinary(),
                                {"--window", "270x480", "--seed", "7", "--frames", std::to_string(frames), "--screenshot",
                                 (folder / ("shot" + std::to_string(frames) + ".png")).string(), "--save-dir",
                                 (folder / ("save" + std::to_string(frames))).string()});
    };
    const GameProcess shortRun = run(200);
    ASSERT_EQ(shortRun.exitCode, 0);
    const GameProcess longRun = run(2000);
    ASSERT_EQ(longRun.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "shot2000.png"));
    EXPECT_LE(longRun.peakKilobytes, shortRun.peakKilobytes + kSlackKilobytes)
        << "200 frames peaked at " << shortRun.peakKilobytes / 1024 << " MiB, 2000 frames at "
        << longRun.peakKilobytes / 1024 << " MiB";
    std::filesystem::remove_all(folder);
}

}  // namespace
